// Runs the two angle pictures on the headless host.
#pragma once

#include <string>

#include "angle-stepping/circle_stepping.h"
#include "angle-stepping/epicycle_orbits.h"
#include "screen/headless/headless.h"

namespace angle_stepping::testing {

inline const screen::Program kUlvarin{"ulvarin", &CircleAngleSteppingMain, true};
inline const screen::Program kGorvash{"gorvash", &EpicycleOrbitPlotter, true};

inline screen::HeadlessResult RunProgram(const screen::Program& program, const std::string& keys,
                                         double until = 3600) {
  screen::HeadlessOptions options;
  options.keys = keys;
  options.until = until;
  return screen::RunHeadless(program, options);
}

// A text row as TextRow gives it: the text, then blanks to 80 characters.
inline std::string Row(const std::string& utf8) {
  std::size_t characters = 0;
  for (unsigned char c : utf8) characters += (c & 0xC0) != 0x80;
  return utf8 + std::string(80 - characters, ' ');
}

// How many pixels below text row 1 show `colour`.
inline int PixelsBelowRowOne(const screen::HeadlessResult& r, int colour) {
  int count = 0;
  for (int y = 16; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) count += r.PixelAt(x, y) == colour;
  }
  return count;
}

inline bool Ended(const screen::HeadlessResult& r) {
  return r.TextRow(30).starts_with("Press any key to continue");
}

}  // namespace angle_stepping::testing
