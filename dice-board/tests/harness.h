// Runs the dice board game, or a piece of it, on the headless host.
#pragma once

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dice-board/dice_board.h"
#include "screen/headless/checks.h"
#include "screen/headless/headless.h"

namespace dice_board::testing {

// The whole program, as a user starts it.
inline screen::HeadlessResult RunZandrok(const std::string& keys) {
  return screen::checks::RunProgram({"zandrok", &DiceBoardGame, true}, keys);
}

struct GameRun {
  screen::HeadlessResult result;
  Game game;  // as the body left it
};

// Runs `body` as the main routine on a game just started (mode 12, the board
// drawn, player 1 to throw first), without the rules pages and without
// seeding, so that the throws come out the same in every run.
inline GameRun RunOnGame(const std::function<void(Game&)>& body,
                         const screen::HeadlessOptions& options = {}) {
  GameRun run;
  const auto main = [&] {
    screen::SetScreenMode(12);
    StartGame(run.game);
    body(run.game);
  };
  run.result = screen::RunHeadless(main, options);
  return run;
}

inline GameRun RunOnGame(const std::function<void(Game&)>& body, const std::string& keys) {
  return RunOnGame(body, screen::checks::Script(keys));
}

// The throws of an unseeded run draw their two numbers in a fixed order:
// whether each of the first `count` pairs gives doubles.
inline std::vector<bool> PairsGivingDoubles(int count) {
  std::vector<bool> doubles;
  screen::RunHeadless(
      [&] {
        for (int i = 0; i < count; ++i) {
          const double a = std::floor(double(screen::NextRandom()) * 5.999);
          const double b = std::floor(double(screen::NextRandom()) * 5.999);
          doubles.push_back(a == b);
        }
      },
      {}, false);
  return doubles;
}

// The first pair from `from` on that gives doubles (or, with `doubles`
// false, that does not).
inline int FirstPair(bool doubles, int from = 0) {
  const std::vector<bool> pairs = PairsGivingDoubles(200);
  for (int i = from; i < static_cast<int>(pairs.size()); ++i) {
    if (pairs[i] == doubles) return i;
  }
  return -1;
}

// Draws `pairs` pairs, so that the next throw is the one FirstPair found.
inline void SkipPairs(int pairs) {
  for (int i = 0; i < 2 * pairs; ++i) screen::NextRandom();
}

// A first step for a test's body, made before the run (the draws are looked
// up on a run of their own): the draws skipped so that the next throw is not
// doubles, and for player 2 player 1's ordinary turn played first.
inline std::function<void(Game&)> UpToAnOrdinaryTurnOf(int player) {
  const int first = FirstPair(false);
  const int second = FirstPair(false, first + 1);
  return [=](Game& game) {
    SkipPairs(first);
    if (player == 2) {
      PlayTurn(game);
      SkipPairs(second - first - 1);
    }
  };
}

using screen::checks::Ended;
using screen::checks::TimesPlayed;

// The tunes in the order they sounded, without their times.
inline std::vector<std::string> Tunes(const screen::HeadlessResult& result) {
  std::vector<std::string> tunes;
  for (const std::string& line : result.sounds) {
    const std::size_t at = line.find("music \"");
    if (at != std::string::npos) tunes.push_back(line.substr(at + 7, line.size() - at - 8));
  }
  return tunes;
}

// `count` characters of a text row from `column` on; a cell crossed by a
// drawing reads as "?" and the up arrow as "^", so that each cell is one byte.
inline std::string TextAt(const screen::HeadlessResult& r, int row, int column, int count) {
  std::string cells = screen::checks::Cells(r, row, column, count, "?");
  // The only other character wider than a byte here is the up arrow.
  const std::string arrow = "\xE2\x86\x91";
  for (std::size_t at = cells.find(arrow); at != std::string::npos; at = cells.find(arrow, at)) {
    cells.replace(at, arrow.size(), "^");
  }
  return cells;
}

// The text shown from `column` on, as long as `expected`.
inline std::string TextAt(const screen::HeadlessResult& r, int row, int column,
                          const std::string& expected) {
  return TextAt(r, row, column, static_cast<int>(expected.size()));
}

// The colour a playing square's cell is filled with, at its centre.
inline int CellFill(const screen::HeadlessResult& r, int square, int column, int row) {
  const SquarePlace& p = kSquarePlace[square];
  return r.PixelAt(static_cast<int>(p.x0 + kCellWidth * (column - 1) + 8),
                   static_cast<int>(p.y0 + kCellHeight * (row - 1) + 8));
}

// The pixels of a text cell but its last pixel row, where the grid lines
// of the savings squares run.
inline std::vector<uint8_t> CellPixels(const screen::HeadlessResult& r, int row, int column) {
  std::vector<uint8_t> pixels;
  for (int y = (row - 1) * 16; y < row * 16 - 1; ++y) {
    for (int x = (column - 1) * 8; x < column * 8; ++x) pixels.push_back(r.PixelAt(x, y));
  }
  return pixels;
}

// The digit 1 to 6 shown in white in a text cell, 0 for a black cell, -1 for
// anything else.
inline int DigitShown(const screen::HeadlessResult& r, int row, int column) {
  static const screen::HeadlessResult digits = screen::RunHeadless(
      [] {
        screen::SetScreenMode(12);
        screen::PrintText("123456");
      },
      {}, false);
  const std::vector<uint8_t> shown = CellPixels(r, row, column);
  if (shown == std::vector<uint8_t>(shown.size(), 0)) return 0;
  for (int digit = 1; digit <= 6; ++digit) {
    if (shown == CellPixels(digits, 1, digit)) return digit;
  }
  return -1;
}

// An 80-character row of blanks with texts placed at their columns.
inline std::string Placed(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(80, ' ');
  for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
  return row;
}

// Whether a line marker is left anywhere: below the columns of the playing
// squares (rows 8 and 19, beside the squares' numbers) or left of their rows.
inline bool MarkerLeft(const screen::HeadlessResult& r) {
  if (r.TextRow(8) != Placed({{1, "1"}, {20, "2"}, {39, "3"}, {64, "1 2 3 4 5 6"}, {77, "2"}})) {
    return true;
  }
  if (r.TextRow(19) != Placed({{1, "4"}, {20, "5"}, {39, "6"}, {77, "1"}})) return true;
  for (int square = 1; square <= kPlayingSquares; ++square) {
    const SquarePlace& p = kSquarePlace[square];
    for (int row = 0; row < kLineCells; ++row) {
      if (TextAt(r, p.text_row + row, p.text_column - 2, 1) != " ") return true;
    }
  }
  return false;
}

}  // namespace dice_board::testing
