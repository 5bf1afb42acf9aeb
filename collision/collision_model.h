// The collision of two discs that meet at the origin: disc 1 comes in with
// velocity (1, 0) and mass 1, disc 2 with a speed, direction and mass that
// start at random and change by keys. The velocities after the impact follow
// from the restitution e; the momentum diagram shows the parallelograms of
// the momenta before and after.
#pragma once

#include <cstdint>

#include "screen/core/numbers.h"

namespace disc_collision {

inline constexpr float pi = screen::kSinglePi;
inline constexpr float kTwoPi = 2 * pi;
// The restitution moves in twentieths, so that it reaches 0 and 1 exactly.
inline constexpr int16_t kRestitutionSteps = 20;
inline constexpr float kStartPlaybackStep = 0.0002f;

struct CollisionState {
  // Disc 1: never changed.
  float V1x = 1, V1y = 0;
  float m1 = 1;
  // Disc 2: speed, direction (counter-clockwise from +x) and mass.
  float s2 = 1, a = 0;
  float V2x = 1, V2y = 0;
  float m2 = 1;
  // The restitution e, as a whole count of twentieths and as its value.
  int16_t RestitutionTwentieths = kRestitutionSteps;
  float e = 1;
  // The step of the animation parameter and the counts that bound the keys.
  float dt = kStartPlaybackStep;
  float kv = 1;
  float km = 1;
  // The total momentum and the velocities after the impact.
  float Px = 0, Py = 0;
  float U1x = 0, U1y = 0, U2x = 0, U2y = 0;
  // Fixed at start: half the picture's height and disc 1's radius.
  float R = 1;
  float r1 = 0.01f;
};

// V2 from the speed and the direction.
void SetVelocity2(CollisionState& c);
// Disc 2 from three random numbers, then the scale of the picture (R and
// the window) and the disc radius.
void SetStartValues(CollisionState& c);
// P, U1 and U2 for the current V2, m2 and e.
void ComputeAfterImpact(CollisionState& c);
// Disc 2's radius: the disc areas stand as the masses.
float DiscRadius2(const CollisionState& c);
// The incoming parallelogram mirrored through the origin and the outgoing
// one, with the velocity vectors, over what the screen shows.
void MomentumDiagram(const CollisionState& c);

}  // namespace disc_collision
