// A program's screen made into a square icon: the whole picture, scaled
// with its proportions kept and centred on a transparent square.
#pragma once

#include <cstdint>
#include <vector>

namespace icon {

// Pixels as 8-bit sRGB red, green, blue and straight alpha, four bytes a
// pixel, the top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool operator==(const Image&) const = default;
};

// The picture in a `size` x `size` square: its longer side fills the
// square, its shorter side is scaled by the same factor (to whole pixels)
// and centred between transparent bands. Each pixel of the icon is the
// area-weighted mean of the picture's pixels under it, taken in linear
// light, so that thin bright lines stay visible once they are thinner than
// a pixel. The same picture always gives the same bytes.
Image FitInSquare(const Image& picture, int size);

// Icons as a window's _NET_WM_ICON property holds them: for each its width,
// its height and then its pixels as 0xAARRGGBB, the top row first.
std::vector<uint32_t> WindowIconCardinals(const std::vector<Image>& icons);

}  // namespace icon
