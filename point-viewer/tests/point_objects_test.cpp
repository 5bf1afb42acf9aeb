// The point objects: the four presets, random objects and shifting.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "point-viewer/tests/viewer_harness.h"
#include "screen/core/random.h"

namespace point_viewer {
namespace {

using testing::Describe;
using testing::RunOnViewer;

using Points = std::array<std::array<float, 3>, 13>;

// Expected coordinates start at point 1, so points[i - 1] belongs to point i. Point 0 has no entry
// because every load sets it to the origin.
struct PresetCase {
  std::string name;
  int16_t key;
  Points points;
};

// Failures name the case, not its bytes.
void PrintTo(const PresetCase& c, std::ostream* out) { *out << c.name; }

// The keys do not follow the order of the data lines: kPresetFirstItem sends key 1 to item 78, key
// 2 to 39, key 3 to 0 and key 4 to 117. Checking all 39 numbers of each key therefore catches a
// wrong start item as well as a wrong value.
const PresetCase kPresets[] = {
    {"key1_cube_corners",
     1,
     {{{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {0, 0, 1}, {0, 0, -1}, {1, 1, 1},
       {1, 1, -1}, {1, -1, -1}, {1, -1, 1}, {1, 0, 1}, {0, -1, 0}, {0, -1, -1}}}},
    {"key2_ring",
     2,
     {{{2, 1, 0}, {1, 2, -1}, {0, 2, -0.5f}, {-1, 2, -1}, {-2, 1, 0}, {-2, 0, 0.5f}, {-2, -1, 0},
       {-1, -2, 1}, {0, -2, 0.5f}, {1, -2, 1}, {2, -1, 0}, {2, 0, -0.5f}, {2, 1, 0}}}},
    {"key3_star",
     3,
     {{{0, 1, -1}, {-2, -1, 0}, {0, 1, 1}, {0, -2, 1}, {-2, -1, 0}, {0, -2, -1}, {0, -2, 1},
       {2, 0, 0}, {0, -2, -1}, {0, 1, -1}, {2, 0, 0}, {0, 1, 1}, {0, 1, -1}}}},
    {"key4_flat_in_x_is_one",
     4,
     {{{1, 0, 0}, {1, 0, 0.6f}, {1, -0.5f, 0.6f}, {1, 0, 0.6f}, {1, 0, 0}, {1, 1, 0}, {1, 1.3f, 1},
       {1, 1, 0}, {1, 0.6f, 0.6f}, {1, 0.3f, 0}, {1, 0, 1}, {1, -1, 1}, {1, -1, 0}}}},
};

class PresetTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetTest, BuildsThePresetFromTheOriginAndUndoesShifts) {
  const PresetCase& c = GetParam();
  const auto run = RunOnViewer([&c](Viewer& v) {
    // Moves point 0 to about (0.5, -0.1) first. A load that rewrote only points 1 to 13 would
    // leave that shift behind and fail the zero checks below.
    for (int n = 0; n < 5; ++n) ShiftObject(v, Axis::kX, +1);
    ShiftObject(v, Axis::kY, -1);
    v.PresetChoice = c.key;
    LoadPointObject(v);
  });
  const Viewer& v = run.viewer;
  EXPECT_EQ(v.x[0], 0);
  EXPECT_EQ(v.y[0], 0);
  EXPECT_EQ(v.z[0], 0);
  for (int i = 1; i <= kLastPoint; ++i) {
    EXPECT_EQ(v.x[i], c.points[i - 1][0]) << "point " << i;
    EXPECT_EQ(v.y[i], c.points[i - 1][1]) << "point " << i;
    EXPECT_EQ(v.z[i], c.points[i - 1][2]) << "point " << i;
  }
  EXPECT_TRUE(run.result.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, PresetTest, ::testing::ValuesIn(kPresets), testing::CaseName());

// Four lines of 13 points with three numbers each give 4 * 13 * 3 = 156 items, so the final comma
// must not add an empty one. A comma lost where two string literals join would merge two numbers
// and move every later start item.
TEST(PresetListTest, HoldsFourDataLinesInTheListText) {
  const std::string list = kPresetObjectsText;
  EXPECT_EQ(list.size(), 371u);
  EXPECT_EQ(list.back(), ',');
  screen::DataList data(list);
  EXPECT_EQ(data.size(), 156u);
}

TEST(RandomObjectTest, ThirtyNineDrawsXThenYThenZ) {
  // The empty body leaves the object that the harness run starts with, which has to match a
  // generator seeded with 0.
  const auto run = RunOnViewer([](Viewer&) {});
  screen::RandomGenerator random;
  random.Seed(0);
  for (int i = 1; i <= kLastPoint; ++i) {
    // Going through the three arrays inside the point loop keeps the draws in the loader's order;
    // with the loops swapped, the second draw would be compared with x[2] instead of y[1].
    for (const auto* c : {&run.viewer.x, &run.viewer.y, &run.viewer.z}) {
      const float expected = random.Next() * 4 - 2;
      EXPECT_EQ((*c)[i], expected) << "point " << i;
      EXPECT_GE((*c)[i], -2);
      EXPECT_LT((*c)[i], 2);
    }
  }
  EXPECT_EQ(run.viewer.x[0], 0);
}

TEST(RandomObjectTest, RandomObjectsDifferAndPresetsRepeat) {
  std::string random_first, random_second, preset_first, preset_second;
  RunOnViewer([&](Viewer& v) {
    random_first = Describe(v);
    LoadPointObject(v);
    random_second = Describe(v);
    v.PresetChoice = 2;
    LoadPointObject(v);
    preset_first = Describe(v);
    // Without the rewind to the preset's first item this load would read on from item 39 + 39 =
    // 78, which is the data of key 1.
    LoadPointObject(v);
    preset_second = Describe(v);
  });
  EXPECT_NE(random_first, random_second);
  EXPECT_EQ(preset_first, preset_second);
}

// ------------------------------------------------------------- shifts ---

struct ShiftCase {
  std::string name;
  Axis axis;
  // Must be +1 or -1: ShiftObject looks only at whether it is positive, but the expected positions
  // are multiplied by it.
  int sign;
};

// Failures name the case, not its bytes.
void PrintTo(const ShiftCase& c, std::ostream* out) { *out << c.name; }

class ShiftTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftTest, ThirtyOneStepsOfATenthThenNoMore) {
  // Thirty steps of 0.1 in single precision stop just short of 3, so a
  // thirty-first is taken.
  const ShiftCase& c = GetParam();
  const auto run = RunOnViewer([&c](Viewer& v) {
    v.PresetChoice = 1;
    LoadPointObject(v);
    // Forty calls go well past the 31 that move anything, so the last nine must leave the object
    // alone.
    for (int n = 0; n < 40; ++n) ShiftObject(v, c.axis, c.sign);
  });
  const Viewer& v = run.viewer;
  const auto& moved = c.axis == Axis::kX ? v.x : v.y;
  const auto& kept = c.axis == Axis::kX ? v.y : v.x;
  EXPECT_EQ(moved[0], c.sign * 3.0999992f);
  // Every point moves, also point 13 beyond the six drawn: from (0, -1).
  EXPECT_NEAR(moved[13], (c.axis == Axis::kX ? 0 : -1) + c.sign * 3.1, 1e-5);
  EXPECT_EQ(kept[0], 0);
  EXPECT_EQ(v.z[1], -1);
}

// Both signs on both axes, since the axis selects the array and the sign selects which bound is
// compared.
INSTANTIATE_TEST_SUITE_P(Keys, ShiftTest,
                         ::testing::Values(ShiftCase{"x_plus", Axis::kX, +1},
                                           ShiftCase{"w_minus", Axis::kX, -1},
                                           ShiftCase{"y_plus", Axis::kY, +1},
                                           ShiftCase{"t_minus", Axis::kY, -1}),
                         testing::CaseName());

TEST(ShiftTest, ThirtyStepsStayBelowThree) {
  Viewer v;
  for (int n = 0; n < 30; ++n) ShiftObject(v, Axis::kX, +1);
  // Still under the bound of 3, which is compared before the step and not after it; so one more
  // step is taken and ends beyond 3, where the next call does nothing.
  EXPECT_EQ(v.x[0], 2.9999993f);
  ShiftObject(v, Axis::kX, +1);
  EXPECT_EQ(v.x[0], 3.0999992f);
  ShiftObject(v, Axis::kX, +1);
  EXPECT_EQ(v.x[0], 3.0999992f);
}

// The step is the double nearest 0.1, each sum rounded once to a single: the
// points that walk through zero miss it by the step's own error (steps of a
// single 0.1 would miss it by 7.4505806e-08 or 1.9371510e-07).
TEST(ShiftTest, PointsWalkThroughZeroByTheDoubleTenth) {
  // The bound looks at point 0 alone, which starts at 0 here, so 10 and 13 steps all take effect
  // wherever points 1 and 7 lie.
  Viewer v;
  v.x[1] = -1;
  v.y[7] = 1.3f;
  for (int n = 0; n < 10; ++n) ShiftObject(v, Axis::kX, +1);
  for (int n = 0; n < 13; ++n) ShiftObject(v, Axis::kY, -1);
  EXPECT_EQ(v.x[1], 7.30156913e-08f);
  EXPECT_EQ(v.y[7], -1.92224974e-07f);
}

}  // namespace
}  // namespace point_viewer
