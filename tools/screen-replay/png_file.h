// The final screen as a PNG in the exact palette colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/core/raster.h"
#include "screen/headless/headless.h"

namespace replay {

// Writes the screen as an 8-bit RGB PNG; false (with `error` set) when the
// file cannot be written.
bool WritePng(const screen::HeadlessResult& result, const std::string& path, std::string& error);

// The screen's pixels as R, G, B bytes, the top row first.
inline std::vector<uint8_t> RgbPixels(const screen::HeadlessResult& result) {
  std::vector<uint8_t> rgb(static_cast<std::size_t>(result.width) * result.height * 3);
  for (std::size_t i = 0; i < result.pixels.size(); ++i) {
    const uint32_t colour = screen::kDefaultPalette[result.pixels[i] & 15];
    rgb[i * 3] = static_cast<uint8_t>(colour >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(colour >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(colour);
  }
  return rgb;
}

}  // namespace replay
