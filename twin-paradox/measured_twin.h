// heltrav: the twin paradox as each twin measures it. One round trip is shown
// twice: as the home twin measures it, the turnaround a jump in simultaneity,
// and as the traveller measures it, the turnaround a succession of momentary
// rest frames from v through 0 to -v while his own clock stands still.
#pragma once

#include "screen/core/numbers.h"
#include "twin-paradox/twin_scene.h"

namespace twin_paradox {

struct MeasuredTwin {
  TwinScene scene{TwinDemo::kMeasured};

  float PauseCount = 5000;
  float TurnProperTime = 0;  // the traveller's clock at the turnaround
  float TurnStartTime = 0;   // home time at which the turnaround begins
  float TurnEndTime = 0;     // home time at which it ends
  float TurnBeta = 0;        // velocity of the momentary frame while turning
  float TurnGamma = 1;
  float SavedRow = 0;        // the traveller's row while he turns

  // The animation position: the step counter, the depth it stands for and
  // the moving square's row and side.
  float s = 0;
  float d = 0;
  float row = 0;
  float side = 0;
};

// The values of a cycle for the velocity in scene.beta.
void SetCycleValues(MeasuredTwin& m);

// The depth to which the home twin recedes while the traveller observes.
void SetContractedDepth(MeasuredTwin& m);

// The animation loops of a cycle, one frame a pass: the step counter of the
// legs, and the home square's depth while the traveller turns.
screen::SingleLoop HomeOutwardSteps();
screen::SingleLoop HomeWayBackSteps();
screen::SingleLoop TravellerOutwardSteps(const MeasuredTwin& m);
screen::SingleLoop TurnOutDepths(const MeasuredTwin& m);
screen::SingleLoop TurnBackDepths(const MeasuredTwin& m);
screen::SingleLoop TravellerWayBackSteps(const MeasuredTwin& m);

// What the home twin measures (observation 1) at the depth m.d, on the
// outward leg and on the way back: the six panel values and the data
// colours. While the home time lies between TurnStartTime and TurnEndTime
// the traveller's column follows his momentary frame and turns magenta.
void HomeObservesOutward(MeasuredTwin& m);
void HomeObservesWayBack(MeasuredTwin& m);

// What the traveller measures (observation 2) at the depth m.d on his legs.
void TravellerObservesOutward(MeasuredTwin& m);
void TravellerObservesWayBack(MeasuredTwin& m);
// One momentary rest frame of his turnaround at the home square's depth m.d,
// `sign` +1 while he slows down and -1 while he speeds back up: the home
// clock and distance that frame calls simultaneous. His own clocks stand
// still meanwhile.
void TravellerObservesTurn(MeasuredTwin& m, float sign);

// The main routine of heltrav.
void MeasuredTwinDemo();

}  // namespace twin_paradox
