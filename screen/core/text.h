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
// The one-byte text of a character code 0-255 (only the low byte of any
// other code counts).
TextValue CharText(int code);
TextValue LeftText(std::string_view text, std::size_t count);
TextValue RightText(std::string_view text, std::size_t count);
// `start` counts from 1 (0 is taken as 1); a start past the end gives an
// empty text; a count past the end takes the rest.
TextValue MidText(std::string_view text, std::size_t start, std::size_t count);
// The number at the start of the text after leading blanks, the longest that
// reads as one ("05" is 5, "12:34" is 12, "1e" is 1, "2D3" is 2000); 0 if
// none.
double TextToNumber(std::string_view text);

// Numbers as text: a blank before a non-negative number, "-" before a
// negative one, no blank after it (printing adds one); whole numbers without
// a point; a value below 1 without a leading zero (" .5", "-.25"); -0 is
// " 0". Singles keep at most 7 significant digits, doubles 16, rounded ties
// to even from the exact binary value (a single 0.1 is " .1", a single
// 0.90000015497 is " .9000002"), trailing zeros dropped. A value whose
// rounded magnitude lies in [1E-7, 1E7) for a single, [1D-16, 1D16) for a
// double, is written in plain digits (" 9999999", " .0000001"); others in
// the exponent form, E for a single and D for a double, the exponent signed
// and at least two digits (" 1E+07", " 1.234568E+08", "-1.5D+300",
// " 9.9E-08"). Infinities and not-a-number show as " INF", "-INF", " NAN".
TextValue IntegerToText(int32_t value);
TextValue Integer64ToText(int64_t value);
TextValue SingleToText(float value);
TextValue DoubleToText(double value);

}  // namespace screen
