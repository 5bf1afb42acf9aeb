// What the benchmarks share.
#pragma once

#include <cstddef>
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

}  // namespace screen::bench
