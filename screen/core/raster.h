// Screen memory with its text grid and graphics state: everything that is
// drawn or printed lands here. Knows nothing of windows, threads or time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "screen/core/errors.h"

namespace screen {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
inline constexpr int kTextColumns = 80;
inline constexpr int kGraphicsMode = 12;
inline constexpr int kTextMode = 0;  // the opening 80 x 25 text mode

// 0xRRGGBB of the 16 colours.
extern const std::array<uint32_t, 16> kDefaultPalette;

// The 8 x 16 code page 437 glyphs: 16 bytes a glyph, the top row first, the
// leftmost pixel in the high bit.
extern const std::array<uint8_t, 256 * 16> kFont8x16;

// A point in user (or pixel) coordinates.
struct Point {
  float x = 0;
  float y = 0;
};

class Screen {
 public:
  explicit Screen(ErrorSink& errors);

  // ----- mode and colour
  // Mode 12 (640 x 480, 30 text rows) or the opening text mode 0 (640 x 400,
  // 25 rows). Entering mode 12 gives a black screen, colour 15, text cursor
  // (1, 1), graphics cursor (320, 240) and no window mapping; asking for the
  // mode in force changes nothing.
  void SetMode(int mode);
  // Back to the opening text mode with colour 7 (a real mode change).
  void ResetToTextMode();
  int mode() const { return mode_; }
  int width() const { return kScreenWidth; }
  int height() const { return height_; }
  int text_rows() const { return height_ / kCellHeight; }
  void Clear();
  void SetColor(int colour) { colour_ = colour & 15; }
  int color() const { return colour_; }

  // ----- text
  void SetTextCursor(int row, int column);
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  // One item of a print, placed by FitLine, in the colour in force on black.
  void PrintItem(std::string_view item);
  // Column 1 of the next row (scrolling rows 1-29 below row 29).
  void EndLine();

  // ----- graphics (colours are explicit here; AND 15 is applied)
  void SetWindow(float x1, float y1, float x2, float y2);
  bool has_window() const { return window_.has_value(); }
  Point graphics_cursor() const { return cursor_; }
  void SetPixel(float x, float y, int colour);
  void DrawLine(float x1, float y1, float x2, float y2, int colour);
  void DrawBox(float x1, float y1, float x2, float y2, int colour, bool filled);
  // start and end given together or not at all.
  void DrawCircle(float cx, float cy, float radius, int colour,
                  std::optional<double> start, std::optional<double> end);
  void FloodFill(float x, float y, int fill_colour, int border_colour);

  // ----- read back
  uint8_t PixelAt(int x, int y) const { return pixels_[y * kScreenWidth + x]; }
  const uint8_t* pixels() const { return pixels_.data(); }
  // width() x height() pixels as 0xAABBGGRR words (bytes R, G, B, A in
  // memory), alpha 255.
  void ToRgba(uint32_t* out) const;
  // Changes whenever a pixel may have changed.
  uint64_t version() const { return version_; }

 private:
  ErrorSink& errors_;
  int mode_ = kTextMode;
  int height_ = 400;
  int colour_ = 7;
  int row_ = 1;
  int column_ = 1;
  Point cursor_{320, 200};
  struct Window {
    float x_min, y_min, x_max, y_max;
  };
  std::optional<Window> window_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 0;
};

}  // namespace screen
