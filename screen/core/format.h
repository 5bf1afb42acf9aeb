// Formatted output through a PrintTemplate.
//
// Fields: "&" takes a whole text, neither padded nor cut. A digit field is a
// run of "#" (digit positions) with at most one "." among or after them (the
// decimal point); it may start with the "." (".##"). A "+" directly before a
// digit field belongs to it and shows the sign always ("+" or "-"), wherever
// the field stands in the template. Every other character is copied,
// including "." and "+" that do not touch a "#" ("min.", "[+,-]") and a "-"
// before a field ("(v =-#.##c)").
//
// A number in a digit field:
// - is rounded to the field's decimals half up in magnitude from the exact
//   binary value it holds: a single 2.675 (2.67499995...) gives "2.67", 0.125
//   gives "0.13", 62.5 in "#######" gives "     63";
// - is padded with blanks on the left; the sign stands right before the
//   digits ("+##.##" with 5 gives " +5.00");
// - without the "+", a negative number takes one "#" for its "-" ("####.##"
//   with -2.5 gives "  -2.50");
// - below 1 gets a "0" before the point only when a "#" is free for it
//   ("#.##": 0.6 gives "0.60", -0.9 gives "-.90"; ".##" never has one);
// - that rounds to zero in its field shows no minus sign ("#.####" with
//   -1.6e-7 gives "0.0000");
// - too wide for its field is written whole after a "%", with the field's
//   decimals, and the rest of the template follows it ("###" with 1000 gives
//   "%1000").
// Infinities and not-a-number show as "%INF", "%-INF" and "%NAN".
//
// Several values fill field after field; after the last field the literal
// text to the template's end is emitted and the next value starts again at
// the template's start. After the last value, FinishTemplate emits the
// literal text up to the next field or the template's end ("(v = #.##c)"
// ends in "c)"; "## ## ##" with one value ends in one blank).
//
// Mismatches never fail: a template without any field prints its text once
// and drops the values; a text meeting a digit field is printed as it
// stands; a number meeting "&" is printed as the number-to-text conversion
// gives it (" 5").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "screen/core/text.h"

namespace screen {

// One template and the position reached in it. Each Format call emits the
// literal text up to the next field and then the value in that field;
// Finish emits the literal text after the last field used, up to the next
// field or the end of the template, and sets the position back to the start
// for the next formatted print.
class PrintTemplate {
 public:
  explicit PrintTemplate(std::string_view pattern);

  const std::string& pattern() const { return pattern_; }
  std::size_t position() const { return position_; }
  void set_position(std::size_t position) { position_ = position; }
  // Whether a value has been formatted since the template was made.
  bool used() const { return used_; }
  void set_used() { used_ = true; }

 private:
  std::string pattern_;
  std::size_t position_ = 0;
  bool used_ = false;
};

TextValue FormatWithTemplate(PrintTemplate& t, std::string_view text);
TextValue FormatSingle(PrintTemplate& t, float value);
TextValue FormatDouble(PrintTemplate& t, double value);
TextValue FormatExtended(PrintTemplate& t, long double value);
TextValue FormatInteger64(PrintTemplate& t, int64_t value);
TextValue FinishTemplate(PrintTemplate& t);

namespace format_detail {
inline TextValue FormatOne(PrintTemplate& t, float v) { return FormatSingle(t, v); }
inline TextValue FormatOne(PrintTemplate& t, double v) { return FormatDouble(t, v); }
inline TextValue FormatOne(PrintTemplate& t, long double v) { return FormatExtended(t, v); }
inline TextValue FormatOne(PrintTemplate& t, std::string_view v) {
  return FormatWithTemplate(t, v);
}
inline TextValue FormatOne(PrintTemplate& t, const char* v) { return FormatWithTemplate(t, v); }
inline TextValue FormatOne(PrintTemplate& t, const std::string& v) {
  return FormatWithTemplate(t, v);
}
template <class I>
  requires std::is_integral_v<I>
TextValue FormatOne(PrintTemplate& t, I v) {
  return FormatInteger64(t, static_cast<int64_t>(v));
}
}  // namespace format_detail

// The whole output of one formatted print: Using("## ## ##", 17, 7, 8) gives
// "17  7  8". Each value is formatted by its own type: float as a single,
// double, long double as extended, whole numbers as 64-bit, texts for "&".
template <class... Values>
TextValue Using(std::string_view pattern, const Values&... values) {
  PrintTemplate t(pattern);
  TextValue out;
  ((out += format_detail::FormatOne(t, values)), ...);
  out += FinishTemplate(t);
  return out;
}

}  // namespace screen
