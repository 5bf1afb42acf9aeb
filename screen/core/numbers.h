// Number helpers the programs need to follow their arithmetic exactly.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace screen {

// Rounding to a whole number, ties to even (float to integer conversion).
double RoundHalfEven(double v);
long double RoundHalfEven(long double v);
// Rounding half away from zero (a circle's centre, a line's stepped
// coordinate).
double RoundHalfAway(double v);
// Whole numbers in range, or nothing (the runtime turns nothing into error 6).
// The value is rounded ties to even first, so 32767.5 is already out of range
// and -32768.5 is not. Not-a-number is out of every range.
std::optional<int16_t> CheckedInteger16(double v);
std::optional<int32_t> CheckedInteger32(double v);

// The integer remainder: both operands rounded ties to even to whole numbers,
// the remainder taking the dividend's sign ((-357 - 3) MOD 360 = 0,
// -7 MOD 2 = -1). Nothing when the divisor rounds to 0 (error 11 for the
// runtime). Operands past the 32-bit range are the caller's overflow (error
// 6): check them with CheckedInteger32 first; past it the result is nothing
// as well.
std::optional<int32_t> RemainderOf(double a, double b);

// Numbers read from texts (typed entries, data items, TextToNumber): the
// longest number at the start of the text after leading blanks, written as an optional sign,
// digits with an optional point (".5", "0.", "-.5"), then an exponent ("E"
// or "D", either case, an optional sign and digits) only when digits follow
// the letter. NumberPrefixLength (which skips no blanks) is 0 when the text
// does not start with one.
std::size_t NumberPrefixLength(std::string_view text);
// That number read straight into the target type (one rounding, so a single
// is never rounded through a double); 0 when there is none, infinity past
// the type's range.
float ParseSingle(std::string_view text);
double ParseDouble(std::string_view text);

// Pi as the programs form it, 4 x ArcTangent(1), in single and in double
// precision. Written out (the tests check them against the arc tangent) so
// that other constants may be built from them at compile time.
inline constexpr float kSinglePi = 3.14159274f;
inline constexpr double kDoublePi = 3.141592653589793;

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

// ------------------------------------------------------ decimal digits ---
//
// Printed numbers are rounded in decimal from the exact binary value a
// variable holds (a single 2.675 is 2.67499995...), never from a shorter
// representation, so the printing works on the exact decimal digits.

// A finite number as value = 0.digits x 10^point: no leading or trailing
// zeros in `digits`; zero has no digits at all.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int point = 0;

  bool IsZero() const { return digits.empty(); }
};

// The exact digits of a finite value (every float, double and long double
// has a finite decimal expansion).
DecimalDigits ExactDecimal(long double v);
DecimalDigits ExactDecimal(int64_t v);
template <std::floating_point F>
DecimalDigits ExactDecimal(F v) {
  return ExactDecimal(static_cast<long double>(v));
}
template <std::integral I>
DecimalDigits ExactDecimal(I v) {
  return ExactDecimal(static_cast<int64_t>(v));
}

enum class Tie {
  kToEven,    // the converted numbers: 7 or 16 significant digits
  kAwayFromZero,  // the print templates' decimals: half up in magnitude
};
// Keeps the first `count` digits (count may be 0 or less: the value then
// rounds to zero or to one unit of the digit place above the first).
// Rounding to zero keeps the sign in `negative`; the callers decide.
void RoundDigits(DecimalDigits& d, int count, Tie tie);
// Rounds to `decimals` places after the decimal point.
inline void RoundToDecimals(DecimalDigits& d, int decimals, Tie tie) {
  RoundDigits(d, d.point + decimals, tie);
}

// The exponent part of a number written in exponent form: the letter, the
// sign and at least two digits ("E+07", "D-300", "e+20").
std::string DecimalExponentText(int exponent, char letter);

}  // namespace screen
