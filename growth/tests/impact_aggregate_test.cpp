// The impact aggregate: launches, sticking and the box, particles that do
// not move, cells beyond the screen's grid, the end by a key and a whole
// growth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "growth/tests/harness.h"

namespace growth::testing {
namespace {

// Whether cell k touches one of the cells before it, sideways or diagonally.
bool TouchesAnEarlierCell(const std::vector<Cell>& cells, std::size_t k) {
  for (std::size_t j = 0; j < k; ++j) {
    const int da = std::abs(cells[k].a - cells[j].a);
    const int db = std::abs(cells[k].b - cells[j].b);
    if (da <= 1 && db <= 1 && da + db > 0) return true;
  }
  return false;
}

// Every stuck cell after the seed touches an earlier one, and no cell is
// taken twice.
void ExpectGrownCells(const ImpactAggregate& m, std::size_t first) {
  std::set<std::pair<int, int>> taken;
  for (std::size_t k = 0; k < m.stuck.size(); ++k) {
    ASSERT_TRUE(taken.insert({m.stuck[k].a, m.stuck[k].b}).second) << "cell " << k << " twice";
    ASSERT_TRUE(m.g.Taken(m.stuck[k].a, m.stuck[k].b)) << k;
    if (k >= first) {
      ASSERT_TRUE(TouchesAnEarlierCell(m.stuck, k)) << "cell " << k;
    }
  }
}

// ------------------------------------------------------------- launches ---

TEST(ImpactLaunchTest, OnTheBoxEdgeWithAVelocityBelowHalfACell) {
  struct Case {
    const char* name;
    float xl;
    float left_edge;   // x on the left edge
    float right_edge;  // x on the right edge
    float first_x;     // the smallest x on the top and bottom edges
  };
  const Case cases[] = {
      {"FirstParticle", 5, 27, 37, 27},
      {"AfterASticking", 10.5f, 21.5f, 37, 21.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImpactAggregate start;
    start.xl = c.xl;
    std::set<float> left_right_x;
    std::set<float> top_bottom_y;
    std::set<float> along_x;
    RunOn<ImpactAggregate>(std::move(start), 99, [&](ImpactAggregate& m) {
      for (int launch = 0; launch < 400; ++launch) {
        LaunchParticle(m);
        ASSERT_TRUE(m.vx >= -0.5f && m.vx < 0.5f && m.vy >= -0.5f && m.vy < 0.5f);
        if (m.r1 < 0.5f) {
          top_bottom_y.insert(m.y);
          along_x.insert(m.x);
        } else {
          left_right_x.insert(m.x);
          ASSERT_EQ(m.y, std::floor(m.y));
          ASSERT_TRUE(m.y >= 23 && m.y <= 32) << m.y;
        }
      }
    });
    EXPECT_EQ(left_right_x, (std::set<float>{c.left_edge, c.right_edge}));
    EXPECT_EQ(top_bottom_y, (std::set<float>{23, 33}));
    EXPECT_EQ(*along_x.begin(), c.first_x);
    for (float x : along_x) EXPECT_EQ(x - c.first_x, std::floor(x - c.first_x)) << x;
    // floor(r x (xl + xr)) runs from 0 to the sum rounded up, less one.
    EXPECT_EQ(*along_x.rbegin(), c.first_x + std::ceil(c.xl + 5) - 1);
  }
}

TEST(ImpactStickTest, TheBoxKeepsFiveCellsClearOfTheRealPosition) {
  ImpactAggregate start;
  start.x = 26.5f;
  start.y = 34.25f;
  start.xo = 260;
  start.yo = 272;
  const auto run = RunOn<ImpactAggregate>(std::move(start), 1, StickParticle);
  EXPECT_EQ(run.m.xl, 10.5f);
  EXPECT_EQ(run.m.xr, 5);
  EXPECT_EQ(run.m.yu, 5);
  EXPECT_EQ(run.m.yd, 11.25f);
  EXPECT_TRUE(run.m.g.Taken(26, 34));
  // Its cell, 10 x 8 pixels from (260, 272), in colour 3.
  EXPECT_EQ(run.result.PixelAt(260, 272), 3);
  EXPECT_EQ(run.result.PixelAt(269, 279), 3);
  EXPECT_EQ(run.result.PixelAt(270, 279), 0);
  EXPECT_EQ(run.result.PixelAt(269, 280), 0);
}

// ------------------------------------------------ particles standing still ---

TEST(ImpactFlightTest, AParticleThatCannotMoveIsLaunchedAgain) {
  struct Case {
    const char* name;
    float vx, vy;
  };
  const Case cases[] = {
      {"NoVelocity", 0, 0},
      {"BelowTheLastDigitOfItsPosition", 1.0f / (1 << 23), -1.0f / (1 << 23)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImpactAggregate start;
    start.x = 30.5f;
    start.y = 25.5f;
    start.vx = c.vx;
    start.vy = c.vy;
    FlightEnd end = FlightEnd::kStuck;
    const auto run = RunOn<ImpactAggregate>(
        std::move(start), 1, [&](ImpactAggregate& m) { end = StepParticle(m); },
        Script("", 10));
    EXPECT_EQ(run.result.OutcomeLine(), "ended 0");
    EXPECT_EQ(end, FlightEnd::kRelaunch);
    EXPECT_EQ(run.m.x, 30.5f);
  }
}

// ------------------------------------------------- beyond the screen's grid ---

TEST(OccupancyGridTest, CellsBeyondTheScreenAreKeptAndFarOnesReadFree) {
  OccupancyGrid g(66, 59);
  const std::pair<double, double> cells[] = {{0, 0}, {65, 58}, {-1, 28}, {66, 28},
                                             {32, -6}, {32, 64}, {-505, -505}, {570, 563}};
  for (const auto& [a, b] : cells) {
    EXPECT_FALSE(g.Taken(a, b)) << a << "," << b;
    g.Take(a, b);
    EXPECT_TRUE(g.Taken(a, b)) << a << "," << b;
  }
  EXPECT_FALSE(g.Taken(-1, 27));
  g.Take(1e9, -1e9);
  EXPECT_FALSE(g.Taken(1e9, -1e9));
}

TEST(ImpactEdgeTest, GrowthGoesOnPastAnArmThatReachesTheGridsEdge) {
  // An arm of stuck cells from the seed to column 0 at the left edge of the
  // screen's grid, and one up to row 0: the box now reaches five cells
  // beyond the grid, where particles start and look up their next cells.
  ImpactAggregate start;
  std::size_t arm = 0;
  const auto body = [&](ImpactAggregate& m) {
    PlantImpactSeed(m);
    for (int a = 31; a >= 0; --a) {
      m.x = a + 0.5f;
      m.y = 28.5f;
      m.xo = a * m.dx;
      m.yo = 28 * m.dy;
      StickParticle(m);
    }
    for (int b = 27; b >= 0; --b) {
      m.x = 32.5f;
      m.y = b + 0.5f;
      m.xo = 32 * m.dx;
      m.yo = b * m.dy;
      StickParticle(m);
    }
    arm = m.stuck.size();
    m.np = 150;
    GrowImpactAggregate(m);
  };
  const auto run = RunOn<ImpactAggregate>(std::move(start), 4242, body, Script("", 1e6));
  const ImpactAggregate& m = run.m;
  EXPECT_TRUE(run.result.errors.empty());
  EXPECT_GE(m.xl, 36.5f);
  EXPECT_GE(m.yu, 32.5f);
  EXPECT_EQ(m.stuck.size(), arm + 150);
  ExpectGrownCells(m, arm);
  int beyond = 0;
  for (std::size_t k = arm; k < m.stuck.size(); ++k) beyond += m.stuck[k].a < 0 || m.stuck[k].b < 0;
  EXPECT_GT(beyond, 0);
}

// ----------------------------------------------------------- whole runs ---

TEST(ImpactGrowthTest, AKeyBehindTheTitleKeyEndsAfterTheFirstParticle) {
  const auto run = RunSokrell(Script("t k", 3600));
  EXPECT_TRUE(Ended(run.result));
  EXPECT_EQ(run.m.stuck.size(), 2u);
  ExpectGrownCells(run.m, 1);
  EXPECT_TRUE(run.result.sounds.back().ends_with("alert"));
  // The seed cell, pixels 320..329 x 224..231.
  EXPECT_EQ(run.result.PixelAt(320, 224), 3);
  EXPECT_EQ(run.result.PixelAt(329, 231), 3);
}

class ImpactWholeRunTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ImpactWholeRunTest, FiveHundredParticlesEachStuckNextToAnEarlierOne) {
  const auto run = RunSokrell(Script("t", 1e6, GetParam().second));
  const ImpactAggregate& m = run.m;
  ASSERT_TRUE(Ended(run.result));
  EXPECT_TRUE(run.result.errors.empty());
  EXPECT_EQ(m.stuck.size(), 501u);
  EXPECT_TRUE(run.result.sounds.back().ends_with("alert"));
  ExpectGrownCells(m, 1);
  for (const Cell& c : m.stuck) {
    // Five cells of box beyond every stuck particle, and each drawn.
    EXPECT_TRUE(c.a + 1 + 5 <= m.cx + m.xr + 1 && c.a - 5 >= m.cx - m.xl - 1) << c.a;
    const int px = c.a * 10 + 5;
    const int py = c.b * 8 + 4;
    if (px >= 0 && px < 640 && py >= 0 && py < 464) {
      EXPECT_EQ(run.result.PixelAt(px, py), 3) << c.a << "," << c.b;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    StartTimes, ImpactWholeRunTest,
    ::testing::Values(std::pair{"Midnight", "00:00:00"}, std::pair{"Noon", "12:00:00"},
                      std::pair{"Evening", "21:17:43"}),
    [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace growth::testing
