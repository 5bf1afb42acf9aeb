// Angle stepping on a circle: where the stepped points land, the ray
// colours, erasing with SPACE and the angle dialogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "angle-stepping/tests/harness.h"
#include "screen/headless/gtest_checks.h"

namespace angle_stepping {
namespace {

using testing::kUlvarin;
using testing::PaddedRow;
using testing::PixelsBelowRowOne;
using testing::RunProgram;

struct Pixel {
  int x, y;
};

// For 90 degrees from 365: 95, 185, 275 and 5 degrees, clockwise from +x.
const std::vector<Pixel> kNinetyDegreePoints = {{281, 459}, {81, 221}, {319, 21}, {519, 259}};
const std::string kNinety = "   90.0000000000";

// Row 1 while the picture runs: the state from column 1, the increment in
// columns 65-80.
std::string StateRow(const std::string& state, const std::string& increment) {
  return PaddedRow(state + std::string(64 - state.size(), ' ') + increment);
}

// ----------------------------------------------------------- the points ---

TEST(UlvarinSteps, NinetyDegreesCyclesThroughFourPoints) {
  const auto result = screen::RunHeadless(
      [] {
        screen::SetScreenMode(12);
        CircleStepping s;
        s.StepIncrement = 90;
        s.StepDrawMode = 1;
        for (int i = 0; i < 12; ++i) StepPoint(s);
      },
      {});
  for (const Pixel& p : kNinetyDegreePoints) EXPECT_EQ(result.PixelAt(p.x, p.y), 11);
  EXPECT_EQ(PixelsBelowRowOne(result, 11), 4);
}

TEST(UlvarinSteps, SpaceErasesTheCycleAndASecondSpaceDrawsItAgain) {
  const auto erased = RunProgram(kUlvarin, "a 9 0 Enter . Enter @2 Space", 3);
  EXPECT_EQ(erased.TextRow(1), StateRow("wissen...", kNinety));
  EXPECT_EQ(PixelsBelowRowOne(erased, 11), 0);

  const auto drawn = RunProgram(kUlvarin, "a 9 0 Enter . Enter @2 Space @3 Space", 4);
  EXPECT_EQ(drawn.TextRow(1), StateRow("", kNinety));
  EXPECT_EQ(PixelsBelowRowOne(drawn, 11), 4);
}

TEST(UlvarinSteps, AnotherKeyAsksForANewAngleOverThePicture) {
  const auto result = RunProgram(kUlvarin, "a 9 0 Enter . Enter @2 Space @3 x");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  EXPECT_EQ(result.TextRow(1), StateRow("-> Kies hoek (0=END) :", kNinety));
  EXPECT_EQ(result.CellColour(1, 1), 3);
}

TEST(UlvarinSteps, TheNextAngleGoesOnFromWhereThePointStopped) {
  // One step of 90 degrees each time (the key waiting in the queue ends the
  // stepping after its first step): 95 degrees, then 185.
  const auto result = RunProgram(kUlvarin, "a 9 0 Enter . Enter x 9 0 Enter . Enter x");
  EXPECT_EQ(result.PixelAt(81, 221), 11);
  EXPECT_EQ(result.PixelAt(281, 459), 0);
  EXPECT_EQ(PixelsBelowRowOne(result, 11), 1);
}

// ------------------------------------------------------------- the rays ---

// The colour of the ray drawn for the 95-degree point, half way out.
int RayColourAt95(const screen::HeadlessResult& r) { return r.PixelAt(290, 350); }

struct RayCase {
  const char* name;
  const char* keys;
  int first_ray_colour;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class UlvarinRays : public ::testing::TestWithParam<RayCase> {};

TEST_P(UlvarinRays, StartFromTheColourTheTitlePromptWouldShowNext) {
  const auto result = RunProgram(kUlvarin, GetParam().keys);
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  EXPECT_EQ(RayColourAt95(result), GetParam().first_ray_colour);
  EXPECT_EQ(result.PixelAt(300, 240), GetParam().first_ray_colour);
}

INSTANTIATE_TEST_SUITE_P(
    TitleKey, UlvarinRays,
    ::testing::Values(
        // A key already queued ends the prompt after its first showing in
        // colour 11: the counter holds 5 and the first ray has colour 6.
        RayCase{"QueuedKeyAfterTheFirstShowing", "a 9 0 Enter Enter x", 6},
        // A key during the second showing, in colour 5: the counter holds 11.
        RayCase{"KeyDuringTheSecondShowing", "@1.3 a 9 0 Enter Enter x", 12}),
    screen::checks::CaseName());

// The colour of the ray after `rays` steps of 360 degrees from a counter of
// 11: every ray covers the one before it.
int RayColourAfter(int rays, double erase_flag, double counter = 11) {
  const auto result = screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        CircleStepping s;
        s.StepIncrement = 360;
        s.RayColourCounter = counter;
        s.StepEraseFlag = erase_flag;
        for (int i = 0; i < rays; ++i) StepPoint(s);
      },
      {});
  EXPECT_TRUE(result.errors.empty()) << result.errors.front();
  return result.PixelAt(519, 259);  // the ray's end at 5 degrees
}

TEST(UlvarinRayColours, RunToFifteenThenGiveOneTwiceAndBlackWhileErasing) {
  std::vector<int> colours;
  for (int rays = 1; rays <= 18; ++rays) colours.push_back(RayColourAfter(rays, 0));
  EXPECT_EQ(colours,
            (std::vector<int>{12, 13, 14, 15, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(RayColourAfter(1, 1), 0);
}

TEST(UlvarinRayColours, GoOnInTheirOrderPastTheRangeOfWholeNumbers) {
  // From the largest 32-bit whole number (15 modulo 16) on: 0 gives 1.
  constexpr double kLargest = 2147483647;
  EXPECT_EQ(RayColourAfter(1, 0, kLargest), 1);
  EXPECT_EQ(RayColourAfter(2, 0, kLargest), 1);
  EXPECT_EQ(RayColourAfter(3, 0, kLargest), 2);
}

// ----------------------------------------------------- the angle prompt ---

TEST(UlvarinPrompts, ModeQuestionFollowsTheAngleOnACleanedRowOne) {
  const auto result = RunProgram(kUlvarin, "a 1 2 3 4 5 6 7 8 9 Enter");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  EXPECT_EQ(result.TextRow(1), PaddedRow("-> typ '.' voor punten, zoniet = stralen. Keuze:"));
  EXPECT_EQ(result.CellColour(1, 1), 3);
  ASSERT_EQ(result.sounds.size(), 2u);
  EXPECT_TRUE(result.sounds[1].ends_with("music \"o4l12d\""));
}

struct IncrementCase {
  const char* name;
  const char* typed;
  int row, column;  // where the increment shows
  const char* shown;
};

void PrintTo(const IncrementCase& c, std::ostream* os) { *os << c.name; }

class UlvarinIncrement : public ::testing::TestWithParam<IncrementCase> {};

TEST_P(UlvarinIncrement, ShowsInTheLastSixteenColumnsOrWholeOnTheNextRow) {
  const IncrementCase& c = GetParam();
  // The key waiting after the entries ends the stepping after one step.
  const auto result =
      RunProgram(kUlvarin, std::string("a ") + c.typed + " Enter . Enter @5 x", 4);
  const std::string shown = c.shown;
  EXPECT_EQ(result.TextRow(c.row).substr(c.column - 1, shown.size()), shown);
  const int first_glyph = c.column + static_cast<int>(shown.find_first_not_of(' '));
  EXPECT_EQ(result.CellColour(c.row, first_glyph), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, UlvarinIncrement,
    ::testing::Values(IncrementCase{"Ninety", "9 0", 1, 65, "   90.0000000000"},
                      IncrementCase{"Pi", "3 . 1 4 1 5 9 2 7", 1, 65, "    3.1415927000"},
                      IncrementCase{"BelowOne", ". 5", 1, 65, "    0.5000000000"},
                      IncrementCase{"NegativeFourDigits", "- 9 9 9 9", 1, 65,
                                    "-9999.0000000000"},
                      // Too wide for the field: whole after a "%"; too long for
                      // the rest of row 1, so it starts the next row.
                      IncrementCase{"HundredThousand", "1 0 0 0 0 0", 2, 1,
                                    "%100000.0000000000"},
                      IncrementCase{"MinusTenThousand", "- 1 0 0 0 0", 2, 1,
                                    "%-10000.0000000000"}),
    screen::checks::CaseName());

struct ModeCase {
  const char* name;
  const char* typed;  // before Enter
  bool rays;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class UlvarinMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(UlvarinMode, OnlyAPointAloneGivesDots) {
  const ModeCase& c = GetParam();
  const auto result = RunProgram(kUlvarin, std::string("a 9 0 Enter ") + c.typed + " Enter x");
  EXPECT_EQ(result.PixelAt(281, 459), c.rays ? 6 : 11);
  EXPECT_EQ(result.PixelAt(300, 240), c.rays ? 6 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, UlvarinMode,
    ::testing::Values(ModeCase{"Point", ".", false}, ModeCase{"Empty", "", true},
                      ModeCase{"TwoPoints", ". .", true}, ModeCase{"BlankAndPoint", "Space .", true},
                      ModeCase{"Letter", "r", true}),
    screen::checks::CaseName());

struct EndCase {
  const char* name;
  const char* keys;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class UlvarinEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(UlvarinEnd, ZeroOrNothingPlaysTheCueAndEnds) {
  const auto result = RunProgram(kUlvarin, GetParam().keys);
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  EXPECT_TRUE(testing::Ended(result));
  ASSERT_EQ(result.sounds.size(), 3u);
  EXPECT_TRUE(result.sounds[2].ends_with("music \"o4l12d\""));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, UlvarinEnd,
    ::testing::Values(EndCase{"Empty", "a Enter"}, EndCase{"Zero", "a 0 Enter"},
                      EndCase{"ZeroPointZero", "a 0 . 0 Enter"},
                      EndCase{"LettersRefused", "a x y Enter"}),
    screen::checks::CaseName());

TEST(UlvarinTitle, TitleKeysAndRingAsTheIntroductionShowsThem) {
  const auto result = RunProgram(kUlvarin, "");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  const std::string title = result.TextRow(8);
  EXPECT_NE(title.find("beschrijvend punt op cirkel, en 360°."), std::string::npos) << title;
  EXPECT_EQ(result.CellColour(8, 21), 11);
  EXPECT_EQ(result.TextRow(15).substr(0, 60),
            "     -> Druk SPATIE om te toggelen tussen wissen en tekenen.");
  EXPECT_EQ(result.CellColour(15, 6), 7);
  // The ring's last dot, at 360 degrees, covers its first in colour 9; the
  // next one, at 5 degrees, is colour 13.
  EXPECT_EQ(result.PixelAt(520, 240), 9);
  EXPECT_EQ(result.PixelAt(519, 259), 13);
}

}  // namespace
}  // namespace angle_stepping
