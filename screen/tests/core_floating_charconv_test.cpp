/*
 * Checks DecimalFromChars, which reads floats and doubles from text, and ShortestToChars, which
 * writes a double in the fewest digits that read back. Tables of fixed cases come first and run in
 * every build. Where SCREEN_LIBRARY_FLOATING_CHARCONV is set, both functions also run beside
 * std::from_chars and std::to_chars over sweeps of bit patterns, texts near rounding midpoints,
 * typed forms and powers. Those sweeps collect differences in a Mismatches object and assert once
 * at the end that there are none, so a broken conversion gives one failure with a few samples
 * instead of thousands.
 */
#include "screen/core/floating_charconv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "screen/core/numbers.h"
#include "screen/tests/rounding_texts.h"
#include "screen/tests/splitmix.h"

namespace screen {
namespace {

// --------------------------------------------------------- fixed cases ---

template <class F>
using Bits = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;

// One text and what reading it must give. The count of characters read may be less than the
// length: "1E2x" stops after 3. For a text that fails, the value is -7, which ExpectReads puts in
// place beforehand.
template <class F>
struct ReadCase {
  // Not owned: a string built at run time has to outlive the table that points into it.
  const char* text;
  std::errc error;
  std::size_t read;  // characters read
  F value;           // the value left in place when out of range
};

// Starts the value at -7, so a failing read that writes to it is caught. The values are compared
// by their bits because == would take -0 for 0.
template <class F>
void ExpectReads(const ReadCase<F>& c) {
  F value = F(-7);
  const std::string text = c.text;
  const std::from_chars_result r = DecimalFromChars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(r.ec, c.error) << c.text;
  EXPECT_EQ(static_cast<std::size_t>(r.ptr - text.data()), c.read) << c.text;
  EXPECT_EQ(std::bit_cast<Bits<F>>(value), std::bit_cast<Bits<F>>(c.value)) << c.text;
}

// The zero value of std::errc means success in the result of a from_chars call.
constexpr std::errc kOk{};
constexpr std::errc kOutOfRange = std::errc::result_out_of_range;
constexpr std::errc kInvalid = std::errc::invalid_argument;

// Rounding once matters just past a tie. 1.000000059604644775390625 is halfway between 1 and the
// next single; the case with a further 1 in the 35th decimal must go up to 1.00000012, but reading
// it as a double first would lose that digit and then round the tie down to 1. Other rows hold
// plain ties: 16777217 lies between 16777216 and 16777218 and goes to the first, whose last bit is
// even. An incomplete exponent is left unread, so "1e+" reads one character.
TEST(DecimalFromChars, SinglesRoundOnceAndKeepTheirValueOutOfRange) {
  constexpr float kMax = std::numeric_limits<float>::max();
  // The smallest subnormal, 2^-149 or about 1.4e-45. 7.1e-46 is just over half of it and rounds up
  // to it; exactly half rounds to zero, which counts as out of range.
  constexpr float kTiny = std::numeric_limits<float>::denorm_min();
  const ReadCase<float> cases[] = {
      {"1", kOk, 1, 1},
      {"00012", kOk, 5, 12},
      {".5", kOk, 2, 0.5f},
      {"5.", kOk, 2, 5},
      {"-.5e-3", kOk, 6, -0.0005f},
      {"1e", kOk, 1, 1},
      {"1e+", kOk, 1, 1},
      {"1E2x", kOk, 3, 100},
      {"-0", kOk, 2, -0.0f},
      {"0e999999999999999999999", kOk, 23, 0},
      {"16777217", kOk, 8, 16777216},  // a tie: to the even neighbour, down
      {"16777219", kOk, 8, 16777220},  // a tie: to the even neighbour, up
      {"0.1", kOk, 3, 0.1f},
      {"1.00000005960464477539062500000000001", kOk, 37, 1.00000012f},  // just past a tie
      {"3.4028235e38", kOk, 12, kMax},
      {"340282356779733661637539395458142568447.9", kOk, 41, kMax},
      {"340282356779733661637539395458142568448", kOutOfRange, 39, -7},  // a tie: up to 2^128
      {"1e39", kOutOfRange, 4, -7},
      {"-1e99999999999999999999", kOutOfRange, 23, -7},
      {"1e-40", kOk, 5, 9.99994610e-41f},  // subnormal
      {"7.1e-46", kOk, 7, kTiny},
      {"7.006492321624085354618647916449580656401309709382578858785341419448955413429303e-46",
       kOutOfRange, 84, -7},  // half the smallest: a tie, down to zero
      {"7.0064923216240853546186479164495806564013097093825788587853414194489554134293031e-46",
       kOk, 85, kTiny},
      {"1e-46", kOutOfRange, 5, -7},
      {"1e-99999999999999999999", kOutOfRange, 23, -7},
      {"abc", kInvalid, 0, -7},
      {"-", kInvalid, 0, -7},
      {".", kInvalid, 0, -7},
      {"-.e5", kInvalid, 0, -7},
      {"+1", kInvalid, 0, -7},
      {"inf", kInvalid, 0, -7},
  };
  for (const auto& c : cases) ExpectReads(c);
}

TEST(DecimalFromChars, DoublesRoundOnceAndKeepTheirValueOutOfRange) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kTiny = std::numeric_limits<double>::denorm_min();
  // The first digit that is not zero stands in decimal place 501, and e500 moves it to the first
  // place: 0.1 followed by 300 nines, whose nearest double is 0.2. A reader that stops after a
  // fixed number of characters would get this wrong.
  const std::string many_digits = "0." + std::string(500, '0') + "1" + std::string(300, '9') + "e500";
  // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes down to the even one. A
  // single 1 in the 33rd decimal place breaks the tie and takes it up to 9007199254740994.
  const ReadCase<double> cases[] = {
      {"123.456", kOk, 7, 123.456},
      {"9007199254740993", kOk, 16, 9007199254740992},  // a tie, down
      {"9007199254740995", kOk, 16, 9007199254740996},  // a tie, up
      {"9007199254740993.000000000000000000000000000000001", kOk, 50, 9007199254740994},
      {many_digits.c_str(), kOk, many_digits.size(), 0.2},
      {"1.7976931348623157e308", kOk, 22, kMax},
      {"1.7976931348623158e308", kOk, 22, kMax},
      {"1.7976931348623159e308", kOutOfRange, 22, -7},
      {"1e309", kOutOfRange, 5, -7},
      {"2.2250738585072011e-308", kOk, 23, 2.2250738585072009e-308},  // the largest subnormal
      {"1e-310", kOk, 6, 1e-310},
      {"5e-324", kOk, 6, kTiny},
      {"2.4703282292062328e-324", kOk, 23, kTiny},
      {"2.4703282292062327e-324", kOutOfRange, 23, -7},
      {"1e-324", kOutOfRange, 6, -7},
  };
  for (const auto& c : cases) ExpectReads(c);
}

// The text ends at r.ptr and needs no terminating null. 64 characters are ample: the longest
// shortest form of a double has 24, as in -1.7976931348623157e+308.
std::string Shortest(double v) {
  char text[64];
  const std::to_chars_result r = ShortestToChars(text, text + sizeof text, v);
  EXPECT_EQ(r.ec, std::errc{});
  return std::string(text, r.ptr);
}

// Plain notation wins when it is no longer than the exponent form: 0.001 and 1e-03 both take 5
// characters, so 0.001 stays, while 0.0001 takes 6 against 5 and becomes 1e-04. A whole number in
// plain notation shows its exact digits even where fewer would read back.
TEST(ShortestToChars, FewestDigitsInTheShorterForm) {
  const std::pair<double, const char*> cases[] = {
      {640, "640"},
      {1183.25, "1183.25"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {2.0 / 3, "0.6666666666666666"},
      {0.1f, "0.10000000149011612"},
      {0.001, "0.001"},     // as long as 1e-03: %f
      {0.0001, "1e-04"},
      {1e-7, "1e-07"},
      {1.5e-7, "1.5e-07"},
      {123456, "123456"},
      {1e20, "1e+20"},
      {123456789012345680.0, "123456789012345680"},
      {1e21, "1e+21"},
      {1e22, "1e+22"},
      {1e23, "1e+23"},  // held as 9.99999999999999916e22
      {1.2345678901234568e20, "123456789012345683968"},  // all the digits of a whole number
      {1e100, "1e+100"},
      {-1.5e300, "-1.5e+300"},
      {5e-324, "5e-324"},
      {2.2250738585072014e-308, "2.2250738585072014e-308"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {9007199254740993.0, "9007199254740992"},
      {1125899906842624.25, "1125899906842624.2"},  // two nearest at 17 digits: the even one
      {1125899906842624.75, "1125899906842624.8"},
      {0x1p-1022 * 3, "6.675221575521604e-308"},
      {-0.0, "-0"},
      {0.0, "0"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Shortest(value), text) << text;
}

TEST(ShortestToChars, ReportsATooShortBuffer) {
  char text[4];
  const std::to_chars_result r = ShortestToChars(text, text + sizeof text, 1183.25);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  // On failure the end pointer is the end of the buffer, as with std::to_chars. "1183.25" needs 7
  // characters and only 4 are there.
  EXPECT_EQ(r.ptr, text + sizeof text);
}

#if SCREEN_LIBRARY_FLOATING_CHARCONV

// ------------------------------------------ the same as the library's ---

// Texts and values on which the conversions differ from the library's,
// the first few of them.
class Mismatches {
 public:
  // Counts each difference but keeps the text of the first ten, so a conversion that is wrong
  // throughout fills neither memory nor the failure message.
  void Add(const std::string& what) {
    ++count_;
    if (shown_.size() < 10) shown_.push_back(what);
  }
  long count() const { return count_; }
  std::string Shown() const {
    std::string all;
    for (const std::string& s : shown_) all += s + "\n";
    return all;
  }

 private:
  long count_ = 0;
  std::vector<std::string> shown_;
};

// Reads one text with both functions and notes a difference in error code, end pointer or value
// bits. Both values start at -7, so a result left untouched by one function and written by the
// other shows up as well.
template <class F>
void CompareRead(const std::string& text, Mismatches& mismatches) {
  F ours = F(-7);
  F library = F(-7);
  const char* first = text.data();
  const char* last = first + text.size();
  const std::from_chars_result a = DecimalFromChars(first, last, ours);
  const std::from_chars_result b = std::from_chars(first, last, library);
  if (a.ec != b.ec || a.ptr != b.ptr || std::bit_cast<Bits<F>>(ours) != std::bit_cast<Bits<F>>(library)) {
    mismatches.Add((sizeof(F) == 4 ? "float  " : "double ") + text);
  }
}

// The two types have different limits and midpoints, so one text tests different paths: 1e39 is
// out of range for a float and an ordinary number for a double.
void CompareReadBoth(const std::string& text, Mismatches& mismatches) {
  CompareRead<float>(text, mismatches);
  CompareRead<double>(text, mismatches);
}

// The value's shortest text and the texts around the midpoint above it.
template <class F>
void CompareAroundValue(F v, Mismatches& mismatches) {
  char text[64];
  // The library writes the text, so these reading tests do not depend on ShortestToChars. For a
  // float, v picks the float overload and gives the shortest text of a single.
  CompareReadBoth(std::string(text, std::to_chars(text, text + sizeof text, v).ptr), mismatches);
  for (const std::string& near : testing::TextsAroundMidpointAbove(v)) CompareReadBoth(near, mismatches);
}

TEST(DecimalFromChars, TheLibrarysResultsAroundEveryKthSingle) {
  Mismatches mismatches;
  // Every 8191st positive finite single, the edge values and every single of
  // [1000, 1032).
  for (uint32_t bits = 0; bits < 0x7f800000u; bits += 8191) {
    CompareAroundValue(std::bit_cast<float>(bits), mismatches);
  }
  for (const float v : testing::EdgeValues<float>()) CompareAroundValue(v, mismatches);
  // nextafter moves to the adjacent single: 2^-14 away below 1024 and 2^-13 from there on, 458,752
  // values in all.
  for (float v = 1000; v < 1032; v = std::nextafter(v, 2000.0f)) {
    char text[64];
    CompareRead<float>(std::string(text, std::to_chars(text, text + sizeof text, v).ptr), mismatches);
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.Shown();
}

TEST(DecimalFromChars, TheLibrarysResultsAroundDoubles) {
  Mismatches mismatches;
  // Evenly spaced patterns spread the roughly 100,000 samples evenly over the exponents, from zero
  // up to just below infinity at 0x7ff0000000000000.
  for (uint64_t bits = 0; bits < 0x7ff0000000000000u; bits += 0x7ff0000000000000u / 100003) {
    CompareAroundValue(std::bit_cast<double>(bits), mismatches);
  }
  for (const double v : testing::EdgeValues<double>()) CompareAroundValue(v, mismatches);
  EXPECT_EQ(mismatches.count(), 0) << mismatches.Shown();
}

// Texts of every form a typed number takes: signs, leading zeros, points at
// either end, long digit strings, exponents missing, incomplete, small and
// huge.
TEST(DecimalFromChars, TheLibrarysResultsForEveryFormOfText) {
  Mismatches mismatches;
  const char* const mantissas[] = {"0", "00012", "1", ".5", "5.", "123.456", "0.000123", "9.999999",
                                   "1234567890123456789012345", "0.00000000000000000000000000001",
                                   "340282356779733661637539395458142568448", "17976931348623158"};
  const char* const exponents[] = {"", "e", "E", "e+", "e-", "e5", "E+5", "e-5", "e-46", "e-45", "e38", "e39",
                                   "e-324", "e-323", "e308", "e309", "e00000000000000000000000003",
                                   "e-99999999999999999999", "e99999999999999999999", "x"};
  // 2 signs, 12 mantissas and 20 exponents make 480 texts. Many are malformed or out of range on
  // purpose, since the error and the stopping point must match too.
  for (const char* sign : {"", "-"}) {
    for (const char* mantissa : mantissas) {
      for (const char* exponent : exponents) {
        CompareReadBoth(std::string(sign) + mantissa + exponent, mismatches);
      }
    }
  }
  // The fixed seed gives the same texts in each run, so a reported difference can be reproduced.
  testing::SplitMix64 random(20240611);
  for (int i = 0; i < 200000; ++i) {
    std::string text = random.Whole(0, 3) == 0 ? "-" : "";
    const int whole = random.Whole(0, 20);
    // -1 means no decimal point at all, while 0 gives a point with nothing after it. With no whole
    // digits and no leading zeros either, the text has no digit to read, and both readers must
    // reject it alike.
    const int fraction = random.Whole(0, 3) == 0 ? -1 : random.Whole(0, 20);
    const int zeros = random.Whole(0, 4) == 0 ? random.Whole(1, 60) : 0;
    text.append(zeros, '0');
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random.Whole(0, 9));
    if (fraction >= 0) {
      text += '.';
      for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + random.Whole(0, 9));
    }
    if (random.Whole(0, 4) != 0) {
      text += "eE"[random.Whole(0, 1)];
      const int sign = random.Whole(0, 2);
      // 0 writes no sign, 1 a plus and 2 a minus.
      if (sign > 0) text += "+-"[sign - 1];
      // Exponents up to 400 go past the range of a double in both directions.
      text += std::to_string(random.Whole(0, 400));
    }
    CompareReadBoth(text, mismatches);
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.Shown();
}

// Short decimals such as typed entries are: every whole number of up to
// five digits times 10^-12, 10^-8, ... 10^8.
TEST(DecimalFromChars, TheLibrarysResultsForShortDecimals) {
  Mismatches mismatches;
  // 99,999 numbers with 6 exponents each, so 599,994 texts, each read as both types.
  for (int digits = 1; digits < 100000; ++digits) {
    for (int exponent = -12; exponent <= 8; exponent += 4) {
      CompareReadBoth(std::to_string(digits) + "e" + std::to_string(exponent), mismatches);
    }
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.Shown();
}

// Compares the texts alone. A single passed in is widened to double first, so it is written with
// the digits of the double: 0.1f gives 0.10000000149011612.
void CompareShortest(double v, Mismatches& mismatches) {
  char ours[64];
  char library[64];
  const std::string a(ours, ShortestToChars(ours, ours + sizeof ours, v).ptr);
  const std::string b(library, std::to_chars(library, library + sizeof library, v).ptr);
  if (a != b) mismatches.Add(b + " written as " + a);
}

// Takes v with both signs and the doubles next to it on either side, where the digits needed jump
// from few to as many as 17.
void CompareShortestAround(double v, Mismatches& mismatches) {
  CompareShortest(v, mismatches);
  CompareShortest(-v, mismatches);
  CompareShortest(std::nextafter(v, 0.0), mismatches);
  CompareShortest(std::nextafter(v, std::numeric_limits<double>::infinity()), mismatches);
}

TEST(ShortestToChars, TheLibrarysTextsForEveryKthDouble) {
  Mismatches mismatches;
  for (uint64_t bits = 0; bits < 0x7ff0000000000000u; bits += 0x7ff0000000000000u / 100003) {
    CompareShortest(std::bit_cast<double>(bits), mismatches);
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.Shown();
}

// Powers of two, where the values that read back reach twice as far above
// as below, and powers of ten, where the shortest digits are one.
TEST(ShortestToChars, TheLibrarysTextsAtPowers) {
  Mismatches mismatches;
  // From the smallest subnormal, 2^-1074, to the largest finite power of two, 2^1023.
  for (int exponent = -1074; exponent <= 1023; ++exponent) {
    CompareShortestAround(std::ldexp(1.0, exponent), mismatches);
  }
  for (int exponent = -323; exponent <= 308; ++exponent) {
    // strtod gives the double nearest to the power of ten. 1e-323 is the lowest one that does not
    // round to zero.
    CompareShortestAround(std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr), mismatches);
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.Shown();
}

// Whole numbers, where %f shows every digit and the choice between the two
// forms turns on the length; 17-digit values with two nearest decimals; the
// program values: singles held as doubles and tone frequencies.
TEST(ShortestToChars, TheLibrarysTextsForWholeNumbersTiesAndSingles) {
  Mismatches mismatches;
  for (int v = 0; v <= 100000; ++v) CompareShortest(v, mismatches);
  for (int digits = 1; digits < 1000; ++digits) {
    for (int exponent = 12; exponent <= 25; ++exponent) {
      CompareShortestAround(digits * std::pow(10.0, exponent), mismatches);
    }
  }
  // Crosses 2^53 = 9007199254740992. Below it each whole number is a double; above it the odd ones
  // are not, and the cast rounds them to an even neighbour.
  for (int64_t v = (int64_t{1} << 53) - 2000; v < (int64_t{1} << 53) + 8000; ++v) {
    CompareShortest(static_cast<double>(v), mismatches);
  }
  // Odd steps only, as they make the ties. Near 2^50 doubles are 0.25 apart and the values end in
  // .25 or .75, halfway between two decimals of 17 digits; near 2^49 an odd number of eighths does
  // the same one place further on.
  for (int quarter = 1; quarter < 40000; quarter += 2) {
    CompareShortest(0x1p50 + quarter * 0.25, mismatches);
    CompareShortest(0x1p49 + quarter * 0.125, mismatches);
  }
  for (float v = 1000; v < 1008; v = std::nextafter(v, 2000.0f)) CompareShortest(v, mismatches);
  for (int octave = 0; octave <= 6; ++octave) {
    for (int semitone = -1; semitone <= 12; ++semitone) {
      // Octave 2 with semitone 9 gives an exponent of 0 and so exactly 440 Hz. Semitones -1 and 12
      // reach into the octaves on either side.
      CompareShortest(440.0 * std::exp2((12.0 * octave + semitone - 33.0) / 12.0), mismatches);
    }
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.Shown();
}

#endif  // SCREEN_LIBRARY_FLOATING_CHARCONV

}  // namespace
}  // namespace screen
