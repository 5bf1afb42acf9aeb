// What the tests read back from a headless run's screen and sound log.
#pragma once

#include <string>

#include "screen/headless/headless.h"

namespace polygons::checks {

// A text row without its trailing blanks.
inline std::string Row(const screen::HeadlessResult& r, int row) {
  std::string text = r.TextRow(row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Whether the program stands at its end, waiting for the last key.
inline bool Ended(const screen::HeadlessResult& r) {
  return r.TextRow(30).starts_with("Press any key to continue");
}

// How often `music` was played.
inline int TimesPlayed(const screen::HeadlessResult& r, const std::string& music) {
  int times = 0;
  for (const std::string& line : r.sounds) times += line.ends_with("music \"" + music + "\"");
  return times;
}

}  // namespace polygons::checks
