// Runs the worm-ring animation, or a piece of it, on the headless host.
#pragma once

#include <functional>
#include <string>

#include "screen/headless/checks.h"
#include "screen/headless/headless.h"
#include "zare-rings/zare_rings.h"

namespace zare_rings::testing {

inline const screen::Program kPemilo{"pemilo", &EnglishMain, true};
inline const screen::Program kPemiloNl{"pemilo-nl", &DutchMain, true};

using screen::checks::PaddedRow;
using screen::checks::PixelsOfColour;
using screen::checks::RunProgram;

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
  run.result = screen::RunHeadless(main, screen::checks::Script("", 3600, time));
  return run;
}

// The key as the main loop hands it over.
inline KeyOutcome Press(ZareRings& z, const screen::KeyCode& key) {
  z.LastKey = key;
  return HandleZareKey(z);
}

}  // namespace zare_rings::testing
