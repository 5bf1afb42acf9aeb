// Drawing on the screen memory: the window mapping, points, lines, boxes,
// circles and arcs, and the flood fill.
//
// Coordinates arrive as singles that may be huge, infinite or NaN (figures
// that grow without bound, a division by zero upstream). Every routine
// decides in floating point what can reach the screen and converts only
// small values to integers, so no input overflows or walks off-screen pixels.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

#include "screen/core/raster.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SCREEN_HAVE_AVX2_PATH 1
#endif

namespace screen {

namespace {

// Pixel coordinates beyond this are clipped in floating point before any
// integer arithmetic; within it the exact line arithmetic fits in 64 bits.
constexpr double kNearLimit = 1 << 28;

// Floor of num / den, den > 0.
inline int64_t FloorDivide(int64_t num, int64_t den) {
  const int64_t quotient = num / den;
  return quotient - (num % den < 0);
}

// Sets the pixels of a line from (a0, b0) to (a1, b1), a0 <= a1, that walks
// its longer axis a: at each a within [0, major_extent) the b of the exact
// line through both ends, rounded half away from zero, when it lies within
// [0, minor_extent). A step along a moves major_stride bytes, along b
// minor_stride.
void WalkLine(uint8_t* pixels, int64_t a0, int64_t b0, int64_t a1, int64_t b1,
              int64_t major_extent, int64_t minor_extent, int64_t major_stride,
              int64_t minor_stride, uint8_t colour) {
  const int64_t first = std::max<int64_t>(a0, 0);
  const int64_t last = std::min<int64_t>(a1, major_extent - 1);
  if (first > last) return;
  const int64_t da = a1 - a0;
  if (da == 0) {
    if (b0 >= 0 && b0 < minor_extent) pixels[a0 * major_stride + b0 * minor_stride] = colour;
    return;
  }
  const int64_t db = b1 - b0;
  // The exact b is (b0 da + db (a - a0)) / da. Rather than divide at each
  // step, twice that numerator plus da is kept as 2 da b + e with
  // 0 <= e < 2 da: b is the exact value rounded half up, and each step adds
  // 2 db to e, carrying into b.
  const int64_t two_da = 2 * da;
  const int64_t two_db = 2 * db;
  const int64_t start = 2 * (b0 * da + db * (first - a0)) + da;
  int64_t b = FloorDivide(start, two_da);
  int64_t e = start - b * two_da;
  if (b0 >= 0 && b0 < minor_extent && b1 >= 0 && b1 < minor_extent && da <= (1 << 20)) {
    // Both ends on the screen, so every b between them is, and none is
    // negative: the walk needs no checks. Counted in the direction of b,
    // the remainder after k steps is f + k |2 db|, below 2^31 for da up to
    // 2^20 (f < 2 da, k < 640, |db| <= da), and its
    // whole multiples of 2 da come from one multiplication by a rounded-up
    // reciprocal (exact for such numbers), so no step waits for the one
    // before.
    const uint64_t step = static_cast<uint64_t>(db >= 0 ? two_db : -two_db);
    const int64_t minor_step = db >= 0 ? minor_stride : -minor_stride;
    uint64_t f = static_cast<uint64_t>(db >= 0 ? e : two_da - 1 - e);
    const int shift = 31 + std::bit_width(static_cast<uint64_t>(two_da - 1));
    const uint64_t reciprocal = ((uint64_t{1} << shift) + two_da - 1) / two_da;
    uint8_t* p = pixels + first * major_stride + b * minor_stride;
    for (int64_t n = last - first; n >= 0; --n, p += major_stride, f += step) {
      p[static_cast<int64_t>((f * reciprocal) >> shift) * minor_step] = colour;
    }
    return;
  }
  for (int64_t a = first; a <= last; ++a) {
    // Half up and half away from zero differ on the screen only at -0.5
    // (b 0 with nothing over), which belongs to -1.
    if (b >= 0 && b < minor_extent && (b | e) != 0) {
      pixels[a * major_stride + b * minor_stride] = colour;
    }
    e += two_db;
    if (e >= two_da) {
      e -= two_da;
      ++b;
    } else if (e < 0) {
      e += two_da;
      --b;
    }
  }
}

// One colour over `rows` rows of `width` pixels from top_left down. A box's
// rows are a few hundred bytes: memset expanded inline (string
// instructions) pays a start-up cost per row that dominates them, and even
// the library's memset pays a call and its size checks per row. With AVX2
// the rows are filled here with 64 bytes a step on 64-byte boundaries, the
// ragged ends by unaligned stores that overlap the steps.
#ifdef SCREEN_HAVE_AVX2_PATH
__attribute__((target("avx2"))) inline void Store32(uint8_t* at, __m256i block) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), block);
}

__attribute__((target("avx2"))) void FillRowsAvx2(uint8_t* top_left, std::size_t width, int rows,
                                                  uint8_t ink) {
  const __m256i block = _mm256_set1_epi8(static_cast<char>(ink));
  for (uint8_t* row = top_left; rows > 0; --rows, row += kScreenWidth) {
    uint8_t* const end = row + width;
    if (width >= 64) {
      Store32(row, block);
      Store32(row + 32, block);
      auto* at = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(row) + 64) & ~uintptr_t{63});
      for (; at + 64 < end; at += 64) {
        Store32(at, block);
        Store32(at + 32, block);
      }
      Store32(end - 64, block);
      Store32(end - 32, block);
    } else if (width >= 32) {
      Store32(row, block);
      Store32(end - 32, block);
    } else {
      std::memset(row, ink, width);
    }
  }
}
#endif

[[gnu::noinline, gnu::noipa]] void FillRowsPortable(uint8_t* top_left, std::size_t width, int rows,
                                                   uint8_t ink) {
  // Out of line and out of sight of the width's bound, so that each memset
  // is the library's call rather than string instructions.
  for (; rows > 0; --rows, top_left += kScreenWidth) std::memset(top_left, ink, width);
}

void FillRows(uint8_t* top_left, std::size_t width, int rows, uint8_t ink) {
#ifdef SCREEN_HAVE_AVX2_PATH
  static const bool has_avx2 = __builtin_cpu_supports("avx2");
  if (has_avx2) {
    FillRowsAvx2(top_left, width, rows, ink);
    return;
  }
#endif
  FillRowsPortable(top_left, width, rows, ink);
}

// NaN fails every comparison.
inline bool OnScreen(double px, double py) {
  return px >= 0 && px < kScreenWidth && py >= 0 && py < kScreenHeight;
}

inline bool Near(double v) { return std::fabs(v) <= kNearLimit; }

constexpr double kTwoPi = 2 * std::numbers::pi;

// Cuts [a, b] to the part inside the screen with a pixel to spare on each
// side (so that rounding the cut ends loses no edge pixel); false when
// nothing is left. Both halves are cut from a base point near the screen,
// because a parameter along a line between two huge points is too coarse to
// find the few pixels in between.
bool ClipFarLine(double& ax, double& ay, double& bx, double& by) {
  double px, py;
  if (Near(ax) && Near(ay)) {
    px = ax;
    py = ay;
  } else if (Near(bx) && Near(by)) {
    px = bx;
    py = by;
  } else {
    // The point of the segment nearest the screen's centre.
    const double dx = bx - ax;
    const double dy = by - ay;
    const double t = std::clamp(
        ((kScreenWidth / 2.0 - ax) * dx + (kScreenHeight / 2.0 - ay) * dy) / (dx * dx + dy * dy),
        0.0, 1.0);
    px = ax + t * dx;
    py = ay + t * dy;
    if (!(Near(px) && Near(py))) return false;
  }
  // Liang-Barsky on [p, q]: the end of the visible part seen from p.
  auto clip_half = [&](double& qx, double& qy, double& sx, double& sy) {
    const double dx = qx - px;
    const double dy = qy - py;
    double t0 = 0;
    double t1 = 1;
    const double dirs[4] = {-dx, dx, -dy, dy};
    const double room[4] = {px + 1, kScreenWidth - px, py + 1, kScreenHeight - py};
    for (int i = 0; i < 4; ++i) {
      if (dirs[i] == 0) {
        if (room[i] < 0) return false;
      } else if (dirs[i] < 0) {
        t0 = std::max(t0, room[i] / dirs[i]);
      } else {
        t1 = std::min(t1, room[i] / dirs[i]);
      }
    }
    if (t0 > t1) return false;
    sx = px + t0 * dx;
    sy = py + t0 * dy;
    qx = px + t1 * dx;
    qy = py + t1 * dy;
    return true;
  };
  double a_start_x, a_start_y, b_start_x, b_start_y;
  const bool a_seen = clip_half(ax, ay, a_start_x, a_start_y);
  const bool b_seen = clip_half(bx, by, b_start_x, b_start_y);
  // The visible part is one piece: when both halves show, it runs through p.
  if (a_seen && !b_seen) {
    bx = a_start_x;
    by = a_start_y;
  } else if (b_seen && !a_seen) {
    ax = b_start_x;
    ay = b_start_y;
  }
  return a_seen || b_seen;
}

}  // namespace

bool Screen::InGraphicsMode() {
  if (mode_ == kGraphicsMode) return true;
  errors_.Raise(kErrorIllegalFunctionCall);
  return false;
}

// (v - min) x 639 / (max - min) rather than a stored scale: the product is
// exact for the usual extents, so a point that falls on a half pixel (0 in
// a -320..320 mapping is 319.5) is seen as one and rounds to even.
double Screen::PixelX(float x) const {
  if (!window_) return x;
  return (static_cast<double>(x) - window_->x_min) * (kScreenWidth - 1) /
         (static_cast<double>(window_->x_max) - window_->x_min);
}

double Screen::PixelY(float y) const {
  if (!window_) return y;
  return (static_cast<double>(window_->y_max) - y) * (kScreenHeight - 1) /
         (static_cast<double>(window_->y_max) - window_->y_min);
}

void Screen::SetWindow(float x1, float y1, float x2, float y2) {
  if (!InGraphicsMode()) return;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
      x1 == x2 || y1 == y2) {
    errors_.Raise(kErrorIllegalFunctionCall);
    return;
  }
  window_ = Window{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void Screen::SetPixelMapped(float x, float y, int colour) {
  if (!InGraphicsMode()) return;
  cursor_ = {x, y};
  const double px = RoundToPixel(PixelX(x));
  const double py = RoundToPixel(PixelY(y));
  if (OnScreen(px, py)) {
    Plot(static_cast<int>(px), static_cast<int>(py), static_cast<uint8_t>(colour & 15));
  }
  ++version_;
}

void Screen::DrawLine(float x1, float y1, float x2, float y2, int colour) {
  if (!InGraphicsMode()) return;
  cursor_ = {x2, y2};
  RasterLine(PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2), static_cast<uint8_t>(colour & 15));
  ++version_;
}

void Screen::RasterLine(double ax, double ay, double bx, double by, uint8_t colour) {
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) {
    return;
  }
  if (!(Near(ax) && Near(ay) && Near(bx) && Near(by))) {
    if (!ClipFarLine(ax, ay, bx, by)) return;
  }
  int64_t x0 = static_cast<int64_t>(RoundToPixel(ax));
  int64_t y0 = static_cast<int64_t>(RoundToPixel(ay));
  int64_t x1 = static_cast<int64_t>(RoundToPixel(bx));
  int64_t y1 = static_cast<int64_t>(RoundToPixel(by));
  // The minor coordinate is the exact value on the line through both rounded
  // ends, so walking from either end gives the same pixels.
  uint8_t* pixels = pixels_.data();
  if (std::llabs(x1 - x0) >= std::llabs(y1 - y0)) {
    if (x1 < x0) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    WalkLine(pixels, x0, y0, x1, y1, kScreenWidth, kScreenHeight, 1, kScreenWidth, colour);
  } else {
    if (y1 < y0) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    WalkLine(pixels, y0, x0, y1, x1, kScreenHeight, kScreenWidth, kScreenWidth, 1, colour);
  }
}

void Screen::DrawBox(float x1, float y1, float x2, float y2, int colour, bool filled) {
  if (!InGraphicsMode()) return;
  cursor_ = {x2, y2};
  const double corners[4] = {PixelX(x1), PixelX(x2), PixelY(y1), PixelY(y2)};
  int rounded[4];
  for (int i = 0; i < 4; ++i) {
    if (std::isnan(corners[i])) return;
    // A corner far off the screen stands for the edge beyond it.
    const double limit = i < 2 ? kScreenWidth : kScreenHeight;
    rounded[i] = static_cast<int>(RoundToPixel(std::clamp(corners[i], -1.0, limit)));
  }
  const int left = std::min(rounded[0], rounded[1]);
  const int right = std::max(rounded[0], rounded[1]);
  const int top = std::min(rounded[2], rounded[3]);
  const int bottom = std::max(rounded[2], rounded[3]);
  const int clip_left = std::max(left, 0);
  const int clip_right = std::min(right, kScreenWidth - 1);
  const int clip_top = std::max(top, 0);
  const int clip_bottom = std::min(bottom, kScreenHeight - 1);
  if (clip_left > clip_right || clip_top > clip_bottom) return;
  const auto ink = static_cast<uint8_t>(colour & 15);
  const auto span = static_cast<std::size_t>(clip_right - clip_left + 1);
  uint8_t* const left_column = &pixels_[clip_left];
  if (filled) {
    FillRows(left_column + clip_top * kScreenWidth, span, clip_bottom - clip_top + 1, ink);
  } else {
    if (top == clip_top) FillRows(left_column + top * kScreenWidth, span, 1, ink);
    if (bottom == clip_bottom) FillRows(left_column + bottom * kScreenWidth, span, 1, ink);
    for (int y = clip_top; y <= clip_bottom; ++y) {
      if (left == clip_left) Plot(left, y, ink);
      if (right == clip_right) Plot(right, y, ink);
    }
  }
  ++version_;
}

void Screen::DrawCircle(float cx, float cy, float radius, int colour,
                        std::optional<double> start, std::optional<double> end) {
  if (!InGraphicsMode()) return;
  std::optional<std::pair<double, double>> arc;
  if (start && end) {
    if (std::fabs(*start) > kTwoPi || std::fabs(*end) > kTwoPi) {
      errors_.Raise(kErrorIllegalFunctionCall);
      return;
    }
    arc.emplace(std::fabs(*start), std::fabs(*end));
  }
  cursor_ = {cx, cy};
  double pixel_radius = std::fabs(static_cast<double>(radius));
  if (window_) {
    pixel_radius = pixel_radius * (kScreenWidth - 1) /
                   (static_cast<double>(window_->x_max) - window_->x_min);
  }
  RasterCircle(std::round(PixelX(cx)), std::round(PixelY(cy)), pixel_radius,
               static_cast<uint8_t>(colour & 15), arc);
  ++version_;
}

namespace {

// One of the eight mirror images of the octant 0 <= x <= y: the pixel of
// step x, height y, is (cx + sx (swap ? y : x), cy + sy (swap ? x : y)).
// Along a mirror the pixel's angle (counter-clockwise on the screen, from 0
// to 2 pi) runs one way only, within [low, high].
struct Mirror {
  bool swap;
  int sx, sy;
  bool rising;  // the angle grows with x
  double low, high;
};

constexpr double kEighth = std::numbers::pi / 4;
constexpr Mirror kMirrors[8] = {
    {false, +1, -1, false, 1 * kEighth, 2 * kEighth}, {false, -1, -1, true, 2 * kEighth, 3 * kEighth},
    {true, -1, -1, false, 3 * kEighth, 4 * kEighth},  {true, -1, +1, true, 4 * kEighth, 5 * kEighth},
    {false, -1, +1, false, 5 * kEighth, 6 * kEighth}, {false, +1, +1, true, 6 * kEighth, 7 * kEighth},
    // Its step 0 is the pixel at angle 0, the first step of the last mirror.
    {true, +1, +1, false, 7 * kEighth, 8 * kEighth},  {true, +1, -1, true, 0, 1 * kEighth},
};

// Computed angles stay far closer than this to their mirror's range: a
// boundary angle further out lies before or after every pixel of it.
constexpr double kAngleMargin = 1e-9;

// The angle of a pixel dx right of and up above the centre, as the arc test
// has always taken it.
inline double PixelAngle(int64_t dx, int64_t up) {
  const double angle = std::atan2(static_cast<double>(up), static_cast<double>(dx));
  return angle < 0 ? angle + kTwoPi : angle;
}

// An end of an arc, and on which side of it a pixel's angle lies.
struct ArcEnd {
  double angle = 0, cos = 1, sin = 0;
  ArcEnd() = default;
  explicit ArcEnd(double a) : angle(a), cos(std::cos(a)), sin(std::sin(a)) {}
  // The sign of the pixel's angle less the end's, for a pixel dx right of
  // and up above the centre within an eighth of a turn of the end. The
  // cross product with the end's direction, |p| sin(pixel - end), settles
  // it wherever it is clearly away from 0, far beyond any rounding in it or
  // in atan2; a pixel within a hair of the end's ray is decided by its
  // angle exactly as the arc test takes it.
  int Side(int64_t dx, int64_t up) const {
    const double cross = static_cast<double>(up) * cos - static_cast<double>(dx) * sin;
    const double hair = 1e-12 * static_cast<double>(std::llabs(dx) + std::llabs(up));
    if (cross > hair) return 1;
    if (cross < -hair) return -1;
    const double pixel = PixelAngle(dx, up);
    return pixel == angle ? 0 : (pixel > angle ? 1 : -1);
  }
};

// The first x of [lo, hi] where a predicate that is false and then true
// holds (hi + 1 if none), looked for from a guess.
template <typename Predicate>
int64_t FirstWhere(int64_t lo, int64_t hi, int64_t guess, Predicate holds) {
  int64_t x = std::clamp(guess, lo, hi + 1);
  while (x > lo && holds(x - 1)) --x;
  while (x <= hi && !holds(x)) ++x;
  return x;
}

}  // namespace

// The outline is built from one octant (0 <= x <= y, y the rounded height of
// the circle over x) mirrored eight ways; y falls by at most one per step
// there, so the outline is 8-connected and a 4-connected fill cannot leak
// through it. Each mirror image has one coordinate that is centre +/- x, and
// only the x that put that coordinate on the screen are visited: a huge
// circle costs no more than a small one.
//
// An arc is the pixels of the full circle whose angle lies in its range.
// Along one mirror the angle runs one way, so the pixels of the arc there
// are at most two runs of x: their ends are found by testing the angles of
// a few pixels around where each end of the arc crosses the mirror, and the
// runs are drawn without a test per pixel.
void Screen::RasterCircle(double cx, double cy, double radius, uint8_t colour,
                          const std::optional<std::pair<double, double>>& arc) {
  if (!(Near(cx) && Near(cy) && radius <= kNearLimit)) return;  // NaN too
  const auto centre_x = static_cast<int64_t>(cx);
  const auto centre_y = static_cast<int64_t>(cy);
  uint8_t* pixels = pixels_.data();
  auto on_arc = [&](double angle) {
    if (!arc) return true;
    const auto [from, to] = *arc;
    if (from > to) return angle >= from || angle <= to;
    // An end of exactly 2 pi reaches the pixel at angle 0.
    return (angle >= from && angle <= to) || angle + kTwoPi <= to;
  };
  auto plot_if_on_screen = [&](int64_t x, int64_t y) {
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) {
      pixels[y * kScreenWidth + x] = colour;
    }
  };

  // The octant's rounded height over x; -1 where the circle has none.
  // Rounding half away from zero by hand keeps the library's round out of
  // the loop; the whole part and the rest of a value below 2^52 are exact.
  const double radius_squared = radius * radius;
  auto height_of = [&](int64_t x) -> int64_t {
    const double squared = radius_squared - static_cast<double>(x) * static_cast<double>(x);
    if (!(squared >= 0)) return -1;
    const double root = std::sqrt(squared);
    const auto whole = static_cast<int64_t>(root);
    return whole + (root - static_cast<double>(whole) >= 0.5);
  };
  const int64_t top = height_of(0);
  if (top == 0) {  // radius below one half: the centre alone, at angle 0
    if (on_arc(PixelAngle(0, 0))) plot_if_on_screen(centre_x, centre_y);
    return;
  }
  // The octant's last x: x <= height(x) holds up to it and never after.
  const auto last_x = static_cast<int64_t>(std::floor(radius));
  int64_t octant_end = std::min(last_x, static_cast<int64_t>(radius * std::numbers::sqrt2 / 2));
  while (octant_end + 1 <= last_x && octant_end + 1 <= height_of(octant_end + 1)) ++octant_end;
  while (octant_end > 0 && octant_end > height_of(octant_end)) --octant_end;

  // Small circles look their heights up: each is needed by eight mirrors.
  constexpr int64_t kTableSize = 512;
  int32_t table[kTableSize];
  const bool tabled = octant_end < kTableSize;
  if (tabled) {
    for (int64_t x = 0; x <= octant_end; ++x) table[x] = static_cast<int32_t>(height_of(x));
  }
  auto height = [&](int64_t x) { return tabled ? int64_t{table[x]} : height_of(x); };

  // The pixel at angle 0 ends the seventh mirror and starts the eighth; it
  // is drawn by itself, because an end of 2 pi takes it in out of turn.
  if (on_arc(PixelAngle(top, 0))) plot_if_on_screen(centre_x + top, centre_y);

  const ArcEnd from = arc ? ArcEnd(arc->first) : ArcEnd();
  const ArcEnd to = arc ? ArcEnd(arc->second) : ArcEnd();
  for (const Mirror& m : kMirrors) {
    // x runs where the coordinate centre +/- x lies on the screen.
    const int64_t along = m.swap ? centre_y : centre_x;
    const int64_t extent = m.swap ? kScreenHeight : kScreenWidth;
    const int64_t sign = m.swap ? m.sy : m.sx;
    const int64_t step_zero_drawn = m.swap && m.sx > 0;  // the pixel at angle 0
    const int64_t lo = std::max(step_zero_drawn, sign > 0 ? -along : along - (extent - 1));
    const int64_t hi = std::min(octant_end, sign > 0 ? extent - 1 - along : along);
    // The height moves the other coordinate, centre +/- height, which is
    // on the screen for heights within [height_min, height_max].
    const int64_t across = m.swap ? centre_x : centre_y;
    const int64_t across_extent = m.swap ? kScreenWidth : kScreenHeight;
    const int64_t across_sign = m.swap ? m.sx : m.sy;
    const int64_t height_min = across_sign > 0 ? -across : across - (across_extent - 1);
    const int64_t height_max = across_sign > 0 ? across_extent - 1 - across : across;
    if (lo > hi || height_min > height_max) continue;
    auto offsets = [&](int64_t x, int64_t y) {
      return m.swap ? std::pair{m.sx * y, m.sy * x} : std::pair{m.sx * x, m.sy * y};
    };
    // Step x, height h is the pixel x x_stride + h h_stride bytes from the
    // centre (which may itself lie off the screen).
    const int64_t centre = centre_y * kScreenWidth + centre_x;
    const int64_t x_stride = m.swap ? m.sy * kScreenWidth : m.sx;
    const int64_t h_stride = m.swap ? m.sx : m.sy * kScreenWidth;
    const auto height_span = static_cast<uint64_t>(height_max - height_min);
    auto draw_run = [&](int64_t first, int64_t last) {
      auto run = [&](auto height_at) {
        for (int64_t x = first; x <= last; ++x) {
          const int64_t h = height_at(x);
          if (static_cast<uint64_t>(h - height_min) <= height_span) {
            pixels[centre + x * x_stride + h * h_stride] = colour;
          }
        }
      };
      if (tabled) {
        run([&](int64_t x) { return int64_t{table[x]}; });
      } else {
        run(height_of);
      }
    };
    if (!arc) {
      draw_run(lo, hi);
      continue;
    }
    // The first x from which the pixel's angle is past the end's (beyond
    // it in the mirror's direction; at it too when `inclusive`).
    auto first_past = [&](const ArcEnd& end, bool inclusive) -> int64_t {
      if (end.angle < m.low - kAngleMargin) return m.rising ? lo : hi + 1;
      if (end.angle > m.high + kAngleMargin) return m.rising ? hi + 1 : lo;
      const double along_axis = std::fabs(m.swap ? end.sin : end.cos);
      const auto guess = static_cast<int64_t>(radius * along_axis + 0.5);
      return FirstWhere(lo, hi, guess, [&](int64_t x) {
        const auto [dx, dy] = offsets(x, height(x));
        const int side = end.Side(dx, -dy);
        return side == 0 ? inclusive : (side > 0) == m.rising;
      });
    };
    // Rising: from `from` on, up to `to`; falling: from `to` on, up to `from`.
    const int64_t enter = m.rising ? first_past(from, true) : first_past(to, true);
    const int64_t leave = m.rising ? first_past(to, false) : first_past(from, false);
    if (from.angle <= to.angle) {
      draw_run(enter, leave - 1);
    } else {
      draw_run(lo, leave - 1);
      draw_run(std::max(enter, leave), hi);
    }
  }
}

void Screen::FloodFill(float x, float y, int fill_colour, int border_colour) {
  if (!InGraphicsMode()) return;
  cursor_ = {x, y};
  const double px = RoundToPixel(PixelX(x));
  const double py = RoundToPixel(PixelY(y));
  if (!OnScreen(px, py)) return;
  const int start_x = static_cast<int>(px);
  const int start_y = static_cast<int>(py);
  const auto fill = static_cast<uint8_t>(fill_colour & 15);
  const auto border = static_cast<uint8_t>(border_colour & 15);
  uint8_t* pixels = pixels_.data();
  if (pixels[start_y * kScreenWidth + start_x] == border) return;

  // Marks rather than colours tell what was filled, because the region may
  // already hold pixels of the fill colour and the fill passes through them.
  fill_marks_.assign(pixels_.size(), 0);
  uint8_t* marks = fill_marks_.data();
  auto open = [&](int i) { return !marks[i] && pixels[i] != border; };
  struct Seed {
    int x, y;
  };
  std::vector<Seed> seeds{{start_x, start_y}};
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    const int row = seed.y * kScreenWidth;
    if (!open(row + seed.x)) continue;
    int left = seed.x;
    int right = seed.x;
    while (left > 0 && open(row + left - 1)) --left;
    while (right < kScreenWidth - 1 && open(row + right + 1)) ++right;
    std::memset(pixels + row + left, fill, right - left + 1);
    std::memset(marks + row + left, 1, right - left + 1);
    for (int next_y : {seed.y - 1, seed.y + 1}) {
      if (next_y < 0 || next_y >= kScreenHeight) continue;
      const int next_row = next_y * kScreenWidth;
      for (int i = left; i <= right; ++i) {
        if (!open(next_row + i)) continue;
        seeds.push_back({i, next_y});
        while (i < right && open(next_row + i + 1)) ++i;
      }
    }
  }
  ++version_;
}

}  // namespace screen
