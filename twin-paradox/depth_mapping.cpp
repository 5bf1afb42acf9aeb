// Where the twins' squares stand and how large they are at a depth.
#include "twin-paradox/twin_scene.h"

#include <cmath>

namespace twin_paradox {

float DepthScale() { return (kHorizonRow - kNearRow) / kScaleDivisor; }

float SquareRow(float d) {
  // The scale times its divisor is the span from near row to horizon: d = kNearDepth gives
  // kNearRow, and a growing d nears kHorizonRow.
  return kNearRow + DepthScale() * kScaleDivisor * (d - kNearDepth) / d;
}

float ObserverRow(float d) {
  return kNearRow + DepthScale() * kScaleDivisor * 0.75f * (d - kNearDepth) / d;
}

// Twice the near depth halves the side.
float SquareSide(float d) { return DepthScale() * kBaseSize * kNearDepth / d; }

float FarDepthFor(float beta) {
  const float reach = (kDepthLimit - kNearDepth) * beta;
  return kNearDepth + std::floor(reach);
}

void PlaceObservation(TwinScene& scene) {
  // FarRow is computed from this depth, so it comes first.
  scene.FarDepth = FarDepthFor(scene.beta);
  scene.FarRow = SquareRow(scene.FarDepth);
  scene.NearRow = kNearRow;
  scene.NearSide = SquareSide(kNearDepth);
}

}  // namespace twin_paradox
