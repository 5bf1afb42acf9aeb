// The scene that the measured (heltrav) and the light-delay (drisomb) twin
// demonstrations share: the twins' squares in perspective, four clock dials,
// two distance bars and the data panel of six values.
//
// The left half belongs to the home twin, the right half to the travelling
// twin; the upper dials stand on the far row and show the traveller's clock,
// the lower dials on the near row and show the home twin's clock. The main
// routines set the values of a frame in TwinScene and then call the scene
// procedures, which keep nothing of their own between calls.
#pragma once

#include <string_view>

#include "screen/screen.h"

namespace twin_paradox {

// Which demonstration the scene draws for; the two differ in a few colours,
// the dots beyond the hand tips, the right bar and the panel's layout.
enum class TwinDemo { kMeasured, kLightDelay };

// Scene constants, in single precision as the drawing uses them.
inline constexpr float kNearDepth = 100;
inline constexpr float kDepthLimit = 1100;  // the depth a velocity of 1 would reach
inline constexpr float kHorizonRow = 100;
inline constexpr float kNearRow = -180;
inline constexpr float kScaleDivisor = 300;
inline constexpr float kBaseSize = 160;
inline constexpr float kHalfTrip = 50;  // years of home time for one leg

struct TwinScene {
  explicit TwinScene(TwinDemo demo_kind) : demo(demo_kind) {}

  TwinDemo demo;
  float pi = 0;

  // Velocity and trip.
  float beta = 0;
  float gamma = 1;
  float HalfTrip = kHalfTrip;
  float TurnDistance = 0;

  // Geometry of the observation.
  float NearDepth = kNearDepth;
  float FarDepth = kNearDepth;
  float ContractedDepth = kNearDepth;
  float NearRow = kNearRow;
  float FarRow = kNearRow;
  float NearSide = 0;

  // The six values of the data panel.
  float tTrav = 0;
  float tHome = 0;
  float dist = 0;
  float tTravPrime = 0;
  float tHomePrime = 0;
  float distPrime = 0;

  int HomeColour = 7;
  int HomeDataColour = 7;
  int TravColour = 2;
  int TravDataColour = 2;
  screen::TextValue LeftHeading;
  screen::TextValue RightHeading;
};

// ------------------------------------------------------- depth mapping ---
// A twin receding to depth d (at least kNearDepth) shrinks and rises
// towards the horizon row.

// k = (horizon row - near row) / scale divisor.
float DepthScale();
// Bottom row of a square at depth d: the near row at kNearDepth.
float SquareRow(float d);
// The same with three quarters of the rise: the travelling twin's own square
// while he is the observer.
float ObserverRow(float d);
float SquareSide(float d);
// The depth of the turning point: the product with beta is rounded to single
// before its whole part is taken, so 0.7 gives 800, not 799.
float FarDepthFor(float beta);

// The start-up of both demonstrations: pi and the window that puts the
// origin in the screen centre with y growing upwards.
void SetUpScene(TwinScene& scene);
// The geometry of an observation for the current beta: far depth, the far
// row of the upper dials, the near row and the near side.
void PlaceObservation(TwinScene& scene);

// The box outline of a twin's square, centred on x = 0; colour 0 erases it.
void DrawSquare(float bottom_row, float side, int colour);

// ----------------------------------------------------- scene procedures ---

void DrawClockDials(const TwinScene& scene);
// The four hands, in the light-delay demonstration also a dot beyond each
// hand tip, and the two distance bars.
void DrawClockHands(const TwinScene& scene);
// The two headings and the six values; leaves the traveller's data colour in
// force and the cursor at column 1 below the last value printed.
void ShowTwinData(const TwinScene& scene);
// The four hands again in colour 0. It wipes exactly the last hands only
// while the four clock values are those they were drawn with.
void EraseClockHands(const TwinScene& scene);

// The screen cleared and the velocity above the scene, in the observation's
// template ("(v = #.##c)" or "(v =-#.##c)").
void ShowVelocityHeader(const TwinScene& scene, std::string_view pattern);

// What the key taken at the end of a cycle asks for: SPACE ends the program,
// Enter a new velocity, any other key the same velocity again.
enum class NextRun { kNewVelocity, kRepeat };
NextRun AnswerEndPrompt(const TwinScene& scene, const screen::KeyCode& key);

// What every animation frame shows: hands and bars, the panel, then the
// frame's delay.
void ShowFrame(const TwinScene& scene);
// The empty counting loop from 0 to `pause_count` between the phases of the
// traveller's observation.
void PauseLoop(float pause_count);

}  // namespace twin_paradox
