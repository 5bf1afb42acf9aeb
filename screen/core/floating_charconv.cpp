#include "screen/core/floating_charconv.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "screen/core/numbers.h"

namespace screen {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The C library's conversions round correctly (glibc's and musl's, which
// the browser build has). They are handed digits and an exponent only,
// never a decimal point, so the locale plays no part.
float ReadRounded(const std::string& text, float) { return std::strtof(text.c_str(), nullptr); }
double ReadRounded(const std::string& text, double) { return std::strtod(text.c_str(), nullptr); }

// With its first significant digit in a decimal place beyond these, every
// number is out of range for float and double alike.
constexpr long long kOverflowPlace = 400;
constexpr long long kUnderflowPlace = -400;
// Written exponents are read up to this size; a larger one decides the
// same, for no text is long enough to make up for it.
constexpr long long kExponentCap = 1'000'000'000'000'000;

template <class F>
std::from_chars_result ReadDecimal(const char* first, const char* last, F& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  // The number is digits x 10^exponent, the digits without leading zeros.
  std::string digits;
  long long exponent = 0;
  bool any_digit = false;
  auto take_digit = [&] {
    any_digit = true;
    if (!digits.empty() || *p != '0') digits += *p;
  };
  for (; p != last && IsDigit(*p); ++p) take_digit();
  if (p != last && *p == '.') {
    for (++p; p != last && IsDigit(*p); ++p) {
      take_digit();
      --exponent;
    }
  }
  if (!any_digit) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool exponent_negative = q != last && *q == '-';
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      long long written = 0;
      for (; q != last && IsDigit(*q); ++q) {
        written = std::min(written * 10 + (*q - '0'), kExponentCap);
      }
      exponent += exponent_negative ? -written : written;
      p = q;
    }
  }
  for (; !digits.empty() && digits.back() == '0'; digits.pop_back()) ++exponent;
  if (digits.empty()) {
    value = negative ? -F(0) : F(0);
    return {p, std::errc{}};
  }
  const long long place = exponent + static_cast<long long>(digits.size()) - 1;
  if (place > kOverflowPlace || place < kUnderflowPlace) return {p, std::errc::result_out_of_range};
  const F magnitude = ReadRounded(digits + "e" + std::to_string(exponent), F{});
  if (magnitude == 0 || std::isinf(magnitude)) return {p, std::errc::result_out_of_range};
  value = negative ? -magnitude : magnitude;
  return {p, std::errc{}};
}

bool SameDecimal(const DecimalDigits& a, const DecimalDigits& b) {
  return a.digits == b.digits && a.point == b.point;
}

bool ReadsBackAs(const DecimalDigits& d, double v) {
  const int exponent = d.point - static_cast<int>(d.digits.size());
  return ReadRounded(d.digits + "e" + std::to_string(exponent), double{}) == v;
}

// The decimal of `count` significant digits that reads back as v (positive,
// finite, with the exact digits `exact`), if there is one: the nearer of the
// two decimals beside v (ties to even), else the farther. Both are tried:
// just above a power of two the values that read back as v reach twice as
// far above v as below it, so the farther decimal may read back where the
// nearer does not.
std::optional<DecimalDigits> DigitsReadingBack(const DecimalDigits& exact, double v, int count) {
  DecimalDigits nearest = exact;
  RoundDigits(nearest, count, Tie::kToEven);
  if (ReadsBackAs(nearest, v)) return nearest;
  DecimalDigits below = exact;
  below.digits.resize(count);
  below.digits.resize(below.digits.find_last_not_of('0') + 1);
  // The cut digits followed by a 9 round up to one unit above the cut.
  DecimalDigits above = exact;
  above.digits.resize(count);
  above.digits += '9';
  RoundDigits(above, count, Tie::kToEven);
  const DecimalDigits& farther = SameDecimal(nearest, below) ? above : below;
  if (ReadsBackAs(farther, v)) return farther;
  return std::nullopt;
}

// The fewest significant digits that read back as v. If some decimal of
// `count` digits reads back, one of `count` + 1 digits does too (between v
// and it), so the fewest are found by halving the range of counts. The
// exact digits, or 17 of them, always read back.
DecimalDigits ShortestDigits(const DecimalDigits& exact, double v) {
  int fewest = 1;
  int most = std::min(17, static_cast<int>(exact.digits.size()));
  DecimalDigits found = exact;
  if (most < static_cast<int>(exact.digits.size())) found = *DigitsReadingBack(exact, v, most);
  while (fewest < most) {
    const int count = (fewest + most) / 2;
    if (std::optional<DecimalDigits> d = DigitsReadingBack(exact, v, count)) {
      found = *d;
      most = count;
    } else {
      fewest = count + 1;
    }
  }
  return found;
}

std::string ShortestText(double v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  const std::string sign = std::signbit(v) ? "-" : "";
  if (std::isinf(v)) return sign + "inf";
  if (v == 0) return sign + "0";
  const double magnitude = std::fabs(v);
  const DecimalDigits exact = ExactDecimal(magnitude);
  const DecimalDigits d = ShortestDigits(exact, magnitude);
  const int length = static_cast<int>(d.digits.size());

  std::string scientific(1, d.digits[0]);
  if (length > 1) scientific += "." + d.digits.substr(1);
  scientific += DecimalExponentText(d.point - 1, 'e');

  std::string fixed;
  if (d.point <= 0) {
    fixed = "0." + std::string(-d.point, '0') + d.digits;
  } else if (d.point < length) {
    fixed = d.digits.substr(0, d.point) + "." + d.digits.substr(d.point);
  } else {
    // A whole number: all the digits of its exact value, as %f has them.
    fixed = exact.digits + std::string(exact.point - exact.digits.size(), '0');
  }
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::from_chars_result DecimalFromChars(const char* first, const char* last, float& value) {
  return ReadDecimal(first, last, value);
}

std::from_chars_result DecimalFromChars(const char* first, const char* last, double& value) {
  return ReadDecimal(first, last, value);
}

std::to_chars_result ShortestToChars(char* first, char* last, double value) {
  const std::string text = ShortestText(value);
  if (last - first < static_cast<std::ptrdiff_t>(text.size())) {
    return {last, std::errc::value_too_large};
  }
  return {std::copy(text.begin(), text.end(), first), std::errc{}};
}

}  // namespace screen
