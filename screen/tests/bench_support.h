// What the benchmarks share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/core/raster.h"

namespace screen::bench {

// 1024 points spread over the screen, off the pixel grid in x, taken from a
// table so that the loop around a call costs next to nothing.
inline std::vector<Point> SpreadPoints() {
  std::vector<Point> points(1024);
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i] = {static_cast<float>(i * 37 % 640) + 0.25f, static_cast<float>(i * 11 % 480)};
  }
  return points;
}

// Two points of the screen and a colour: line ends, box corners, or a
// centre and, taken modulo, a radius and two angles.
struct Shape {
  float x1, y1, x2, y2;
  int colour;
};

// 1024 seeded random shapes (a small linear congruential generator: the
// same on every platform).
inline std::vector<Shape> RandomShapes(uint64_t seed) {
  uint64_t state = seed;
  auto next = [&](int range) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>((state >> 33) % static_cast<uint64_t>(range));
  };
  std::vector<Shape> shapes(1024);
  for (Shape& s : shapes) {
    s = {next(640), next(480), next(640), next(480), 1 + static_cast<int>(next(15))};
  }
  return shapes;
}

}  // namespace screen::bench
