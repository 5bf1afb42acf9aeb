// Angle stepping on a circle (ulvarin): a point walks round a fixed circle
// in steps of an entered angle. A step that is a rational part of 360
// degrees cycles through a few positions; an irrational one never repeats
// and fills the circle. Each position is a dot or a ray from the centre;
// SPACE switches between drawing and erasing, any other key asks for a new
// angle, and 0 ends the program.
#pragma once

#include <cstdint>

#include "screen/screen.h"

namespace angle_stepping {

struct CircleStepping {
  double StepAngle = 365;   // degrees, never reduced: where the title ring left off
  double StepIncrement = 0;
  double StepDrawMode = 2;  // 1 dots, 2 rays
  double StepEraseFlag = 0;
  screen::TextValue StepStatusText = "         ";
  double RayColourCounter = 0;
  double x = 0, y = 0;      // the describing point, pixels
  screen::KeyCode key;
};

void CircleAngleSteppingMain();

// The title page; the ray colours start from the colour its prompt would
// have shown next.
void ShowCircleIntro(CircleStepping& s);
// The angle and the kind of picture; false when 0 ends the program.
bool AskStepAngle(CircleStepping& s);
// Steps until a key other than SPACE.
void RunStepping(CircleStepping& s);
// One step: the point moved on and drawn as a dot or a ray.
void StepPoint(CircleStepping& s);

}  // namespace angle_stepping
