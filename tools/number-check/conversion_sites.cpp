// The number conversions: typed numbers and data items read as singles and
// doubles, the sound log's numbers written, and the screen core's exact
// decimal digits and printed numbers.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screen/core/floating_charconv.h"
#include "screen/core/format.h"
#include "screen/core/music.h"
#include "screen/core/numbers.h"
#include "screen/core/text.h"
#include "screen/screen.h"
#include "screen/tests/rounding_texts.h"
#include "screen/tests/splitmix.h"
#include "tools/number-check/sites.h"

namespace number_check {

namespace {

template <class F>
void AddTextsAround(F v, std::vector<std::string>& texts) {
  for (std::string& text : screen::testing::TextsAroundMidpointAbove(v)) texts.push_back(std::move(text));
}

// Every form a typed number or a data item takes, in both precisions'
// ranges: signs and blanks before it, leading zeros, points at either end,
// long digit strings, exponents with E or D, missing, incomplete, small and
// huge, and text after the number.
const std::vector<std::string>& NumberTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    const char* const signs[] = {"", "-", "+", "  "};
    const char* const mantissas[] = {"0", "00012", "1", ".5", "5.", "123.456", "0.000123", "9.999999",
                                     "1234567890123456789012345", "0.00000000000000000000000000001",
                                     "340282356779733661637539395458142568448", "17976931348623158",
                                     "150.9135", "0.95", ".", "x"};
    const char* const exponents[] = {"", "e", "E", "D", "d", "e+", "D-", "e5", "E+5", "d-5", "e-46",
                                     "e-45", "D38", "e39", "e-324", "E-323", "d308", "e309",
                                     "e00000000000000000000000003", "D-99999999999999999999",
                                     "e99999999999999999999", "x", " 5"};
    for (const char* sign : signs) {
      for (const char* mantissa : mantissas) {
        for (const char* exponent : exponents) all.push_back(std::string(sign) + mantissa + exponent);
      }
    }
    // Short decimals, as typed entries mostly are.
    for (int whole = 0; whole < 100000; ++whole) {
      for (int exponent = -12; exponent <= 8; exponent += 4) {
        all.push_back(std::to_string(whole) + "e" + std::to_string(exponent));
      }
    }
    // Around every 65521st single and every 1021st of [1, 2^16) (where the
    // programs' numbers lie).
    for (uint32_t bits = 0; bits < 0x7f800000u; bits += 65521) AddTextsAround(BitCast<float>(bits), all);
    for (uint32_t bits = 0x3f800000u; bits < 0x47800000u; bits += 1021) {
      AddTextsAround(BitCast<float>(bits), all);
    }
    // Around every 2^50th double, and the edge values of both.
    for (uint64_t bits = 0; bits < 0x7ff0000000000000u; bits += uint64_t{1} << 50) {
      AddTextsAround(BitCast<double>(bits), all);
    }
    for (const float v : screen::testing::EdgeValues<float>()) AddTextsAround(v, all);
    for (const double v : screen::testing::EdgeValues<double>()) AddTextsAround(v, all);
    // Random texts.
    screen::testing::SplitMix64 random(7041);
    for (int i = 0; i < 100000; ++i) {
      std::string text = random.Whole(0, 3) == 0 ? "-" : "";
      text.append(random.Whole(0, 4) == 0 ? random.Whole(1, 60) : 0, '0');
      for (int d = random.Whole(0, 20); d > 0; --d) text += static_cast<char>('0' + random.Whole(0, 9));
      if (random.Whole(0, 3) != 0) {
        text += '.';
        for (int d = random.Whole(0, 20); d > 0; --d) text += static_cast<char>('0' + random.Whole(0, 9));
      }
      if (random.Whole(0, 4) != 0) {
        text += "eEdD"[random.Whole(0, 3)];
        const int sign = random.Whole(0, 2);
        if (sign > 0) text += "+-"[sign - 1];
        text += std::to_string(random.Whole(0, 400));
      }
      all.push_back(text);
    }
    return all;
  }();
  return texts;
}

// Doubles whose shortest texts are worth comparing: every 2^49th, the powers
// of two (where the values that read back reach twice as far above as
// below) and of ten with their neighbours, whole numbers (written with all
// their digits, or in exponent form when that is shorter), 17-digit values
// with two nearest decimals, singles held as doubles, and the extremes.
std::vector<double> TextDoubles() {
  std::vector<double> all;
  auto with_neighbours = [&](double v) {
    for (const double w : {v, std::nextafter(v, 0.0), std::nextafter(v, std::numeric_limits<double>::infinity())}) {
      all.push_back(w);
      all.push_back(-w);
    }
  };
  for (uint64_t bits = 0; bits < 0x7ff0000000000000u; bits += uint64_t{1} << 49) {
    all.push_back(BitCast<double>(bits));
  }
  for (int exponent = -1074; exponent <= 1023; ++exponent) with_neighbours(std::ldexp(1.0, exponent));
  for (int exponent = -323; exponent <= 308; ++exponent) {
    with_neighbours(screen::ParseDouble("1e" + std::to_string(exponent)));
  }
  for (int v = 0; v <= 20000; ++v) all.push_back(v);
  for (int digits = 1; digits < 1000; digits += 7) {
    for (int exponent = 12; exponent <= 25; ++exponent) {
      with_neighbours(screen::ParseDouble(std::to_string(digits) + "e" + std::to_string(exponent)));
    }
  }
  for (int quarter = 1; quarter < 4000; quarter += 2) all.push_back(0x1p50 + quarter * 0.25);
  for (uint32_t bits = 0x3f800000u; bits < 0x47800000u; bits += 4093) all.push_back(BitCast<float>(bits));
  for (const double v : {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                         std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
    with_neighbours(v);
  }
  return all;
}

}  // namespace

void ReadSingles(Results& results) {
  for (const std::string& text : NumberTexts()) {
    results.Input(text);
    results.Add(screen::ParseSingle(text));
    results.Case();
  }
}

void ReadDoubles(Results& results) {
  for (const std::string& text : NumberTexts()) {
    results.Input(text);
    results.Add(screen::ParseDouble(text));
    results.Case();
  }
}

void ShortestTexts(Results& results) {
  for (const double v : TextDoubles()) {
    char text[64];
    const std::to_chars_result r = screen::FloatingToChars(text, text + sizeof text, v);
    results.Input(v);
    results.Add(std::string_view(text, r.ptr - text));
    results.Case();
  }
}

// The sound log's tone lines over the tone range: every 2^38th double in it,
// every note's pitch and the whole numbers of ticks.
void ToneDescriptions(Results& results) {
  const uint64_t lowest = BitCast<uint64_t>(screen::kToneLowestFrequency);
  const uint64_t highest = BitCast<uint64_t>(screen::kToneHighestFrequency);
  for (uint64_t bits = lowest; bits <= highest; bits += uint64_t{1} << 38) {
    results.Input(BitCast<double>(bits));
    results.Add(screen::ToneSound(BitCast<double>(bits), 1)->description);
    results.Case();
  }
  screen::MusicState state;
  for (int octave = 0; octave <= 6; ++octave) {
    for (const char note : std::string_view("cdefgab")) {
      const std::string music = "o" + std::to_string(octave) + note + "+" + note + "-" + note;
      const std::optional<screen::Sound> tune = screen::ParseMusic(music, state);
      for (const screen::ToneSegment& segment : tune->segments) {
        if (segment.frequency == 0) continue;
        results.Input(segment.frequency);
        results.Add(screen::ToneSound(segment.frequency, segment.seconds / screen::kClockTick)->description);
        results.Case();
      }
    }
  }
  for (int ticks = 0; ticks <= 65535; ticks += 7) {
    results.Input(ticks);
    results.Add(screen::ToneSound(440, ticks)->description);
    results.Case();
  }
}

// The screen core's exact digits and printed numbers of singles and doubles
// (formed through long double, which holds both exactly in either format).
void CoreNumberTexts(Results& results) {
  for (uint32_t bits = 0; bits < 0x7f800000u; bits += 65519) {
    const float v = BitCast<float>(bits);
    results.Input(v);
    const screen::DecimalDigits d = screen::ExactDecimal(v);
    results.Add(d.digits);
    results.Add(d.point);
    results.Add(screen::SingleToText(-v));
    results.Add(screen::Using("###.### #.##### ##", v, v, -v));
    results.Add(static_cast<double>(screen::RoundHalfEven(static_cast<long double>(v) * 4)));
    results.Case();
  }
  for (uint64_t bits = 0; bits < 0x7ff0000000000000u; bits += uint64_t{1} << 47) {
    const double v = BitCast<double>(bits);
    results.Input(v);
    const screen::DecimalDigits d = screen::ExactDecimal(v);
    results.Add(d.digits);
    results.Add(d.point);
    results.Add(screen::DoubleToText(v));
    results.Add(screen::Using("+####.## &", static_cast<long double>(v), static_cast<long double>(v)));
    results.Case();
  }
}

}  // namespace number_check
