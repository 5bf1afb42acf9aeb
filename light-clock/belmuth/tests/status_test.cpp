// The two status rows, the time-range line and the axis labels, at the
// start and after each key command, with the commands' bounds.
#include <gtest/gtest.h>

#include <string>

#include "light-clock/belmuth/tests/harness.h"

namespace belmuth {
namespace {

using testing::Cells;
using testing::kToScene;
using testing::Presses;
using testing::RunBelmuth;
using testing::TextAt;
using testing::TimesPlayed;

constexpr const char* kBoundTune = "l24o4c";

TEST(StatusRows, AtTheStartEachFieldInItsColour) {
  const auto result = RunBelmuth(kToScene, 0.2);
  EXPECT_EQ(Cells(result, 1, 1, 80),
            "standpunt: ruststelsel [SPATIE]  v/c: 0.00 [+,-]  view: xyt [0] spoor: Off [.]  ");
  EXPECT_EQ(Cells(result, 28, 1, 80),
            "Lorentz: Off [ENTER]  Tardivex: 4000 [*,/]  y-as:  -60\u00B0 [Lt,Rt],  0.47 [Up,Dn]  ");
  struct Cell {
    int row, column, colour;
  };
  for (const Cell& cell : {Cell{1, 1, 15}, Cell{1, 31, 15}, Cell{1, 34, 11}, Cell{1, 51, 10},
                           Cell{1, 65, 7}, Cell{1, 78, 7}, Cell{28, 1, 1}, Cell{28, 23, 14},
                           Cell{28, 45, 15}, Cell{28, 78, 15}}) {
    EXPECT_EQ(result.CellColour(cell.row, cell.column), cell.colour)
        << cell.row << "," << cell.column;
  }
  // The time range in rest time, and the labels where nothing is drawn over
  // them at rest.
  EXPECT_EQ(Cells(result, 5, 1, 45), "t : -1.00 tot +1.00                    t  t' ");
  EXPECT_EQ(result.CellColour(5, 1), 15);
  EXPECT_EQ(result.CellColour(5, 40), 7);
  EXPECT_EQ(result.CellColour(5, 43), 11);
  EXPECT_EQ(Cells(result, 16, 72, 2), "x ");
  EXPECT_EQ(result.CellColour(16, 72), 7);
  EXPECT_EQ(Cells(result, 14, 72, 2), "x'");
  EXPECT_EQ(result.CellColour(14, 72), 11);
  EXPECT_EQ(Cells(result, 25, 72, 5), "y, y'");
  EXPECT_EQ(result.CellColour(25, 72), 15);
}

TEST(StatusRows, KeysChangeTheirFieldWithinTheirBounds) {
  struct Case {
    std::string keys;
    int row, column;
    std::string shown;
    int bound_tunes;
  };
  const Case cases[] = {
      // 18 steps of 0.05 reach 0.9000002; further presses change nothing.
      {Presses("+", 17), 1, 34, "v/c: 0.85 [+,-]", 0},
      {Presses("+", 20), 1, 34, "v/c: 0.90 [+,-]", 0},
      {Presses("-", 20), 1, 34, "v/c: -.90 [+,-]", 0},
      {Presses("+", 20) + Presses("-", 36), 1, 34, "v/c: -.90 [+,-]", 0},
      // The play speed grows to 13500 and shrinks to 9.13, then sounds its cue.
      {Presses("*", 3), 28, 23, "Tardivex:13500", 0},
      {Presses("*", 5), 28, 23, "Tardivex:13500", 2},
      {Presses("/", 15), 28, 23, "Tardivex:    9", 0},
      {Presses("/", 16), 28, 23, "Tardivex:    9", 1},
      {"/ *", 28, 23, "Tardivex: 4000", 0},
      // The angle in whole degrees, its remainder by 360 keeping its sign.
      {"Left", 28, 45, "y-as:  -63\u00B0", 0},
      {Presses("Left", 99), 28, 45, "y-as: -357\u00B0", 0},
      {Presses("Left", 100), 28, 45, "y-as:    0\u00B0", 0},
      {Presses("Left", 101), 28, 45, "y-as:   -3\u00B0", 0},
      {Presses("Right", 139), 28, 45, "y-as:  357\u00B0", 0},
      {Presses("Right", 140), 28, 45, "y-as:    0\u00B0", 0},
      // The length by factors of 1.1, from 0.0923 up to 1.21.
      {"Up", 28, 66, " 0.51 [Up,Dn]", 0},
      {Presses("Up", 20), 28, 66, " 1.21 [Up,Dn]", 0},
      {Presses("Down", 30), 28, 66, " 0.09 [Up,Dn]", 0},
      // The toggles.
      {"Space", 1, 1, "standpunt: bew.stelsel [SPATIE]", 0},
      {"Space Space", 1, 1, "standpunt: ruststelsel [SPATIE]", 0},
      {"0", 1, 51, "view: xy  [0]", 0},
      {".", 1, 65, "spoor: On  [.]", 0},
      {". .", 1, 65, "spoor: Off [.]", 0},
      {"Enter", 28, 1, "Lorentz: On  [ENTER]", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto result = RunBelmuth(kToScene + c.keys, 10);
    EXPECT_EQ(TextAt(result, c.row, c.column, c.shown), c.shown);
    EXPECT_EQ(TimesPlayed(result, kBoundTune), c.bound_tunes);
  }
}

TEST(StatusRows, TheMovingStandpointShowsItsOwnTimeInLightCyan) {
  const auto result = RunBelmuth(kToScene + "Space", 10);
  EXPECT_EQ(result.CellColour(1, 1), 11);
  EXPECT_EQ(Cells(result, 5, 1, 19), "t': -1.00 tot +1.00");
  EXPECT_EQ(result.CellColour(5, 1), 11);
}

TEST(StatusRows, TheTimeRangeFollowsGamma) {
  const auto result = RunBelmuth(kToScene + Presses("+", 18), 10);
  EXPECT_EQ(Cells(result, 5, 1, 19), "t : -2.29 tot +2.29");
}

TEST(StatusRows, TheFlatViewDropsTheTimeLabels) {
  const auto result = RunBelmuth(kToScene + "0", 10);
  EXPECT_EQ(Cells(result, 5, 38, 8), "        ");
  EXPECT_EQ(Cells(result, 16, 72, 1), "x");
  EXPECT_EQ(Cells(result, 25, 72, 5), "y, y'");
}

TEST(StatusRows, F1FromAPassShowsTheKeyPageAndComesBack) {
  // The key page's title takes the colour in force, light cyan in a pass of
  // the moving standpoint.
  const auto page = RunBelmuth(kToScene + "Space F1", 10);
  EXPECT_EQ(Cells(page, 6, 20, 13), "CONTROL KEYS:");
  EXPECT_EQ(page.CellColour(3, 20), 11);
  const auto back = RunBelmuth(kToScene + "Space F1 F1", 10);
  EXPECT_EQ(Cells(back, 1, 1, 22), "standpunt: bew.stelsel");
  EXPECT_EQ(back.CellColour(1, 1), 11);
}

}  // namespace
}  // namespace belmuth
