// Epicycle orbits (gorvash): the path of a point carried by three nested
// rotations, a planet round a star, a satellite round the planet and the
// point round the satellite, all turned on by one entered angle increment
// per step in fixed ratios. Points show as dots or joined by lines; a key
// interrupts, a further key asks for a new increment, and 0 ends the
// program.
#pragma once

#include <array>

#include "screen/screen.h"

namespace angle_stepping {

// Rows 1-3: planet round the star, satellite round the planet, the point
// round the satellite (row 0 is not used).
struct EpicycleTable {
  std::array<double, 4> RK{};  // radius; the path shows it doubled on screen
  std::array<double, 4> WK{};  // rate factor
  std::array<double, 4> TK{};  // phase, radians
};

struct EpicycleOrbits {
  screen::DataList data{"60,45.5,10.23,.5,3.123,10.23,1.0,0.0,2.0,0.,"};
  EpicycleTable table;
  double OrbitIncrement = 0;  // degrees as entered, radians once a picture starts
  screen::TextValue OrbitConnectMode;
  double x = 0, y = 0;  // the describing point, pixels
};

void EpicycleOrbitPlotter();

// The table from the data list and the title page.
void ShowOrbitIntro(EpicycleOrbits& e);
// The increment and the kind of picture; false when 0 ends the program.
bool AskOrbitIncrement(EpicycleOrbits& e);
// The star, the pause, the phases from the start again and the first point.
void StartOrbitPicture(EpicycleOrbits& e);
// Points until a key, then the cue and one more key.
void RunOrbit(EpicycleOrbits& e);
// The point for the next step: every phase turned on by its rate times the
// increment, the three arms added from the star.
void AdvanceEpicycles(EpicycleOrbits& e);

}  // namespace angle_stepping
