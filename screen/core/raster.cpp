// Screen memory: the modes, clearing and the conversion for presenters.
#include "screen/core/raster.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace screen {

const std::array<uint32_t, 16> kDefaultPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

static_assert(std::endian::native == std::endian::little,
              "ToRgba writes R, G, B, A bytes through 32-bit words");

constexpr uint32_t RgbaWord(uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

// Two neighbouring pixels (the first in the low nibble) to their two RGBA
// words: one table load and one 8-byte store per pair keeps the conversion
// close to the cost of copying the finished frame.
struct PairTable {
  std::array<uint64_t, 256> words{};
  PairTable() {
    for (int pair = 0; pair < 256; ++pair) {
      words[pair] = uint64_t{RgbaWord(kDefaultPalette[pair & 15])} |
                    uint64_t{RgbaWord(kDefaultPalette[pair >> 4])} << 32;
    }
  }
};

}  // namespace

Screen::Screen(ErrorSink& errors) : errors_(errors) { EnterMode(kTextMode); }

void Screen::EnterMode(int mode) {
  mode_ = mode;
  height_ = mode == kGraphicsMode ? kScreenHeight : 400;
  pixels_.assign(static_cast<std::size_t>(kScreenWidth) * height_, 0);
  colour_ = mode == kGraphicsMode ? 15 : 7;
  row_ = 1;
  column_ = 1;
  wrap_held_ = false;
  cursor_ = Point{kScreenWidth / 2.0f, height_ / 2.0f};
  window_.reset();
  ++version_;
}

void Screen::SetMode(int mode) {
  if (mode != kGraphicsMode && mode != kTextMode) {
    errors_.Raise(kErrorIllegalFunctionCall);
    return;
  }
  if (mode != mode_) EnterMode(mode);
}

void Screen::ResetToTextMode() { EnterMode(kTextMode); }

void Screen::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
  row_ = 1;
  column_ = 1;
  wrap_held_ = false;
  ++version_;
}

void Screen::ToRgba(uint32_t* out) const {
  static const PairTable table;
  const uint8_t* in = pixels_.data();
  const std::size_t count = pixels_.size();  // even: 640 pixels a row
  for (std::size_t i = 0; i < count; i += 2) {
    const unsigned pair = (in[i] & 15u) | (in[i + 1] & 15u) << 4;
    std::memcpy(out + i, &table.words[pair], sizeof(uint64_t));
  }
}

}  // namespace screen
