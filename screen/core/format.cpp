#include "screen/core/format.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "screen/core/numbers.h"

namespace screen {

namespace {

// One field of a template: "&", or a digit field with an optional sign
// marker, digit positions, an optional point and decimal positions.
struct Field {
  std::size_t start = 0;
  std::size_t end = 0;  // one past the field
  bool is_text = false;
  bool sign_always = false;
  int whole_digits = 0;
  bool has_point = false;
  int decimals = 0;
};

bool DigitAt(std::string_view p, std::size_t i) { return i < p.size() && p[i] == '#'; }

// A digit field starts at "#", at "." before "#" or at "+" before either.
bool DigitFieldAt(std::string_view p, std::size_t i) {
  return DigitAt(p, i) || (i < p.size() && p[i] == '.' && DigitAt(p, i + 1));
}

std::optional<Field> FindField(std::string_view p, std::size_t from) {
  for (std::size_t i = from; i < p.size(); ++i) {
    Field field;
    field.start = i;
    if (p[i] == '&') {
      field.is_text = true;
      field.end = i + 1;
      return field;
    }
    std::size_t j = i;
    if (p[j] == '+' && DigitFieldAt(p, j + 1)) {
      field.sign_always = true;
      ++j;
    } else if (!DigitFieldAt(p, j)) {
      continue;
    }
    for (; DigitAt(p, j); ++j) ++field.whole_digits;
    if (j < p.size() && p[j] == '.') {
      field.has_point = true;
      for (++j; DigitAt(p, j); ++j) ++field.decimals;
    }
    field.end = j;
    return field;
  }
  return std::nullopt;
}

// A number in a digit field. The digits are rounded half up in magnitude
// from the exact value; the sign stands right before the digits; blanks pad
// on the left; a number too wide for its field is written whole after "%".
TextValue FillDigitField(const Field& field, DecimalDigits d) {
  RoundToDecimals(d, field.decimals, Tie::kAwayFromZero);
  // A value that rounds to zero in its field prints as zero, never "-0.00".
  bool negative = d.negative && !d.IsZero();
  std::string whole;
  if (d.point > 0) {
    whole = d.digits.substr(0, d.point);
    whole.append(d.point - whole.size(), '0');
  }
  std::string decimals;
  for (int place = d.point; place < d.point + field.decimals; ++place) {
    bool in_digits = place >= 0 && place < static_cast<int>(d.digits.size());
    decimals += in_digits ? d.digits[place] : '0';
  }
  std::string sign = negative ? "-" : field.sign_always ? "+" : "";
  // Without the sign marker a minus sign takes one digit position.
  int room = field.whole_digits - (negative && !field.sign_always ? 1 : 0);
  // A value below 1 gets its "0" only when a position is free for it; a
  // field without decimals always shows at least the "0".
  if (whole.empty() && (room > 0 || !field.has_point)) whole.assign(1, '0');
  std::string number = sign + whole;
  if (field.has_point) number += "." + decimals;
  if (static_cast<int>(whole.size()) > room) return "%" + number;
  return std::string(room - whole.size(), ' ') + number;
}

TextValue NonFiniteText(long double v) {
  return std::isnan(v) ? "%NAN" : v < 0 ? "%-INF" : "%INF";
}

// Emits the literal text from the template's position up to its next field
// (going round to the start once the fields ran out) and the value in that
// field. A template without any field prints its literal text once and drops
// the value.
template <class FillText, class FillDigits>
TextValue FormatNext(PrintTemplate& t, FillText fill_text, FillDigits fill_digits) {
  std::string_view p = t.pattern();
  TextValue out;
  std::size_t from = std::min(t.position(), p.size());
  std::optional<Field> field = FindField(p, from);
  if (!field) {
    out.append(p.substr(from));
    field = FindField(p, 0);
    from = 0;
  }
  t.set_used();
  if (!field) {
    t.set_position(p.size());
    return out;
  }
  out.append(p.substr(from, field->start - from));
  out += field->is_text ? fill_text() : fill_digits(*field);
  t.set_position(field->end);
  return out;
}

// A number meets a field by its exact digits; should it meet an "&" field it
// shows as it would be printed plainly.
template <class V>
TextValue FormatNumber(PrintTemplate& t, V value, TextValue (*plain)(V)) {
  return FormatNext(
      t, [&] { return plain(value); },
      [&](const Field& field) -> TextValue {
        if constexpr (std::is_floating_point_v<V>) {
          if (!std::isfinite(value)) return NonFiniteText(value);
        }
        return FillDigitField(field, ExactDecimal(value));
      });
}

TextValue ExtendedToText(long double v) { return DoubleToText(static_cast<double>(v)); }

}  // namespace

PrintTemplate::PrintTemplate(std::string_view pattern) : pattern_(pattern) {}

TextValue FormatWithTemplate(PrintTemplate& t, std::string_view text) {
  // A text that meets a digit field is printed as it stands.
  auto whole_text = [&] { return TextValue(text); };
  return FormatNext(t, whole_text, [&](const Field&) { return whole_text(); });
}

TextValue FormatSingle(PrintTemplate& t, float value) {
  return FormatNumber(t, value, &SingleToText);
}

TextValue FormatDouble(PrintTemplate& t, double value) {
  return FormatNumber(t, value, &DoubleToText);
}

TextValue FormatExtended(PrintTemplate& t, long double value) {
  return FormatNumber(t, value, &ExtendedToText);
}

TextValue FormatInteger64(PrintTemplate& t, int64_t value) {
  return FormatNumber(t, value, &Integer64ToText);
}

TextValue FinishTemplate(PrintTemplate& t) {
  std::string_view p = t.pattern();
  std::size_t from = std::min(t.position(), p.size());
  std::optional<Field> next = FindField(p, from);
  TextValue out(p.substr(from, (next ? next->start : p.size()) - from));
  t.set_position(0);
  return out;
}

}  // namespace screen
