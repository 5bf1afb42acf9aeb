/*
 * Converts numbers between text, binary floating point and integers with every rounding step under
 * explicit control. Parsing measures the numeric prefix, normalises its spelling and hands it to
 * FloatingFromChars, deciding between zero and infinity itself when that reports a range error.
 * For printing, ExactDecimal expands a binary value into a big integer in base 10^9, FromDigitText
 * trims that to DecimalDigits, and RoundDigits then shortens the digits in place. The checked
 * integer conversions round first and test the range afterwards.
 */
#include "screen/core/numbers.h"

#include <algorithm>
#include <cstdlib>
#include <cfloat>
#include <limits>
#include <vector>

#include "screen/core/floating_charconv.h"

namespace screen {

namespace {

// Compares the part above the floor with one half, which also works below zero: -2.5 has floor -3
// and fraction 0.5, and as -3 is odd the result is -2. Infinities and NaN come back unchanged.
template <class F>
F HalfEven(F v) {
  if (!std::isfinite(v)) return v;
  F down = std::floor(v);
  // v - floor(v) is exact, so a tie is seen exactly.
  F fraction = v - down;
  if (fraction > F(0.5)) return down + 1;
  if (fraction < F(0.5)) return down;
  return std::fmod(down, F(2)) == 0 ? down : down + 1;
}

template <class I>
std::optional<I> Checked(double v) {
  double whole = RoundHalfEven(v);
  // The negated test also catches NaN. The limits of 16-bit and 32-bit integers are exact in a
  // double; a 64-bit maximum would round up and let an overflowing cast through.
  if (!(whole >= std::numeric_limits<I>::min() && whole <= std::numeric_limits<I>::max())) {
    return std::nullopt;
  }
  return static_cast<I>(whole);
}

// A non-negative whole number of any size in base 10^9, lowest limb first.
class BigDecimal {
 public:
  explicit BigDecimal(uint64_t v) {
    // The loop runs at least once, so zero still gets a limb and ToString can rely on back().
    do {
      limbs_.push_back(static_cast<uint32_t>(v % kBase));
      v /= kBase;
    } while (v != 0);
  }

  // this = this x factor + addend; factor x kBase + addend must fit 64 bits.
  void MultiplyAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
      uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product % kBase);
      carry = product / kBase;
    }
    // A factor above 10^9, such as 5^13, can leave a carry of more than one limb, hence a loop.
    while (carry != 0) {
      limbs_.push_back(static_cast<uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  // Multiplies by base^exponent in steps of base^chunk_power, which must fit 32 bits: 2^29 and
  // 5^13 do. For 2^30 that is one step of 2^29 and a rest of 2.
  void MultiplyByPowerOf(uint32_t base, uint32_t chunk_power, int exponent) {
    uint32_t chunk = 1;
    for (uint32_t i = 0; i < chunk_power; ++i) chunk *= base;
    for (; exponent >= static_cast<int>(chunk_power); exponent -= chunk_power) {
      MultiplyAdd(chunk, 0);
    }
    uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= base;
    MultiplyAdd(rest, 0);
  }

  std::string ToString() const {
    std::string text = std::to_string(limbs_.back());
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      std::string part = std::to_string(*limb);
      // Lower limbs need their leading zeros: limbs 5 and 1, lowest first, read "1000000005".
      text.append(9 - part.size(), '0');
      text += part;
    }
    return text;
  }

 private:
  static constexpr uint64_t kBase = 1000000000;
  std::vector<uint32_t> limbs_;
};

// Digits of a whole number written out in `text`, scaled by 10^exponent.
DecimalDigits FromDigitText(bool negative, const std::string& text, int exponent) {
  DecimalDigits d;
  std::size_t first = text.find_first_not_of('0');
  if (first == std::string::npos) return d;
  std::size_t last = text.find_last_not_of('0');
  d.negative = negative;
  d.digits = text.substr(first, last - first + 1);
  // The point counts from the first nonzero digit: "1200" with exponent 0 becomes digits "12" and
  // point 4, that is 0.12 x 10^4.
  d.point = static_cast<int>(text.size() - first) + exponent;
  return d;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <class F>
F ParseFloating(std::string_view text) {
  // A text of blanks alone gives npos, which the minimum turns into removing everything.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  std::size_t length = NumberPrefixLength(text);
  if (length == 0) return 0;
  // from_chars wants no "+" and "e" for the exponent; it ignores the locale.
  std::string number(text.substr(0, length));
  // The sign is taken off here and put back at the end, so the range handling below deals with
  // magnitudes only and "-0" keeps its sign.
  bool negative = number[0] == '-';
  if (number[0] == '+' || negative) number.erase(0, 1);
  std::size_t letter = number.find_first_of("EeDd");
  if (letter != std::string::npos) number[letter] = 'e';
  F value = 0;
  auto [end, error] = FloatingFromChars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large or too small: decide by the decimal exponent of the first
    // significant digit.
    std::string_view mantissa = std::string_view(number).substr(0, letter);
    // The place is the power of ten in 0.d x 10^place: 3 for "123.4", -2 for "0.001".
    std::size_t first = mantissa.find_first_not_of("0.");
    std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    long long place = first == std::string::npos ? 0
                      : first < point ? static_cast<long long>(point - first)
                                      : -static_cast<long long>(first - point - 1);
    // strtoll stops at its range, so an exponent of any length compares
    // safely with the place, which the text's length bounds.
    long long exponent =
        letter == std::string::npos ? 0 : std::strtoll(number.c_str() + letter + 1, nullptr, 10);
    // A positive total power means too large, otherwise too small: "1e400" has place 1 and gives
    // infinity, "1e-400" gives 0. Comparing with -place avoids a sum that could overflow when
    // strtoll returned its limit.
    value = exponent > -place ? std::numeric_limits<F>::infinity() : F(0);
  }
  return negative ? -value : value;
}

}  // namespace

std::size_t NumberPrefixLength(std::string_view text) {
  std::size_t i = 0;
  auto skip_digits = [&] {
    std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = skip_digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits += skip_digits();
  }
  if (digits == 0) return 0;
  if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
    // The exponent is scanned with a separate index and accepted only once a digit is found, so
    // "12E+" has length 2 and "1.5D3" length 5.
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      i = j;
      skip_digits();
    }
  }
  return i;
}

float ParseSingle(std::string_view text) { return ParseFloating<float>(text); }
double ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

double RoundHalfEven(double v) { return HalfEven(v); }
long double RoundHalfEven(long double v) { return HalfEven(v); }
double RoundHalfAway(double v) { return std::round(v); }

std::optional<int16_t> CheckedInteger16(double v) { return Checked<int16_t>(v); }
std::optional<int32_t> CheckedInteger32(double v) { return Checked<int32_t>(v); }

// The rounded operands decide: 7 and 2.5 give 7 MOD 2 = 1, while a divisor of 0.4 rounds to 0 and
// gives nothing.
std::optional<int32_t> RemainderOf(double a, double b) {
  auto dividend = CheckedInteger32(a);
  auto divisor = CheckedInteger32(b);
  if (!dividend || !divisor || *divisor == 0) return std::nullopt;
  // In 64 bits, so that INT32_MIN MOD -1 is 0 rather than a trap.
  return static_cast<int32_t>(int64_t{*dividend} % int64_t{*divisor});
}

// The value must be finite: the loop below ends when the fraction reaches zero, which infinity and
// NaN never do. FormatNumber tests for this before calling.
DecimalDigits ExactDecimal(long double v) {
  bool negative = std::signbit(v);
  long double magnitude = std::fabs(v);
  if (magnitude == 0) return DecimalDigits{negative, "", 0};
  int exponent = 0;
  long double fraction = std::frexp(magnitude, &exponent);
  // The mantissa, 32 bits at a time: magnitude = mantissa x 2^exponent.
  BigDecimal mantissa(0);
  while (fraction != 0) {
    fraction = std::ldexp(fraction, 32);
    long double chunk = std::floor(fraction);
    fraction -= chunk;
    // Two steps of 2^16 shift by 32 bits, because 2^32 itself does not fit the 32-bit factor.
    mantissa.MultiplyAdd(uint32_t{1} << 16, 0);
    mantissa.MultiplyAdd(uint32_t{1} << 16, static_cast<uint32_t>(chunk));
    exponent -= 32;
  }
  if (exponent >= 0) {
    mantissa.MultiplyByPowerOf(2, 29, exponent);
    return FromDigitText(negative, mantissa.ToString(), 0);
  }
  // m / 2^k = m x 5^k / 10^k.
  mantissa.MultiplyByPowerOf(5, 13, -exponent);
  // For 0.125 the mantissa is 2^31 and the exponent -34; 2^31 x 5^34 is 125 followed by 31 zeros,
  // so the 34 digits put the point at 0.
  return FromDigitText(negative, mantissa.ToString(), exponent);
}

DecimalDigits ExactDecimal(int64_t v) {
  // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude no int64_t can hold.
  uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return FromDigitText(v < 0, std::to_string(magnitude), 0);
}

std::string DecimalExponentText(int exponent, char letter) {
  std::string text{letter, exponent < 0 ? '-' : '+'};
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 2) text += '0';
  return text + digits;
}

void RoundDigits(DecimalDigits& d, int count, Tie tie) {
  int length = static_cast<int>(d.digits.size());
  if (count >= length) return;
  // The value is below a tenth of the unit being rounded to, so it is zero under either tie rule.
  if (count < 0) {
    d.digits.clear();
    return;
  }
  char first_dropped = d.digits[count];
  bool more_after = count + 1 < length;  // trailing digits are never zeros
  bool up;
  // Only a 5 with nothing after it is a tie: "125" cut to two digits becomes "13" away from zero
  // and "12" to even.
  if (first_dropped != '5' || more_after) {
    up = first_dropped >= '5';
  } else if (tie == Tie::kAwayFromZero) {
    up = true;
  } else {
    // With no digit kept the neighbour below is zero, which is even, so the tie goes down.
    up = count > 0 && (d.digits[count - 1] - '0') % 2 == 1;
  }
  d.digits.resize(count);
  if (up) {
    int i = count - 1;
    while (i >= 0 && d.digits[i] == '9') --i;
    // Either every kept digit was 9 or none was kept. 9.96 to one decimal turns "99" into "1" with
    // the point moved from 1 to 2, which is 10.
    if (i < 0) {
      d.digits.assign(1, '1');
      d.point += 1;
    } else {
      // The nines that roll over would become trailing zeros, so they are cut off: "199" becomes
      // "2".
      d.digits.resize(i + 1);
      d.digits[i] += 1;
    }
  }
  // The cut can expose zeros, as "1204" to three digits leaves "120"; removing them restores the
  // form the tie test above relies on.
  std::size_t last = d.digits.find_last_not_of('0');
  d.digits.resize(last == std::string::npos ? 0 : last + 1);
}

}  // namespace screen
