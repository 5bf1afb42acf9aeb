// The key commands, each handed to HandleKey as the frame loop hands it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "screen/headless/gtest_checks.h"
#include "two-worms/tests/harness.h"

namespace two_worms {
namespace {

using testing::PaddedRow;
using testing::StatusRow;
using testing::RunOnWorld;

// Sets the key and calls HandleKey directly, without PollKey, the frame loop's Busy test or a
// ZareTurn. The worms therefore stand still between presses, and a pending food point or chase
// stays pending. An empty key stands for a frame in which nothing was pressed.
void Press(World& world, const screen::KeyCode& key) {
  world.state.LastKey = key;
  HandleKey(world);
}

struct SpeedCase {
  const char* name;
  float start_factor;
  int16_t start_delay_on;
  std::string keys;  // one character a key
  std::vector<float> factors;  // after each key
  int16_t delay_on;            // after the last key
  const char* row;             // row 1 after the last key
};

class SpeedKeys : public ::testing::TestWithParam<SpeedCase> {};

// The factor is recorded after every key, so a step that is skipped or doubled shows even when the
// last value is right.
TEST_P(SpeedKeys, StepThroughTheirRange) {
  const SpeedCase& c = GetParam();
  std::vector<float> factors;
  const auto run = RunOnWorld([&](World& world) {
    world.state.DelayFactor = c.start_factor;
    world.state.DelayOn = c.start_delay_on;
    for (char key : c.keys) {
      Press(world, std::string(1, key));
      factors.push_back(world.state.DelayFactor);
    }
  });
  // Exact comparison of floats holds here because halving and doubling lose nothing in binary: 250
  // halved seven times is exactly 1.953125.
  EXPECT_EQ(factors, c.factors);
  EXPECT_EQ(run.world.state.DelayOn, c.delay_on);
  EXPECT_EQ(run.result.TextRow(1), PaddedRow(c.row));
}

INSTANTIATE_TEST_SUITE_P(
    FromCalibrationAndFromOne, SpeedKeys,
    ::testing::Values(
        SpeedCase{"SlowerStopsAt8000", 250, 1, "++++++",
                  {500, 1000, 2000, 4000, 8000, 8000}, 1, "GRIBs trager     8000"},
        SpeedCase{"SlowerFromOneReaches8192", 1, 0, "++++++++++++++",
                  {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 8192},
                  1, "GRIBs trager     8192"},
        SpeedCase{"FasterStopsAtOneAndSwitchesTheDelayOff", 250, 1, "---------",
                  {125, 62.5f, 31.25f, 15.625f, 7.8125f, 3.90625f, 1.953125f, 1, 1},
                  0, "GRIBs sneller       1"},
        SpeedCase{"SlowerAfterOneSwitchesTheDelayOn", 1, 0, "-+", {1, 2}, 1,
                  "GRIBs trager        2"},
        SpeedCase{"SlowerSwitchesOnADelayTheCalibrationLeftOff", 250, 0, "+", {500}, 1,
                  "GRIBs trager      500"}),
    screen::checks::CaseName());

// Radius and eating time are both set and both checked in each case, so a key that changes one is
// also shown to leave the other alone.
struct BoundCase {
  const char* name;
  int16_t radius;
  float eat_time;
  int scan_code;
  int16_t expected_radius;
  float expected_eat_time;
  const char* row;
};

class SizeAndTimeKeys : public ::testing::TestWithParam<BoundCase> {};

TEST_P(SizeAndTimeKeys, StayWithinTheirBoundsAndPrintTheValue) {
  const BoundCase& c = GetParam();
  const auto run = RunOnWorld([&](World& world) {
    world.food.Radius = c.radius;
    world.state.EatTime = c.eat_time;
    Press(world, screen::ExtendedKey(c.scan_code));
  });
  EXPECT_EQ(run.world.food.Radius, c.expected_radius);
  EXPECT_EQ(run.world.state.EatTime, c.expected_eat_time);
  EXPECT_EQ(run.result.TextRow(1), PaddedRow(c.row));
}

// The radius runs from 10 to 40 and the eating time from 1 to 10 seconds. A key at a bound keeps
// the value but still prints it. The seconds take two places, hence the extra space before 3s and
// none before 10s.
INSTANTIATE_TEST_SUITE_P(
    ArrowKeys, SizeAndTimeKeys,
    ::testing::Values(
        BoundCase{"RightEnlarges", 20, 2, screen::kScanRight, 21, 2, "GRIBs eetpunt   R21"},
        BoundCase{"RightAt40", 40, 2, screen::kScanRight, 40, 2, "GRIBs eetpunt   R40"},
        BoundCase{"LeftShrinks", 20, 2, screen::kScanLeft, 19, 2, "GRIBs eetpunt   R19"},
        BoundCase{"LeftAt10", 10, 2, screen::kScanLeft, 10, 2, "GRIBs eetpunt   R10"},
        BoundCase{"UpLengthens", 20, 2, screen::kScanUp, 20, 3, "GRIBs eettijd  3s"},
        BoundCase{"UpAt10", 20, 10, screen::kScanUp, 20, 10, "GRIBs eettijd 10s"},
        BoundCase{"DownAt1", 20, 1, screen::kScanDown, 20, 1, "GRIBs eettijd  1s"}),
    screen::checks::CaseName());

TEST(ZareKeys, LengthAtItsBoundChangesNothingAndShowsNothing) {
  const auto run = RunOnWorld([](World& world) {
    Press(world, "1");
    world.zare[kZare1].Length = 25;
    // Choosing the worm may leave text on the screen, so it is cleared here; whatever is lit
    // afterwards comes from the second key.
    screen::ClearScreen();
    Press(world, "7");
  });
  EXPECT_EQ(run.world.zare[kZare1].Length, 25);
  for (int y = 0; y < 480; ++y) {
    // ASSERT stops at the first lit pixel; EXPECT could report each of the 307,200.
    for (int x = 0; x < 640; ++x) ASSERT_EQ(run.result.PixelAt(x, y), 0) << x << "," << y;
  }
}

// Unlike length at its bound, stretch at StretchMax (15) leaves the value alone but still writes
// the message, in worm 1's body colour 3.
TEST(ZareKeys, StretchAtItsBoundStillShowsItsMessageAndTheStatusRow) {
  const auto run = RunOnWorld([](World& world) {
    Press(world, "1");
    world.zare[kZare1].Stretch = 15;
    Press(world, "9");
  });
  EXPECT_EQ(run.world.zare[kZare1].Stretch, 15);
  EXPECT_EQ(run.result.TextRow(1),
            StatusRow("GRIBs rekken         ", "17  7 15", " 8 13  6"));
  EXPECT_EQ(run.result.CellColour(1, 1), 3);
}

TEST(ZareKeys, LengthenPutsTheNewHeadOnTheOldAndShowsTheValue) {
  int16_t old_head_x = 0;
  int16_t old_head_y = 0;
  const auto run = RunOnWorld([&](World& world) {
    BodySetUp(world);
    // The old head is saved before the key, because the head is the point at index Length: after
    // growth from 8 to 9, HeadX reads X[9] and no longer X[8].
    old_head_x = world.zare[kZare2].HeadX();
    old_head_y = world.zare[kZare2].HeadY();
    Press(world, "2");
    Press(world, "7");
  });
  const Zare& zare2 = run.world.zare[kZare2];
  EXPECT_EQ(zare2.Length, 9);
  EXPECT_EQ(zare2.X[9], old_head_x);
  EXPECT_EQ(zare2.Y[9], old_head_y);
  EXPECT_EQ(zare2.X[8], old_head_x);
  EXPECT_EQ(run.result.TextRow(1),
            StatusRow("GRIBs verlengen     ", "17  7  8", " 9 13  6"));
  EXPECT_EQ(run.result.CellColour(1, 1), 2);
  EXPECT_EQ(run.result.PixelAt(old_head_x, old_head_y), 12);
}

TEST(FoodKeys, NumberKeysMakeFoodUntilAWormIsChosen) {
  const auto run = RunOnWorld([](World& world) {
    Press(world, "0");  // nothing chosen yet: no mating drive
    Press(world, "7");
  });
  const World& world = run.world;
  EXPECT_EQ(world.zare[kZare1].MatingState, ChaseState::Idle);
  EXPECT_EQ(world.state.BusyState, BusyState::Pending);
  for (const Zare& zare : world.zare) {
    EXPECT_EQ(zare.FoodState[static_cast<int>(FoodKind::Lengthen)], ChaseState::Approach);
  }
  // The real message, tune and fill colour are already stored with the point, though the row shows
  // question marks; ApproachFood reveals them at contact.
  EXPECT_EQ(world.state.StatusMessage, "GRIBs verlengen     ");
  EXPECT_EQ(world.food.Tune, "l21cp21g");
  EXPECT_EQ(world.food.FillColour, 12);
  // The kind stays hidden: a white outline and question marks.
  EXPECT_EQ(run.result.TextRow(1), PaddedRow("GRIBs    ???"));
  EXPECT_EQ(run.result.CellColour(1, 1), 15);
  // This is the sound of a new point appearing, not the tune of its kind.
  EXPECT_EQ(testing::TimesPlayed(run.result, "l24o4a-"), 1);
}

TEST(FoodKeys, ANewPointReplacesThePendingOneAndCallsOffAChase) {
  FoodPoint first;
  const auto run = RunOnWorld([&](World& world) {
    Press(world, "3");
    Press(world, "8");
    first = world.food;
    // The chase is set by hand, since the keys pressed so far give neither worm a mating drive.
    world.zare[kZare2].MatingState = ChaseState::Approach;
    Press(world, "5");
  });
  const World& world = run.world;
  // The first outline is gone wherever the second point does not cover it.
  const int rim_x = first.X + first.Radius;
  // With a radius of 20 the old rim pixel is checked only if it lies more than 22 pixels from the
  // new centre; nearer, the new white outline may rightly light it.
  if (std::hypot(rim_x - world.food.X, first.Y - world.food.Y) > world.food.Radius + 2) {
    EXPECT_EQ(run.result.PixelAt(rim_x, first.Y), 0);
  }
  for (const Zare& zare : world.zare) {
    // ZareTurn follows the first kind it finds in Approach, so a state left over from the old
    // point could give the worm the wrong kind.
    EXPECT_EQ(zare.FoodState[static_cast<int>(FoodKind::Thicken)], ChaseState::Idle);
    EXPECT_EQ(zare.FoodState[static_cast<int>(FoodKind::Thin)], ChaseState::Approach);
    EXPECT_EQ(zare.MatingState, ChaseState::Idle);
  }
}

TEST(MatingKey, ErasesAPendingPointAndGivesTheChosenWormTheDrive) {
  int16_t food_x = 0;
  int16_t food_y = 0;
  const auto run = RunOnWorld([&](World& world) {
    Press(world, "8");
    food_x = world.food.X;
    food_y = world.food.Y;
    Press(world, "2");
    Press(world, "0");
  });
  const World& world = run.world;
  EXPECT_EQ(world.zare[kZare2].MatingState, ChaseState::Approach);
  EXPECT_EQ(world.zare[kZare1].MatingState, ChaseState::Idle);
  for (const Zare& zare : world.zare) {
    // ZareTurn looks at food before mating, so one leftover Approach would keep the worm from its
    // partner.
    for (ChaseState state : zare.FoodState) EXPECT_EQ(state, ChaseState::Idle);
  }
  EXPECT_EQ(world.state.BusyState, BusyState::Pending);
  // ChasePartner plays food.Tune at contact, so the mating tune is kept in the food point's field.
  EXPECT_EQ(world.food.Tune, "l24o3cdefg");
  // Worm 2's head colour is the message's colour.
  EXPECT_EQ(run.result.TextRow(1),
            StatusRow("GRIBs koppelen      ", "17  7  8", " 8 13  6"));
  EXPECT_EQ(run.result.CellColour(1, 1), 12);
  // 23 is 1.15 times the radius of 20, so the scan crosses the whole disc and its outline.
  for (int dx = -23; dx <= 23; ++dx) {
    const int x = food_x + dx;
    // Columns off the screen are skipped, and so is the whole scan when the centre's row lies in
    // the top 16 pixels, where the status text is lit.
    if (x < 0 || x >= 640 || food_y < 16 || food_y >= 480) continue;
    EXPECT_EQ(run.result.PixelAt(x, food_y), 0) << "x " << x;
  }
}

TEST(StatusKeys, SpaceHidesTheValuesAndShowsThemAgain) {
  const auto hidden = RunOnWorld([](World& world) { Press(world, " "); });
  EXPECT_EQ(hidden.world.state.StatusHidden, 1);
  EXPECT_EQ(hidden.result.TextRow(1), PaddedRow(""));

  const auto shown = RunOnWorld([](World& world) {
    Press(world, " ");
    Press(world, " ");
  });
  EXPECT_EQ(shown.world.state.StatusHidden, 0);
  EXPECT_EQ(shown.result.TextRow(1),
            StatusRow("", "17  7  8", " 8 13  6"));
}

TEST(StatusKeys, AMessageStaysUnseenWhileTheValuesAreHidden) {
  const auto run = RunOnWorld([](World& world) {
    Press(world, " ");
    Press(world, "1");
  });
  // The choice takes effect even though nothing on the screen tells of it.
  EXPECT_EQ(run.world.state.Selection, 1);
  EXPECT_EQ(run.result.TextRow(1), PaddedRow(""));
}

TEST(SoundKey, TogglesAndSaysSo) {
  const auto run = RunOnWorld([](World& world) {
    Press(world, ".");
    // Checked between the presses, because two presses of a key that did nothing would also end
    // with the sound on.
    EXPECT_EQ(world.state.SoundOn, 0);
    Press(world, ".");
  });
  EXPECT_EQ(run.world.state.SoundOn, 1);
  EXPECT_EQ(run.result.TextRow(1), PaddedRow("GRIBs geluid ON"));
}

TEST(RandomEvents, NoneWhileSomethingIsPending) {
  const auto run = RunOnWorld([](World& world) {
    Press(world, "4");
    const FoodPoint placed = world.food;
    // The worms never move here, so the point cannot be reached and stays pending for all 2000
    // frames.
    for (int frame = 0; frame < 2000; ++frame) Press(world, "");
    EXPECT_EQ(world.food.X, placed.X);
    EXPECT_EQ(world.food.Y, placed.Y);
    EXPECT_EQ(world.state.StatusMessage, "GRIBs verkorten     ");
  });
  // One placement sound in the whole run shows that no second point came, even one that happened
  // to land on the same spot.
  EXPECT_EQ(testing::TimesPlayed(run.result, "l24o4a-"), 1);
}

TEST(RandomEvents, AnIdleWorldSoonGetsAFoodPointOrAMatingDrive) {
  const auto run = RunOnWorld([](World& world) {
    // The frame of the first event is left to chance; the cap of 2000 makes a world without events
    // fail instead of looping forever. Pending covers both outcomes, a food point and a mating
    // drive.
    for (int frame = 0; frame < 2000 && world.state.BusyState == BusyState::Idle; ++frame) {
      Press(world, "");
    }
  });
  EXPECT_EQ(run.world.state.BusyState, BusyState::Pending);
}

}  // namespace
}  // namespace two_worms
