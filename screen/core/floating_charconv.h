// Decimal conversions of float and double (<charconv>), also where the C++
// library lacks them.
//
// The runtime reads typed numbers with std::from_chars and writes the sound
// log's numbers with std::to_chars. Not every C++ library has these for
// floating point (libc++ of the browser build does not: the overloads are
// deleted), so there the runtime uses conversions of its own that give the
// very same results: DecimalFromChars and ShortestToChars below. The tests
// compare them with the library's over wide domains; where the library has
// the conversions, the runtime keeps using them.
#pragma once

#include <charconv>
#include <version>

// A library that announces <charconv> in full (the feature-test macro) has
// the floating-point overloads.
#if defined(__cpp_lib_to_chars)
#define SCREEN_LIBRARY_FLOATING_CHARCONV 1
#else
#define SCREEN_LIBRARY_FLOATING_CHARCONV 0
#endif

namespace screen {

// What std::from_chars(first, last, value) gives for a decimal number in the
// general format: an optional "-", digits with an optional point, then an
// exponent ("e" or "E", an optional sign and digits) when digits follow the
// letter. The number is rounded once, to nearest with ties to even, into the
// target type. A nonzero number that rounds to zero or past the largest
// finite value is out of range: value stays as it was and the error is
// result_out_of_range. Texts that are not such a number ("inf", "nan",
// hexadecimal) are invalid_argument.
std::from_chars_result DecimalFromChars(const char* first, const char* last, float& value);
std::from_chars_result DecimalFromChars(const char* first, const char* last, double& value);

// What std::to_chars(first, last, value) gives: the fewest significant
// digits that read back as value (the nearest such, ties to even), written
// as printf's %f or %e would write them, whichever is shorter, %f on a tie
// ("640", "1183.25", "1e+20", "1e-07", "0.001"); a whole number in %f form
// shows all the digits of its exact value. Non-finite values are "inf",
// "-inf", "nan" and "-nan".
std::to_chars_result ShortestToChars(char* first, char* last, double value);

// The library's conversions where it has them, the ones above elsewhere.
template <class F>
std::from_chars_result FloatingFromChars(const char* first, const char* last, F& value) {
#if SCREEN_LIBRARY_FLOATING_CHARCONV
  return std::from_chars(first, last, value);
#else
  return DecimalFromChars(first, last, value);
#endif
}

inline std::to_chars_result FloatingToChars(char* first, char* last, double value) {
#if SCREEN_LIBRARY_FLOATING_CHARCONV
  return std::to_chars(first, last, value);
#else
  return ShortestToChars(first, last, value);
#endif
}

}  // namespace screen
