// Screen memory with its text grid and graphics state: everything that is
// drawn or printed lands here. Knows nothing of windows, threads or time.
#pragma once

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/core/errors.h"

#ifdef __SSE__
#include <xmmintrin.h>
#endif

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

// Not synchronised: one thread at a time (the runtime holds its own lock
// around the program's calls and the presenter's ToRgba).
class Screen {
 public:
  explicit Screen(ErrorSink& errors);

  // ----- mode and colour
  // Mode 12 (640 x 480, 30 text rows) or the opening text mode 0 (640 x 400,
  // 25 rows). Entering mode 12 gives a black screen, colour 15, text cursor
  // (1, 1), graphics cursor (320, 240) and no window mapping; asking for the
  // mode in force changes nothing. Any other mode is error 5.
  void SetMode(int mode);
  // Back to the opening text mode with colour 7 (a real mode change).
  void ResetToTextMode();
  int mode() const { return mode_; }
  int width() const { return kScreenWidth; }
  int height() const { return height_; }
  int text_rows() const { return height_ / kCellHeight; }
  // All black, text cursor to (1, 1); the colour in force, the window
  // mapping and the graphics cursor stay.
  void Clear();
  void SetColor(int colour) { colour_ = colour & 15; }
  int color() const { return colour_; }

  // ----- text
  // Outside the mode's rows or columns 1-80: error 5, the cursor stays.
  void SetTextCursor(int row, int column);
  int cursor_row() const { return row_; }
  // After a print that filled column 80 this stays 80 until the next
  // character or line end moves the cursor on (the wrap is held).
  int cursor_column() const { return column_; }
  bool wrap_held() const { return wrap_held_; }
  // One item of a print, placed by FitLine, in the colour in force on black:
  // an item that would cross column 80 starts on the next row unless the
  // cursor is in column 1; a longer item wraps character by character. Each
  // character paints its whole 8 x 16 cell.
  void PrintItem(std::string_view item);
  // Column 1 of the next row. Below the last scrolling row (29, or 24 in the
  // text mode) the rows above the bottom one scroll up by one text row; on
  // the bottom row itself nothing moves.
  void EndLine();

  // ----- graphics (colours are explicit here; AND 15 is applied)
  // Every operation below is error 5 in the text mode. Coordinates are user
  // units under a window mapping, pixels otherwise; NaN, infinite or huge
  // values are clipped or skipped, never an error.
  //
  // The mapping: the smaller x to column 0, the larger to column 639, the
  // smaller y to row 479, the larger to row 0. Equal corners: error 5.
  void SetWindow(float x1, float y1, float x2, float y2);
  bool has_window() const { return window_.has_value(); }
  // In user coordinates: the point of SetPixel, the end of DrawLine, the
  // second corner of DrawBox, the centre of DrawCircle or the start of
  // FloodFill, also when nothing of it shows. A mapping change keeps it.
  Point graphics_cursor() const { return cursor_; }
  // A point is rounded to the nearest pixel, ties to even.
  void SetPixel(float x, float y, int colour) {
    // Inline on the plain pixel grid: programs set pixels by the million.
    if (mode_ == kGraphicsMode && !window_) {
      cursor_ = {x, y};
      const int px = NearestWhole(x);
      const int py = NearestWhole(y);
      if (static_cast<unsigned>(px) < kScreenWidth && static_cast<unsigned>(py) < kScreenHeight) {
        Plot(px, py, static_cast<uint8_t>(colour & 15));
      }
      drawn_ = true;
    } else {
      SetPixelMapped(x, y, colour);
    }
  }
  // End points as SetPixel; at each step along the longer axis the other
  // coordinate of the exact line between them is rounded half away from
  // zero, so A-B and B-A set the same pixels. An infinite or NaN end draws
  // nothing.
  void DrawLine(float x1, float y1, float x2, float y2, int colour);
  // Every pixel from one corner to the other, both included; the graphics
  // cursor goes to the second corner.
  void DrawBox(float x1, float y1, float x2, float y2, int colour, bool filled);
  // start and end given together or not at all. The centre is rounded half
  // away from zero; the radius (its magnitude) is measured in x units. An
  // arc takes the pixels of the full circle whose angle lies from start to
  // end (through 0 when start > end); angles count by their magnitude, and
  // one above 2 pi is error 5 with nothing drawn.
  void DrawCircle(float cx, float cy, float radius, int colour,
                  std::optional<double> start, std::optional<double> end);
  // The 4-connected region of pixels not of the border colour around the
  // start point, whatever their colour; nothing when the start is off the
  // screen or on the border colour.
  void FloodFill(float x, float y, int fill_colour, int border_colour);

  // ----- read back
  uint8_t PixelAt(int x, int y) const { return pixels_[y * kScreenWidth + x]; }
  const uint8_t* pixels() const { return pixels_.data(); }
  // width() x height() pixels as 0xAABBGGRR words (bytes R, G, B, A in
  // memory), alpha 255.
  void ToRgba(uint32_t* out) const;
  // Changes whenever a pixel may have changed.
  uint64_t version() const {
    if (drawn_) {
      ++version_;
      drawn_ = false;
    }
    return version_;
  }

 private:
  void EnterMode(int mode);
  // The bottom row, which never scrolls: 30, or 25 in the text mode.
  int bottom_row() const { return text_rows(); }
  void PaintCharacter(uint8_t code);
  void NextLine();
  void ScrollUp();

  // Ties to even: adding and removing 1.5 x 2^52 leaves the rounding to the
  // FPU's default mode, without a library call per pixel. Exact for
  // |v| < 2^51; beyond that (and for infinities and NaN) the result stays
  // far from the screen, which is all the callers need.
  static double RoundToPixel(double v) {
    constexpr double kShift = 6755399441055744.0;
    return (v + kShift) - kShift;
  }
  // The nearest whole number, ties to even as RoundToPixel; INT_MIN for
  // what an int cannot hold, NaN and the infinities.
  static int NearestWhole(float v) {
#ifdef __SSE__
    // One conversion in the processor's rounding mode, whose out-of-range
    // answer is INT_MIN.
    return _mm_cvtss_si32(_mm_set_ss(v));
#else
    const double rounded = RoundToPixel(v);
    return std::fabs(rounded) < 0x1p30 ? static_cast<int>(rounded) : INT_MIN;
#endif
  }
  // SetPixel under a window mapping or in the text mode.
  void SetPixelMapped(float x, float y, int colour);
  // False (after error 5) in the text mode.
  bool InGraphicsMode();
  double PixelX(float x) const;
  double PixelY(float y) const;
  void Plot(int x, int y, uint8_t colour) {
    pixels_[y * kScreenWidth + x] = colour;
  }
  void RasterLine(double ax, double ay, double bx, double by, uint8_t colour);
  void RasterCircle(double cx, double cy, double radius, uint8_t colour,
                    const std::optional<std::pair<double, double>>& arc);

  ErrorSink& errors_;
  int mode_ = kTextMode;
  int height_ = 400;
  int colour_ = 7;
  int row_ = 1;
  int column_ = 1;
  // Column 80 was printed: the move to the next row waits for the next
  // character or line end, so a full line that is then ended moves one row.
  bool wrap_held_ = false;
  Point cursor_{320, 200};
  struct Window {
    float x_min, y_min, x_max, y_max;
  };
  std::optional<Window> window_;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> fill_marks_;  // FloodFill's scratch, one per pixel
  // SetPixel only sets drawn_, a store that waits for nothing (an increment
  // per pixel would chain every SetPixel to the one before); version()
  // turns it into a new number when asked.
  mutable uint64_t version_ = 0;
  mutable bool drawn_ = false;
};

}  // namespace screen
