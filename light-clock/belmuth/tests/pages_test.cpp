// The start page, the key page and the F1 prompt that ends both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "light-clock/belmuth/tests/harness.h"
#include "screen/headless/gtest_checks.h"

namespace belmuth {
namespace {

using screen::checks::ExpectRows;
using screen::checks::PaddedRow;
using testing::Cells;
using testing::RunBelmuth;

const std::string kPrompt = "                -> press F1 = continue,   ESC = END";

TEST(Pages, StartPageShowsTheLegendInItsColours) {
  const auto result = RunBelmuth("", 0.3);
  EXPECT_EQ(result.OutcomeLine(), "until");
  ExpectRows(result, 1, {"", ""});
  ExpectRows(result, 3,
             {"                   DAZADARARA :   lightclocks 2D/3D",
              "Moving lightclocks as rays in 2D-space and 'light cones' in 3D spacetime",
              "",
              "                   DISPLAY:",
              "    ______         x't' axes of moving system of lightclocks",
              "   :::::::::::     light ray front in 2D",
              "   :::::::::::     light cones 3D (=tracing light rays)",
              "    ______         intersection of light cones 'out' and 'in'",
              "    ------         Lorentz transforms (lengths, times) in 3D case",
              ""});
  struct Cell {
    int row, column, colour;
  };
  for (const Cell& cell : {Cell{3, 20, 15}, Cell{4, 1, 3}, Cell{6, 20, 15}, Cell{7, 5, 3},
                           Cell{8, 4, 6}, Cell{8, 9, 7}, Cell{8, 14, 14}, Cell{8, 20, 14},
                           Cell{9, 4, 6}, Cell{9, 8, 7}, Cell{9, 14, 14}, Cell{9, 20, 7},
                           Cell{10, 5, 5}, Cell{11, 5, 1}, Cell{27, 17, 11}}) {
    EXPECT_EQ(result.CellColour(cell.row, cell.column), cell.colour)
        << cell.row << "," << cell.column;
  }
  EXPECT_EQ(result.TextRow(27), PaddedRow(kPrompt));
}

TEST(Pages, KeyPageListsEveryCommand) {
  const auto result = RunBelmuth("F1", 0.3);
  ExpectRows(result, 3,
             {"                   DAZADARARA :   lightclocks 2D/3D",
              "Moving lightclocks as rays in 2D-space and 'light cones' in 3D spacetime",
              "",
              "                   CONTROL KEYS:",
              "   '+' ........... increase velocity factor v/c with    +0.05",
              "   '-' ........... decrease velocity factor v/c with    -0.05",
              "   '*' ........... decrease play speed light rays          ('Tardivex')",
              "   '/' ........... increase play speed light rays          ('Tardivex')",
              "   '0' ........... toggle 3D/2D : (xyt)=Minkowsky / (xy)=spatial",
              "   '.' ........... toggle light ray trace (=light cone)     On / Off",
              "   ENTER ......... toggle Lorentz transform shown   On / Off",
              "   SPATIE ........ toggle standpoint rest system / moving system",
              "   pijl LEFT ..... rotate y-axis proj. to left",
              "   pijl RIGHT .... rotate y-axis proj. to right",
              "   pijl UP ....... make y-axis proj. longer",
              "   pijl DOWN ..... make y-axis proj. shorter",
              "   F1 ............ show this menu and cont.",
              "   ESCAPE ........ END",
              ""});
  EXPECT_EQ(result.CellColour(3, 20), 15);
  EXPECT_EQ(result.CellColour(6, 20), 15);
  EXPECT_EQ(result.CellColour(7, 4), 2);
  EXPECT_EQ(result.CellColour(20, 4), 2);
  EXPECT_EQ(result.TextRow(27), PaddedRow(kPrompt));
}

TEST(Pages, PromptBlinksEveryHalfSecondUntilF1) {
  // The colour swaps after each half second on the seconds timer (ten
  // ticks); the page stays until F1.
  struct Moment {
    double seconds;
    int colour;
  };
  for (const Moment& m : {Moment{0.3, 11}, Moment{0.8, 3}, Moment{1.35, 11}, Moment{1.9, 3}}) {
    const auto result = RunBelmuth("", m.seconds);
    EXPECT_EQ(result.CellColour(27, 17), m.colour) << m.seconds;
    EXPECT_EQ(Cells(result, 6, 20, 8), "DISPLAY:");
  }
}

TEST(Pages, OtherKeysRestartTheHalfSecondInTheSameColour) {
  // Without the keys the prompt would be in 3 from about 0.53 s on; the keys
  // at 0.3 s start a new half second in 11.
  const auto result = RunBelmuth("@0.3 a Space Enter", 0.75);
  EXPECT_EQ(result.CellColour(27, 17), 11);
  EXPECT_EQ(Cells(result, 6, 20, 8), "DISPLAY:");
}

TEST(Pages, HalfSecondAcrossMidnightEndsLikeAnyOther) {
  // Started one second before midnight: the second showing spans midnight
  // and still gives way to the third, in 11, a little after 1.1 s.
  const auto at_third = RunBelmuth("", 1.35, "23:59:59");
  EXPECT_EQ(at_third.CellColour(27, 17), 11);
  const auto at_fourth = RunBelmuth("", 1.9, "23:59:59");
  EXPECT_EQ(at_fourth.CellColour(27, 17), 3);
}

TEST(Pages, SecondF1ShowsTheScene) {
  const auto result = RunBelmuth("F1 F1", 0.2);
  EXPECT_EQ(Cells(result, 1, 1, 10), "standpunt:");
  EXPECT_EQ(Cells(result, 6, 20, 13), "             ");  // the key page is gone
}

TEST(Pages, EscapeEndsTheProgramFromEveryPlace) {
  // From either prompt, from a running pass and from the step mode's wait
  // (there after the one step the key releases).
  for (const std::string keys : {"Esc", "F1 Esc", "F1 F1 Esc", "F1 F1 a Esc"}) {
    SCOPED_TRACE(keys);
    const auto waiting = RunBelmuth(keys);
    EXPECT_EQ(waiting.OutcomeLine(), "waiting");
    EXPECT_NE(waiting.TextRow(30).find("Press any key to continue"), std::string::npos);
    EXPECT_EQ(RunBelmuth(keys + " x").OutcomeLine(), "ended 0");
  }
}

}  // namespace
}  // namespace belmuth
