// Decimal texts where reading a number into a single or a double turns on
// the rounding: the exact midpoint between a value and its upper neighbour
// (past the largest value, the overflow threshold), and decimals just below
// and just above it. Every single and double midpoint is exact in extended
// precision of either kind (x87 or binary128).
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "screen/core/numbers.h"

namespace screen::testing {

inline std::string DecimalText(const DecimalDigits& d) {
  return (d.negative ? "-" : "") + d.digits + "e" + std::to_string(d.point - static_cast<int>(d.digits.size()));
}

template <class F>
std::vector<std::string> TextsAroundMidpointAbove(F v) {
  const F next = std::nextafter(v, std::numeric_limits<F>::infinity());
  const long double low = v;
  const long double high = std::isfinite(next) ? next : low + (low - std::nextafter(v, F(0)));
  const DecimalDigits exact = ExactDecimal((low + high) / 2);
  DecimalDigits below = exact;
  below.digits.back() -= 1;  // the last digit of a binary fraction is 5
  below.digits += "99";
  DecimalDigits above = exact;
  above.digits += "01";
  return {DecimalText(exact), DecimalText(below), DecimalText(above)};
}

// The values around which reading is hardest: every power of two from the
// smallest subnormal up and the value below each (where the gap between
// neighbours changes; below the smallest, zero), and the largest value.
template <class F>
std::vector<F> EdgeValues() {
  using Limits = std::numeric_limits<F>;
  std::vector<F> values;
  for (int exponent = Limits::min_exponent - Limits::digits; exponent < Limits::max_exponent; ++exponent) {
    const F power = std::ldexp(F(1), exponent);
    values.push_back(power);
    values.push_back(std::nextafter(power, F(0)));
  }
  values.push_back(Limits::max());
  return values;
}

}  // namespace screen::testing
