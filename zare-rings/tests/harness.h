// Runs the worm-ring animation, or a piece of it, on the headless host.
#pragma once

#include <functional>
#include <string>

#include "screen/headless/headless.h"
#include "zare-rings/zare_rings.h"

namespace zare_rings::testing {

inline const screen::Program kPemilo{"pemilo", &EnglishMain, true};
inline const screen::Program kPemiloNl{"pemilo-nl", &DutchMain, true};

inline screen::HeadlessResult RunProgram(const screen::Program& program, const std::string& keys,
                                         double until = 3600, const std::string& time = "00:00:00") {
  screen::HeadlessOptions options;
  options.keys = keys;
  options.until = until;
  options.time = time;
  return screen::RunHeadless(program, options);
}

struct WormRun {
  screen::HeadlessResult result;
  ZareRings z;  // as the body left it
};

// Runs `body` as the main routine in mode 12 on a worm with the defaults,
// as a run has them once the start prompt is passed.
inline WormRun RunOnWorm(const std::function<void(ZareRings&)>& body,
                         const std::string& time = "00:00:00") {
  WormRun run;
  const auto main = [&] {
    screen::SetScreenMode(12);
    body(run.z);
  };
  screen::HeadlessOptions options;
  options.time = time;
  run.result = screen::RunHeadless(main, options);
  return run;
}

// The key as the main loop hands it over.
inline KeyOutcome Press(ZareRings& z, const screen::KeyCode& key) {
  z.LastKey = key;
  return HandleZareKey(z);
}

// A text row as TextRow gives it: the text, then blanks to 80 characters.
inline std::string Row(const std::string& utf8) {
  std::size_t characters = 0;
  for (unsigned char c : utf8) characters += (c & 0xC0) != 0x80;
  return utf8 + std::string(80 - characters, ' ');
}

// How many pixels of the screen show `colour`.
inline int PixelsOf(const screen::HeadlessResult& r, int colour) {
  int count = 0;
  for (uint8_t p : r.pixels) count += p == colour;
  return count;
}

}  // namespace zare_rings::testing
