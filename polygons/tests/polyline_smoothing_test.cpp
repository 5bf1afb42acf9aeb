// The polyline smoothing run headless: the counts of a range, the refused
// counts, a seeded polyline and its first pass, the rounding of a mean, the
// keys after a pass and the title page.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "polygons/polyline_smoothing.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"

namespace polygons {
namespace {

using screen::checks::Ended;
using screen::checks::Entered;
using screen::checks::TrimmedRow;

const screen::Program kMordeth{"mordeth", &PolylineSmoothingMain, true};

// The program with `keys`; its passes go on without end while no key comes,
// so the run stops after a virtual minute.
screen::HeadlessResult RunMordeth(const std::string& keys, double until = 60) {
  return screen::checks::RunProgram(kMordeth, keys, until);
}

// ----------------------------------------------------------------- range ---

struct Range {
  const char* name;
  int n1, n2;
  std::vector<int> counts;
};

void PrintTo(const Range& range, std::ostream* os) { *os << range.name; }

class RangeTest : public testing::TestWithParam<Range> {};

// The counts the polylines are announced with, one key after each first
// pass, until the program ends.
TEST_P(RangeTest, CountsOfThePolylines) {
  const Range& range = GetParam();
  const std::string entries =
      "x " + Entered(std::to_string(range.n1)) + Entered(std::to_string(range.n2));
  std::vector<int> counts;
  std::string next_keys;
  for (int polyline = 0; polyline < 20; ++polyline) {
    const screen::HeadlessResult r = RunMordeth(entries + next_keys);
    if (Ended(r)) break;
    const std::string row = TrimmedRow(r, 1);
    ASSERT_NE(row.find("  points  -> "), std::string::npos) << row;
    counts.push_back(std::stoi(row));
    next_keys += " a";
  }
  EXPECT_EQ(counts, range.counts);
}

const Range kRanges[] = {
    {"FiveToThirty", 5, 30, {5, 6, 7, 8, 9, 11, 13, 15, 17, 19, 22, 25, 28, 31}},
    {"TenToTen", 10, 10, {11}},
    {"FirstAboveSecondEndsAtOnce", 20, 10, {}},
    {"OneToFive", 1, 5, {1, 2, 3, 4, 5}},
};

INSTANTIATE_TEST_SUITE_P(Ranges, RangeTest, testing::ValuesIn(kRanges),
                         screen::checks::CaseName());

TEST(RangeEntryTest, RefusedCountsAreAskedAgain) {
  struct Case {
    const char* name;
    const char* keys;
    std::vector<std::string> rows;  // rows 1.. of the prompt page
  };
  const Case cases[] = {
      {"NegativeFirstCount", "- 5 Enter 2 Enter",
       {"Range min. n1 (0 = END):-5", "Range min. n1 (0 = END):2", "Range max. n2 (0 = END):"}},
      {"NegativeSecondCount", "2 Enter - 1 Enter",
       {"Range min. n1 (0 = END):2", "Range max. n2 (0 = END):-1", "Range max. n2 (0 = END):"}},
      {"GrowthPastTheRange", "2 9 7 9 0 Enter",
       {"Range min. n1 (0 = END):29790", "Range min. n1 (0 = END):"}},
      {"LettersAndTooManyDigitsRefusedAsTyped", "a 1 2 b 3 4 5 6 7",
       {"Range min. n1 (0 = END):12345"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const screen::HeadlessResult r = RunMordeth(std::string("x ") + c.keys);
    EXPECT_EQ(r.OutcomeLine(), "waiting");
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(TrimmedRow(r, i + 1), c.rows[i]);
    EXPECT_EQ(TrimmedRow(r, c.rows.size() + 1), "");
    EXPECT_EQ(r.CellColour(1, 1), 11);
  }
}

TEST(RangeEntryTest, LargestCountGrowsToTheTopOfTheRange) {
  // A key after the first pass: the counter steps past the top of the 16-bit
  // range, so the range is used up and the program ends.
  const screen::HeadlessResult r =
      RunMordeth("x 2 9 7 8 9 Enter 2 9 7 8 9 Enter a", 3600);
  // The lines cross the row's end.
  EXPECT_TRUE(r.TextRow(1).starts_with(" 32767  points  -> k"));
  EXPECT_TRUE(Ended(r));
  EXPECT_TRUE(r.errors.empty());
}

TEST(RangeEntryTest, ZeroOrEnterAloneEnds) {
  for (const char* keys : {"x 0 Enter", "x Enter", "x 5 Enter 0 Enter", "x 5 Enter Enter"}) {
    SCOPED_TRACE(keys);
    EXPECT_TRUE(Ended(RunMordeth(keys)));
  }
}

// ------------------------------------------------------------- polyline ---

TEST(PolylineTest, SeededPolylineAndItsFirstPass) {
  Polyline p;
  std::vector<int16_t> before;
  const screen::HeadlessResult r = screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        screen::SetColor(11);
        screen::SeedRandom(0);
        NewPolyline(p, 4);
        before = p.x;
        DrawPolyline(p);
        SmoothingPass(p);
      },
      {});
  // Worked out by hand from the generator's rule, apart from the program.
  EXPECT_EQ(before, (std::vector<int16_t>{405, 274, 194, 386, 175}));
  EXPECT_EQ(p.y, (std::vector<int16_t>{10, 128, 245, 362, 480}));
  // In place: each mean takes the new value on its left.
  EXPECT_EQ(p.x, (std::vector<int16_t>{405, 300, 343, 259, 175}));
  // The old points erased, the new ones drawn.
  EXPECT_EQ(r.PixelAt(274, 128), 0);
  EXPECT_EQ(r.PixelAt(300, 128), 11);
  EXPECT_EQ(r.PixelAt(386, 362), 0);
  EXPECT_EQ(r.PixelAt(259, 362), 11);
}

TEST(PolylineTest, MeanIsRoundedToEven) {
  struct Case {
    int16_t left, right, mean;
  };
  for (const Case& c : {Case{200, 201, 200}, Case{201, 202, 202}, Case{160, 480, 320}}) {
    SCOPED_TRACE(std::to_string(c.left) + " and " + std::to_string(c.right));
    Polyline p;
    screen::RunHeadless(
        [&] {
          screen::SetScreenMode(12);
          p.n = 2;
          p.x = {c.left, 400, c.right};
          p.y = {10, 245, 480};
          SmoothingPass(p);
        },
        {});
    EXPECT_EQ(p.x[1], c.mean);
  }
}

TEST(PolylineTest, OneSegmentDrawsNothingAndItsPassesDoNothing) {
  const screen::HeadlessResult r = RunMordeth("x 1 Enter 1 Enter", 5);
  EXPECT_EQ(TrimmedRow(r, 1), " 1  points  -> key...(SPACE=END)");  // no line crosses it
  for (int y = 16; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_EQ(r.PixelAt(x, y), 0);
  }
}

// ----------------------------------------------------------------- keys ---

TEST(SmoothingKeysTest, KeysAfterAPass) {
  struct Case {
    const char* name;
    const char* keys;
    bool ended;
    const char* row1;
  };
  const Case cases[] = {
      {"SpaceEnds", "Space", true, " 5  points  -> key...(SPACE=END)"},
      {"EscapeGoesOn", "Esc", false, " 6  points  -> key...(SPACE=END)"},
      {"CursorKeyGoesOn", "Down", false, " 6  points  -> key...(SPACE=END)"},
      {"KeyAfterTheLastCountEnds", "Esc b", true, " 6  points  -> key...(SPACE=END)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const screen::HeadlessResult r = RunMordeth(std::string("x 5 Enter 6 Enter ") + c.keys);
    EXPECT_EQ(Ended(r), c.ended);
    // The polyline's top point may cross the row further on.
    EXPECT_TRUE(r.TextRow(1).starts_with(c.row1)) << r.TextRow(1);
    EXPECT_EQ(r.CellColour(1, 2), 11);
  }
}

TEST(SmoothingKeysTest, ShortWaitBeforeTheFirstPassRunsAcrossMidnight) {
  // The count is entered just before midnight.
  const screen::HeadlessResult r =
      screen::checks::RunProgram(kMordeth, "x 5 Enter 5 @0.96 Enter a", 60, "23:59:59");
  EXPECT_TRUE(Ended(r));
}

TEST(SmoothingTitleTest, TitleBlock) {
  const screen::HeadlessResult r = RunMordeth("", 1);
  EXPECT_EQ(TrimmedRow(r, 1), "afvlakking van een N-polygoon");
  EXPECT_EQ(TrimmedRow(r, 9), "Druk toets = NEXT N/Press a key = NEXT N");
  EXPECT_EQ(TrimmedRow(r, 10), std::string(40, '*'));
  EXPECT_EQ(r.CellColour(10, 1), 15);
  EXPECT_EQ(TrimmedRow(r, 18), "     -> Toets/Key...");
  EXPECT_EQ(r.CellColour(18, 6), 3);
  ASSERT_EQ(r.sounds.size(), 1u);
  EXPECT_TRUE(r.sounds[0].ends_with("music \"o4l24d\""));
}

}  // namespace
}  // namespace polygons
