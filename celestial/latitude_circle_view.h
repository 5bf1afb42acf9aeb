// The earth's cross-section through both poles with a circle of latitude
// seen edge-on, and at its two ends an observer with his horizon, horizon
// sphere, zenith and the directions of the equator and the visible pole.
#pragma once

#include "celestial/sky.h"

namespace celestial {

// "+" and "-" move the latitude by the increment, "*" and "/" double and
// halve the increment, SPACE and two more keys go back to the menu. Starts
// at latitude 53 with increment 1 at every call. Sets pi again to the same
// value.
void LatitudeCircleView(SkySettings& settings);

// The arc angles of the horizon spheres, in radians: the half circle on the
// zenith side of each observer's horizon, for latitude a (radians). Each
// angle lies within the 2 pi the circle drawing accepts: at the poles a sum
// that comes out a hair above 2 pi in single precision is taken as 2 pi.
struct HorizonArcs {
  double north_start, north_end;  // around the observer at (280 + x, ...)
  double south_start, south_end;  // around the observer at (280 - x, ...)
};
HorizonArcs HorizonArcsFor(float a, float pi);

}  // namespace celestial
