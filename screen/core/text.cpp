/*
 * Slices, joins and compares byte strings, and turns numbers into text. The slicing functions
 * clamp their counts and positions, so out-of-range requests shorten the result instead of
 * throwing. Numbers pass through ExactDecimal into a sign, a digit string and a decimal point
 * position, read here as 0.digits x 10^point; floating values are then rounded before a layout is
 * chosen.
 */
#include "screen/core/text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "screen/core/numbers.h"

namespace screen {

void AssignText(TextValue& target, std::string_view source, std::size_t length) {
  target.assign(source.substr(0, length));
  target.resize(length, ' ');
}

TextValue ConcatText(std::string_view a, std::string_view b) {
  TextValue joined(a);
  joined += b;
  return joined;
}

bool TextEqual(std::string_view a, std::string_view b) { return a == b; }
bool TextNotEqual(std::string_view a, std::string_view b) { return a != b; }

TextValue CharText(int code) { return TextValue(1, static_cast<char>(code & 0xFF)); }

TextValue LeftText(std::string_view text, std::size_t count) {
  return TextValue(text.substr(0, count));
}

TextValue RightText(std::string_view text, std::size_t count) {
  // The min keeps the unsigned subtraction from wrapping: 5 characters of "abc" start at 0 and
  // give the whole text.
  return TextValue(text.substr(text.size() - std::min(count, text.size())));
}

TextValue MidText(std::string_view text, std::size_t start, std::size_t count) {
  std::size_t from = start == 0 ? 0 : start - 1;
  // Must precede substr, which throws when the position lies past the end.
  if (from >= text.size()) return TextValue();
  return TextValue(text.substr(from, count));
}

double TextToNumber(std::string_view text) { return ParseDouble(text); }

TextValue IntegerToText(int32_t value) { return Integer64ToText(value); }

TextValue Integer64ToText(int64_t value) {
  DecimalDigits d = ExactDecimal(value);
  if (d.IsZero()) return " 0";
  TextValue text(1, d.negative ? '-' : ' ');
  text += d.digits;
  // Restores the zeros the digits leave out: "12" with point 4 becomes " 1200". The unsigned
  // difference relies on point being no less than the digit count.
  text.append(d.point - d.digits.size(), '0');
  return text;
}

namespace {

// A floating value with at most `significant` digits, rounded ties to even
// from its exact value. Plain digits while the rounded value lies in
// [10^-significant, 10^significant), the exponent form otherwise.
TextValue FloatingText(long double value, int significant, char exponent_letter) {
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : " INF";
  DecimalDigits d = ExactDecimal(value);
  RoundDigits(d, significant, Tie::kToEven);
  if (d.IsZero()) return " 0";
  TextValue text(1, d.negative ? '-' : ' ');
  int length = static_cast<int>(d.digits.size());
  // Tested after rounding, so the rounded value picks the form. With 7 digits, 1E-7 has point -6
  // and stays plain, while 1E7 has point 8 and takes the exponent.
  if (d.point > -significant && d.point <= significant) {
    if (d.point <= 0) {
      text += '.';
      text.append(-d.point, '0');
      text += d.digits;
    } else if (d.point >= length) {
      text += d.digits;
      text.append(d.point - length, '0');
    } else {
      // Digits "125" with point 1 give " 1.25".
      text.append(d.digits, 0, d.point);
      text += '.';
      text.append(d.digits, d.point);
    }
    return text;
  }
  text += d.digits[0];
  if (length > 1) {
    text += '.';
    text.append(d.digits, 1);
  }
  // One digit now stands before the point, hence one less: "15" with point 301 ends in 300.
  text += DecimalExponentText(d.point - 1, exponent_letter);
  return text;
}

}  // namespace

TextValue SingleToText(float value) { return FloatingText(value, 7, 'E'); }
TextValue DoubleToText(double value) { return FloatingText(value, 16, 'D'); }

}  // namespace screen
