// What the menu and its three celestial views share: the tilt setting, pi,
// and the small printing and angle helpers every view uses.
#pragma once

#include <cmath>
#include <string_view>

#include "screen/screen.h"

namespace celestial {

// The one setting the views share. The menu owns it; no view changes it.
struct SkySettings {
  float EclipticTilt = 23.5f;           // degrees, 0 to 90
  float pi = 4 * std::atan(1.0f);       // as a single
};

// The degree sign of the texts (code page 437).
inline constexpr std::string_view kDegree = "\xF8";

// A text at a row and column in a colour; the colour stays in force.
inline void PrintAt(int row, int column, int colour, std::string_view text,
                    screen::End end = screen::End::Line) {
  screen::SetTextCursor(row, column);
  screen::SetColor(colour);
  screen::PrintText(text, end);
}

// Sine and cosine of a single, rounded to a single.
inline float Sin(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
inline float Cos(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }

// Degrees to radians in single precision, as the views write it: d * pi / 180.
inline float Radians(float degrees, float pi) { return degrees * pi / 180; }

}  // namespace celestial
