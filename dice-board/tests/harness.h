// Runs the dice board game, or a piece of it, on the headless host.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dice-board/dice_board.h"
#include "screen/headless/headless.h"

namespace dice_board::testing {

// The whole program, as a user starts it.
inline screen::HeadlessResult RunZandrok(const std::string& keys) {
  screen::HeadlessOptions options;
  options.keys = keys;
  return screen::RunHeadless({"zandrok", &DiceBoardGame, true}, options);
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
  screen::HeadlessOptions options;
  options.keys = keys;
  return RunOnGame(body, options);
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

// Draws `pairs` pairs, so that the next throw is the one PairsBefore found.
inline void SkipPairs(int pairs) {
  for (int i = 0; i < 2 * pairs; ++i) screen::NextRandom();
}

// How often `music` was played, by the sound log.
inline int TimesPlayed(const screen::HeadlessResult& result, const std::string& music) {
  int count = 0;
  const std::string wanted = "music \"" + music + "\"";
  for (const std::string& line : result.sounds) {
    if (line.ends_with(wanted)) ++count;
  }
  return count;
}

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
// drawing reads as "?", so that each cell is one character.
inline std::string TextAt(const screen::HeadlessResult& r, int row, int column, int count) {
  std::string cells = r.TextRow(row);
  const std::string no_glyph = "\xEF\xBF\xBD";
  for (std::size_t at = cells.find(no_glyph); at != std::string::npos;
       at = cells.find(no_glyph, at)) {
    cells.replace(at, no_glyph.size(), "?");
  }
  // The only other character wider than a byte here is the up arrow.
  const std::string arrow = "\xE2\x86\x91";
  for (std::size_t at = cells.find(arrow); at != std::string::npos; at = cells.find(arrow, at)) {
    cells.replace(at, arrow.size(), "^");
  }
  return cells.substr(column - 1, count);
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

inline bool Ended(const screen::HeadlessResult& r) {
  return r.TextRow(30).starts_with("Press any key to continue");
}

}  // namespace dice_board::testing
