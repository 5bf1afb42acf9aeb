// Pinned pixels of lines, boxes, circles and arcs: seeded random shapes of
// every kind the programs draw (all directions, cut by the edges, far off the
// screen, degenerate, huge, under a window mapping) are drawn one at a time
// on a cleared screen, and a checksum of the whole screen after each, with one
// of all the shapes of a case drawn together, is compared byte for byte with
// the fixture file of the case in golden/raster/.
//
// A fixture is written afresh, only on purpose, by running the test with
// SCREEN_WRITE_GOLDEN=1 in the environment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "screen/tests/core_raster_support.h"
#include "screen/tests/splitmix.h"

namespace screen {
namespace {

using testing::GraphicsScreen;

constexpr double kPi = std::numbers::pi;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Source of the random parts of the shapes. A case consumes its draws in sequence, so adding,
// removing or moving a draw changes the shapes after it and calls for a new fixture.
class Seeded : public testing::SplitMix64 {
 public:
  using SplitMix64::SplitMix64;
  // [lo, hi)
  double Uniform(double lo, double hi) {
    // The shift leaves 53 bits, which a double holds exactly, so the factor is a multiple of 2^-53
    // from 0 to just under 1.
    return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
  }
  // On a grid of quarters, so that half pixels (ties) come up often.
  float Quarters(double lo, double hi) {
    // Rounds down to the grid: 639.4 becomes 2557.6, then 2557, then 639.25. The floor also works
    // downwards for negatives, so -0.3 becomes -0.5.
    return static_cast<float>(std::floor(Uniform(lo, hi) * 4) / 4);
  }
  // Narrowing to float can round a draw just below hi up to hi itself.
  float Fraction(double lo, double hi) { return static_cast<float>(Uniform(lo, hi)); }
  int Colour() { return Whole(1, 15); }
  // Coordinates no screen can hold, some not numbers at all.
  float Far() {
    // The outer finite values are close to the float limit: 3e38 minus -3e38 overflows to infinity
    // in float arithmetic. The length of the table is the modulus below, so a new entry changes
    // which values the existing seeds pick.
    static const float kFar[] = {-3e38f, -1e20f, -1e9f, -2e6f, -7e3f, 7e3f,
                                 2e6f,   1e9f,   1e20f, 3e38f, kInf,  -kInf, kNaN};
    return kFar[Next() % (sizeof kFar / sizeof kFar[0])];
  }

 private:
  uint64_t state_;
};

// Two opposite corners in user units, handed to SetWindow in this order. They need not be sorted;
// kNarrow and kSkewed give the larger values first.
struct Window {
  float x1, y1, x2, y2;
};

// One drawing call kept as data, so that the same shape can be drawn on two screens and also
// written as text. Whole circles and arcs share kCircle and differ only in whether the angles are
// set.
struct Shape {
  // The order is tied to kNames in Describe, which is indexed by this value.
  enum Kind { kLine, kBox, kFilledBox, kCircle } kind;
  float a, b, c, d;  // the ends or corners; for a circle x, y, radius
  int colour;
  // Both are set or both are empty: Describe tests start alone before it reads the two of them.
  std::optional<double> start, end;

  void DrawOn(Screen& screen) const {
    switch (kind) {
      case kLine: screen.DrawLine(a, b, c, d, colour); break;
      case kBox: screen.DrawBox(a, b, c, d, colour, false); break;
      case kFilledBox: screen.DrawBox(a, b, c, d, colour, true); break;
      case kCircle: screen.DrawCircle(a, b, c, colour, start, end); break;
    }
  }

  // Exact enough to draw the same shape again from the text.
  std::string Describe() const {
    // The longest text is an arc, under 130 characters even with full exponents and signs, so n
    // stays inside the buffer and the remaining size stays positive.
    char text[200];
    static const char* const kNames[] = {"line", "box", "filled-box", "circle"};
    // Nine significant digits bring a float back exactly, and the seventeen used for the angles do
    // the same for a double.
    int n = std::snprintf(text, sizeof text, "%s %.9g %.9g %.9g", kNames[kind], a, b, c);
    if (kind != kCircle) n += std::snprintf(text + n, sizeof text - n, " %.9g", d);
    if (start) n += std::snprintf(text + n, sizeof text - n, " arc %.17g %.17g", *start, *end);
    std::snprintf(text + n, sizeof text - n, " colour %d", colour);
    return text;
  }
};

Shape Line(float x1, float y1, float x2, float y2, int colour) {
  return {Shape::kLine, x1, y1, x2, y2, colour, {}, {}};
}
Shape Box(float x1, float y1, float x2, float y2, int colour, bool filled) {
  return {filled ? Shape::kFilledBox : Shape::kBox, x1, y1, x2, y2, colour, {}, {}};
}
Shape Circle(float x, float y, float r, int colour) {
  // The 0 fills d, which circles do not use, and the empty angles ask for the whole circle.
  return {Shape::kCircle, x, y, r, 0, colour, {}, {}};
}
Shape Arc(float x, float y, float r, int colour, double start, double end) {
  return {Shape::kCircle, x, y, r, 0, colour, start, end};
}

// Eight pixels at a time: a multiply carries each bit upwards, the shift
// brings the high bits down again, and every step is one to one, so a
// single changed pixel always shows.
uint64_t Checksum(const Screen& screen) {
  // The pixel count has to be a multiple of eight, because the inner loop reads eight bytes at
  // every step.
  const uint8_t* pixels = screen.pixels();
  uint64_t hash = 0xCBF29CE484222325ull;
  for (int i = 0; i < screen.width() * screen.height(); i += 8) {
    uint64_t word = 0;
    // Widened before the shift, since a byte would otherwise be promoted to int and shifts of 32
    // and more would be undefined. Building the word by shifts puts the first pixel in the low
    // bits whatever the byte order of the machine.
    for (int k = 0; k < 8; ++k) word |= uint64_t{pixels[i + k]} << (8 * k);
    // The multiplier is odd, which is what makes the product modulo 2^64 reversible. Changing
    // either constant or the shift changes the checksums in the fixtures.
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 32;
  }
  return hash;
}

// One row of the test table. The name serves both as the fixture's file name and as the test's
// name, so it has to be unique and made of letters, digits or underscores. Without a window,
// SetWindow is not called at all.
struct GoldenCase {
  const char* name;
  uint64_t seed;
  std::optional<Window> window;
  std::function<std::vector<Shape>(Seeded&)> shapes;
};

// ----- the shapes of each case

double AnyAngle(Seeded& r) { return r.Uniform(0, 2 * kPi); }

std::vector<Shape> LinesAcrossTheScreen(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 40; ++i) {
    // The range starts half a pixel before the first pixel centre, so -0.5 itself can come up,
    // while the quarter grid ends at 639.25 and 479.25.
    out.push_back(Line(r.Quarters(-0.5, 639.5), r.Quarters(-0.5, 479.5), r.Quarters(-0.5, 639.5),
                       r.Quarters(-0.5, 479.5), r.Colour()));
  }
  return out;
}

// From the centre in 64 directions and back, lengths from 1 to 300.
std::vector<Shape> LinesInEveryOctant(Seeded& r) {
  std::vector<Shape> out;
  for (int k = 0; k < 64; ++k) {
    // Steps of 5.625 degrees, eight to an octant, so k = 0, 8, 16 and so on fall on the axes and
    // diagonals. For k = 8 and length 100 both offsets round to 71, an exact diagonal.
    const double angle = k * kPi / 32;
    const double length = r.Whole(1, 300);
    const float x = static_cast<float>(std::round(320 + length * std::cos(angle)));
    // Minus, because y grows down the screen while the angle turns upwards.
    const float y = static_cast<float>(std::round(240 - length * std::sin(angle)));
    if (k % 2 == 0) {
      out.push_back(Line(320, 240, x, y, r.Colour()));
    } else {
      // The inward lines finish on a half pixel, so they also test ties and are not plain
      // reversals of the outward ones.
      out.push_back(Line(x, y, 320.5f, 239.5f, r.Colour()));
    }
  }
  return out;
}

std::vector<Shape> LinesCutByTheEdges(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 40; ++i) {
    // The margin is 400 on every side of 640 by 480, so only about one end in six lands on the
    // screen (4/9 of the x range times 3/8 of the y range). Many lines have both ends outside, and
    // some miss the screen altogether.
    out.push_back(Line(r.Fraction(-400, 1040), r.Fraction(-400, 880), r.Fraction(-400, 1040),
                       r.Fraction(-400, 880), r.Colour()));
  }
  return out;
}

std::vector<Shape> LinesFromFarAway(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 36; ++i) {
    // The near end is drawn before the switch, so all four forms consume these two draws first.
    const float near_x = r.Quarters(-50, 690);
    const float near_y = r.Quarters(-50, 530);
    switch (i % 4) {
      // Cases 0 and 1 put one extreme coordinate beside a moderate one, at the second end and at
      // the first; case 2 makes both extreme, so its far end may be infinite or not a number in
      // either.
      case 0: out.push_back(Line(near_x, near_y, r.Far(), r.Fraction(-1e4, 1e4), r.Colour())); break;
      case 1: out.push_back(Line(r.Fraction(-1e4, 1e4), r.Far(), near_x, near_y, r.Colour())); break;
      case 2: out.push_back(Line(r.Far(), r.Far(), near_x, near_y, r.Colour())); break;
      default: {
        // Both ends far away on a line through a point of the screen.
        const double angle = r.Uniform(0, 2 * kPi);
        // Reaches run from 1e3 to 1e12, evenly by exponent. Near 1e12 neighbouring floats are
        // 65536 apart, so after the casts the line aims at the near point only roughly.
        const double reach = std::pow(10.0, r.Uniform(3, 12));
        const double back = reach * r.Uniform(0.5, 2);
        out.push_back(Line(static_cast<float>(near_x + reach * std::cos(angle)),
                           static_cast<float>(near_y + reach * std::sin(angle)),
                           static_cast<float>(near_x - back * std::cos(angle)),
                           static_cast<float>(near_y - back * std::sin(angle)), r.Colour()));
      }
    }
  }
  return out;
}

// Short lines, points, and ends on whole pixels along the edges, where a
// minor coordinate of exactly -0.5 or 479.5 decides whether an edge pixel
// shows.
std::vector<Shape> LinesGrazingTheEdges(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 48; ++i) {
    // 0 is the top, 1 the bottom, 2 the left and 3 the right. An across draw of -2 gives y = -2 at
    // the top and 476 - 2 = 474 at the bottom; at the right the further 160 makes it x = 634.
    const int edge = i % 4;
    const float along1 = static_cast<float>(r.Whole(-4, 40) + (edge % 2 ? 440 : 0));
    const float along2 = static_cast<float>(r.Whole(-4, 40) + (edge % 2 ? 440 : 0));
    const float across1 = static_cast<float>(r.Whole(-4, 3) + (edge % 2 ? 476 : 0));
    const float across2 = static_cast<float>(r.Whole(-4, 3) + (edge % 2 ? 476 : 0));
    if (edge < 2) {
      out.push_back(Line(along1, across1, along2, across2, r.Colour()));
    } else {
      out.push_back(Line(across1 + (edge % 2 ? 160 : 0), along1, across2 + (edge % 2 ? 160 : 0),
                         along2, r.Colour()));
    }
  }
  // Halfway along, at x = 1, y is exactly -0.5. The next line has the same ends swapped, which
  // shows a tie that depends on the drawing direction.
  out.push_back(Line(0, -1, 2, 0, 7));
  out.push_back(Line(2, 0, 0, -1, 7));
  // The same tie on the left edge: at y = 6, x is exactly -0.5.
  out.push_back(Line(-1, 5, 0, 7, 7));
  out.push_back(Line(639, 479, 641, 480, 7));
  // Two single points on ties of different parity. Rounding half up takes x to 101 and 102,
  // rounding half to even takes it to 100 and 102, so the pair tells the two rules apart.
  out.push_back(Line(100.5f, 100.5f, 100.5f, 100.5f, 7));
  out.push_back(Line(101.5f, 100.5f, 101.5f, 100.5f, 7));
  out.push_back(Line(-0.5f, -0.5f, 639.5f, 479.5f, 7));
  // A hundredth of a pixel further out than the tie at -0.5.
  out.push_back(Line(-0.51f, 0, -0.51f, 479, 7));
  return out;
}

// Ends far out along the longer axis, the other coordinate on the screen
// at both ends: shallow and steep lines over the whole screen.
std::vector<Shape> LinesLongAndNearlyLevel(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 40; ++i) {
    // The least reach is 2^9 = 512, so the ends are at most 320 - 512 = -192 and at least 320 +
    // 512 = 832, and the line spans the full width. The steep lines span the full height in the
    // same way. The greatest reach is about four million.
    const float reach1 = static_cast<float>(std::pow(2.0, r.Uniform(9, 22)));
    const float reach2 = static_cast<float>(std::pow(2.0, r.Uniform(9, 22)));
    if (i % 2 == 0) {
      out.push_back(Line(320 - reach1, r.Quarters(0, 479), 320 + reach2, r.Quarters(0, 479),
                         r.Colour()));
    } else {
      out.push_back(Line(r.Quarters(0, 639), 240 + reach1, r.Quarters(0, 639), 240 - reach2,
                         r.Colour()));
    }
  }
  return out;
}

std::vector<Shape> LinesUnderAMapping(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 40; ++i) {
    // Wider than the 320 and 240 of kCentred on every side, so some of the mapped lines are cut
    // too.
    out.push_back(Line(r.Quarters(-400, 400), r.Quarters(-300, 300), r.Quarters(-400, 400),
                       r.Quarters(-300, 300), r.Colour()));
  }
  return out;
}

std::vector<Shape> LinesUnderAReversedNarrowMapping(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 30; ++i) {
    out.push_back(Line(r.Fraction(-1, 12), r.Fraction(-900, 1100), r.Fraction(-1, 12),
                       r.Fraction(-900, 1100), r.Colour()));
  }
  return out;
}

std::vector<Shape> BoxesOnTheScreen(Seeded& r, bool filled) {
  std::vector<Shape> out;
  for (int i = 0; i < 30; ++i) {
    // The corners are not sorted, so boxes given from right to left or from bottom to top come up
    // as well.
    out.push_back(Box(r.Quarters(-0.5, 639.5), r.Quarters(-0.5, 479.5), r.Quarters(-0.5, 639.5),
                      r.Quarters(-0.5, 479.5), r.Colour(), filled));
  }
  return out;
}

std::vector<Shape> BoxesCutByTheEdges(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 40; ++i) {
    out.push_back(Box(r.Fraction(-300, 940), r.Fraction(-300, 780), r.Fraction(-300, 940),
                      r.Fraction(-300, 780), r.Colour(), i % 2 == 0));
  }
  return out;
}

// Corners far away or not numbers, and boxes one pixel thin or one pixel.
std::vector<Shape> BoxesFarAndThin(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 20; ++i) {
    const float x = r.Quarters(-2, 642);
    const float y = r.Quarters(-2, 482);
    // Filling alternates with period 2 and the form with period 5, so the 20 boxes cover every
    // form both filled and in outline, twice each.
    const bool filled = i % 2 == 0;
    switch (i % 5) {
      case 0: out.push_back(Box(x, y, r.Far(), r.Far(), r.Colour(), filled)); break;
      case 1: out.push_back(Box(r.Far(), y, x, r.Fraction(-1e3, 1e3), r.Colour(), filled)); break;
      case 2: out.push_back(Box(x, y, x, y, r.Colour(), filled)); break;
      // No height, and a width that may be negative or zero.
      case 3: out.push_back(Box(x, y, x + r.Whole(-50, 50), y, r.Colour(), filled)); break;
      // Half a unit wide, so it depends on x whether the sides share a column: 10.25 and 10.75 are
      // nearest to 10 and 11, but 10.75 and 11.25 are both nearest to 11.
      default: out.push_back(Box(x, y, x + 0.5f, y + r.Whole(-50, 50), r.Colour(), filled));
    }
  }
  // Four frames around the limits of the screen: one pixel outside, exactly on the half-pixel
  // ties, a hundredth beyond them with the y corners swapped, and a fill from the first pixel to
  // the last.
  out.push_back(Box(-1, -1, 640, 480, 3, false));
  out.push_back(Box(-0.5f, -0.5f, 639.5f, 479.5f, 4, false));
  out.push_back(Box(-0.51f, 479.51f, 639.51f, -0.51f, 5, false));
  out.push_back(Box(0, 0, 639, 479, 6, true));
  return out;
}

std::vector<Shape> BoxesUnderAMapping(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 30; ++i) {
    // The ranges go 40 and 30 units past the window of kCentred, and every third box is filled.
    out.push_back(Box(r.Quarters(-360, 360), r.Quarters(-270, 270), r.Quarters(-360, 360),
                      r.Quarters(-270, 270), r.Colour(), i % 3 == 0));
  }
  return out;
}

std::vector<Shape> CirclesOnTheScreen(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 40; ++i) {
    // Whole radii alternate with fractional ones, and 0 is in range. Centres stay at least 100
    // from the left and top and no radius passes 100, so these circles are not cut there.
    const float radius = i % 2 ? r.Fraction(0, 100) : static_cast<float>(r.Whole(0, 100));
    out.push_back(Circle(r.Quarters(100, 540), r.Quarters(100, 380), radius, r.Colour()));
  }
  return out;
}

std::vector<Shape> CirclesCutByTheEdges(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 40; ++i) {
    out.push_back(Circle(r.Quarters(-300, 940), r.Quarters(-300, 780), r.Fraction(1, 500),
                         r.Colour()));
  }
  return out;
}

// Centres far off the screen with radii that reach into it, and radii no
// screen holds.
std::vector<Shape> CirclesHugeAndFar(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 30; ++i) {
    const double distance = std::pow(10.0, r.Uniform(3, 8.5));
    const double angle = r.Uniform(0, 2 * kPi);
    const double cx = 320 + distance * std::cos(angle);
    const double cy = 240 + distance * std::sin(angle);
    // The outline passes within 400 pixels of the screen's centre: at distance 1000000 a reach of
    // 1000150 runs 150 pixels beyond it. Large floats are coarse, 32 apart near 3e8, so the stored
    // circle can be off by several pixels.
    const double reach = distance + r.Uniform(-400, 400);
    // The reach is at least 1000 - 400 = 600, so the sign flip on every third circle gives a truly
    // negative radius.
    out.push_back(Circle(static_cast<float>(cx), static_cast<float>(cy),
                         static_cast<float>(i % 3 == 0 ? -reach : reach), r.Colour()));
  }
  out.push_back(Circle(320, 240, 1e9f, 2));
  out.push_back(Circle(320, 240, 268435456.0f, 3));
  // The corners of the screen lie 400 from its centre (320 and 240 as the sides of a right
  // triangle), so this circle surrounds the screen without touching it.
  out.push_back(Circle(320, 240, 700, 4));
  // Then one bad value at a time: the radius, x and y are not a number or infinite in turn.
  out.push_back(Circle(320, 240, kNaN, 5));
  out.push_back(Circle(kNaN, 240, 10, 6));
  out.push_back(Circle(320, kInf, 10, 7));
  out.push_back(Circle(320, 240, kInf, 8));
  return out;
}

std::vector<Shape> CirclesTiny(Seeded& r) {
  std::vector<Shape> out;
  // Values just under, on and just over the ties at 0.5 and 1.5, with zero and negative radii
  // among them.
  static const float kRadii[] = {0, 0.25f, 0.49f, 0.5f, 0.51f, 0.99f, 1, 1.2f, 1.49f, 1.5f,
                                 1.51f, 2, 2.5f, 3, 3.5f, -0.5f, -1, -2.5f, 4.95f, 7.07f};
  for (float radius : kRadii) {
    out.push_back(Circle(r.Quarters(1, 639), r.Quarters(1, 479), radius, r.Colour()));
  }
  // On the corners and edges.
  out.push_back(Circle(0, 0, 1, 9));
  out.push_back(Circle(639, 479, 2, 9));
  // The centre is one column off the screen, so a radius of 1 reaches column 0 only at its
  // rightmost point.
  out.push_back(Circle(-1, 240, 1, 9));
  out.push_back(Circle(640, 240, 1.5f, 9));
  return out;
}

// Radii about where the octant is some 500 steps long, whole circles and
// arcs.
std::vector<Shape> CirclesOfMiddleSize(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 30; ++i) {
    const float x = r.Quarters(-200, 840);
    const float y = r.Quarters(-200, 680);
    // An octant takes radius / sqrt(2) steps, so this range gives about 481 to 544.
    const float radius = r.Fraction(680, 770);
    if (i % 2 == 0) {
      out.push_back(Circle(x, y, radius, r.Colour()));
    } else {
      // The two angles are not sorted, so some of these arcs start at the larger one.
      out.push_back(Arc(x, y, radius, r.Colour(), AnyAngle(r), AnyAngle(r)));
    }
  }
  return out;
}

std::vector<Shape> CirclesUnderAMapping(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 30; ++i) {
    // The centres cover exactly the window of kSkewed, while radii of up to 40 units are large
    // beside its height of 14.
    out.push_back(Circle(r.Fraction(-10, 110), r.Fraction(-2, 12), r.Fraction(0, 40), r.Colour()));
  }
  return out;
}

std::vector<Shape> ArcsOnTheScreen(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 40; ++i) {
    double from = AnyAngle(r);
    double to = AnyAngle(r);
    // Sorted so that the start is the smaller angle. Every fifth arc then passes its start with
    // the sign flipped, such as -1.0 to 2.5.
    if (from > to) std::swap(from, to);
    out.push_back(Arc(r.Quarters(100, 540), r.Quarters(100, 380), r.Fraction(1, 100), r.Colour(),
                      i % 5 == 0 ? -from : from, to));
  }
  return out;
}

std::vector<Shape> ArcsThroughZero(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 30; ++i) {
    double from = AnyAngle(r);
    double to = AnyAngle(r);
    // The opposite order to ArcsOnTheScreen: from 5.0 to 1.0 an arc counting upwards must pass 2
    // pi and go on from 0. Every fourth end has its sign flipped.
    if (from < to) std::swap(from, to);
    out.push_back(Arc(r.Quarters(100, 540), r.Quarters(100, 380), r.Fraction(1, 100), r.Colour(),
                      from, i % 4 == 0 ? -to : to));
  }
  return out;
}

// Ends on the octant borders, a hair either side of them, at 0 and 2 pi,
// equal ends, and ends above 2 pi that draw nothing.
std::vector<Shape> ArcsOnOctantBorders(Seeded& r) {
  std::vector<Shape> out;
  auto border = [&] {
    // A multiple of 45 degrees, held to at most 2 pi.
    const double angle = std::min(r.Whole(0, 8) * (kPi / 4), 2 * kPi);
    switch (r.Whole(0, 3)) {
      // One representable double below or above the border. Below 0 the step would turn negative
      // and above 2 pi it would leave the range, so in those two places the border itself is
      // returned.
      case 0: return std::nextafter(angle, -1.0) < 0 ? angle : std::nextafter(angle, -1.0);
      case 1: return std::nextafter(angle, 10.0) > 2 * kPi ? angle : std::nextafter(angle, 10.0);
      default: return angle;
    }
  };
  for (int i = 0; i < 48; ++i) {
    const float radius = static_cast<float>(r.Whole(1, 80)) + (i % 3 == 0 ? 0.5f : 0);
    out.push_back(Arc(r.Quarters(100, 540), r.Quarters(100, 380), radius, r.Colour(), border(),
                      border()));
  }
  // The full turn, the same with its ends swapped, then equal ends at 2 pi, 0 and pi.
  out.push_back(Arc(320, 240, 50, 3, 0, 2 * kPi));
  out.push_back(Arc(320, 240, 50, 4, 2 * kPi, 0));
  out.push_back(Arc(320, 240, 50, 5, 2 * kPi, 2 * kPi));
  out.push_back(Arc(320, 240, 50, 6, 0, 0));
  out.push_back(Arc(320, 240, 50, 7, kPi, kPi));
  // Radii of 0 and little more, where few pixels are left to choose from: the first range includes
  // angle 0 and the second does not.
  out.push_back(Arc(320, 240, 0, 8, 0, 1));
  out.push_back(Arc(320, 240, 0, 8, 1, 2));
  out.push_back(Arc(320, 240, 0.4f, 8, 1, 2 * kPi));
  out.push_back(Arc(320, 240, 0.7f, 9, 1, 2));
  // 7.0 and, by its magnitude, -6.3 are just over 2 pi, which is about 6.283.
  out.push_back(Arc(320, 240, 50, 10, 7.0, 1));
  out.push_back(Arc(320, 240, 50, 11, 1, -6.3));
  return out;
}

std::vector<Shape> ArcsCutByTheEdgesAndHuge(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 24; ++i) {
    out.push_back(Arc(r.Quarters(-300, 940), r.Quarters(-300, 780), r.Fraction(1, 500), r.Colour(),
                      AnyAngle(r), AnyAngle(r)));
  }
  for (int i = 0; i < 16; ++i) {
    const double distance = std::pow(10.0, r.Uniform(3, 8));
    // Angles count upwards on the screen: the arc faces the screen.
    const double angle = r.Uniform(0, 2 * kPi);
    out.push_back(Arc(static_cast<float>(320 + distance * std::cos(angle)),
                      static_cast<float>(240 + distance * std::sin(angle)),
                      static_cast<float>(distance + r.Uniform(-300, 300)), r.Colour(),
                      std::fmod(3 * kPi - angle - 0.3, 2 * kPi),
                      std::fmod(3 * kPi - angle + 0.3, 2 * kPi)));
  }
  return out;
}

std::vector<Shape> ArcsUnderAMapping(Seeded& r) {
  std::vector<Shape> out;
  for (int i = 0; i < 30; ++i) {
    out.push_back(Arc(r.Fraction(-10, 110), r.Fraction(-2, 12), r.Fraction(0, 40), r.Colour(),
                      AnyAngle(r), AnyAngle(r)));
  }
  return out;
}

// A y-up mapping whose centre (0, 0) falls on a half pixel.
constexpr Window kCentred{-320, -240, 320, 240};
// Wider than tall in units, reversed corners: circles become ellipses'
// neighbours in pixels, and lines steep in units shallow on the screen.
constexpr Window kNarrow{12, 1100, -1, -900};
// Both axes reversed, 120 units by 14: a unit is about 5 pixels across and 34 down.
constexpr Window kSkewed{110, 12, -10, -2};

// The table is built on the first call and then shared. Every case seeds its own generator, so
// rows can be reordered or added without changing the shapes of the others.
const std::vector<GoldenCase>& Cases() {
  static const std::vector<GoldenCase> cases = {
      {"LinesAcrossTheScreen", 1, {}, LinesAcrossTheScreen},
      {"LinesInEveryOctant", 2, {}, LinesInEveryOctant},
      {"LinesCutByTheEdges", 3, {}, LinesCutByTheEdges},
      {"LinesFromFarAway", 4, {}, LinesFromFarAway},
      {"LinesGrazingTheEdges", 5, {}, LinesGrazingTheEdges},
      {"LinesLongAndNearlyLevel", 24, {}, LinesLongAndNearlyLevel},
      {"LinesUnderACentredMapping", 6, kCentred, LinesUnderAMapping},
      {"LinesUnderANarrowMapping", 7, kNarrow, LinesUnderAReversedNarrowMapping},
      {"BoxOutlinesOnTheScreen", 8, {}, [](Seeded& r) { return BoxesOnTheScreen(r, false); }},
      {"FilledBoxesOnTheScreen", 9, {}, [](Seeded& r) { return BoxesOnTheScreen(r, true); }},
      {"BoxesCutByTheEdges", 10, {}, BoxesCutByTheEdges},
      {"BoxesFarAndThin", 11, {}, BoxesFarAndThin},
      {"BoxesUnderACentredMapping", 12, kCentred, BoxesUnderAMapping},
      {"CirclesOnTheScreen", 13, {}, CirclesOnTheScreen},
      {"CirclesCutByTheEdges", 14, {}, CirclesCutByTheEdges},
      {"CirclesHugeAndFar", 15, {}, CirclesHugeAndFar},
      {"CirclesTiny", 16, {}, CirclesTiny},
      {"CirclesOfMiddleSize", 25, {}, CirclesOfMiddleSize},
      {"CirclesUnderASkewedMapping", 17, kSkewed, CirclesUnderAMapping},
      {"ArcsOnTheScreen", 18, {}, ArcsOnTheScreen},
      {"ArcsThroughZero", 19, {}, ArcsThroughZero},
      {"ArcsOnOctantBorders", 20, {}, ArcsOnOctantBorders},
      {"ArcsCutByTheEdgesAndHuge", 21, {}, ArcsCutByTheEdgesAndHuge},
      {"ArcsUnderASkewedMapping", 22, kSkewed, ArcsUnderAMapping},
      {"ArcsUnderACentredMapping", 23, kCentred,
       [](Seeded& r) {
         std::vector<Shape> out;
         for (int i = 0; i < 30; ++i) {
           out.push_back(Arc(r.Quarters(-300, 300), r.Quarters(-220, 220), r.Fraction(0, 150),
                             r.Colour(), AnyAngle(r), AnyAngle(r)));
         }
         return out;
       }},
  };
  return cases;
}

// One line a shape (its checksum drawn alone) and a last line for all the
// shapes drawn together.
std::string Fixture(const GoldenCase& c) {
  // A fresh generator for every call, so the shapes do not depend on which cases ran before.
  Seeded random(c.seed);
  const std::vector<Shape> shapes = c.shapes(random);
  GraphicsScreen alone;
  GraphicsScreen together;
  // Both screens get the same mapping, once. The loop below clears one of them before every shape
  // without setting the window again, so it relies on the mapping outlasting Clear.
  for (GraphicsScreen* g : {&alone, &together}) {
    if (c.window) g->screen.SetWindow(c.window->x1, c.window->y1, c.window->x2, c.window->y2);
  }
  std::ostringstream text;
  char hash[32];
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    alone.screen.Clear();
    shapes[i].DrawOn(alone.screen);
    // This screen is not cleared between shapes, so its checksum also depends on their order and
    // on how they overlap.
    shapes[i].DrawOn(together.screen);
    // Padded to 16 digits, so the checksums have one width. The cast matches the format on
    // platforms where uint64_t is unsigned long.
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(Checksum(alone.screen)));
    text << i << ' ' << shapes[i].Describe() << " = " << hash << '\n';
  }
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(Checksum(together.screen)));
  text << "all = " << hash << '\n';
  return text.str();
}

std::string FixturePath(const GoldenCase& c) {
  // SCREEN_TESTS_DIR has to be defined as a string when the test is compiled.
  return std::string(SCREEN_TESTS_DIR) + "/golden/raster/" + c.name + ".txt";
}

class RasterGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(RasterGoldenTest, PixelsMatchTheFixture) {
  const GoldenCase& c = GetParam();
  const std::string drawn = Fixture(c);
  const std::string path = FixturePath(c);
  const char* write = std::getenv("SCREEN_WRITE_GOLDEN");
  if (write && std::string(write) == "1") {
    // Binary here and in the reader below, so that line ends are not translated and the comparison
    // is of exact bytes. The temporary stream closes at the end of the statement, before the test
    // is skipped.
    std::ofstream(path, std::ios::binary) << drawn;
    GTEST_SKIP() << "wrote " << path;
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "no fixture " << path;
  std::ostringstream stored;
  stored << file.rdbuf();
  if (stored.str() == drawn) return;
  // Name the shapes whose pixels changed.
  std::istringstream want(stored.str());
  std::istringstream got(drawn);
  std::string want_line;
  std::string got_line;
  int differing = 0;
  // A single bar, not a double one: both reads must run in every round to keep the two texts in
  // step, and the loop goes on until both have ended.
  while (static_cast<bool>(std::getline(want, want_line)) |
         static_cast<bool>(std::getline(got, got_line))) {
    // The count goes up for every differing line, but only the first ten are printed.
    if (want_line != got_line && ++differing <= 10) {
      ADD_FAILURE() << "fixture: " << want_line << "\ndrawn:   " << got_line;
    }
    // A getline on a stream already at its end leaves the string as it was. Clearing makes the
    // shorter text compare as empty lines, not as its last line repeated.
    want_line.clear();
    got_line.clear();
  }
  // Reached whenever the bytes differ, even with a count of 0, as when only the closing newline is
  // missing.
  FAIL() << differing << " lines of " << path << " differ";
}

INSTANTIATE_TEST_SUITE_P(Shapes, RasterGoldenTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           // Names the tests after their cases, not by index, so that a single one
                           // can be picked with a filter.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace screen
