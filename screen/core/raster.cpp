// Screen memory: the modes, clearing and the conversion for presenters.
#include "screen/core/raster.h"

#include <algorithm>

#include "screen/core/rgba.h"

namespace screen {

const std::array<uint32_t, 16> kDefaultPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

Screen::Screen(ErrorSink& errors) : errors_(errors) { EnterMode(kTextMode); }

// Unconditional, unlike SetMode: the constructor and ResetToTextMode come here directly, so a
// reset blanks the screen even when the text mode is already in force.
void Screen::EnterMode(int mode) {
  mode_ = mode;
  height_ = mode == kGraphicsMode ? kScreenHeight : 400;
  // Either 640 x 480 = 307200 or 640 x 400 = 256000 zeroed pixels, both multiples of 16 as
  // IndexedToRgba requires. This may reallocate, so a pointer from pixels() must not be kept
  // across it.
  pixels_.assign(static_cast<std::size_t>(kScreenWidth) * height_, 0);
  colour_ = mode == kGraphicsMode ? 15 : 7;
  row_ = 1;
  column_ = 1;
  wrap_held_ = false;
  // Uses the height_ set above: (320, 240) or (320, 200).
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

void Screen::ToRgba(uint32_t* out) const { IndexedToRgba(pixels_.data(), pixels_.size(), out); }

}  // namespace screen
