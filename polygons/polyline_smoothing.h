// mordeth: polyline smoothing. For each point count n of an entered range a
// zigzag polyline of n + 1 points runs from the top to the bottom of the
// screen; pass after pass each inner point's x becomes the mean of its
// neighbours', its two segments erased and drawn again, until a key. SPACE
// ends, any other key goes on to the next count.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/screen.h"

namespace polygons {

// n + 1 points in pixels; the end points never move and y never changes.
struct Polyline {
  int16_t n = 0;
  std::vector<int16_t> x, y;
};

// The count a range's counter stands for: it grows by a tenth of itself.
int32_t GrownCount(int32_t n);
// Whether a range answer can be drawn: not negative, and its growth within
// the 16-bit range.
bool IsDrawableCount(int16_t n);

// A new polyline of `n` segments at random x positions, one random number a
// point; it is not drawn.
void NewPolyline(Polyline& p, int16_t n);
// Every segment, the inner ones twice, in the colour in force.
void DrawPolyline(const Polyline& p);
// One sweep over the inner points, in place.
void SmoothingPass(Polyline& p);

// The main routine of mordeth.
void PolylineSmoothingMain();

}  // namespace polygons
