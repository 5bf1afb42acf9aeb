// The walker aggregate: launches, sticking, the extents, the end by a key
// and a whole growth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "growth/tests/harness.h"

namespace growth::testing {
namespace {

// Lattice cells from the centre.
int CellX(float x) { return static_cast<int>(std::lround((x - 320) / 8)); }
int CellY(float y) { return static_cast<int>(std::lround((y - 240) / 8)); }

// ------------------------------------------------------------- launches ---

struct LaunchCase {
  const char* name;
  float xl, xr, yu, yd;
  // The fixed coordinate, in cells from the centre, and along which axis.
  bool on_a_column;  // x fixed (left or right side)
  int fixed_cell;
  int first_cell, last_cell;  // the range of the other coordinate
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

const LaunchCase kLaunchCases[] = {
    {"FirstWalkerAtTheTop", 3, 3, 3, 3, false, -4, -3, 2},
    {"TieOfRowsLaunchesAtTheTop", 6, 4, 5, 5, false, -6, -6, 3},
    {"ShallowerBottom", 6, 5, 4, 2, false, 3, -6, 4},
    {"TieOfColumnsLaunchesLeft", 2, 2, 4, 4, true, -3, -4, 3},
    {"NarrowerRightSide", 4, 2, 5, 6, true, 3, -5, 5},
};

class WalkerLaunchTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(WalkerLaunchTest, OneCellBeyondTheExtentsOnTheNarrowerSide) {
  const LaunchCase& c = GetParam();
  WalkerAggregate start;
  start.xl = c.xl;
  start.xr = c.xr;
  start.yu = c.yu;
  start.yd = c.yd;
  std::set<int> along;
  RunOn<WalkerAggregate>(start, 12345, [&](WalkerAggregate& m) {
    for (int launch = 0; launch < 300; ++launch) {
      ASSERT_TRUE(LaunchWalker(m));
      const int fixed = c.on_a_column ? CellX(m.x) : CellY(m.y);
      const float other = c.on_a_column ? m.y : m.x;
      ASSERT_EQ(fixed, c.fixed_cell);
      ASSERT_EQ(std::fmod(other, 8.0f), 0.0f);
      along.insert(c.on_a_column ? CellY(m.y) : CellX(m.x));
    }
  });
  EXPECT_EQ(*along.begin(), c.first_cell);
  EXPECT_EQ(*along.rbegin(), c.last_cell);
  EXPECT_EQ(static_cast<int>(along.size()), c.last_cell - c.first_cell + 1);
}

INSTANTIATE_TEST_SUITE_P(Extents, WalkerLaunchTest, ::testing::ValuesIn(kLaunchCases),
                         CaseName());

// ------------------------------------------------------------- sticking ---

TEST(WalkerStickTest, ExtentsGrowOnlyPastThemselves) {
  struct Case {
    const char* name;
    int cell_x, cell_y;
    float xl, xr, yu, yd;
  };
  const Case cases[] = {
      {"WithinThreeCells", -3, 3, 3, 3, 3, 3},
      {"FourLeft", -4, 0, 4, 3, 3, 3},
      {"FiveRightFourDown", 5, 4, 3, 5, 3, 4},
      {"SixUp", 1, -6, 3, 3, 6, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerAggregate start;
    start.x = 320 + 8.0f * c.cell_x;
    start.y = 240 + 8.0f * c.cell_y;
    const auto run = RunOn<WalkerAggregate>(start, 1, [](WalkerAggregate& m) { StickWalker(m); });
    EXPECT_EQ(run.m.i, 1);
    EXPECT_EQ(run.m.X[1], start.x);
    EXPECT_EQ(run.m.Y[1], start.y);
    EXPECT_EQ(run.m.xl, c.xl);
    EXPECT_EQ(run.m.xr, c.xr);
    EXPECT_EQ(run.m.yu, c.yu);
    EXPECT_EQ(run.m.yd, c.yd);
    // The stuck square, 9 x 9 pixels in colour 3.
    EXPECT_EQ(run.result.PixelAt(static_cast<int>(start.x) - 4, static_cast<int>(start.y) + 4), 3);
    EXPECT_EQ(run.result.PixelAt(static_cast<int>(start.x) + 5, static_cast<int>(start.y)), 0);
  }
}

// --------------------------------------------------------------- steps ---

TEST(WalkerStepTest, EachStepGoesTheWayItsRandomNumberSays) {
  // A walker at the centre of a box without room: every step leaves it, so
  // StepWalker comes back after one step, the square it left erased and the
  // new one not drawn. The seed is moved away so nothing touches.
  struct Way {
    const char* name;
    float low, high;  // r in (low, high]
    float dx, dy;
  };
  const Way ways[] = {{"Left", 0, 0.25f, -8, 0},
                      {"Down", 0.25f, 0.5f, 0, 8},
                      {"Right", 0.5f, 0.75f, 8, 0},
                      {"Up", 0.75f, 1, 0, -8}};
  int seen[4] = {};
  for (int seed = 1; seed <= 40; ++seed) {
    WalkerAggregate start;
    start.X[0] = 0;
    start.Y[0] = 0;
    start.xl = start.xr = start.yu = start.yd = 0;
    start.mx = start.my = 0;
    start.x = 320;
    start.y = 240;
    const auto run = RunOn<WalkerAggregate>(start, seed, [](WalkerAggregate& m) {
      screen::DrawFilledBox(316, 236, 324, 244, 12);
      EXPECT_EQ(StepWalker(m), WalkEnd::kDropped);
    });
    const WalkerAggregate& m = run.m;
    for (int w = 0; w < 4; ++w) {
      if (m.r > ways[w].low && m.r <= ways[w].high) {
        SCOPED_TRACE(ways[w].name);
        ++seen[w];
        EXPECT_EQ(m.x - 320, ways[w].dx) << "r " << m.r;
        EXPECT_EQ(m.y - 240, ways[w].dy) << "r " << m.r;
      }
    }
    EXPECT_EQ(m.x0, 320);
    EXPECT_EQ(m.y0, 240);
    int lit = 0;
    for (uint8_t p : run.result.pixels) lit += p != 0;
    EXPECT_EQ(lit, 0) << "seed " << seed;
  }
  for (int w = 0; w < 4; ++w) EXPECT_GT(seen[w], 0) << ways[w].name;
}

TEST(WalkerStepTest, AWalkerMayStandOnTheBordersOfItsBox) {
  // A box of one cell's margin around the centre: the walker wanders over
  // the border cells and is dropped only one step beyond them.
  for (int seed = 1; seed <= 20; ++seed) {
    WalkerAggregate start;
    start.X[0] = 0;
    start.Y[0] = 0;
    start.xl = start.xr = start.yu = start.yd = 0;
    start.mx = start.my = 1;
    start.x = 320;
    start.y = 240;
    const auto run = RunOn<WalkerAggregate>(start, seed, [](WalkerAggregate& m) {
      EXPECT_EQ(StepWalker(m), WalkEnd::kDropped);
    });
    const WalkerAggregate& m = run.m;
    EXPECT_EQ(std::max(std::abs(CellX(m.x)), std::abs(CellY(m.y))), 2) << "seed " << seed;
    EXPECT_EQ(std::max(std::abs(CellX(m.x0)), std::abs(CellY(m.y0))), 1) << "seed " << seed;
    int lit = 0;
    for (uint8_t p : run.result.pixels) lit += p != 0;
    EXPECT_EQ(lit, 0) << "seed " << seed;
  }
}

TEST(WalkerStickTest, ADiagonalNeighbourDoesNotStick) {
  // A walker diagonally next to the seed walks on; one beside it sticks.
  WalkerAggregate diagonal;
  diagonal.x = 328;
  diagonal.y = 232;
  WalkerAggregate beside;
  beside.x = 312;
  beside.y = 240;
  const auto walked = RunOn<WalkerAggregate>(diagonal, 7, [](WalkerAggregate& m) {
    const WalkEnd end = StepWalker(m);
    EXPECT_TRUE(end == WalkEnd::kDropped || m.x != 328 || m.y != 232);
  });
  EXPECT_TRUE(walked.result.errors.empty());
  const auto stuck = RunOn<WalkerAggregate>(beside, 7, [](WalkerAggregate& m) {
    EXPECT_EQ(StepWalker(m), WalkEnd::kStuck);
    EXPECT_EQ(m.x, 312);
    EXPECT_EQ(m.y, 240);
  });
  EXPECT_TRUE(stuck.result.errors.empty());
}

// ----------------------------------------------------------- whole runs ---

TEST(WalkerGrowthTest, AKeyBehindTheTitleKeyEndsBeforeTheFirstWalker) {
  const auto run = RunCaspero(Script("t k", 3600));
  EXPECT_TRUE(Ended(run.result));
  EXPECT_EQ(run.m.i, 0);
  EXPECT_EQ(run.result.sounds.back().substr(run.result.sounds.back().find(' ') + 1), "alert");
  // Only the seed square: 9 x 9 pixels in colour 3.
  int seed_pixels = 0;
  for (uint8_t p : run.result.pixels) seed_pixels += p == 3;
  EXPECT_EQ(seed_pixels, 81);
  EXPECT_EQ(run.result.PixelAt(316, 236), 3);
  EXPECT_EQ(run.result.PixelAt(324, 244), 3);
}

TEST(WalkerGrowthTest, AKeyDuringAWalkActsWhenTheNextWalkerIsDue) {
  // The key comes while the first walker is under way: that walker ends its
  // walk, stuck (colour 3) or dropped (erased), before the growth ends.
  for (const char* time : {"00:00:00", "12:00:00", "21:17:43"}) {
    SCOPED_TRACE(time);
    const auto run = RunCaspero(Script("t @0.05 k", 3600, time));
    EXPECT_TRUE(Ended(run.result));
    EXPECT_LE(run.m.i, 1);
    int walker_pixels = 0;
    for (uint8_t p : run.result.pixels) walker_pixels += p == 12;
    EXPECT_EQ(walker_pixels, 0);
    int stuck_pixels = 0;
    for (uint8_t p : run.result.pixels) stuck_pixels += p == 3;
    EXPECT_EQ(stuck_pixels, run.m.i == 1 ? 81 + 81 - 9 : 81);
  }
}

class WalkerWholeRunTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(WalkerWholeRunTest, EveryWalkerSticksBesideAnEarlierSquareUntilThe501st) {
  const auto run = RunCaspero(Script("t", 1e6, GetParam().second));
  const WalkerAggregate& m = run.m;
  ASSERT_TRUE(Ended(run.result));
  EXPECT_EQ(m.i, 501);
  EXPECT_TRUE(run.result.errors.empty());
  EXPECT_TRUE(run.result.sounds.back().ends_with("alert"));
  // The 501st walker is drawn in colour 3 where it stuck, beside the others.
  if (m.y < 460 && m.x >= 0 && m.x < 640 && m.y >= 0) {
    EXPECT_EQ(run.result.PixelAt(static_cast<int>(m.x), static_cast<int>(m.y)), 3);
  }

  std::set<std::pair<int, int>> cells{{0, 0}};
  for (int i = 1; i <= WalkerAggregate::kMostStored; ++i) {
    const int a = CellX(m.X[i]);
    const int b = CellY(m.Y[i]);
    ASSERT_EQ(m.X[i], 320 + 8.0f * a);
    ASSERT_EQ(m.Y[i], 240 + 8.0f * b);
    ASSERT_TRUE(cells.count({a - 1, b}) + cells.count({a + 1, b}) + cells.count({a, b - 1}) +
                    cells.count({a, b + 1}) > 0)
        << "square " << i << " at cell " << a << "," << b;
    ASSERT_TRUE(cells.insert({a, b}).second) << "square " << i << " on a taken cell";
    EXPECT_TRUE(-a <= m.xl && a <= m.xr && -b <= m.yu && b <= m.yd) << i;
    // Drawn in colour 3 (the text row 30 covers the lowest rows).
    if (m.Y[i] < 460 && m.X[i] >= 0 && m.X[i] < 640 && m.Y[i] >= 0) {
      EXPECT_EQ(run.result.PixelAt(static_cast<int>(m.X[i]), static_cast<int>(m.Y[i])), 3) << i;
    }
  }
  const int a = CellX(m.x);
  const int b = CellY(m.y);
  EXPECT_EQ(cells.count({a, b}), 0u) << "the 501st on a taken cell";
  EXPECT_GT(cells.count({a - 1, b}) + cells.count({a + 1, b}) + cells.count({a, b - 1}) +
                cells.count({a, b + 1}),
            0u)
      << "the 501st touches no square";
}

INSTANTIATE_TEST_SUITE_P(
    StartTimes, WalkerWholeRunTest,
    ::testing::Values(std::pair{"Midnight", "00:00:00"}, std::pair{"Noon", "12:00:00"},
                      std::pair{"Evening", "21:17:43"}),
    [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace growth::testing
