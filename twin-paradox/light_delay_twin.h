// drisomb: the twin paradox as each twin sees it by the light that reaches
// him. Light-travel delay sets every seen time and distance, and the observed
// twin and his data take the Doppler colour of the moment: red (4) while he
// recedes, blue (1) while he approaches, magenta (13) while the traveller
// turns.
#pragma once

#include "screen/core/numbers.h"
#include "twin-paradox/twin_scene.h"

namespace twin_paradox {

// The Doppler colours.
inline constexpr int kReceding = 4;
inline constexpr int kApproaching = 1;
inline constexpr int kTurning = 13;

// The values are single precision; every formula is worked out in double
// and rounded to single when it is stored.
struct LightDelayTwin {
  TwinScene scene{TwinDemo::kLightDelay};

  float PauseCount = 15000;
  // The home time at which the light of the turn reaches home, T (1 + |beta|).
  float OutboundLightEnd = 0;
  // The velocity of the traveller's momentary frame while he turns, and its
  // factor.
  float BetaPrime = 0;
  float GammaPrime = 1;
  // The seen depth of the observed twin and the moving square's row and side.
  float d = 0;
  float row = 0;
  float side = 0;
};

// The values of a cycle for the velocity in scene.beta.
void SetCycleValues(LightDelayTwin& m);

// The animation loops of a cycle, one frame a pass: home time while the light
// of the outward leg and of the way back reaches home; the traveller's time
// on his way out, his momentary velocity while he turns (beta down to
// -beta), and home-frame time on his way back.
screen::SingleLoop OutboundLightTimes(const LightDelayTwin& m);
screen::SingleLoop ReturnLightTimes(const LightDelayTwin& m);
screen::SingleLoop TravellerOutboundTimes(const LightDelayTwin& m);
screen::SingleLoop TurnVelocities(const LightDelayTwin& m);
screen::SingleLoop TravellerReturnTimes(const LightDelayTwin& m);

// What reaches the home twin at home time t (observation 1), from the
// outward leg and from the way back: the six panel values, the traveller's
// data colour, and the upper square's depth, row and side.
void HomeSeesOutboundLight(LightDelayTwin& m, float t);
void HomeSeesReturnLight(LightDelayTwin& m, float t);

// What reaches the traveller (observation 2): at his own time tau on the way
// out, at momentary velocity beta_prime while he turns, and at home-frame
// time t on the way back; with the home square's depth and side and his
// own square's row.
void TravellerSeesOutbound(LightDelayTwin& m, float tau);
void TravellerSeesTurn(LightDelayTwin& m, float beta_prime);
void TravellerSeesReturn(LightDelayTwin& m, float t);

// The main routine of drisomb.
void LightDelayTwinDemo();

}  // namespace twin_paradox
