// Texts: byte strings in code page 437, counted, never NUL-terminated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

using TextValue = std::string;
// What PollKey returns: empty, one character, or a zero byte and a scan code.
using KeyCode = TextValue;

// The key code of a cursor or function key: a zero byte and the scan code.
inline KeyCode ExtendedKey(int scan_code) {
  return KeyCode{'\0', static_cast<char>(scan_code)};
}
inline constexpr int kScanUp = 72;
inline constexpr int kScanDown = 80;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanF1 = 59;
inline const KeyCode kKeyEnter = "\r";
inline const KeyCode kKeyEscape = "\x1b";
inline const KeyCode kKeySpace = " ";

// Assignment to a fixed-length text: blank-padded or cut to `length`.
void AssignText(TextValue& target, std::string_view source, std::size_t length);
TextValue ConcatText(std::string_view a, std::string_view b);
bool TextEqual(std::string_view a, std::string_view b);
bool TextNotEqual(std::string_view a, std::string_view b);
// The one-byte text of a character code 0-255.
TextValue CharText(int code);
TextValue LeftText(std::string_view text, std::size_t count);
TextValue RightText(std::string_view text, std::size_t count);
// `start` counts from 1; a start past the end gives an empty text.
TextValue MidText(std::string_view text, std::size_t start, std::size_t count);
// The number at the start of the text after leading blanks; 0 if none.
double TextToNumber(std::string_view text);

// Numbers as text: a blank before a non-negative number, "-" before a
// negative one; whole numbers without a point; a value below 1 without a
// leading zero (" .5"); singles to at most 7 significant digits, doubles to
// at most 16.
TextValue IntegerToText(int32_t value);
TextValue Integer64ToText(int64_t value);
TextValue SingleToText(float value);
TextValue DoubleToText(double value);

}  // namespace screen
