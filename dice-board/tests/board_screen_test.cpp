// The board screen: the labels, the line markers and the panel.
#include <gtest/gtest.h>

#include <string>

#include "dice-board/tests/harness.h"
#include "screen/headless/gtest_checks.h"

namespace dice_board {
namespace {

using testing::Placed;
using testing::RunOnGame;
using testing::TextAt;

// The body given to RunOnGame is empty, so the screen checked is the one StartGame leaves: the
// board before any throw.
TEST(DiceBoardTest, LabelsStandBelowAndBesideTheSquares) {
  const auto run = RunOnGame([](Game&) {});
  struct Label {
    int row;
    int column;
    const char* text;
    int colour;
  };
  const Label labels[] = {
      {8, 1, "1", 6},   {8, 20, "2", 6},  {8, 39, "3", 6},  {19, 1, "4", 6},
      {19, 20, "5", 6}, {19, 39, "6", 6}, {8, 64, "1 2 3 4 5 6", 6},
      {8, 77, "2", 13}, {19, 77, "1", 11}, {13, 62, "1", 6}, {18, 62, "6", 6},
      {28, 1, "Bevestig met RETURN (sp. 1) of TAB (sp. 2); toggel met andere toets (ESC = END)", 7},
  };
  for (const Label& l : labels) {
    SCOPED_TRACE(l.text);
    // The text's length decides how many cells are read, so "1 2 3 4 5 6" compares 11 cells and
    // "1" a single one; what stands beyond the text is not looked at.
    EXPECT_EQ(TextAt(run.result, l.row, l.column, l.text), l.text);
    EXPECT_EQ(run.result.CellColour(l.row, l.column), l.colour);
  }
  // The grids: white for the playing squares, magenta for player 2's
  // savings, cyan for player 1's.
  EXPECT_EQ(run.result.PixelAt(10, 15), 15);
  EXPECT_EQ(run.result.PixelAt(413, 287), 15);
  EXPECT_EQ(run.result.PixelAt(498, 15), 5);
  EXPECT_EQ(run.result.PixelAt(597, 287), 3);
}

struct MarkerCase {
  const char* name;
  int square;
  int column;  // 0: left of a row
  int row;     // 7: below a column
  const char* text;
  const char* shown;  // the up arrow reads as "^"
  int text_row;
  int text_column;
};

class DiceLineMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(DiceLineMarkers, StandJustOutsideTheSquare) {
  const MarkerCase& c = GetParam();
  const auto run = RunOnGame([&](Game&) {
    // The marker is printed in a colour of its own, so that the colour check below shows that this
    // call wrote the cell.
    screen::SetColor(14);
    PrintAtCell(c.square, c.column, c.row, c.text);
  });
  EXPECT_EQ(TextAt(run.result, c.text_row, c.text_column, 1), c.shown);
  EXPECT_EQ(run.result.CellColour(c.text_row, c.text_column), 14);
}

// A marker below a column stands two text columns per cell to the right of the square's number:
// square 3 has its number at column 39, so its column 6 is at 39 + 2 + 2 * 5 = 51.
INSTANTIATE_TEST_SUITE_P(
    BothPlayers, DiceLineMarkers,
    ::testing::Values(MarkerCase{"RowSixOfSquareFour", 4, 0, 6, ">", ">", 18, 1},
                      MarkerCase{"RowOneOfSquareTwo", 2, 0, 1, ">", ">", 2, 20},
                      MarkerCase{"ColumnSixOfSquareThree", 3, 6, 7, "\x18", "^", 8, 51},
                      MarkerCase{"ColumnOneOfSquareFive", 5, 1, 7, "\x18", "^", 19, 22}),
    screen::checks::CaseName());

TEST(DicePanelTest, TheBlankAfterANumberClearsTheDigitOfALongerOne) {
  const auto run = RunOnGame([](Game& game) {
    game.PlayerToMove = 2;
    game.MovesLeft = 100;
    // Entries 1 and 2 are the players' scores in the panel; the 12 in the last entry appears in
    // none of the rows checked.
    game.Scores = {0, 10, 100, 12};
    ShowTurnPanel(game);
    // Nothing is cleared between the two calls. Each number is now one digit shorter, so 99
    // written over 100 without a blank after it would read 990, and 9 over 10 would read 90.
    game.MovesLeft = 99;
    game.Scores = {0, 9, 99, 12};
    ShowTurnPanel(game);
  });
  // Rows as they read: a shorter number leaves no digit of the longer one.
  EXPECT_EQ(run.result.TextRow(22), Placed({{1, "         Zet    :           99"},
                                            {38, "---------FENZ---------       Scores:"}}));
  EXPECT_EQ(run.result.TextRow(24), Placed({{1, "      Speler    :           2"},
                                            {38, "---------FENZ---------       1 :  9"}}));
  EXPECT_EQ(run.result.TextRow(26), Placed({{38, "---------FENZ---------       2 :  99"}}));
  EXPECT_EQ(run.result.CellColour(22, 10), 6);
  EXPECT_EQ(run.result.CellColour(22, 40), 6);
  EXPECT_EQ(run.result.CellColour(24, 7), PlayerColor(2));
  EXPECT_EQ(run.result.CellColour(24, 40), PlayerColor(1));
  EXPECT_EQ(run.result.CellColour(26, 40), PlayerColor(2));
}

}  // namespace
}  // namespace dice_board
