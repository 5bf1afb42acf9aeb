// A whole game of 216 turns played by script, checked from what the screen
// shows and the tunes that sounded.
#include <gtest/gtest.h>

#include <string>

#include "dice-board/tests/harness.h"

namespace dice_board {
namespace {

using testing::CellFill;
using testing::DigitShown;
using testing::Ended;
using testing::RunZandrok;
using testing::TextAt;
using testing::TimesPlayed;

// The savings count shown in a savings square's cell (blank is 0).
int SavingsShown(const screen::HeadlessResult& r, int square, int column, int row) {
  const SquarePlace& p = kSquarePlace[square];
  const int digit = DigitShown(r, p.text_row + row - 1, p.text_column + 2 * (column - 1));
  EXPECT_GE(digit, 0) << "square " << square << " column " << column << " row " << row;
  return digit;
}

int SavingsTotal(const screen::HeadlessResult& r, int square) {
  int total = 0;
  for (int row = 1; row <= 6; ++row) {
    for (int column = 1; column <= 6; ++column) total += SavingsShown(r, square, column, row);
  }
  return total;
}

// The number after a total's text at column 62.
int TotalShown(const screen::HeadlessResult& r, int row, const std::string& text) {
  EXPECT_EQ(TextAt(r, row, 62, text), text);
  return std::stoi(TextAt(r, row, 62 + static_cast<int>(text.size()), 6));
}

TEST(DiceWholeGameTest, TwoHundredSixteenTurnsEndWithTotalsThatAddUp) {
  // Each player confirms with his own key; a wrong key only swaps the dice,
  // so alternating Enter and Tab plays every turn whoever is to move.
  std::string keys = "Esc";
  for (int i = 0; i < 300; ++i) keys += " Enter Tab";
  const screen::HeadlessResult r = RunZandrok(keys);
  ASSERT_TRUE(Ended(r));
  ASSERT_EQ(r.OutcomeLine(), "ended 0");
  // The last turn showed 1 move left.
  EXPECT_EQ(TextAt(r, 22, 1, "         Zet    :           1 "), "         Zet    :           1 ");

  int full_rows = 0;
  int full_columns = 0;
  int full_pillars = 0;
  int taken = 0;
  for (int s = 1; s <= 6; ++s) {
    for (int i = 1; i <= 6; ++i) {
      bool row_full = true;
      bool column_full = true;
      for (int j = 1; j <= 6; ++j) {
        row_full = row_full && CellFill(r, s, j, i) != 0;
        column_full = column_full && CellFill(r, s, i, j) != 0;
        const int fill = CellFill(r, s, i, j);
        EXPECT_TRUE(fill == 0 || fill == 2 || fill == 12) << fill;
        taken += fill != 0;
      }
      full_rows += row_full;
      full_columns += column_full;
    }
  }
  for (int c = 1; c <= 6; ++c) {
    for (int row = 1; row <= 6; ++row) {
      bool full = true;
      for (int s = 1; s <= 6; ++s) full = full && CellFill(r, s, c, row) != 0;
      full_pillars += full;
    }
  }
  // Every full line was scored once, with its tune, and its cells blocked.
  EXPECT_EQ(TimesPlayed(r, "o2l16cdefg"), full_rows);
  EXPECT_EQ(TimesPlayed(r, "o3l16cdefg"), full_columns);
  EXPECT_EQ(TimesPlayed(r, "o2l16fgabo3c"), full_pillars);

  const int doubles_1 = TimesPlayed(r, "p8o3l24cp24c");
  const int doubles_2 = TimesPlayed(r, "p8o2l24cp24c");
  const int throws =
      doubles_1 + doubles_2 + TimesPlayed(r, "p8o3l32c") + TimesPlayed(r, "p8o2l32c");
  EXPECT_EQ(throws, 216);
  const int saves_1 = TimesPlayed(r, "o3l16co2ba");
  const int saves_2 = TimesPlayed(r, "o2l16co1ba");
  // A turn either saves or takes one cell.
  EXPECT_EQ(taken + saves_1 + saves_2, 216);
  const int savings_1 = SavingsTotal(r, kSavingsOfPlayer1);
  const int savings_2 = SavingsTotal(r, kSavingsOfPlayer2);
  EXPECT_LE(savings_1, saves_1);
  EXPECT_LE(savings_2, saves_2);

  // Points: six a full line, one a doubles, one a saving past six, and the
  // other player's savings as toll at the end.
  EXPECT_EQ(TotalShown(r, 25, "Tot. 1 : "),
            6 * full_columns + doubles_1 + (saves_1 - savings_1) + savings_2);
  EXPECT_EQ(TotalShown(r, 27, "Tot. 2 : "),
            6 * full_rows + doubles_2 + (saves_2 - savings_2) + savings_1);
  EXPECT_EQ(TotalShown(r, 23, "Bank   : "), 6 * full_pillars);
  EXPECT_EQ(r.CellColour(23, 62), 15);
  EXPECT_EQ(r.sounds.back().substr(r.sounds.back().find("music")),
            "music \"l21o3cdefgfedc<bagfgab>c\"");
}

}  // namespace
}  // namespace dice_board
