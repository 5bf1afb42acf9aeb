// What the tests of the programs read back from a headless run, and the key
// scripts they start it with: text rows and cells, the end prompt, tunes in
// the sound log and pixels of a colour. Needs no test framework; the checks
// that do are in gtest_checks.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/headless/headless.h"

namespace screen::checks {

// ------------------------------------------------------------- key scripts ---

// The options of a run: its key script, the virtual second it stops at and
// the time the virtual clock starts at.
inline HeadlessOptions Script(const std::string& keys, double until = 3600,
                              const std::string& time = "00:00:00") {
  HeadlessOptions options;
  options.keys = keys;
  options.until = until;
  options.time = time;
  return options;
}

// `program` as a user starts it, with `keys`.
inline HeadlessResult RunProgram(const Program& program, const std::string& keys,
                                 double until = 3600, const std::string& time = "00:00:00") {
  return RunHeadless(program, Script(keys, until, time));
}

// The key script of `key` pressed `times` times.
inline std::string Presses(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key + " ";
  return keys;
}

// The keys that type `text`, one key a character, a blank as Space.
inline std::string Typed(const std::string& text) {
  std::string keys;
  for (char c : text) keys += (c == ' ' ? std::string("Space") : std::string(1, c)) + " ";
  return keys;
}

// The keys that type `text` and press Enter: an answer to a prompt.
inline std::string Entered(const std::string& text) { return Typed(text) + "Enter "; }

// -------------------------------------------------------------------- text ---

// The characters of a UTF-8 text (TextRow gives one a cell).
inline std::size_t CharacterCount(std::string_view utf8) {
  std::size_t characters = 0;
  for (unsigned char c : utf8) characters += (c & 0xC0) != 0x80;
  return characters;
}

// A text row as TextRow gives it: the text, then blanks to 80 characters.
inline std::string PaddedRow(const std::string& utf8) {
  return utf8 + std::string(80 - CharacterCount(utf8), ' ');
}

// A text row without its trailing blanks.
inline std::string TrimmedRow(const HeadlessResult& r, int row) {
  const std::string text = r.TextRow(row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// How TextRow reads a cell that shows no single glyph, such as one a
// drawing crosses.
inline constexpr std::string_view kCrossedCell = "\xEF\xBF\xBD";

// `count` cells of text row `row` from `column` on, as TextRow reads them,
// with each crossed cell as `crossed` ("?" makes every cell one byte where
// the rest of the row is plain ASCII).
inline std::string Cells(const HeadlessResult& r, int row, int column, int count,
                         std::string_view crossed = kCrossedCell) {
  const std::string text = r.TextRow(row);
  std::string cells;
  int cell = 1;
  for (std::size_t at = 0; at < text.size() && cell < column + count; ++cell) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    if (cell >= column) {
      const std::string_view character(text.data() + at, end - at);
      cells += character == kCrossedCell ? crossed : character;
    }
    at = end;
  }
  return cells;
}

// The cells from `column` on, as many as `expected` has characters.
inline std::string TextAt(const HeadlessResult& r, int row, int column,
                          const std::string& expected) {
  return Cells(r, row, column, static_cast<int>(CharacterCount(expected)));
}

// Whether the program stands at its end, the runtime's end prompt on row 30
// waiting for the last key.
inline bool Ended(const HeadlessResult& r) {
  return r.TextRow(30).starts_with("Press any key to continue");
}

// ------------------------------------------------------------------- sound ---

// How often `music` was played, by the sound log.
inline int TimesPlayed(const HeadlessResult& r, const std::string& music) {
  const std::string wanted = "music \"" + music + "\"";
  int times = 0;
  for (const std::string& line : r.sounds) times += line.ends_with(wanted);
  return times;
}

// ------------------------------------------------------------------ pixels ---

// How many pixels show `colour`, from pixel row `first_y` down.
inline int PixelsOfColour(const HeadlessResult& r, int colour, int first_y = 0) {
  int count = 0;
  for (int y = first_y; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) count += r.PixelAt(x, y) == colour;
  }
  return count;
}

// Whether `colour` is at pixel (x, y) or one next to it: for points on
// oblique lines, whose pixels the line's own stepping decides.
inline bool ColourNear(const HeadlessResult& r, int x, int y, int colour) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (r.PixelAt(x + dx, y + dy) == colour) return true;
    }
  }
  return false;
}

}  // namespace screen::checks
