// Drawing on the screen memory: rounding of points and lines, boxes edge to
// edge, the window mapping, circles and arcs, the flood fill, and
// coordinates that no screen can hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/tests/core_raster_support.h"

namespace screen {
namespace {

using testing::CountColour;
using testing::GraphicsScreen;
using testing::Picture;
using testing::RecordingErrors;

constexpr double kPi = std::numbers::pi;
// None of these values fits an int, so turning one into a pixel number before clipping would be
// undefined behaviour.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kBig = 1e30f;
constexpr float kMax = std::numeric_limits<float>::max();

using PixelSet = std::set<std::pair<int, int>>;

// The set is ordered by x and then by y. Its first and last entries therefore give the leftmost
// and rightmost columns, but their y values are the top and bottom of the figure only if those
// columns reach that far, as they do for a box.
PixelSet PixelsOf(const Screen& screen, int colour) {
  PixelSet set;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      if (screen.PixelAt(x, y) == colour) set.insert({x, y});
    }
  }
  return set;
}

// Without angles the whole circle is drawn.
void Circle(Screen& screen, float x, float y, float r, int colour) {
  screen.DrawCircle(x, y, r, colour, std::nullopt, std::nullopt);
}

// The angles are in radians and stay double, because the test against 2 pi depends on digits that
// a single would lose.
void Arc(Screen& screen, float x, float y, float r, int colour, double start, double end) {
  screen.DrawCircle(x, y, r, colour, start, end);
}

TEST(ScreenPointTest, PointsRoundToTheNearestPixelTiesToEven) {
  struct Case {
    float x, y;
    int px, py;  // -1: off the screen
  };
  // 319.5 goes to the even 320, but 639.5 goes to 640, which is off the screen, and -0.5 goes to
  // 0, which is on it. The rows with py 480 fall just below the last line, 479, so they count as
  // off the screen as well.
  const Case cases[] = {
      {2.5f, 3.5f, 2, 4},      {319.5f, 239.5f, 320, 240}, {0.49f, 1.51f, 0, 2},
      {-0.5f, -0.5f, 0, 0},    {639.49f, 479.5f, 639, 480}, {639.5f, 0, -1, -1},
      {-0.51f, 10, -1, -1},    {10, 480, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    GraphicsScreen g;
    g.screen.SetPixel(c.x, c.y, 9);
    const PixelSet set = PixelsOf(g.screen, 9);
    if (c.px < 0 || c.py >= 480) {
      EXPECT_TRUE(set.empty());
    } else {
      EXPECT_EQ(set, (PixelSet{{c.px, c.py}}));
    }
    // The cursor keeps the coordinates as given, not rounded, and moves even when the point is off
    // the screen.
    EXPECT_EQ(g.screen.graphics_cursor().x, c.x);
    EXPECT_EQ(g.screen.graphics_cursor().y, c.y);
    EXPECT_TRUE(g.errors.codes.empty());
  }
}

// 27 becomes 11, shown as "b", 31 becomes 15, shown as "f", and 16 becomes 0, which Picture shows
// as a dot like the background.
TEST(ScreenPointTest, ColoursAreAndedWith15) {
  GraphicsScreen g;
  g.screen.SetPixel(1, 1, 27);
  g.screen.SetPixel(2, 1, 16);
  g.screen.DrawLine(3, 1, 3, 1, 31);
  EXPECT_EQ(Picture(g.screen, 0, 1, 5, 1), ".b.f.\n");
}

TEST(ScreenMappingTest, CornersAndCentreOfAYUpMapping) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  screen.SetWindow(-320, 240, 320, -240);
  struct Case {
    float x, y;
    int px, py;
  };
  // The smaller x maps to column 0 and the larger y to row 0. The origin lands at 319.5, 239.5 and
  // rounds to (320, 240). For y 224 the row is (240 - 224) * 479 / 480, about 15.97, so 16.
  const Case cases[] = {{-320, 240, 0, 0},   {320, -240, 639, 479}, {0, 0, 320, 240},
                        {-320, -240, 0, 479}, {0, 224, 320, 16}};  // y 224: top of text row 2
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    screen.Clear();
    screen.SetPixel(c.x, c.y, 5);
    EXPECT_EQ(PixelsOf(screen, 5), (PixelSet{{c.px, c.py}}));
  }
  EXPECT_TRUE(g.errors.codes.empty());
}

// The mapping depends on the two ranges and not on which corner comes first; y grows upwards in
// both cases.
TEST(ScreenMappingTest, CornersMayComeInEitherOrder) {
  GraphicsScreen a;
  GraphicsScreen b;
  a.screen.SetWindow(-26.667f, 105, 106.67f, 0);
  b.screen.SetWindow(106.67f, 0, -26.667f, 105);
  for (Screen* s : {&a.screen, &b.screen}) {
    s->DrawBox(10, 10, 20.5f, 30, 3, true);
    s->DrawLine(-20, 100, 100, 1, 4);
  }
  EXPECT_EQ(std::vector<uint8_t>(a.screen.pixels(), a.screen.pixels() + 640 * 480),
            std::vector<uint8_t>(b.screen.pixels(), b.screen.pixels() + 640 * 480));
  // Two blank screens would also be equal, so this makes sure that something was drawn.
  EXPECT_GT(CountColour(a.screen, 3), 0);
}

// One unit is 639/66 pixels wide. Column 64 starts at 619.6, rounded to 620, and 65 falls at
// 629.3, rounded to 629, so the square is ten pixels wide.
TEST(ScreenMappingTest, AUnitSquareOfAStatisticsFieldCoversItsColumns) {
  GraphicsScreen g;
  g.screen.SetWindow(0, 0, 66, 42);
  g.screen.DrawBox(64, 1, 65, 2, 15, true);
  const PixelSet set = PixelsOf(g.screen, 15);
  EXPECT_EQ(set.begin()->first, 620);
  EXPECT_EQ(set.rbegin()->first, 629);
}

// The refused calls have no width, no height and an infinite corner, and each reports one error.
// The point (10, 0) then still maps to the lower right pixel, which holds only under the first
// mapping.
TEST(ScreenMappingTest, AMappingWithoutExtentIsAnIllegalCallAndTheOldOneStays) {
  GraphicsScreen g;
  g.screen.SetWindow(0, 0, 10, 10);
  g.screen.SetWindow(5, 0, 5, 10);
  g.screen.SetWindow(0, 3, 10, 3);
  g.screen.SetWindow(0, 0, kInf, 10);
  EXPECT_EQ(g.errors.codes, std::vector<int>(3, kErrorIllegalFunctionCall));
  g.screen.SetPixel(10, 0, 2);
  EXPECT_EQ(g.screen.PixelAt(639, 479), 2);
}

// A box includes both of its corners, so 0 to 8 covers nine pixels. The pixel (8, 8) lies in all
// three boxes and ends up with colour 3, the last one drawn.
TEST(ScreenBoxTest, GrowthCellsEdgeToEdgeShareARowAndTheLaterShows) {
  GraphicsScreen g;
  // Cells of 9 x 9 pixels on a lattice of 8: neighbours share a row or a
  // column, diagonal neighbours a corner pixel.
  g.screen.DrawBox(4 - 4, 4 - 4, 4 + 4, 4 + 4, 1, true);
  g.screen.DrawBox(12 - 4, 4 - 4, 12 + 4, 4 + 4, 2, true);
  g.screen.DrawBox(12 - 4, 12 - 4, 12 + 4, 12 + 4, 3, true);
  EXPECT_EQ(Picture(g.screen, 0, 0, 18, 18),
            "11111111222222222.\n"
            "11111111222222222.\n"
            "11111111222222222.\n"
            "11111111222222222.\n"
            "11111111222222222.\n"
            "11111111222222222.\n"
            "11111111222222222.\n"
            "11111111222222222.\n"
            "11111111333333333.\n"
            "........333333333.\n"
            "........333333333.\n"
            "........333333333.\n"
            "........333333333.\n"
            "........333333333.\n"
            "........333333333.\n"
            "........333333333.\n"
            "........333333333.\n"
            "..................\n");
}

TEST(ScreenBoxTest, ImpactCellsAreTenByEightAndTheSeedCellSitsAtTheCentre) {
  GraphicsScreen g;
  const int a = 32;
  const int b = 28;
  // The far corner is inside the box, hence + 9 and + 7 for a cell of 10 by 8, or 80 pixels. With
  // + 10 and + 8 neighbouring cells would overlap.
  g.screen.DrawBox(10 * a, 8 * b, 10 * a + 9, 8 * b + 7, 14, true);
  const PixelSet set = PixelsOf(g.screen, 14);
  EXPECT_EQ(set.size(), 80u);
  EXPECT_EQ(*set.begin(), (std::pair{320, 224}));
  EXPECT_EQ(*set.rbegin(), (std::pair{329, 231}));
}

// The corner (640, 480) lies one pixel beyond the screen and is clipped. Rows 16 to 479 are
// filled, which makes 464, and row 15 stays as it was.
TEST(ScreenBoxTest, AFieldBoxToTheFarEdgeFillsBelowTheStatusRow) {
  GraphicsScreen g;
  g.screen.DrawBox(0, 16, 640, 480, 1, true);
  EXPECT_EQ(CountColour(g.screen, 1), 640 * 464);
  EXPECT_EQ(g.screen.PixelAt(0, 16), 1);
  EXPECT_EQ(g.screen.PixelAt(639, 15), 0);
}

TEST(ScreenBoxTest, BoardCellsAtHalfPixelsMeetTheirGridLines) {
  GraphicsScreen g;
  // Cells 16.5 pixels wide: 26.5 rounds to 26, 59.5 to 60.
  g.screen.DrawBox(10, 15, 26.5f, 31, 2, false);
  g.screen.DrawBox(43, 15, 59.5f, 31, 4, false);
  const PixelSet first = PixelsOf(g.screen, 2);
  const PixelSet third = PixelsOf(g.screen, 4);
  EXPECT_EQ(first.begin()->first, 10);
  EXPECT_EQ(first.rbegin()->first, 26);
  EXPECT_EQ(third.begin()->first, 43);
  EXPECT_EQ(third.rbegin()->first, 60);
  // The leftmost and rightmost columns of an outline run over its full height, so the first entry
  // has the top row and the last entry the bottom row.
  EXPECT_EQ(first.begin()->second, 15);
  EXPECT_EQ(first.rbegin()->second, 31);
}

TEST(ScreenBoxTest, AnOutlineInReversedCornersAndTheCursorAtTheSecond) {
  GraphicsScreen g;
  g.screen.DrawBox(6, 4, 1, 1, 7, false);
  g.screen.DrawBox(3, 2, 3, 2, 9, false);  // one corner twice: one pixel
  EXPECT_EQ(Picture(g.screen, 0, 0, 8, 6),
            "........\n"
            ".777777.\n"
            ".7.9..7.\n"
            ".7....7.\n"
            ".777777.\n"
            "........\n");
  EXPECT_EQ(g.screen.graphics_cursor().x, 3);
  EXPECT_EQ(g.screen.graphics_cursor().y, 2);
}

// Each side is clipped by itself. Moving the corners to the screen edge instead would add sides
// along row 0 and column 0 that the box does not have there.
TEST(ScreenBoxTest, AnOutlineCutByTheEdgeDrawsOnlyItsVisibleSides) {
  GraphicsScreen g;
  g.screen.DrawBox(-5, -5, 3, 2, 6, false);
  EXPECT_EQ(Picture(g.screen, 0, 0, 5, 4),
            "...6.\n"
            "...6.\n"
            "6666.\n"
            ".....\n");
}

// At x = 2 the line is at y = 0.5, which must give row 1 from either end. Measured back from (4,
// 1) the offset would be -0.5 and, rounded away from zero, would lead to row 0, so the position
// has to be rounded and not the offset.
TEST(ScreenLineTest, AShallowLineRoundsItsHalfStepsAwayFromZeroBothWays) {
  const char* expected =
      "66....\n"
      "..666.\n"
      "......\n";
  GraphicsScreen forward;
  forward.screen.DrawLine(0, 0, 4, 1, 6);
  EXPECT_EQ(Picture(forward.screen, 0, 0, 6, 3), expected);
  GraphicsScreen backward;
  backward.screen.DrawLine(4, 1, 0, 0, 6);
  EXPECT_EQ(Picture(backward.screen, 0, 0, 6, 3), expected);
}

TEST(ScreenLineTest, SteepDiagonalAndFractionalLines) {
  GraphicsScreen g;
  g.screen.DrawLine(1, 0, 2, 5, 3);      // steep: x steps at half rows
  g.screen.DrawLine(4, 0, 8, 4, 5);      // diagonal
  // The ends are rounded to pixels by the same ties-to-even rule as points, and the line is then
  // drawn between those pixels.
  g.screen.DrawLine(9.5f, 0.5f, 12.4f, 2.5f, 7);  // ends (10, 0) and (12, 2)
  EXPECT_EQ(Picture(g.screen, 0, 0, 13, 6),
            ".3..5.....7..\n"
            ".3...5.....7.\n"
            ".3....5.....7\n"
            "..3....5.....\n"
            "..3.....5....\n"
            "..3..........\n");
}

TEST(ScreenLineTest, ALineToItsOwnPointSetsOnePixelAndLinesChainFromTheCursor) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  screen.DrawLine(7, 7, 7, 7, 4);
  EXPECT_EQ(PixelsOf(screen, 4), (PixelSet{{7, 7}}));
  // After mode entry the cursor is the centre; the frame of a painting runs
  // on from corner to corner.
  screen.ResetToTextMode();
  screen.SetMode(kGraphicsMode);
  // The cursor is copied before drawing, because DrawLine moves it to the end of the line.
  const Point start = screen.graphics_cursor();
  screen.DrawLine(start.x, start.y, 322, 240, 2);
  EXPECT_EQ(PixelsOf(screen, 2), (PixelSet{{320, 240}, {321, 240}, {322, 240}}));
  screen.Clear();
  screen.DrawLine(1, 1, 639, 1, 11);
  for (Point p : {Point{639, 479}, Point{1, 479}, Point{1, 1}}) {
    // Each side starts where the one before ended, so the order of the points matters.
    const Point from = screen.graphics_cursor();
    screen.DrawLine(from.x, from.y, p.x, p.y, 11);
  }
  // The frame is 639 columns by 479 rows. The two long sides hold the corners, leaving 477 pixels
  // for each upright side.
  EXPECT_EQ(CountColour(screen, 11), 2 * 639 + 2 * 477);
  EXPECT_EQ(screen.PixelAt(0, 0), 0);
}

TEST(ScreenClipTest, CoordinatesNoScreenCanHoldAreClippedOrSkippedWithoutError) {
  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so the cases use nothing but
    // the screen and the constants above.
    void (*draw)(Screen&);
    int expected;  // pixels of colour 5 afterwards
  };
  // Finite lines are cut to their visible part: the diagonal from (320, 240) leaves at the bottom
  // after rows 240 to 479, so 240 pixels. A line with an infinite or NaN end has no usable
  // direction and draws nothing, while a filled box with an infinite corner still has a clear
  // meaning and fills the screen. The outline of such a box shows nothing, since its four sides
  // all lie outside.
  const Case cases[] = {
      {"a line across the whole screen from far away",
       [](Screen& s) { s.DrawLine(-1e30f, 240, 1e30f, 240, 5); }, 640},
      {"a diagonal to the largest single",
       [](Screen& s) { s.DrawLine(320, 240, kMax, kMax, 5); }, 240},
      {"a line far outside",
       [](Screen& s) { s.DrawLine(-1e30f, -1e30f, -1e29f, 5e29f, 5); }, 0},
      {"a line to an infinite point", [](Screen& s) { s.DrawLine(0, 0, kInf, 0, 5); }, 0},
      {"a line from NaN", [](Screen& s) { s.DrawLine(kNaN, 0, 10, 10, 5); }, 0},
      {"a point far away", [](Screen& s) { s.SetPixel(kBig, -kBig, 5); }, 0},
      {"a NaN point", [](Screen& s) { s.SetPixel(kNaN, 3, 5); }, 0},
      {"a box around the whole screen",
       [](Screen& s) { s.DrawBox(-kInf, -1e30f, 1e30f, kMax, 5, true); }, 640 * 480},
      {"an outline around the whole screen",
       [](Screen& s) { s.DrawBox(-1e30f, -1e30f, 1e30f, 1e30f, 5, false); }, 0},
      {"a NaN box", [](Screen& s) { s.DrawBox(0, 0, kNaN, 10, 5, true); }, 0},
      {"a circle far away", [](Screen& s) { Circle(s, kBig, kBig, 10, 5); }, 0},
      {"a huge circle around the screen", [](Screen& s) { Circle(s, 320, 240, kBig, 5); }, 0},
      {"a NaN radius", [](Screen& s) { Circle(s, 320, 240, kNaN, 5); }, 0},
      {"a fill from far away", [](Screen& s) { s.FloodFill(kBig, 0, 5, 15); }, 0},
      {"a fill from NaN", [](Screen& s) { s.FloodFill(0, kNaN, 5, 15); }, 0},
      {"a mapping that blows points up", [](Screen& s) {
         // The window is so small that the coordinate 1 maps to about 6e32 pixels, so range
         // trouble can arise in the mapping even from ordinary arguments.
         s.SetWindow(0, 0, 1e-30f, 1e-30f);
         s.DrawLine(1, 1, 2, 2, 5);
         Circle(s, 0, 0, 1, 5);
       }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GraphicsScreen g;
    c.draw(g.screen);
    EXPECT_EQ(CountColour(g.screen, 5), c.expected);
    // Unlike a call in the wrong mode, a figure that cannot be shown is no error.
    EXPECT_TRUE(g.errors.codes.empty());
  }
}

TEST(ScreenClipTest, TheVisiblePartOfAHugeCircleIsDrawn) {
  GraphicsScreen g;
  Circle(g.screen, 320, 1e6f + 240, 1e6f, 5);
  // The top of the circle runs through (320, 240) and is nearly flat.
  EXPECT_EQ(g.screen.PixelAt(320, 240), 5);
  const PixelSet set = PixelsOf(g.screen, 5);
  // Over 320 columns to either side the circle drops by only 320^2 / (2 * 1e6), about 0.05 pixels,
  // so each column holds one pixel.
  EXPECT_EQ(set.size(), 640u);
  for (auto [x, y] : set) EXPECT_LE(std::abs(y - 240), 1) << x;
}

// Every radius, whole or fractional, drawn as an outline must hold a flood
// fill inside it: finely where the outline has few pixels, coarser beyond.
TEST(ScreenCircleTest, AFillInsideAnyOutlineStaysInside) {
  std::vector<float> radii;
  for (float r = 0.5f; r <= 40; r += 0.1f) radii.push_back(r);
  // The radius stops at 235 so that the whole outline stays on the screen, whose centre is 240
  // rows from the top.
  for (float r = 40; r <= 235; r += 1.3f) radii.push_back(r);
  GraphicsScreen g;
  for (float r : radii) {
    SCOPED_TRACE(r);
    g.screen.Clear();
    Circle(g.screen, 320, 240, r, 15);
    g.screen.FloodFill(320, 240, 4, 15);
    // The area outside the circle is connected, so a single gap in the outline would let the fill
    // run as far as this corner.
    ASSERT_EQ(g.screen.PixelAt(0, 0), 0);
    // The pixel just above the top of the circle must stay empty too; for the largest radius this
    // is still row 2 or lower down, so it is on the screen.
    ASSERT_EQ(g.screen.PixelAt(320, 239 - static_cast<int>(r) - 2), 0);
  }
}

TEST(ScreenCircleTest, AnOutlineIsSymmetricAndReachesItsRadius) {
  for (float r : {1.0f, 2.0f, 5.5f, 11.5f, 23.0f, 150.0f}) {
    SCOPED_TRACE(r);
    GraphicsScreen g;
    Circle(g.screen, 320, 240, r, 12);
    const PixelSet set = PixelsOf(g.screen, 12);
    // lround takes halves away from zero, so radius 5.5 must reach 6 pixels out. That is half a
    // pixel too far, which the limit of 0.75 below allows.
    const int whole = static_cast<int>(std::lround(r));
    EXPECT_TRUE(set.count({320 + whole, 240}));
    EXPECT_TRUE(set.count({320, 240 - whole}));
    for (auto [x, y] : set) {
      const int dx = x - 320;
      const int dy = y - 240;
      // Mirroring in x and swapping x with y together produce all eight symmetric positions, so
      // checking these two for every pixel is enough.
      EXPECT_TRUE(set.count({320 - dx, 240 + dy}) && set.count({320 + dy, 240 + dx}));
      EXPECT_LE(std::abs(std::hypot(dx, dy) - r), 0.75);
    }
  }
}

// Circles round a centre at a half away from zero, while points go to the even pixel. The two
// rules must stay apart, or every circle around a half coordinate shifts. Radius 0 still sets one
// pixel, and a negative radius counts by its size.
TEST(ScreenCircleTest, RadiusZeroNegativeAndTheCentreRoundedAwayFromZero) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  Circle(screen, 2.5f, 2.5f, 0, 3);
  EXPECT_EQ(PixelsOf(screen, 3), (PixelSet{{3, 3}}));  // SetPixel would take (2, 2)
  EXPECT_EQ(screen.graphics_cursor().x, 2.5f);

  GraphicsScreen positive;
  GraphicsScreen negative;
  Circle(positive.screen, 100, 100, 7, 3);
  Circle(negative.screen, 100, 100, -7, 3);
  EXPECT_EQ(PixelsOf(positive.screen, 3), PixelsOf(negative.screen, 3));
  // Two empty sets would be equal as well.
  EXPECT_FALSE(PixelsOf(positive.screen, 3).empty());
}

TEST(ScreenCircleTest, TheRadiusIsMeasuredInXUnits) {
  GraphicsScreen g;
  // A radius of 20 units is 10 pixels across, and the same 10 pixels are used downwards, giving a
  // spread of 20 both ways. Had the radius been scaled by y units as well, the figure would be 40
  // high.
  g.screen.SetWindow(0, 0, 1278, 479);  // half a pixel a unit across, one down
  Circle(g.screen, 640, 240, 20, 9);
  const PixelSet set = PixelsOf(g.screen, 9);
  int left = 640, right = 0, top = 480, bottom = 0;
  for (auto [x, y] : set) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  EXPECT_EQ(right - left, 20);
  EXPECT_EQ(bottom - top, 20);
}

// The centre is one column past the last, so only the left half can show. Pixels beyond the edge
// must be dropped and not wrap to the start of the next row.
TEST(ScreenCircleTest, ACentreOffTheScreenDrawsTheVisiblePart) {
  GraphicsScreen g;
  Circle(g.screen, 640, 240, 10, 15);
  EXPECT_EQ(g.screen.PixelAt(630, 240), 15);
  EXPECT_EQ(g.screen.PixelAt(639, 230), 15);
  for (auto [x, y] : PixelsOf(g.screen, 15)) EXPECT_GE(x, 630);
}

// Angles run from the right and upwards on the screen, although y grows downwards without a
// window, so 0 to pi is the half with y at most 300. Both halves hold the end pixel at (470, 300).
TEST(ScreenArcTest, HalvesCoverTheCircleAndTheUpperHalfStaysAbove) {
  GraphicsScreen full;
  GraphicsScreen upper;
  GraphicsScreen lower;
  Circle(full.screen, 320, 300, 150, 1);
  Arc(upper.screen, 320, 300, 150, 1, 0, kPi);
  Arc(lower.screen, 320, 300, 150, 1, kPi, 2 * kPi);  // 2 pi itself is allowed
  const PixelSet top = PixelsOf(upper.screen, 1);
  const PixelSet bottom = PixelsOf(lower.screen, 1);
  for (auto [x, y] : top) EXPECT_LE(y, 300);
  for (auto [x, y] : bottom) EXPECT_GE(y, 300);
  EXPECT_TRUE(top.count({470, 300}) && top.count({170, 300}) && top.count({320, 150}));
  EXPECT_TRUE(bottom.count({470, 300}) && bottom.count({320, 450}));
  PixelSet both = top;
  both.insert(bottom.begin(), bottom.end());
  // Together the arcs give exactly the pixels of the circle, so an arc must pick from the same
  // outline and not compute points of its own.
  EXPECT_EQ(both, PixelsOf(full.screen, 1));
  EXPECT_TRUE(upper.errors.codes.empty() && lower.errors.codes.empty());
}

TEST(ScreenArcTest, AnArcWhoseStartIsAboveItsEndRunsThroughZero) {
  GraphicsScreen g;
  // From 315 degrees up through 0 to 45 degrees is the right-hand quarter. Its ends lie at 40 *
  // cos 45, about 28 pixels, from the centre on both axes, and every pixel between is at least as
  // far right as it is up or down.
  Arc(g.screen, 320, 240, 40, 14, 7 * kPi / 4, kPi / 4);
  const PixelSet set = PixelsOf(g.screen, 14);
  EXPECT_TRUE(set.count({360, 240}));
  EXPECT_TRUE(set.count({348, 212}) || set.count({349, 212}));  // near 45 degrees
  for (auto [x, y] : set) EXPECT_GE(x - 320, std::abs(y - 240)) << x << ", " << y;
  EXPECT_EQ(g.screen.graphics_cursor().x, 320);
}

TEST(ScreenArcTest, AnglesAbove2PiInDoubleAreIllegalAndDrawNothing) {
  const float single_pi = static_cast<float>(kPi);
  // Twice the single pi is 6.28318548 and the double 2 pi is 6.28318531, so the difference shows
  // only if the angle is compared in double. The negative value is refused too, because the size
  // of the angle counts.
  const double angles[] = {2 * single_pi, -(2 * single_pi), 7.0};
  for (double angle : angles) {
    SCOPED_TRACE(angle);
    for (bool at_start : {true, false}) {
      GraphicsScreen g;
      // This puts the cursor at (6, 6), so that the check below can tell that a refused arc leaves
      // it there.
      g.screen.DrawLine(5, 5, 6, 6, 2);
      Arc(g.screen, 320, 240, 50, 3, at_start ? angle : 0, at_start ? 1 : angle);
      EXPECT_EQ(g.errors.codes, std::vector<int>{kErrorIllegalFunctionCall});
      EXPECT_EQ(CountColour(g.screen, 3), 0);
      EXPECT_EQ(g.screen.graphics_cursor().x, 6);
    }
  }
}

// The sign adds no pixels of its own: both arcs must match exactly.
TEST(ScreenArcTest, ANegativeAngleDrawsAsItsMagnitude) {
  GraphicsScreen negative;
  GraphicsScreen positive;
  Arc(negative.screen, 100, 100, 30, 5, -0.5, -2.0);
  Arc(positive.screen, 100, 100, 30, 5, 0.5, 2.0);
  EXPECT_EQ(PixelsOf(negative.screen, 5), PixelsOf(positive.screen, 5));
  EXPECT_TRUE(negative.errors.codes.empty());
}

TEST(ScreenCircleTest, RedrawingInColourZeroErasesExactly) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  screen.SetWindow(-320, 240, 320, -240);
  struct Figure {
    float x, y, r;
    double start, end;  // an arc when start >= 0
  };
  std::vector<Figure> figures;
  for (int i = 0; i < 12; ++i) {
    const float t = i * 0.37f;
    // Every third figure is a whole circle, marked by the start -1. For the last two the start
    // lies above the end, for example 4.4 and 2.98 when i is 11, so arcs through zero are covered
    // too.
    figures.push_back({100 * std::cos(t) + 0.3f * i, 80 * std::sin(t) - 0.45f, 5.5f + 1.15f * i,
                       i % 3 == 0 ? -1 : 0.4 * i, 2 * kPi - 0.3 * i});
  }
  auto draw = [&](int colour) {
    for (const Figure& f : figures) {
      if (f.start < 0) {
        Circle(screen, f.x, f.y, f.r, colour);
      } else {
        Arc(screen, f.x, f.y, f.r, colour, f.start, f.end);
      }
    }
  };
  draw(13);
  EXPECT_GT(CountColour(screen, 13), 500);
  // Erasing works only if a figure takes the same pixels each time, whatever its colour. With one
  // pixel placed differently, a speck of colour 13 would stay behind.
  draw(0);
  EXPECT_EQ(CountColour(screen, 0), 640 * 480);
}

TEST(ScreenFillTest, AFillPassesThroughItsOwnColourAndPaintsEverythingButTheBorder) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  screen.DrawBox(0, 0, 9, 5, 15, false);
  screen.DrawLine(4, 1, 4, 4, 4);  // a wall of the fill colour
  screen.SetPixel(2, 2, 2);
  screen.SetPixel(7, 3, 8);
  // Only colour 15 stops the fill. If pixels that already have the fill colour stopped it too, the
  // wall at x = 4 would keep it in the left part of the box; the other colours are painted over.
  screen.FloodFill(2, 3, 4, 15);
  EXPECT_EQ(Picture(screen, 0, 0, 11, 7),
            "ffffffffff.\n"
            "f44444444f.\n"
            "f44444444f.\n"
            "f44444444f.\n"
            "f44444444f.\n"
            "ffffffffff.\n"
            "...........\n");
  EXPECT_EQ(screen.graphics_cursor().x, 2);
  EXPECT_EQ(screen.graphics_cursor().y, 3);
}

// The border pixels touch only at their corners. A fill that also stepped diagonally would slip
// between them, so it may go only left, right, up and down.
TEST(ScreenFillTest, ADiagonalBorderHoldsTheFourConnectedFill) {
  GraphicsScreen g;
  g.screen.DrawLine(0, 4, 4, 0, 15);
  g.screen.FloodFill(0, 0, 3, 15);
  EXPECT_EQ(Picture(g.screen, 0, 0, 6, 6),
            "3333f.\n"
            "333f..\n"
            "33f...\n"
            "3f....\n"
            "f.....\n"
            "......\n");
}

TEST(ScreenFillTest, NothingHappensFromTheBorderColourOrOffTheScreen) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  screen.DrawBox(0, 0, 20, 20, 15, false);
  screen.FloodFill(0, 10, 4, 15);
  screen.FloodFill(-1, 10, 4, 15);
  screen.FloodFill(640, 240, 4, 15);
  EXPECT_EQ(CountColour(screen, 4), 0);
  // The cursor moves to the start point of the fill even though that point is off the screen and
  // nothing is painted.
  EXPECT_EQ(screen.graphics_cursor().x, 640);
  EXPECT_TRUE(g.errors.codes.empty());
}

// The outline has the colour of the fill, so the border test must come first. Between 9.5 and 11
// pixels from the centre rounding decides, and those pixels are left unchecked.
TEST(ScreenFillTest, FillAndBorderOfOneColourGiveADisc) {
  GraphicsScreen g;
  Circle(g.screen, 320, 250, 10, 12);
  g.screen.FloodFill(320, 250, 12, 12);
  for (int y = 235; y <= 265; ++y) {
    for (int x = 305; x <= 335; ++x) {
      const double d = std::hypot(x - 320, y - 250);
      if (d <= 9.5) {
        EXPECT_EQ(g.screen.PixelAt(x, y), 12) << x << ", " << y;
      } else if (d >= 11) {
        EXPECT_EQ(g.screen.PixelAt(x, y), 0) << x << ", " << y;
      }
    }
  }
}

// No pixel has the border colour, so only the screen edges stop the fill. The pixel set beforehand
// already has the fill colour and must not leave a hole in the count.
TEST(ScreenFillTest, AnEmptyScreenFillsWhole) {
  GraphicsScreen g;
  g.screen.SetPixel(17, 400, 6);
  g.screen.FloodFill(100, 100, 6, 15);
  EXPECT_EQ(CountColour(g.screen, 6), 640 * 480);
}

TEST(ScreenFillTest, ErasingAFoodDiscClearsEverythingWithinItsRing) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  const float x = 200, y = 150, radius = 20;
  screen.DrawLine(150, 150, 260, 150, 10);  // a worm across the disc
  screen.SetColor(15);
  // The text has the same colour as the outline of the disc, and it stands outside the area that
  // is erased.
  screen.PrintItem("GRIBs");
  Circle(screen, x, y, radius, 15);
  screen.FloodFill(x, y, 12, 15);
  // Erasing: the outline, a ring a little wider, a fill up to it, the ring.
  const float erase_radius = radius * 1.15f;
  Circle(screen, x, y, radius, 0);
  Circle(screen, x, y, erase_radius, 8);
  // The fill in colour 0 stops only at colour 8, so it also wipes the part of the worm inside the
  // ring. The ring, at 20 * 1.15 = 23 pixels, must be drawn before this, or the fill would run
  // over the whole screen.
  screen.FloodFill(x, y, 0, 8);
  Circle(screen, x, y, erase_radius, 0);
  for (int py = 120; py <= 180; ++py) {
    for (int px = 170; px <= 230; ++px) {
      // Half a pixel is left off because the pixels of the ring itself are rounded.
      if (std::hypot(px - x, py - y) <= erase_radius - 0.5f) {
        EXPECT_EQ(screen.PixelAt(px, py), 0) << px << ", " << py;
      }
    }
  }
  EXPECT_EQ(screen.PixelAt(150, 150), 10);  // the worm outside the ring stays
  EXPECT_EQ(screen.PixelAt(260, 150), 10);
  EXPECT_GT(CountColour(screen, 15), 0);  // and so does the status text
}

TEST(ScreenDrawTest, DrawingInTheTextModeIsAnIllegalCall) {
  struct Case {
    const char* what;
    void (*draw)(Screen&);
  };
  const Case cases[] = {
      {"window", [](Screen& s) { s.SetWindow(0, 0, 1, 1); }},
      {"pixel", [](Screen& s) { s.SetPixel(1, 1, 4); }},
      {"line", [](Screen& s) { s.DrawLine(1, 1, 5, 5, 4); }},
      {"box", [](Screen& s) { s.DrawBox(1, 1, 5, 5, 4, true); }},
      {"circle", [](Screen& s) { Circle(s, 50, 50, 5, 4); }},
      {"fill", [](Screen& s) { s.FloodFill(1, 1, 4, 15); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The screen reports to this object, so it is declared first and outlives the screen.
    RecordingErrors errors;
    // No mode is set, which leaves the screen in its text mode. Each call must then report exactly
    // one error and change nothing.
    Screen screen(errors);
    c.draw(screen);
    EXPECT_EQ(errors.codes, std::vector<int>{kErrorIllegalFunctionCall});
    EXPECT_EQ(CountColour(screen, 4), 0);
    // The refused window call must not leave a mapping behind for a later graphics mode.
    EXPECT_FALSE(screen.has_window());
  }
}

}  // namespace
}  // namespace screen
