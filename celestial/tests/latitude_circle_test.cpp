// The latitude circle view: its start, the latitude keys up to both poles,
// the increment's bounds, erasing by redrawing and the way back to the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "celestial/latitude_circle_view.h"
#include "celestial/tests/harness.h"

namespace celestial::testing {
namespace {

screen::HeadlessResult RunLatitudeView(const std::string& keys) {
  return RunOsrinda("t " + keys);
}

TEST(LatitudeViewTest, StartsAtFiftyThreeWithStepOne) {
  const screen::HeadlessResult r = RunLatitudeView("");
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_TRUE(r.errors.empty());
  struct Label {
    int row, column;
    const char* text;
    int colour;
  };
  for (const Label& l : {Label{4, 3, "Noordpool", 9}, Label{14, 3, "Evenaar", 14},
                         Label{24, 3, "Zuidpool", 10}, Label{4, 60, "Aarde", 3},
                         Label{6, 60, "Horizonsfeer", 15}, Label{8, 60, "Zenit", 13},
                         Label{10, 60, "Breedtecirkel", 7}, Label{14, 60, "alfa = +53.00 °    ", 11},
                         Label{16, 60, "increment= 1.00 °    ", 3}}) {
    SCOPED_TRACE(l.text);
    EXPECT_EQ(TextAt(r, l.row, l.column, l.text), l.text);
    EXPECT_EQ(r.CellColour(l.row, l.column), l.colour);
  }
  EXPECT_EQ(r.TextRow(28),
            PaddedRow("     ->   Verander alfa met + of -, increment met * of /, END=SPACE"));
  EXPECT_EQ(r.CellColour(28, 6), 11);
  EXPECT_EQ(TimesPlayed(r, kCue), 1);
  // the fixed parts: the radius to the equator, the equator and pole stubs
  EXPECT_EQ(r.PixelAt(350, 220), 11);
  EXPECT_EQ(r.PixelAt(445, 220), 14);
  EXPECT_EQ(r.PixelAt(115, 220), 14);
  EXPECT_EQ(r.PixelAt(280, 50), 9);
  EXPECT_EQ(r.PixelAt(280, 390), 10);
}

// --------------------------------------------------------- to the poles ---

struct PoleCase {
  const char* name;
  std::string keys;
  const char* field;
  int observer_y;   // both observers stand on the pole
  int axis_colour;  // the axis parallels point away from the earth
};

class LatitudePoleTest : public ::testing::TestWithParam<PoleCase> {};

// At a pole both horizon spheres are the half circle away from the earth:
// one of their arcs starts or ends a hair above 2 pi in single precision,
// and is drawn like every other arc.
TEST_P(LatitudePoleTest, BothObserversStandOnThePoleWithoutAnError) {
  const PoleCase& c = GetParam();
  const screen::HeadlessResult r = RunLatitudeView(c.keys);
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_EQ(TextAt(r, 14, 60, c.field), c.field);
  const int outward = c.observer_y < 220 ? -1 : 1;
  // the horizon sphere: the half away from the earth, nothing on the other side
  EXPECT_EQ(r.PixelAt(259, c.observer_y + outward * 21), 15);
  EXPECT_EQ(r.PixelAt(301, c.observer_y + outward * 21), 15);
  EXPECT_EQ(r.PixelAt(259, c.observer_y - outward * 21), 0);
  EXPECT_EQ(r.PixelAt(301, c.observer_y - outward * 21), 0);
  // the horizon lies flat, under the equator parallels to both sides
  EXPECT_EQ(r.PixelAt(255, c.observer_y), 14);
  EXPECT_EQ(r.PixelAt(305, c.observer_y), 14);
  // the axis parallel
  EXPECT_EQ(r.PixelAt(280, c.observer_y + outward * 15), c.axis_colour);
}

INSTANTIATE_TEST_SUITE_P(
    Poles, LatitudePoleTest,
    ::testing::Values(PoleCase{"NorthAfterThirtySevenSteps", Presses("+", 37), "alfa = +90.00 °", 70, 9},
                      PoleCase{"NorthStaysOnAnotherPlus", Presses("+", 38), "alfa = +90.00 °", 70, 9},
                      PoleCase{"SouthByLargeSteps", Presses("*", 6) + Presses("-", 3), "alfa = -90.00 °",
                               370, 10}),
    CaseName());

TEST(LatitudeViewTest, OnTheEquatorEachObserverShowsBothPoleDirections) {
  // 53 - 32 - 16 - 4 - 1 = 0
  const screen::HeadlessResult r = RunLatitudeView("* * * * * - / - / / - / / -");
  EXPECT_EQ(TextAt(r, 14, 60, "alfa =  +0.00 °    "), "alfa =  +0.00 °    ");
  for (int x : {430, 130}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(r.PixelAt(x, 205), 9);
    EXPECT_EQ(r.PixelAt(x, 235), 10);
  }
}

TEST(LatitudeHorizonArcsTest, PolarArcsAreKeptWithinAFullTurn) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  const float pi = 4 * std::atan(1.0f);
  const float north = 90 * pi / 180;
  // the sum as the view forms it lies above 2 pi
  ASSERT_GT(static_cast<double>(3 * pi / 2 + north), kTwoPi);
  const HorizonArcs at_north = HorizonArcsFor(north, pi);
  EXPECT_EQ(at_north.north_start, kTwoPi);
  EXPECT_EQ(at_north.north_end, static_cast<double>(pi / 2 + north));
  const HorizonArcs at_south = HorizonArcsFor(-north, pi);
  EXPECT_EQ(at_south.south_end, kTwoPi);
  EXPECT_EQ(at_south.south_start, static_cast<double>(pi / 2 + north));
}

// ------------------------------------------------------------ increment ---

struct IncrementCase {
  const char* name;
  std::string keys;
  const char* alfa_field;
  const char* increment_field;
  int increment_colour;  // a pass prints it in 3, "*" and "/" in 15
};

class LatitudeIncrementTest : public ::testing::TestWithParam<IncrementCase> {};

TEST_P(LatitudeIncrementTest, StaysWithinItsBounds) {
  const IncrementCase& c = GetParam();
  const screen::HeadlessResult r = RunLatitudeView(c.keys);
  EXPECT_EQ(TextAt(r, 14, 60, c.alfa_field), c.alfa_field);
  EXPECT_EQ(TextAt(r, 16, 60, c.increment_field), c.increment_field);
  EXPECT_EQ(r.CellColour(16, 60), c.increment_colour);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LatitudeIncrementTest,
    ::testing::Values(
        IncrementCase{"DoubledUpToSixtyFour", Presses("*", 7), "alfa = +53.00 °", "increment=64.00 °", 15},
        IncrementCase{"HalvedDownToOneSixtyFourth", Presses("/", 7), "alfa = +53.00 °",
                      "increment= 0.02 °", 15},
        IncrementCase{"SmallestStepMovesTheLatitude", Presses("/", 7) + "+", "alfa = +53.02 °",
                      "increment= 0.02 °", 3},
        IncrementCase{"LargestStepStopsAtTheNorthPole", Presses("*", 7) + "+", "alfa = +90.00 °",
                      "increment=64.00 °", 3}),
    CaseName());

// ------------------------------------------------------------- erasing ---

TEST(LatitudeViewTest, EachStepErasesTheFigureBeforeDrawingTheNext) {
  const screen::HeadlessResult fresh = RunLatitudeView("");
  const screen::HeadlessResult there_and_back = RunLatitudeView("+ + -  -");
  EXPECT_EQ(there_and_back.pixels, fresh.pixels);
  // with the increment reprinted by the last pass in both runs
  const screen::HeadlessResult far_and_back = RunLatitudeView("* * * * * - - + +");
  EXPECT_EQ(far_and_back.pixels, RunLatitudeView("* * * * * + -").pixels);
}

TEST(LatitudeViewTest, OtherKeysChangeNothing) {
  const screen::HeadlessResult fresh = RunLatitudeView("");
  const screen::HeadlessResult r = RunLatitudeView("x Enter Esc Up F1 0 " + Presses("q", 20));
  EXPECT_EQ(r.pixels, fresh.pixels);
  EXPECT_EQ(TimesPlayed(r, kCue), 1);
}

// ---------------------------------------------------------------- end ---

TEST(LatitudeViewTest, SpaceAsksForTwoMoreKeys) {
  const screen::HeadlessResult asked = RunLatitudeView("Space");
  EXPECT_EQ(asked.TextRow(28), PaddedRow("     ->   Druk tweemaal een toets..."));
  EXPECT_EQ(asked.CellColour(28, 6), 11);
  EXPECT_EQ(TimesPlayed(asked, kEndCue), 1);

  const screen::HeadlessResult one_key = RunLatitudeView("Space x");
  EXPECT_EQ(one_key.TextRow(28), PaddedRow(""));
  EXPECT_EQ(TextAt(one_key, 4, 3, "Noordpool"), "Noordpool");
}

struct LeaveCase {
  const char* name;
  const char* keys;
};

class LatitudeLeaveTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LatitudeLeaveTest, TwoKeysAfterSpaceGoBackToTheMenu) {
  const screen::HeadlessResult r = RunLatitudeView(std::string("+ Space ") + GetParam().keys);
  EXPECT_TRUE(MenuShown(r));
  EXPECT_EQ(TimesPlayed(r, kMenuTune), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LatitudeLeaveTest,
    ::testing::Values(LeaveCase{"Letters", "x y"}, LeaveCase{"CursorKeys", "Up Down"},
                      LeaveCase{"Spaces", "Space Space"}),
    CaseName());

}  // namespace
}  // namespace celestial::testing
