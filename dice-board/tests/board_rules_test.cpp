// The turn rules: the move along a line, saving, the completion checks,
// doubles, the choice keys and the throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dice-board/tests/harness.h"
#include "screen/headless/gtest_checks.h"

namespace dice_board {
namespace {

using testing::CellFill;
using testing::DigitShown;
using testing::FirstPair;
using testing::RunOnGame;
using testing::SkipPairs;
using testing::TextAt;
using testing::TimesPlayed;
using testing::Tunes;

// ------------------------------------------------- one move, three lines ---

// Player 1 takes the last free cell, (3, 6) of square 2: the bottom of his
// column 3, whose row 6 (with a blocked cell from an earlier column) and
// whose pillar are full but for it.
void OneCellShortOfRowColumnAndPillar(Game& game) {
  for (int r = 1; r <= 6; ++r) game.GameBoard(1, r, 2) = kBlocked;
  game.LineFill(1, 2, kColumns) = kLineFull;
  for (int r = 1; r <= 5; ++r) game.GameBoard(3, r, 2) = kOccupied;
  for (int c : {2, 4, 5, 6}) game.GameBoard(c, 6, 2) = kOccupied;
  for (int s : {1, 3, 4, 5, 6}) game.GameBoard(3, 6, s) = kOccupied;
  game.PlayerToMove = 1;
  game.SquareDie = 2;
  game.LineDie = 3;
}

TEST(DiceCompletionTest, OneMoveCompletesARowAColumnAndAPillar) {
  const auto run = RunOnGame([](Game& game) {
    OneCellShortOfRowColumnAndPillar(game);
    PlayLine(game);
  });
  const Game& game = run.game;
  // Row first (player 2), then column (player 1), then pillar (the bank).
  EXPECT_EQ(Tunes(run.result),
            (std::vector<std::string>{"o2l16cdefg", "o3l16cdefg", "o2l16fgabo3c"}));
  EXPECT_EQ(game.Scores[1], 6);
  EXPECT_EQ(game.Scores[2], 6);
  EXPECT_EQ(game.Scores[3], 6);
  EXPECT_EQ(game.line_fill[6][2][kRows], kLineFull);
  EXPECT_EQ(game.line_fill[3][2][kColumns], kLineFull);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(game.board[2][6][i], kBlocked);  // row 6 of square 2
    EXPECT_EQ(game.board[2][i][3], kBlocked);  // column 3 of square 2
    EXPECT_EQ(game.board[i][6][3], kBlocked);  // the pillar (3, 6)
    EXPECT_EQ(CellFill(run.result, 2, i, 6), 12);
    EXPECT_EQ(CellFill(run.result, 2, 3, i), 12);
    EXPECT_EQ(CellFill(run.result, i, 3, 6), 12);
  }
  // A blocked cell is outlined in white again; its neighbour outside the
  // completed lines keeps what it held.
  EXPECT_EQ(run.result.PixelAt(195, 95), 15);
  EXPECT_EQ(game.board[2][5][2], kFree);
  EXPECT_EQ(CellFill(run.result, 2, 2, 5), 0);
}

TEST(DiceCompletionTest, AnOccupationThatCompletesNothingScoresNothing) {
  const auto run = RunOnGame([](Game& game) {
    game.PlayerToMove = 2;
    game.SquareDie = 5;
    game.LineDie = 4;
    for (int c = 1; c <= 4; ++c) game.GameBoard(c, 4, 5) = kOccupied;
    PlayLine(game);
  });
  EXPECT_TRUE(run.result.sounds.empty());
  EXPECT_EQ(run.game.GameBoard(5, 4, 5), kOccupied);
  EXPECT_EQ(run.game.GameBoard(6, 4, 5), kFree);
  EXPECT_EQ(run.game.LineFill(4, 5, kRows), 5);
  EXPECT_EQ(run.game.LineFill(5, 5, kColumns), 1);
  EXPECT_EQ(CellFill(run.result, 5, 5, 4), 2);
  EXPECT_EQ(run.game.Scores, (std::array<float, 4>{0, 0, 0, 0}));
}

// ----------------------------------------------------- along the line ---

struct ScanCase {
  const char* name;
  int player;
  // The line's cells in the order of the scan: '.' free, 'o' occupied,
  // 'b' blocked.
  const char* cells;
  float savings;
  int occupied_at;  // the index along the scan that gets occupied, -1: saves
  float savings_after;
};

class DiceScanAlongTheLine : public ::testing::TestWithParam<ScanCase> {};

// Player 1's column 2 of square 4 from the bottom up, player 2's row 3 of
// square 5 from the left.
struct ScanPlace {
  int column;
  int row;
};
ScanPlace AlongTheLine(int player, int index) {
  return player == 1 ? ScanPlace{2, 6 - index} : ScanPlace{1 + index, 3};
}

TEST_P(DiceScanAlongTheLine, PassesBlockedCellsAsFarAsTheSavingsReach) {
  const ScanCase& c = GetParam();
  const int square = c.player == 1 ? 4 : 5;
  const auto run = RunOnGame([&](Game& game) {
    game.PlayerToMove = static_cast<float>(c.player);
    game.SquareDie = static_cast<float>(square);
    game.LineDie = c.player == 1 ? 2 : 3;
    for (int i = 0; i < 6; ++i) {
      const ScanPlace at = AlongTheLine(c.player, i);
      game.GameBoard(at.column, at.row, square) =
          c.cells[i] == 'b' ? kBlocked : c.cells[i] == 'o' ? kOccupied : kFree;
    }
    game.Savings(c.player, game.Line(), square) = c.savings;
    PlayLine(game);
  });
  Game game = run.game;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const ScanPlace at = AlongTheLine(c.player, i);
    const float expected = i == c.occupied_at ? kOccupied
                           : c.cells[i] == 'b' ? kBlocked
                           : c.cells[i] == 'o' ? kOccupied
                                               : kFree;
    EXPECT_EQ(game.GameBoard(at.column, at.row, square), expected);
  }
  EXPECT_EQ(game.Savings(c.player, game.Line(), square), c.savings_after);
  const std::string save_tune = c.player == 1 ? "o3l16co2ba" : "o2l16co1ba";
  EXPECT_EQ(TimesPlayed(run.result, save_tune), c.occupied_at < 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    BothPlayers, DiceScanAlongTheLine,
    ::testing::Values(
        ScanCase{"FreeStartCellIsTaken", 1, "......", 0, 0, 0},
        ScanCase{"OccupiedCellsArePassedWithoutSavings", 1, "ooo...", 0, 3, 0},
        ScanCase{"SavingsZeroSaveAtTheFirstBlockedCell", 1, "ob....", 0, -1, 1},
        ScanCase{"SavingsTwoPassTwoBlockedCells", 1, "bob...", 2, 3, 2},
        ScanCase{"SavingsTwoSaveAtTheThirdBlockedCell", 1, "bbob..", 2, -1, 3},
        ScanCase{"Player2SavingsZeroSaveAtTheFirstBlockedCell", 2, "b.....", 0, -1, 1},
        ScanCase{"Player2SavingsTwoPassTwoBlockedCells", 2, "obbo..", 2, 4, 2},
        ScanCase{"Player2SavingsTwoSaveAtTheThirdBlockedCell", 2, "bbob..", 2, -1, 3},
        ScanCase{"Player2SavingsFivePassThreeBlockedCells", 2, "bobb..", 5, 4, 5}),
    screen::checks::CaseName());

// ------------------------------------------------------------- saving ---

struct SaveCase {
  const char* name;
  int player;
  float savings;
  float savings_after;
  float score_after;
  int digit;
};

class DiceSaveOnALine : public ::testing::TestWithParam<SaveCase> {};

TEST_P(DiceSaveOnALine, CountsUpToSixThenScores) {
  const SaveCase& c = GetParam();
  // Player 1's column 5 of square 3 is counted at (5, 3) of square 8,
  // player 2's row 5 of square 3 at (3, 5) of square 7.
  const int savings_square = c.player == 1 ? kSavingsOfPlayer1 : kSavingsOfPlayer2;
  const int column = c.player == 1 ? 5 : 3;
  const int row = c.player == 1 ? 3 : 5;
  const auto run = RunOnGame([&](Game& game) {
    game.PlayerToMove = static_cast<float>(c.player);
    game.SquareDie = 3;
    game.LineDie = 5;
    game.Scores[c.player] = 10;
    game.GameBoard(column, row, savings_square) = c.savings;
    SaveOnLine(game);
  });
  EXPECT_EQ(run.game.GameBoard(column, row, savings_square), c.savings_after);
  EXPECT_EQ(run.game.Scores[c.player], c.score_after);
  EXPECT_EQ(Tunes(run.result),
            std::vector<std::string>{c.player == 1 ? "o3l16co2ba" : "o2l16co1ba"});
  const SquarePlace& p = kSquarePlace[savings_square];
  const int text_row = p.text_row + row - 1;
  const int text_column = p.text_column + 2 * (column - 1);
  EXPECT_EQ(DigitShown(run.result, text_row, text_column), c.digit);
  // The digit's cell cuts into the grid line below it; the outline in the
  // savings square's colour restores it.
  EXPECT_EQ(run.result.PixelAt((text_column - 1) * 8 + 3, text_row * 16 - 1),
            FrameColor(savings_square));
}

INSTANTIATE_TEST_SUITE_P(
    BothPlayers, DiceSaveOnALine,
    ::testing::Values(SaveCase{"FirstSavingShowsOne", 1, 0, 1, 10, 1},
                      SaveCase{"FromTwoToThree", 1, 2, 3, 10, 3},
                      SaveCase{"AtSixScoresAPointInstead", 1, 6, 6, 11, 6},
                      SaveCase{"Player2FirstSavingShowsOne", 2, 0, 1, 10, 1},
                      SaveCase{"Player2FromTwoToThree", 2, 2, 3, 10, 3},
                      SaveCase{"Player2AtSixScoresAPointInstead", 2, 6, 6, 11, 6}),
    screen::checks::CaseName());

// --------------------------------------------------------- the turn ---

// Every cell of the playing squares, in one list.
std::vector<float> PlayingCells(Game& game) {
  std::vector<float> cells;
  for (int s = 1; s <= 6; ++s) {
    for (int r = 1; r <= 6; ++r) {
      for (int c = 1; c <= 6; ++c) cells.push_back(game.GameBoard(c, r, s));
    }
  }
  return cells;
}

struct FullLineCase {
  const char* name;
  int player;
  int full_direction;  // every line of this direction counts as full
  const char* key;
  bool saves;
};

class DiceFullLines : public ::testing::TestWithParam<FullLineCase> {};

TEST_P(DiceFullLines, AreNotScannedButSavedOnByTheirOwner) {
  const FullLineCase& c = GetParam();
  // The board is empty, yet every line of one direction counts as full: the
  // player whose lines those are saves on the chosen one without looking at
  // its cells; the other player's lines are not affected.
  const auto run = RunOnGame(
      [&](Game& game) {
        for (auto& square : game.line_fill) {
          for (auto& line : square) line[c.full_direction] = kLineFull;
        }
        game.PlayerToMove = static_cast<float>(3 - c.player);
        PlayTurn(game);
      },
      c.key);
  Game game = run.game;
  ASSERT_EQ(game.PlayerToMove, c.player);
  const std::vector<float> cells = PlayingCells(game);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), kOccupied), c.saves ? 0 : 1);
  EXPECT_EQ(game.Savings(c.player, game.Line(), game.Square()), c.saves ? 1 : 0);
  EXPECT_EQ(TimesPlayed(run.result, c.player == 1 ? "o3l16co2ba" : "o2l16co1ba"),
            c.saves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    BothPlayers, DiceFullLines,
    ::testing::Values(FullLineCase{"Player1SavesOnAFullColumn", 1, kColumns, "Enter", true},
                      FullLineCase{"Player2SavesOnAFullRow", 2, kRows, "Tab", true},
                      FullLineCase{"Player1IgnoresFullRows", 1, kRows, "Enter", false},
                      FullLineCase{"Player2IgnoresFullColumns", 2, kColumns, "Tab", false}),
    screen::checks::CaseName());

struct WaitingCase {
  const char* name;
  int player;
  const char* keys;  // player 1's move before player 2's turn
  const char* moves_left;
  std::vector<std::string> tunes;
};

class DiceWaitingForTheChoice : public ::testing::TestWithParam<WaitingCase> {};

TEST_P(DiceWaitingForTheChoice, PanelDiceAndMarkerShowTheTurn) {
  const WaitingCase& c = GetParam();
  const auto up_to_the_turn = testing::UpToAnOrdinaryTurnOf(c.player);
  const auto run = RunOnGame(
      [&](Game& game) {
        up_to_the_turn(game);
        PlayTurn(game);
      },
      c.keys);
  ASSERT_EQ(run.result.OutcomeLine(), "waiting");
  const Game& game = run.game;
  EXPECT_EQ(game.PlayerToMove, c.player);
  const std::string zet = std::string("         Zet    :          ") + c.moves_left;
  EXPECT_EQ(TextAt(run.result, 22, 1, zet), zet);
  const std::string speler = "      Speler    :           " + std::to_string(c.player) + " ";
  EXPECT_EQ(TextAt(run.result, 24, 1, speler), speler);
  EXPECT_EQ(run.result.CellColour(24, 7), PlayerColor(c.player));
  const std::string dice = "  Teerlingen    :        " + std::to_string(int(game.DieA)) + "  -  " +
                           std::to_string(int(game.DieB)) + " ";
  EXPECT_EQ(TextAt(run.result, 26, 1, dice), dice);
  EXPECT_EQ(run.result.CellColour(26, 3), 14);
  // Player 1's up arrow in the text cell below column DieB of square DieA,
  // player 2's ">" in the one left of row DieB.
  const SquarePlace& p = kSquarePlace[game.Square()];
  const int row = c.player == 1 ? p.text_row + 6 : p.text_row + game.Line() - 1;
  const int column = c.player == 1 ? p.text_column + 2 * (game.Line() - 1) : p.text_column - 2;
  EXPECT_EQ(TextAt(run.result, row, column, 1), c.player == 1 ? "^" : ">");
  EXPECT_EQ(run.result.CellColour(row, column), 14);
  EXPECT_EQ(Tunes(run.result), c.tunes);
}

INSTANTIATE_TEST_SUITE_P(
    BothPlayers, DiceWaitingForTheChoice,
    ::testing::Values(WaitingCase{"FirstTurnIsPlayer1sWith216MovesLeft", 1, "", " 216 ",
                                  {"p8o3l32c"}},
                      WaitingCase{"SecondTurnIsPlayer2sWith215MovesLeft", 2, "Enter", " 215 ",
                                  {"p8o3l32c", "p8o2l32c"}}),
    screen::checks::CaseName());

TEST(DiceIndexTest, HalfwayValuesRoundToEven) {
  EXPECT_EQ(Game::Index(2.5f), 2);
  EXPECT_EQ(Game::Index(3.5f), 4);
  EXPECT_EQ(Game::Index(5.4999995f), 5);
}

// --------------------------------------------------------------- doubles ---

struct DoublesCase {
  const char* name;
  int player;
  const char* keys;  // player 1's turn first when player 2 throws doubles
  const char* tune;
};

class DiceDoubles : public ::testing::TestWithParam<DoublesCase> {};

TEST_P(DiceDoubles, GiveAPointAndAnotherTurn) {
  const DoublesCase& c = GetParam();
  // An ordinary throw for player 1 right before the doubles when player 2
  // is to throw them.
  const int doubles = FirstPair(true, 1);
  const auto run = RunOnGame(
      [&](Game& game) {
        SkipPairs(doubles - (c.player == 2 ? 1 : 0));
        if (c.player == 2) PlayTurn(game);
        PlayTurn(game);
        ASSERT_EQ(game.DieA, game.DieB);
        EXPECT_EQ(game.ExtraTurn, 1);
        EXPECT_EQ(game.Scores[c.player], 1);
        EXPECT_EQ(game.Scores[3 - c.player], 0);
        // Swapping keys swap nothing: one cell taken, at the bottom of column
        // DieA of square DieA, or at the left end of its row.
        EXPECT_EQ(c.player == 1 ? game.GameBoard(game.Line(), 6, game.Square())
                                : game.GameBoard(1, game.Line(), game.Square()),
                  kOccupied);
        PlayTurn(game);  // the same player throws again, and waits
      },
      c.keys);
  EXPECT_EQ(run.game.PlayerToMove, c.player);
  EXPECT_EQ(TimesPlayed(run.result, c.tune), 1);
  const std::string speler = "      Speler    :           " + std::to_string(c.player) + " ";
  EXPECT_EQ(TextAt(run.result, 24, 1, speler), speler);
  EXPECT_EQ(run.result.CellColour(24, 7), PlayerColor(c.player));
}

INSTANTIATE_TEST_SUITE_P(
    EitherPlayer, DiceDoubles,
    ::testing::Values(DoublesCase{"Player1", 1, "x Tab Enter", "p8o3l24cp24c"},
                      DoublesCase{"Player2", 2, "Enter Up Enter Tab", "p8o2l24cp24c"}),
    screen::checks::CaseName());

// ---------------------------------------------------------- the choice ---

struct ChoiceCase {
  const char* name;
  int player;
  const char* keys;  // for player 2 after player 1's Enter
  bool swapped;      // the square named by die B, the line by die A
};

class DiceChoiceKeys : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DiceChoiceKeys, ConfirmOrSwapTheDice) {
  const ChoiceCase& c = GetParam();
  const auto up_to_the_turn = testing::UpToAnOrdinaryTurnOf(c.player);
  std::vector<float> before;
  const auto run = RunOnGame(
      [&](Game& game) {
        up_to_the_turn(game);
        before = PlayingCells(game);
        PlayTurn(game);
      },
      std::string(c.player == 2 ? "Enter " : "") + c.keys);
  ASSERT_EQ(run.result.OutcomeLine(), "ended 0");
  Game game = run.game;
  ASSERT_NE(game.DieA, game.DieB);
  const int square = static_cast<int>(c.swapped ? game.DieB : game.DieA);
  const int line = static_cast<int>(c.swapped ? game.DieA : game.DieB);
  // One cell more is taken, on the chosen line of the chosen square.
  int taken = 0;
  for (int s = 1; s <= 6; ++s) {
    for (int r = 1; r <= 6; ++r) {
      for (int col = 1; col <= 6; ++col) {
        if (game.GameBoard(col, r, s) == before[((s - 1) * 6 + r - 1) * 6 + col - 1]) continue;
        ++taken;
        EXPECT_EQ(s, square);
        EXPECT_EQ(c.player == 1 ? col : r, line);
        EXPECT_EQ(CellFill(run.result, s, col, r), 2);
      }
    }
  }
  EXPECT_EQ(taken, 1);
  // Each marker shown during the choice was wiped again.
  EXPECT_FALSE(testing::MarkerLeft(run.result));
  // A declined stop leaves the key-help row as it was.
  EXPECT_EQ(TextAt(run.result, 28, 1, "Bevestig met RETURN (sp. 1) of TAB (sp. 2); toggel"),
            "Bevestig met RETURN (sp. 1) of TAB (sp. 2); toggel");
  EXPECT_EQ(run.result.CellColour(28, 1), 7);
}

INSTANTIATE_TEST_SUITE_P(
    BothPlayers, DiceChoiceKeys,
    ::testing::Values(ChoiceCase{"EnterConfirms", 1, "Enter", false},
                      ChoiceCase{"LetterSwaps", 1, "x Enter", true},
                      ChoiceCase{"TwoSwapsSwapBack", 1, "x Space Enter", false},
                      ChoiceCase{"OtherPlayersTabSwaps", 1, "Tab Enter", true},
                      ChoiceCase{"CursorKeySwaps", 1, "Up Enter", true},
                      ChoiceCase{"FunctionKeySwaps", 1, "F1 Enter", true},
                      ChoiceCase{"StopDeclinedByEnterConfirms", 1, "Esc Enter", false},
                      ChoiceCase{"StopDeclinedByLetterSwaps", 1, "Esc x Enter", true},
                      ChoiceCase{"StopDeclinedByEscSwaps", 1, "Esc Esc Enter", true},
                      ChoiceCase{"Player2TabConfirms", 2, "Tab", false},
                      ChoiceCase{"Player2OtherPlayersEnterSwaps", 2, "Enter Tab", true},
                      ChoiceCase{"Player2StopDeclinedByTabConfirms", 2, "Esc Tab", false}),
    screen::checks::CaseName());

// ------------------------------------------------------------ the end ---

struct EndCase {
  const char* name;
  const char* keys;
  bool press_any_key;
  const char* outcome;
};

class DiceFinalTotalsWait : public ::testing::TestWithParam<EndCase> {};

TEST_P(DiceFinalTotalsWait, AddEachPlayersTollAndEndAfterTwoKeys) {
  const EndCase& c = GetParam();
  const auto run = RunOnGame(
      [](Game& game) {
        game.Scores = {0, 30, 42, 18};
        // Player 1 saved 3 + 6, player 2 saved 1 + 2 + 4.
        game.Savings(1, 2, 5) = 3;
        game.Savings(1, 6, 1) = 6;
        game.Savings(2, 1, 3) = 1;
        game.Savings(2, 4, 4) = 2;
        game.Savings(2, 6, 6) = 4;
        FinalTotals(game);
      },
      c.keys);
  EXPECT_EQ(run.result.OutcomeLine(), c.outcome);
  EXPECT_EQ(TextAt(run.result, 23, 62, "Bank   :  18  "), "Bank   :  18  ");
  EXPECT_EQ(TextAt(run.result, 25, 62, "Tot. 1 :  37  "), "Tot. 1 :  37  ");
  EXPECT_EQ(TextAt(run.result, 27, 62, "Tot. 2 :  51  "), "Tot. 2 :  51  ");
  EXPECT_EQ(run.result.CellColour(25, 62), 15);
  EXPECT_EQ(testing::Ended(run.result), c.press_any_key);
  EXPECT_EQ(Tunes(run.result), std::vector<std::string>{"l21o3cdefgfedc<bagfgab>c"});
}

INSTANTIATE_TEST_SUITE_P(
    KeyByKey, DiceFinalTotalsWait,
    ::testing::Values(EndCase{"WaitForAKey", "", false, "waiting"},
                      EndCase{"ThenPressAnyKey", "a", true, "waiting"},
                      EndCase{"ThenEnd", "a Enter", true, "ended 0"}),
    screen::checks::CaseName());

// ------------------------------------------------------------ the throw ---

TEST(DiceThrowTest, TheSpinLastsOneSecondEvenAcrossMidnight) {
  for (const char* time : {"12:00:00", "23:59:59"}) {
    SCOPED_TRACE(time);
    const auto run =
        RunOnGame([](Game& game) { ThrowDice(game); }, screen::checks::Script("", 60, time));
    EXPECT_EQ(run.result.OutcomeLine(), "ended 0");
    EXPECT_GE(run.result.seconds, 1);
    EXPECT_LT(run.result.seconds, 1.2);
    EXPECT_GE(run.game.DieA, 1);
    EXPECT_LE(run.game.DieA, 6);
    EXPECT_GE(run.game.DieB, 1);
    EXPECT_LE(run.game.DieB, 6);
    EXPECT_EQ(run.result.CellColour(26, 3), 14);
  }
}

}  // namespace
}  // namespace dice_board
