/*
 * Checks the number helpers: rounding, range-checked integers and remainders, a loop that counts
 * in single precision, exact decimal expansion and number parsing. The tests are mostly tables,
 * compared exactly and without a tolerance, because one differing last bit can change a printed
 * digit or the number of loop passes. ExactDecimal yields a sign, digits and a point position,
 * where the value is 0.digits times ten to the point; RoundDigits then shortens such a record in
 * place.
 */
#include "screen/core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace screen {
namespace {

// 4503599627370495.5 is 2^52 - 0.5, the largest double that still has a fraction; both rules must
// take it to 2^52.
TEST(Rounding, FloatToIntegerTiesToEvenAndAwayFromZero) {
  struct Case {
    double value, half_even, half_away;
  };
  const Case cases[] = {
      {0.5, 0, 1},     {1.5, 2, 2},       {2.5, 2, 3},     {-0.5, 0, -1},  {-1.5, -2, -2},
      {200.5, 200, 201}, {201.5, 202, 202}, {4.5, 4, 5},   {2.25, 2, 2},   {-2.75, -3, -3},
      {4503599627370495.5, 4503599627370496, 4503599627370496},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.half_even) << c.value;
    EXPECT_EQ(RoundHalfAway(c.value), c.half_away) << c.value;
  }
  EXPECT_EQ(RoundHalfEven(2.5L), 2.0L);
  EXPECT_EQ(RoundHalfEven(3.5L), 4.0L);
}

TEST(Rounding, CheckedIntegersRoundBeforeTheRangeTest) {
  EXPECT_EQ(CheckedInteger16(32767.4), 32767);
  EXPECT_EQ(CheckedInteger16(32767.5), std::nullopt);
  EXPECT_EQ(CheckedInteger16(-32768.5), -32768);
  EXPECT_EQ(CheckedInteger16(-32769), std::nullopt);
  EXPECT_EQ(CheckedInteger16(29789.6), 29790);
  EXPECT_EQ(CheckedInteger32(2147483647.0), INT32_MAX);
  EXPECT_EQ(CheckedInteger32(2147483647.5), std::nullopt);
  EXPECT_EQ(CheckedInteger32(-2147483648.5), INT32_MIN);
  EXPECT_EQ(CheckedInteger32(std::nan("")), std::nullopt);
  EXPECT_EQ(CheckedInteger32(-std::numeric_limits<double>::infinity()), std::nullopt);
}

// Both operands are rounded to 32-bit integers before dividing: 7.5 becomes 8, so the remainder by
// 2 is 0, and a divisor of 0.4 becomes 0 and gives no result, as does 3e10, which does not fit.
// INT32_MIN with -1 needs care, because the plain % operator is undefined there.
TEST(Rounding, RemainderTakesTheDividendsSign) {
  struct Case {
    double a, b;
    std::optional<int32_t> remainder;
  };
  const Case cases[] = {
      {-357 - 3, 360, 0},  {-363, 360, -3}, {-7, 2, -1},        {7, -2, 1},
      {7.5, 2, 0},         {6.5, 4, 2},     {1079 + 1, 1080, 0}, {INT32_MIN, -1, 0},
      {10, 0, std::nullopt}, {5, 0.4, std::nullopt}, {3e10, 7, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RemainderOf(c.a, c.b), c.remainder) << c.a << " " << c.b;
}

TEST(Pi, FormedAsFourTimesTheArcTangentOfOne) {
  EXPECT_EQ(kSinglePi, 4.0f * std::atan(1.0f));
  EXPECT_EQ(kDoublePi, 4.0 * std::atan(1.0));
  // Twice the single pi lies above two pi in double (the arc angle check).
  EXPECT_GT(2.0 * kSinglePi, 2.0 * kDoublePi);
}

// Both first and last stay 0 when the loop makes no pass, so they mean something only when passes
// is not 0.
struct LoopRun {
  int passes = 0;
  float first = 0, last = 0;
};

LoopRun RunLoop(double first, double limit, double step) {
  LoopRun run;
  float v = 0;
  for (SingleLoop loop(first, limit, step); loop.Next(v);) {
    if (run.passes++ == 0) run.first = v;
    run.last = v;
  }
  return run;
}

// From -23.5 to 23.5 in steps of 0.2 exact arithmetic would make 236 passes. The single-precision
// sum drifts upwards to 23.300035, the next step lies past 23.5, and the last pass is lost.
TEST(SingleLoop, FractionalStepsGatherSingleRounding) {
  const float tilt = 23.5f;
  LoopRun up = RunLoop(-tilt, tilt, 0.2);
  EXPECT_EQ(up.passes, 235);
  EXPECT_EQ(up.first, -23.5f);
  EXPECT_EQ(up.last, 23.300035f);
  LoopRun down = RunLoop(tilt, -tilt, -0.2);
  EXPECT_EQ(down.passes, 235);
  EXPECT_EQ(down.last, -23.300035f);

  // Here the rounding does not cost a pass: 5000 steps and the start value make 5001.
  const float dt = 0.0002f;
  EXPECT_EQ(RunLoop(0, 1, dt).passes, 5001);
}

// Both ends belong to the loop, so 0 down to -1079 is 1080 passes. The limit is tested before the
// first pass too, hence none from 5 up to 4.
TEST(SingleLoop, WholeStepsAreExact) {
  LoopRun up = RunLoop(1, 10, 1);
  EXPECT_EQ(up.passes, 10);
  EXPECT_EQ(up.last, 10.0f);
  LoopRun down = RunLoop(0, -1079, -1);
  EXPECT_EQ(down.passes, 1080);
  EXPECT_EQ(down.last, -1079.0f);
  EXPECT_EQ(RunLoop(5, 4, 1).passes, 0);
}

TEST(SingleLoop, TheBodyMayMoveTheVariable) {
  std::vector<float> seen;
  float v = 0;
  for (SingleLoop loop(0, 10, 1); loop.Next(v);) {
    seen.push_back(v);
    // Next adds the step to whatever the variable holds, not to a counter of its own, so after 7
    // comes 8.
    if (v == 2) v = 7;
  }
  EXPECT_EQ(seen, (std::vector<float>{0, 1, 2, 8, 9, 10}));
}

TEST(DecimalDigits, ExactExpansionOfBinaryValues) {
  struct Case {
    long double value;
    const char* digits;
    int point;
  };
  // Trailing zeros are dropped and only the point keeps the size: 1e20 is "1" with point 21. The
  // INT64_MAX row needs a long double with at least 63 bits of precision, or the value would round
  // to 2^63.
  const Case cases[] = {
      {0.5L, "5", 0},
      {2.675f, "26749999523162841796875", 1},
      {1e20, "1", 21},
      {-0.001953125L, "1953125", -2},
      {static_cast<long double>(INT64_MAX), "9223372036854775807", 19},
  };
  for (const Case& c : cases) {
    DecimalDigits d = ExactDecimal(c.value);
    EXPECT_EQ(d.digits, c.digits) << c.digits;
    EXPECT_EQ(d.point, c.point) << c.digits;
  }
  EXPECT_TRUE(ExactDecimal(-0.001953125L).negative);
  EXPECT_TRUE(ExactDecimal(0.0L).IsZero());
  // The smallest double is 2^-1074, whose expansion has 751 digits, so the digit store must not
  // have a small fixed size.
  DecimalDigits tiny = ExactDecimal(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(tiny.digits.size(), 751u);
  EXPECT_EQ(tiny.digits.substr(0, 12), "494065645841");
  EXPECT_EQ(tiny.point, -323);
}

TEST(DecimalDigits, RoundingKeepsACountOfDigits) {
  struct Case {
    const char* digits;
    int point, count;
    Tie tie;
    const char* rounded;
    int rounded_point;
  };
  // The count says how many digits stay, and may be zero or negative. 9.996 kept to three digits
  // carries all the way to 10.0, so the digits become "1" and the point moves from 1 to 2. With
  // count 0 the value 0.5 is itself the tie: to even gives nothing, away from zero gives 1. For
  // 0.09 with count -1 the rounding place is the units, far above the digit, so nothing is left.
  // 1205 kept to three is 120, stored as "12".
  const Case cases[] = {
      {"125", 0, 2, Tie::kToEven, "12", 0},
      {"125", 0, 2, Tie::kAwayFromZero, "13", 0},
      {"135", 0, 2, Tie::kToEven, "14", 0},
      {"1251", 0, 2, Tie::kToEven, "13", 0},
      {"9996", 1, 3, Tie::kToEven, "1", 2},
      {"5", 0, 0, Tie::kToEven, "", 0},
      {"5", 0, 0, Tie::kAwayFromZero, "1", 1},
      {"49", 0, 0, Tie::kAwayFromZero, "", 0},
      {"9", -1, -1, Tie::kAwayFromZero, "", -1},
      {"1205", 0, 3, Tie::kToEven, "12", 0},
  };
  for (const Case& c : cases) {
    DecimalDigits d{false, c.digits, c.point};
    RoundDigits(d, c.count, c.tie);
    EXPECT_EQ(d.digits, c.rounded) << c.digits << " " << c.count;
    // With no digits left the point places nothing, so it is not compared.
    if (!d.IsZero()) {
      EXPECT_EQ(d.point, c.rounded_point) << c.digits << " " << c.count;
    }
  }
}

TEST(ParseNumbers, ReadStraightIntoTheTargetType) {
  // Just below the midpoint of two singles: read through a double it would
  // land on the midpoint and round up to the even neighbour.
  const char* below_midpoint = "1.00000017881393432617187499";
  EXPECT_EQ(ParseSingle(below_midpoint), std::nextafter(1.0f, 2.0f));
  EXPECT_NE(static_cast<float>(ParseDouble(below_midpoint)), std::nextafter(1.0f, 2.0f));

  EXPECT_EQ(ParseSingle("1e39"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseSingle("-1e39"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseSingle("1e-50"), 0.0f);
  // The many zeros after the point and the exponent 60 cancel to 1e9, so neither part may be
  // judged too small or too large on its own.
  EXPECT_EQ(ParseSingle("0.000000000000000000000000000000000000000000000000001e60"), 1e9f);
  EXPECT_EQ(ParseDouble("123456789012345678901234567890e-400"), 0.0);
  EXPECT_EQ(ParseDouble("1D400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseDouble("  -.5x"), -0.5);
  // Exponents past any 64-bit number.
  EXPECT_EQ(ParseDouble("1e99999999999999999999999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseSingle("-1e99999999999999999999999"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseDouble("1e-99999999999999999999999"), 0.0);
}

// An exponent counts only with at least one digit, so "1e+" ends after the 1. A leading blank
// gives length 0 here, although ParseDouble skips leading blanks.
TEST(ParseNumbers, PrefixLengthStopsBeforeAnIncompleteExponent) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"12.5e3x", 6}, {"1e", 1}, {"1e+", 1}, {"-.5", 3}, {".", 0}, {"+", 0}, {" 1", 0}, {"5.", 2},
  };
  for (const auto& [text, length] : cases) EXPECT_EQ(NumberPrefixLength(text), length) << text;
}

}  // namespace
}  // namespace screen
