// Number helpers the programs need to follow their arithmetic exactly.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace screen {

// Rounding to a whole number, ties to even (float to integer conversion).
double RoundHalfEven(double v);
long double RoundHalfEven(long double v);
// Rounding half away from zero (a circle's centre, a line's stepped
// coordinate).
double RoundHalfAway(double v);
// Whole numbers in range, or nothing (the runtime turns nothing into error 6).
std::optional<int16_t> CheckedInteger16(double v);
std::optional<int32_t> CheckedInteger32(double v);

// Sign of a number: -1, 0 or 1.
template <class T>
int Sign(T v) {
  return (v > T(0)) - (v < T(0));
}

// A counting loop over a single-precision loop variable: a double running
// value starts at `first`; before each pass the variable becomes the running
// value rounded to single; the loop ends as soon as the running value passes
// `limit` (greater, or smaller for a negative step); after each pass the
// running value becomes the variable plus `step`. Use:
//   for (SingleLoop loop(first, limit, step); loop.Next(v);) { ... }
// The body may change v; the next running value is taken from it.
class SingleLoop {
 public:
  SingleLoop(double first, double limit, double step)
      : running_(first), limit_(limit), step_(step) {}
  bool Next(float& v) {
    if (started_) running_ = static_cast<double>(v) + step_;
    started_ = true;
    if (step_ >= 0 ? running_ > limit_ : running_ < limit_) return false;
    v = static_cast<float>(running_);
    return true;
  }

 private:
  double running_;
  double limit_;
  double step_;
  bool started_ = false;
};

}  // namespace screen
