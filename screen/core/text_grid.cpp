// The text grid over the screen memory: the cursor, FitLine, the held wrap at
// column 80 and the scrolling of all rows but the bottom one.
#include <algorithm>
#include <cstring>

#include "screen/core/raster.h"

namespace screen {

void Screen::SetTextCursor(int row, int column) {
  if (row < 1 || row > text_rows() || column < 1 || column > kTextColumns) {
    errors_.Raise(kErrorIllegalFunctionCall);
    return;
  }
  row_ = row;
  column_ = column;
  wrap_held_ = false;
}

void Screen::PrintItem(std::string_view item) {
  if (item.empty()) return;
  const int column = wrap_held_ ? kTextColumns + 1 : column_;
  const auto length = static_cast<long>(item.size());
  if (column != 1 && column + length - 1 > kTextColumns) NextLine();
  for (char c : item) PaintCharacter(static_cast<uint8_t>(c));
  ++version_;
}

void Screen::EndLine() { NextLine(); }

void Screen::PaintCharacter(uint8_t code) {
  if (wrap_held_) NextLine();
  const uint8_t* glyph = &kFont8x16[code * kCellHeight];
  uint8_t* cell = &pixels_[static_cast<std::size_t>(row_ - 1) * kCellHeight * kScreenWidth +
                           (column_ - 1) * kCellWidth];
  const auto ink = static_cast<uint8_t>(colour_);
  for (int y = 0; y < kCellHeight; ++y, cell += kScreenWidth) {
    const unsigned bits = glyph[y];
    for (int x = 0; x < kCellWidth; ++x) cell[x] = (bits << x & 0x80) ? ink : 0;
  }
  if (column_ == kTextColumns) {
    wrap_held_ = true;
  } else {
    ++column_;
  }
}

void Screen::NextLine() {
  wrap_held_ = false;
  column_ = 1;
  if (row_ < bottom_row() - 1) {
    ++row_;
  } else if (row_ == bottom_row() - 1) {
    ScrollUp();
  }
  // On the bottom row the cursor goes back to column 1 and nothing moves.
}

void Screen::ScrollUp() {
  const std::size_t text_row = static_cast<std::size_t>(kCellHeight) * kScreenWidth;
  const std::size_t scrolled_rows = bottom_row() - 1;
  uint8_t* top = pixels_.data();
  std::memmove(top, top + text_row, (scrolled_rows - 1) * text_row);
  std::fill_n(top + (scrolled_rows - 1) * text_row, text_row, uint8_t{0});
  ++version_;
}

}  // namespace screen
