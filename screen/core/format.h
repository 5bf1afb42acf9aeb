// Formatted output through a PrintTemplate.
//
// "#" one digit position, "." the decimal point, a "+" directly before a
// digit field shows the sign always, "&" a whole text, any other character is
// copied. Decimals are rounded half up from the value as stored; a value
// below 1 gets a "0" before the "." when a "#" is free for it; a negative
// number without "+" takes one "#" for its "-"; a number too wide for its
// field is printed whole after a "%". Several values fill field after field,
// starting again at the start of the template.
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
// field or the end of the template.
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
