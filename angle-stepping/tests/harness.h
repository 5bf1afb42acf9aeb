// Runs the two angle pictures on the headless host.
#pragma once

#include "angle-stepping/circle_stepping.h"
#include "angle-stepping/epicycle_orbits.h"
#include "screen/headless/checks.h"
#include "screen/headless/headless.h"

namespace angle_stepping::testing {

inline const screen::Program kUlvarin{"ulvarin", &CircleAngleSteppingMain, true};
inline const screen::Program kGorvash{"gorvash", &EpicycleOrbitPlotter, true};

using screen::checks::Ended;
using screen::checks::PaddedRow;
using screen::checks::RunProgram;

// How many pixels below text row 1 show `colour`.
inline int PixelsBelowRowOne(const screen::HeadlessResult& r, int colour) {
  return screen::checks::PixelsOfColour(r, colour, 16);
}

}  // namespace angle_stepping::testing
