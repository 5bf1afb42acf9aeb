// InputValues: a typed line entry, echoed at the text cursor right after the
// program's own prompt.
//
// The entry only ever holds text that the target can read: a key that would
// make it unreadable, or put the number outside the target's range, is
// refused as it is typed, so nothing typed can raise an error. Numbers are an
// optional sign, digits and, for singles and doubles, one decimal point and
// an exponent ("E" or "D", an optional sign, digits) after at least one
// digit. What is typed at Enter is read as far as it forms a number, so "-",
// "." or "" give 0 and "12E" gives 12. A text takes every printable byte as
// typed, blanks included. Backspace takes the last character back; Escape,
// Tab, cursor and function keys are ignored. The entry ends at column 80 of
// its row; Enter ends it and the line.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "screen/core/numbers.h"
#include "screen/runtime/runtime.h"
#include "screen/screen.h"

namespace screen {

namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is a start of the number syntax above (or all of it).
bool NumberSyntax(std::string_view text, bool fraction_allowed) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      digits = true;
    } else if (c == '.' && fraction_allowed && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (i == text.size()) return true;
  const char e = text[i];
  if (!fraction_allowed || !digits || (e != 'E' && e != 'e' && e != 'D' && e != 'd')) return false;
  ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return true;
}

// The whole number the entry shows so far, or nothing outside [low, high].
template <class Whole>
std::optional<Whole> ReadWhole(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Beyond any 32-bit whole number, yet far from overflowing.
  constexpr int64_t kBeyond = int64_t{1} << 40;
  int64_t magnitude = 0;
  for (char c : text) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kBeyond) return std::nullopt;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<Whole>::min() || value > std::numeric_limits<Whole>::max()) {
    return std::nullopt;
  }
  return static_cast<Whole>(value);
}

// The single or double the entry shows so far (read as far as it forms a
// number; 0 when it does not yet), or nothing when it lies past the type's
// range.
template <class Real>
std::optional<Real> ReadReal(std::string_view text) {
  Real value;
  if constexpr (std::is_same_v<Real, float>) {
    value = ParseSingle(text);
  } else {
    value = ParseDouble(text);
  }
  if (std::isinf(value)) return std::nullopt;
  return value;
}

// The number the entry shows so far, or nothing outside the type's range.
template <class Number>
std::optional<Number> ReadNumber(std::string_view text) {
  if constexpr (std::is_floating_point_v<Number>) {
    return ReadReal<Number>(text);
  } else {
    return ReadWhole<Number>(text);
  }
}

template <class Number>
bool NumberEntry(std::string_view text) {
  return NumberSyntax(text, std::is_floating_point_v<Number>) && ReadNumber<Number>(text);
}

bool TextEntry(std::string_view text) {
  const auto last = static_cast<unsigned char>(text.back());
  return (last >= 32 && last <= 126) || last >= 128;
}

// Reads keys until Enter and returns what was typed; `readable` says whether
// the entry with one more character still reads as the target.
TextValue ReadEntry(bool (*readable)(std::string_view)) {
  Runtime& runtime = CurrentRuntime();
  runtime.Statement();
  Screen& screen = runtime.screen();
  // A prompt that filled its row leaves the entry the whole next row.
  if (screen.wrap_held()) screen.EndLine();
  const int row = screen.cursor_row();
  const int first_column = screen.cursor_column();
  const std::size_t room = kTextColumns + 1 - first_column;
  TextValue typed;
  for (;;) {
    const KeyCode key = runtime.WaitForKey();
    const char c = key.front();
    if (key.size() != 1) continue;  // a cursor or function key
    if (c == kEnter) break;
    if (c == kBackspace) {
      if (typed.empty()) continue;
      typed.pop_back();
      screen.SetTextCursor(row, first_column + static_cast<int>(typed.size()));
      screen.PrintItem(" ");
      continue;
    }
    if (typed.size() == room || !readable(typed + c)) continue;
    screen.SetTextCursor(row, first_column + static_cast<int>(typed.size()));
    screen.PrintItem(key);
    typed += c;
  }
  screen.EndLine();
  return typed;
}

template <class Number>
void EnterNumber(Number& value) {
  value = 0;
  value = ReadNumber<Number>(ReadEntry(NumberEntry<Number>)).value_or(0);
}

}  // namespace

void InputValues(int16_t& value) { EnterNumber(value); }
void InputValues(int32_t& value) { EnterNumber(value); }
void InputValues(float& value) { EnterNumber(value); }
void InputValues(double& value) { EnterNumber(value); }

void InputValues(TextValue& value) {
  value.clear();
  value = ReadEntry(TextEntry);
}

}  // namespace screen
