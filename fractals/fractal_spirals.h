// timbero: fractal spirals. A picture is a star of NA arms that all follow one
// random radius profile over an arm's angle. Pass after pass the arms are
// drawn again, shrunk by the ratio Q of the profile's two ends and carried on
// by one arm's angle, so each arm's end runs on into its neighbour's start and
// the figure winds inwards until the shrinking falls below the rounding of
// the radii. SPACE switches quick and slow drawing, ENTER the wait after each
// picture, ESC ends, any other key starts a new picture.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/screen.h"

namespace fractals {

struct Spirals {
  float pi = 0;
  float SlowMode = 0;           // 0 quick, 1 slow
  screen::TextValue WaitMode;   // empty (off) or "y"
  screen::KeyCode Key;

  // The picture.
  int16_t NA = 0;   // arm count, 2..15
  float DA = 0;     // arm angle
  int16_t NS = 0;   // steps per arm, 6..450
  float DTH = 0;    // step angle
  std::vector<int16_t> ArmColours;     // 0..NA; entries 0..NA-1 used
  std::vector<int16_t> RadiusProfile;  // 0..NS, in window units
  float Q = 0;      // shrink ratio per pass

  // The direction the passes run in.
  int16_t FirstStep = 0, LastStep = 0, StepIncrement = 0;
  int16_t FirstArm = 0, LastArm = 0, ArmIncrement = 0;
  int16_t FirstIndex = 0;
  float DT = 0;     // +DTH forward, -DTH backward
  bool Forward() const { return StepIncrement > 0; }

  int16_t SH = 0;   // pass shift of the arm colours
};

// How a picture ended.
enum class PictureEnd {
  kDropped,   // its Q lay above 0.95: nothing was drawn
  kComplete,  // the end test held (and the pause after it is over)
  kKey,       // a key other than ENTER started a new picture
};

// Seeds the generator, enters mode 12, shows the title page and sets the
// window with the origin at the centre of the screen.
void StartSpirals(Spirals& s);
// Draws the picture's numbers, clears the screen and sets the direction;
// false when the picture is dropped.
bool NewPicture(Spirals& s);
// One picture from its numbers to its end.
PictureEnd RunPicture(Spirals& s);

// The steps per arm for the draw u and NA arms: (9u + 1) x 90 / NA, formed at
// extended precision and rounded once to a single, then to a whole number
// (ties to even).
int16_t StepsPerArm(float u, int16_t NA);

// The main routine of timbero.
void SpiralsMain();

}  // namespace fractals
