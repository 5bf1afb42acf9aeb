// The chase of the partner's tail and the exchange of genes.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "screen/headless/gtest_checks.h"
#include "two-worms/tests/harness.h"

namespace two_worms {
namespace {

using testing::RunOnWorld;
using testing::TimesPlayed;

// The three values an exchange evens out. The braced initialisers below rely on the order length,
// thickness, stretch.
struct Genes {
  int16_t length, thickness, stretch;
  bool operator==(const Genes&) const = default;
};

Genes GenesOf(const Zare& zare) { return {zare.Length, zare.Thickness, zare.Stretch}; }

void SetGenes(Zare& zare, Genes genes) {
  zare.Length = genes.length;
  zare.Thickness = genes.thickness;
  zare.Stretch = genes.stretch;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Genes;
// without it a failed comparison would print raw bytes.
void PrintTo(const Genes& g, std::ostream* os) {
  *os << "(" << g.length << ", " << g.thickness << ", " << g.stretch << ")";
}

struct ExchangeCase {
  const char* name;
  Worm chaser;
  Genes zare1, zare2;                  // before
  Genes expected_zare1, expected_zare2;  // after
  // One song sounds for each step of one unit. A property differing by d takes d / 2 steps,
  // rounded up: 17 against 8 goes 16/9, 15/10, 14/11, 13/12, 12/13, which is 5, and with 3 for
  // thickness and 1 for stretch makes 9.
  int songs;
};

class Exchange : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(Exchange, RunsToItsEndInTheChasersNextTurn) {
  const ExchangeCase& c = GetParam();
  const auto run = RunOnWorld([&](World& world) {
    BodySetUp(world);
    SetGenes(world.zare[kZare1], c.zare1);
    SetGenes(world.zare[kZare2], c.zare2);
    // This and the Busy state are what ChasePartner leaves at contact, as the Chase test checks,
    // so a single ZareTurn goes straight to the exchange and runs all its steps.
    world.zare[c.chaser].MatingState = kMating;
    world.state.BusyState = BusyState::Busy;
    world.state.SoundOn = 0;  // the songs sing all the same
    ZareTurn(world, c.chaser);
  });
  const World& world = run.world;
  EXPECT_EQ(GenesOf(world.zare[kZare1]), c.expected_zare1);
  EXPECT_EQ(GenesOf(world.zare[kZare2]), c.expected_zare2);
  EXPECT_EQ(world.zare[c.chaser].MatingState, ChaseState::Idle);
  EXPECT_EQ(world.state.BusyState, BusyState::Idle);
  EXPECT_EQ(TimesPlayed(run.result, "l24o3efg"), c.songs);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Exchange,
    ::testing::Values(
        // Five length steps to worm 2, three thickness steps to worm 1, one
        // stretch step to worm 2.
        ExchangeCase{"NewWorld", kZare1, {17, 7, 8}, {8, 13, 6}, {12, 10, 7}, {13, 10, 7}, 9},
        // The worm that had less ends with one more, whoever chases.
        ExchangeCase{"NewWorldWorm2Chases", kZare2, {17, 7, 8}, {8, 13, 6}, {12, 10, 7},
                     {13, 10, 7}, 9},
        ExchangeCase{"EqualValuesMakeNoStep", kZare1, {10, 10, 5}, {10, 10, 5}, {10, 10, 5},
                     {10, 10, 5}, 0},
        ExchangeCase{"ADifferenceOfOneChangesPlaces", kZare1, {10, 10, 5}, {10, 10, 6},
                     {10, 10, 6}, {10, 10, 5}, 1},
        ExchangeCase{"ShortChaserLongPartner", kZare1, {1, 10, 5}, {25, 10, 5}, {13, 10, 5},
                     {13, 10, 5}, 12}),
    screen::checks::CaseName());

// Every point of the two worms, as (x, y) pairs.
std::vector<std::pair<int, int>> PointsOf(const World& world) {
  std::vector<std::pair<int, int>> points;
  for (const Zare& zare : world.zare) {
    // The bound is inclusive, since a worm of Length n has n + 1 points, from tail 0 to head n.
    for (int i = 0; i <= zare.Length; ++i) points.emplace_back(zare.X[i], zare.Y[i]);
  }
  // Sorting drops the order and the owner of the points but keeps duplicates, so two results are
  // equal when no point was lost, added or moved, whichever worm now holds it.
  std::sort(points.begin(), points.end());
  return points;
}

TEST(Exchange, LengthMovesPointsFromOneWormToTheOtherWithoutLosingAny) {
  // The first chaser is longer than the partner's 9 and gives points away, ending at 14 against
  // 15; the second is shorter and takes them, ending at 6 against 6.
  for (const Genes& chaser : {Genes{20, 7, 7}, Genes{3, 7, 7}}) {
    std::vector<std::pair<int, int>> before;
    const auto run = RunOnWorld([&](World& world) {
      SetGenes(world.zare[kZare1], chaser);
      SetGenes(world.zare[kZare2], {9, 7, 7});
      // The points lie 10 pixels apart, with the worms on rows 100 and 300: a point's x tells its
      // old index and its y its old owner.
      for (int i = 0; i <= kMaxLength; ++i) {
        world.zare[kZare1].X[i] = static_cast<int16_t>(100 + 10 * i);
        world.zare[kZare1].Y[i] = 100;
        world.zare[kZare2].X[i] = static_cast<int16_t>(100 + 10 * i);
        world.zare[kZare2].Y[i] = 300;
      }
      before = PointsOf(world);
      ExchangeGenes(world, kZare1);
    });
    const Zare& zare1 = run.world.zare[kZare1];
    const Zare& zare2 = run.world.zare[kZare2];
    EXPECT_EQ(PointsOf(run.world), before) << "chaser length " << chaser.length;
    if (chaser.length > 9) {
      // The partner's tail grew back along the chaser's body.
      EXPECT_EQ(zare2.X[0], 100 + 10 * (zare1.Length + 1));
      EXPECT_EQ(zare2.Y[0], 100);
      // The partner's head is still its old point 9 at x 190, though its index went from 9 to 15
      // as points came in at the tail.
      EXPECT_EQ(zare2.X[zare2.Length], 100 + 10 * 9);
    } else {
      // The chaser's head grew forward along the partner's body, onto its
      // former tail points one by one.
      const int steps = zare1.Length - 3;
      EXPECT_EQ(zare1.X[zare1.Length], 100 + 10 * (steps - 1));
      EXPECT_EQ(zare1.Y[zare1.Length], 300);
      EXPECT_EQ(zare2.X[0], 100 + 10 * steps);
    }
  }
}

struct ChaseCase {
  const char* name;
  int16_t partner_stretch;
  int16_t gap;  // from the chaser's head to the partner's tail, along x
  bool contact;
  int16_t head_step;
};

class Chase : public ::testing::TestWithParam<ChaseCase> {};

TEST_P(Chase, ThePartnersStretchIsBothTheStepAndTheReach) {
  const ChaseCase& c = GetParam();
  const auto run = RunOnWorld([&](World& world) {
    Zare& chaser = world.zare[kZare1];
    Zare& partner = world.zare[kZare2];
    partner.Stretch = c.partner_stretch;
    partner.X[0] = 300;
    partner.Y[0] = 200;
    // On the tail's own row the whole step shows in x. With gap 16 the head starts at 284 and a
    // step of 15 takes it to 299, one pixel short.
    chaser.X[chaser.Length] = static_cast<int16_t>(300 - c.gap);
    chaser.Y[chaser.Length] = 200;
    world.state.StatusMessage = "GRIBs koppelen      ";
    world.food.Tune = "l24o3cdefg";
    world.state.SoundOn = 0;
    chaser.MatingState = ChaseState::Approach;
    world.state.BusyState = BusyState::Pending;
    ChasePartner(world, kZare1);
  });
  const Zare& chaser = run.world.zare[kZare1];
  EXPECT_EQ(chaser.HeadX(), 300 - c.gap + c.head_step);
  EXPECT_EQ(chaser.HeadY(), 200);
  if (c.contact) {
    EXPECT_EQ(chaser.MatingState, kMating);
    EXPECT_EQ(run.world.state.BusyState, BusyState::Busy);
    EXPECT_EQ(TimesPlayed(run.result, "l24o3cdefg"), 1);
    EXPECT_EQ(run.result.TextRow(1), testing::PaddedRow("GRIBs koppelen"));
    EXPECT_EQ(run.result.CellColour(1, 1), 3);
  } else {
    EXPECT_EQ(chaser.MatingState, ChaseState::Approach);
    EXPECT_EQ(chaser.BodyColour, chaser.HeadColour);
    EXPECT_EQ(TimesPlayed(run.result, "l24o3cdefg"), 0);
  }
}

// The cases sit on the edge of the reach: a gap equal to the partner's stretch is contact without
// a step, one pixel more is a full step and no contact yet.
INSTANTIATE_TEST_SUITE_P(
    Reach, Chase,
    ::testing::Values(ChaseCase{"FifteenReachesFromFifteen", 15, 15, true, 0},
                      ChaseCase{"FifteenStepsFromSixteen", 15, 16, false, 15},
                      ChaseCase{"OneReachesFromOne", 1, 1, true, 0},
                      ChaseCase{"OneStepsFromTwo", 1, 2, false, 1}),
    screen::checks::CaseName());

}  // namespace
}  // namespace two_worms
