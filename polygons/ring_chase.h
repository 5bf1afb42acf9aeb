// boravin: the ring chase. A closed ring of N points in which every point
// moves, step by step, a fixed fraction of the way towards its next
// neighbour, so that the ring shrinks and turns while each point runs along a
// spiral. A picture draws every ring in cycling colours, or the chase
// segments the points run along; between pictures the keys switch what is
// drawn, open the parameter screen or end the program.
#pragma once

#include <vector>

#include "screen/screen.h"

namespace polygons {

// The current ring X, Y, the ring of the step before XS, YS and the start
// ring X0, Y0 of the last fresh picture, in pixels; index 0 is never used.
struct ChaseRing {
  std::vector<float> X, Y, XS, YS, X0, Y0;
};

struct RingChase {
  float N = 10;        // PointCount, 3..100
  float NT = 1000;     // TracePointCount, a multiple of N
  float alpha = 0.95f; // ShrinkFactor: the weight a point keeps on itself
  ChaseRing ring;
  float J = 0;         // step counter
  float c = 0;         // step colour

  // Flags, 1 or 0.
  int ShowInitialRing = 1;
  int ShowRings = 1;
  int ShowChasePaths = 0;
  int ShowFinalRing = 1;
  int RetraceMode = 0;
  int ReplayPhase = 0;       // 0: a fresh random ring, 1: a replay of X0, Y0
  int WaitAfterPicture = 0;

  int Points() const { return static_cast<int>(N); }
};

// A zero-filled ring for `n` points.
void CreateChaseRing(ChaseRing& ring, int n);
// One step from the previous ring XS, YS into X, Y; point N chases point 1.
void ChaseStep(RingChase& rc);

// Mode 12, the intro screen (ESC ends) and the start values.
void StartRingChase(RingChase& rc);
// One picture from its start ring to its final ring; the steps it made.
int DrawPicture(RingChase& rc);
// The pause after a picture with its keys.
void PicturePause(RingChase& rc);
// The three questions of the parameter screen.
void ParameterScreen(RingChase& rc);

// The main routine of boravin.
void RingChaseDemo();

}  // namespace polygons
