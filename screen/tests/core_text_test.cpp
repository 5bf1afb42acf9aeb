/*
 * Checks text operations and number formatting against literal results. The first group assigns to
 * a fixed length, joins, compares and slices texts and reads numbers from them; the second turns
 * integers, singles and doubles into text. The tests share no state, so their order does not
 * matter.
 */
#include "screen/core/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace screen {
namespace {

TEST(TextOperations, FixedLengthAssignmentPadsOrCuts) {
  TextValue status = "old text!";
  // The last argument is the fixed length: ten characters lose the tenth, and six gain three
  // spaces.
  AssignText(status, "abcdefghij", 9);
  EXPECT_EQ(status, "abcdefghi");
  AssignText(status, "", 9);
  EXPECT_EQ(status, "         ");
  AssignText(status, "wissen", 9);
  EXPECT_EQ(status, "wissen   ");
}

TEST(TextOperations, KeyCodesCompareByteForByte) {
  // The first byte is zero, so the text must carry its own length. 77 is also the code of "M",
  // which a comparison that skipped the zero would call equal.
  KeyCode right = ConcatText(CharText(0), CharText(77));
  EXPECT_EQ(right.size(), 2u);
  EXPECT_TRUE(TextEqual(right, ExtendedKey(kScanRight)));
  EXPECT_TRUE(TextNotEqual(right, "M"));
  EXPECT_TRUE(TextNotEqual("p", "P"));
  EXPECT_EQ(CharText(248), "\xF8");
  EXPECT_EQ(ConcatText("o3", "l21cp21g"), "o3l21cp21g");
}

TEST(TextOperations, PiecesOfTheTimeText) {
  const TextValue time = "09:05:07";
  EXPECT_EQ(LeftText(time, 2), "09");
  // Positions count from 1, so 4 is the first minute digit. A start past the eighth character
  // gives an empty text.
  EXPECT_EQ(MidText(time, 4, 2), "05");
  EXPECT_EQ(RightText(time, 2), "07");
  EXPECT_EQ(MidText(time, 8, 5), "7");
  EXPECT_EQ(MidText(time, 9, 1), "");
  EXPECT_EQ(RightText(time, 20), time);
  EXPECT_EQ(LeftText(time, 20), time);
}

TEST(TextOperations, TextToNumberReadsTheLongestLeadingNumber) {
  // In "1e" no digits follow the e, so the number ends before it; D serves as an exponent letter
  // too.
  const std::pair<const char*, double> cases[] = {
      {"05", 5},       {"09", 9},      {"  -1.5e2xyz", -150}, {"+7", 7},  {".5", 0.5},
      {"12:34", 12},   {"1e", 1},      {"2D3", 2000},          {"abc", 0}, {"", 0},
      {"-", 0},        {".", 0},       {" 3 4", 3},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(TextToNumber(text), value) << text;
  EXPECT_EQ(TextToNumber("1e999"), std::numeric_limits<double>::infinity());
}

TEST(NumberText, WholeNumbers) {
  EXPECT_EQ(IntegerToText(11), " 11");
  EXPECT_EQ(IntegerToText(-1), "-1");
  EXPECT_EQ(IntegerToText(0), " 0");
  // The magnitude does not fit the signed type, so plain negation would overflow.
  EXPECT_EQ(IntegerToText(INT32_MIN), "-2147483648");
  EXPECT_EQ(Integer64ToText(INT64_MIN), "-9223372036854775808");
}

TEST(NumberText, SinglesToSevenSignificantDigits) {
  float sum = 0;  // the light clock's beta after 18 presses of "+"
  for (int i = 0; i < 18; ++i) sum += 0.05f;
  // Plain digits run from 1e-7 up to 9999999; 1e7 and 9.9e-8 fall outside and take an exponent.
  const std::pair<float, const char*> cases[] = {
      {216, " 216"},
      {-1, "-1"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {0.1f, " .1"},  // exactly 0.100000001490116...
      {sum, " .9000002"},  // exactly 0.90000015497...
      {0, " 0"},
      {-0.0f, " 0"},
      {2.5f, " 2.5"},
      {1234567.5f, " 1234568"},  // a tie: to the even digit, up
      {1234568.5f, " 1234568"},  // a tie: to the even digit, down
      {9999999, " 9999999"},
      {1e7f, " 1E+07"},
      {123456789, " 1.234568E+08"},
      {-1.5e10f, "-1.5E+10"},
      {1e-7f, " .0000001"},
      {1.234567e-7f, " .0000001234567"},
      {9.9e-8f, " 9.9E-08"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::infinity(), " INF"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(SingleToText(value), text) << text;
}

TEST(NumberText, DoublesToSixteenSignificantDigits) {
  // Doubles switch to an exponent at 1e16 and mark it with D instead of E.
  const std::pair<double, const char*> cases[] = {
      {std::sqrt(13.0), " 3.605551275463989"},
      {0.1, " .1"},
      {-0.5, "-.5"},
      {1234567890123456.0, " 1234567890123456"},
      {1e16, " 1D+16"},
      {12345678901234567.0, " 1.234567890123457D+16"},  // held as ...568
      {1e-16, " .0000000000000001"},
      {1e-300, " 1D-300"},
      {-1.5e300, "-1.5D+300"},
      {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(DoubleToText(value), text) << text;
}

}  // namespace
}  // namespace screen
