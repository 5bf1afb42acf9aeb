// The automaton's model: the eight rules, the order of the sweep, the update
// in place, the border and the start fill.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "automaton/ring_sweep.h"
#include "screen/core/random.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"

namespace automaton {
namespace {

using CountTable = std::array<std::array<int, 5>, 5>;  // [b1][b2]

struct RuleCase {
  std::string name;
  char letter;
  int i, j;  // the cell: both odd or not
  CountTable states;
};

// Failures name the case, not its bytes.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

// What every rule makes of every pair of counts.
const RuleCase kRuleCases[] = {
    {"a_sum", 'a', 4, 4,
     {{{0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {4, 5, 6, 7, 8}}}},
    {"z_half_product_down", 'z', 4, 4,
     {{{0, 0, 0, 0, 0}, {0, 0, 1, 1, 2}, {0, 1, 2, 3, 4}, {0, 1, 3, 4, 6}, {0, 2, 4, 6, 8}}}},
    {"e_half_square_difference_to_even", 'e', 4, 4,
     {{{0, 0, 2, 4, 8}, {0, 0, 2, 4, 8}, {2, 2, 0, 2, 6}, {4, 4, 2, 0, 4}, {8, 8, 6, 4, 0}}}},
    {"r_difference", 'r', 4, 4,
     {{{0, 1, 2, 3, 4}, {1, 0, 1, 2, 3}, {2, 1, 0, 1, 2}, {3, 2, 1, 0, 1}, {4, 3, 2, 1, 0}}}},
    {"t_diagonal", 't', 4, 4,
     {{{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {4, 4, 4, 4, 4}}}},
    {"y_orthogonal", 'y', 4, 4,
     {{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}}}},
    {"u_odd_cell_diagonal", 'u', 3, 5,
     {{{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {4, 4, 4, 4, 4}}}},
    {"u_even_row_orthogonal", 'u', 3, 4,
     {{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}}}},
    {"u_even_column_orthogonal", 'u', 2, 5,
     {{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}}}},
    {"i_odd_cell_diagonal", 'i', 99, 1,
     {{{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {4, 4, 4, 4, 4}}}},
    {"i_even_cell_eight_less_orthogonal", 'i', 50, 50,
     {{{8, 7, 6, 5, 4}, {8, 7, 6, 5, 4}, {8, 7, 6, 5, 4}, {8, 7, 6, 5, 4}, {8, 7, 6, 5, 4}}}},
};

class RuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, GivesTheStateOfEveryPairOfCounts) {
  const RuleCase& c = GetParam();
  for (int16_t b1 = 0; b1 <= 4; ++b1) {
    for (int16_t b2 = 0; b2 <= 4; ++b2) {
      EXPECT_EQ(StateNumber(c.letter, b1, b2, c.i, c.j), c.states[b1][b2])
          << "b1 " << b1 << " b2 " << b2;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllLetters, RuleTest, ::testing::ValuesIn(kRuleCases),
                         screen::checks::CaseName());

// ------------------------------------------------------------- fixtures ---

// An empty grid with only the given states on.
Automaton EmptyGridWithStates(std::initializer_list<int> on, char letter = 'a') {
  Automaton a;
  for (int n : on) a.S[n] = kStateColour[n];
  a.RuleLetter = letter;
  return a;
}

// The cells around (i, j) in a fixed order: four diagonal, then four
// orthogonal.
const std::array<std::pair<int, int>, 8> kAround = {
    {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

// With the start table (states 2 and 6) and the sum rule a cell lives with
// exactly two or six live neighbours, in colour 3 or 9.
TEST(CombinationRuleTest, StartTableKeepsTwoAndSixNeighbours) {
  const int expected[9] = {0, 0, 3, 0, 0, 0, 9, 0, 0};
  for (int live = 0; live <= 8; ++live) {
    Automaton a = EmptyGridWithStates({2, 6});
    for (int n = 0; n < live; ++n) a.G[20 + kAround[n].first][30 + kAround[n].second] = 7;
    CombinationRule(a, 20, 30);
    EXPECT_EQ(a.G[20][30], expected[live]) << live << " live neighbours";
  }
}

TEST(CombinationRuleTest, CountsAnyColourAsLiveAndIgnoresTheCellItself) {
  Automaton a = EmptyGridWithStates({2, 6});
  a.G[10][10] = 4;
  a.G[9][9] = 1;   // diagonal
  a.G[10][11] = 15;  // orthogonal
  CombinationRule(a, 10, 10);
  EXPECT_EQ(a.G[10][10], 3);
}

// ----------------------------------------------------------- the sweep ---

TEST(SweepTest, VisitsRingsFromTheCentreAnticlockwise) {
  std::vector<std::pair<int, int>> order;
  int sides = 0;
  SweepRings([&](int i, int j) { order.emplace_back(i, j); }, [&] { ++sides; });

  const std::vector<std::pair<int, int>> first = {
      // ring 50: bottom row, empty right side, top row, empty left side
      {50, 50}, {51, 50}, {51, 51}, {50, 51},
      // ring 49: bottom, right upwards, top leftwards, left downwards
      {49, 49}, {50, 49}, {51, 49}, {52, 49}, {52, 50}, {52, 51},
      {52, 52}, {51, 52}, {50, 52}, {49, 52}, {49, 51}, {49, 50}, {48, 48}};
  ASSERT_GE(order.size(), first.size());
  EXPECT_EQ(std::vector(order.begin(), order.begin() + first.size()), first);
  EXPECT_EQ(order.back(), std::make_pair(1, 2));
  EXPECT_EQ(sides, 200);  // four sides of every ring, empty ones included

  // Every inner cell exactly once, the border never.
  const std::set<std::pair<int, int>> cells(order.begin(), order.end());
  EXPECT_EQ(order.size(), 10000u);
  EXPECT_EQ(cells.size(), 10000u);
  EXPECT_EQ(cells.begin()->first, 1);
  EXPECT_EQ(cells.rbegin()->first, 100);
}

TEST(SweepTest, LaterCellsSeeTheNewValuesOfEarlierOnes) {
  // State 0 alone on: a cell with no live neighbour comes alive. The centre
  // cell does; every later cell then sees it or its followers and stays dead.
  Automaton a = EmptyGridWithStates({0});
  GenerationSweep(a);
  EXPECT_EQ(a.G[50][50], 1);
  EXPECT_EQ(a.G[51][50], 0);  // sees (50, 50) to its left
  EXPECT_EQ(a.G[49][49], 0);  // ring 49 sees the centre diagonally
  EXPECT_EQ(a.G[48][48], 1);  // ring 48's first cell: all it touches is dead
}

TEST(SweepTest, BorderFeedsRingOneAndNeverChanges) {
  Automaton a = EmptyGridWithStates({1}, 'y');  // one orthogonal neighbour: colour 2
  a.G[0][60] = 5;
  a.G[101][101] = 5;  // a corner touches no inner cell orthogonally
  GenerationSweep(a);
  EXPECT_EQ(a.G[0][60], 5);
  EXPECT_EQ(a.G[101][101], 5);
  EXPECT_EQ(a.G[1][60], 2);
  EXPECT_EQ(a.G[100][100], 0);
}

TEST(SweepTest, AllStatesOffKillsEveryInnerCellAndTheFillKeepsItsColour) {
  const auto run = [](Automaton& a) {
    screen::RunHeadless(
        [&a] {
          StartUp(a);
          a.SeedFraction = 0.5f;
          RestartGrid(a);  // seed colour 3 from state 2
          a.S = {};
          GenerationSweep(a);
          for (int i = 1; i <= 100; ++i) {
            for (int j = 1; j <= 100; ++j) ASSERT_EQ(a.G[i][j], 0) << i << "," << j;
          }
          RestartGrid(a);
        },
        {}, false);
  };
  Automaton a;
  run(a);
  EXPECT_EQ(a.SeedColour, 3);
  std::set<int> colours;
  for (const auto& column : a.G) colours.insert(column.begin(), column.end());
  EXPECT_EQ(colours, (std::set<int>{0, 3}));
}

TEST(RestartGridTest, FillsColumnByColumnWithTheFirstStateOnAndOneNumberACell) {
  // With state 0 on too the fill takes its colour 1. The numbers go to the
  // cells with i outer and j inner, border included.
  Automaton a;
  screen::HeadlessOptions ten_o_clock;
  ten_o_clock.time = "10:00:00";
  screen::RunHeadless(
      [&a] {
        StartUp(a);
        a.S[0] = 1;
        a.SeedFraction = 0.4f;
        RestartGrid(a);
      },
      ten_o_clock, false);

  screen::RandomGenerator random;
  random.Seed(36000.0f);
  const float fraction = random.Next();
  EXPECT_NE(fraction, 0.4f);  // the start-up's own number comes first
  EXPECT_EQ(a.SeedColour, 1);
  int live = 0;
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) {
      ASSERT_EQ(a.G[i][j], random.Next() < 0.4f ? 1 : 0) << i << "," << j;
      live += a.G[i][j] != 0;
    }
  }
  EXPECT_GT(live, 3500);
  EXPECT_LT(live, 4800);
}

}  // namespace
}  // namespace automaton
