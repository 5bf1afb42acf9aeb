// Food points: the race for them, the meal and its effect on the eater.
#include <gtest/gtest.h>

#include <cmath>

#include "screen/headless/gtest_checks.h"
#include "two-worms/tests/harness.h"

namespace two_worms {
namespace {

using testing::PendingFood;
using testing::PaddedRow;
using testing::RunOnWorld;
using testing::TimesPlayed;

void PutHead(Zare& zare, int16_t x, int16_t y) {
  zare.X[zare.Length] = x;
  zare.Y[zare.Length] = y;
}

struct ReachCase {
  const char* name;
  Worm w;
  int16_t gap;  // from the head to the food's centre, along x
  bool contact;
};

class Reach : public ::testing::TestWithParam<ReachCase> {};

// With the set-up values worm 1 touches at 20 + 7 + 8 = 35 pixels and worm 2
// at 20 + 13 + 6 = 39.
TEST_P(Reach, ContactAtRadiusPlusThicknessPlusStretch) {
  const ReachCase& c = GetParam();
  const auto run = RunOnWorld([&](World& world) {
    PutHead(world.zare[c.w], 300, 200);
    PendingFood(world, FoodKind::Lengthen, static_cast<int16_t>(300 + c.gap), 200);
    ApproachFood(world, c.w, FoodKind::Lengthen);
  });
  const World& world = run.world;
  const Zare& zare = world.zare[c.w];
  const ChaseState eater_state = world.zare[c.w].FoodState[static_cast<int>(FoodKind::Lengthen)];
  const ChaseState other_state =
      world.zare[PartnerOf(c.w)].FoodState[static_cast<int>(FoodKind::Lengthen)];
  EXPECT_EQ(other_state, ChaseState::Idle);  // within 100 pixels either way
  if (c.contact) {
    EXPECT_EQ(zare.HeadX(), 300);
    EXPECT_EQ(eater_state, ChaseState::Eating);
    EXPECT_EQ(world.state.BusyState, BusyState::Busy);
    EXPECT_EQ(world.food.EatenRadius, 20);
    EXPECT_EQ(run.result.TextRow(1), PaddedRow("GRIBs verlengen"));
    EXPECT_EQ(run.result.CellColour(1, 1), 12);
    EXPECT_EQ(run.result.PixelAt(300 + c.gap, 200), 12);  // the disc shows its kind
    EXPECT_EQ(zare.BodyColour, kZareFixed[c.w].display_colour);
  } else {
    EXPECT_EQ(zare.HeadX(), 300 + zare.Stretch);
    EXPECT_EQ(eater_state, ChaseState::Approach);
    EXPECT_EQ(world.state.BusyState, BusyState::Pending);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SetUpValues, Reach,
    ::testing::Values(ReachCase{"Zare1At35", kZare1, 35, true},
                      ReachCase{"Zare1At36", kZare1, 36, false},
                      ReachCase{"Zare2At39", kZare2, 39, true},
                      ReachCase{"Zare2At40", kZare2, 40, false}),
    screen::checks::CaseName());

TEST(Approach, TheOctaveGoesBeforeTheTuneOnceHoweverLongTheApproach) {
  const auto run = RunOnWorld([](World& world) {
    PutHead(world.zare[kZare2], 300, 200);
    PendingFood(world, FoodKind::Thicken, 390, 200);
    for (int call = 0; call < 20 && world.state.BusyState != BusyState::Busy; ++call) {
      ApproachFood(world, kZare2, FoodKind::Thicken);
      EXPECT_EQ(world.food.Tune, "o2l21fp21>c");
    }
  });
  EXPECT_EQ(run.world.state.BusyState, BusyState::Busy);
  EXPECT_EQ(TimesPlayed(run.result, "o2l21fp21>c"), 1);
}

TEST(Approach, NoTuneAtContactWithTheSoundOff) {
  const auto run = RunOnWorld([](World& world) {
    world.state.SoundOn = 0;
    PutHead(world.zare[kZare1], 300, 200);
    PendingFood(world, FoodKind::Thin, 320, 200);
    ApproachFood(world, kZare1, FoodKind::Thin);
  });
  EXPECT_EQ(run.world.state.BusyState, BusyState::Busy);
  EXPECT_EQ(run.world.zare[kZare1].BodyColour, 7);
  EXPECT_TRUE(run.result.sounds.empty());
}

TEST(Approach, AHeadOfStretchOneAlwaysArrives) {
  // Every direction: the larger part of a unit step rounds to a whole pixel,
  // so the distance falls with every call.
  const auto run = RunOnWorld([](World& world) {
    Zare& zare = world.zare[kZare1];
    zare.Stretch = 1;
    for (int direction = 0; direction < 24; ++direction) {
      const float angle = direction * 0.2618f;
      PutHead(zare, 320, 240);
      PendingFood(world, FoodKind::Shrink, static_cast<int16_t>(320 + std::lround(200 * std::cos(angle))),
                  static_cast<int16_t>(240 + std::lround(200 * std::sin(angle))));
      zare.FoodState.fill(ChaseState::Idle);
      zare.FoodStateOf(FoodKind::Shrink) = ChaseState::Approach;
      int calls = 0;
      while (world.state.BusyState != BusyState::Busy && calls < 400) {
        ApproachFood(world, kZare1, FoodKind::Shrink);
        ++calls;
      }
      EXPECT_EQ(world.state.BusyState, BusyState::Busy) << "direction " << direction;
    }
  });
}

// Frames of the eater alone, one every `frame_seconds` (by default five a
// second, slow enough for the rings to follow the clock), until `seconds`
// have passed or the meal is over.
void EatFor(World& world, float seconds, double frame_seconds = 0.2) {
  const float start = screen::TimerSeconds();
  while (screen::SecondsSince(start) < seconds) {
    ZareTurn(world, kZare1);
    if (world.state.BusyState == BusyState::Idle) return;
    screen::SleepSeconds(frame_seconds);
  }
}

// Zare 1, coiled up on its head at (370, 300), right next to a food point
// at (400, 300) whose kind it is about to find out.
void ContactWith(World& world, FoodKind kind) {
  Zare& zare = world.zare[kZare1];
  zare.X.fill(370);
  zare.Y.fill(300);
  PendingFood(world, kind, 400, 300);
  ZareTurn(world, kZare1);
  ASSERT_EQ(world.state.BusyState, BusyState::Busy);
}

TEST(Meal, AGoodKindIsEatenFromTheRimInsideItsWhiteOutline) {
  const auto run = RunOnWorld([](World& world) {
    ContactWith(world, FoodKind::Thicken);
    EatFor(world, 1.0f);
  });
  EXPECT_EQ(run.world.state.BusyState, BusyState::Busy);
  EXPECT_EQ(run.result.PixelAt(400, 300), 14);
  EXPECT_EQ(run.result.PixelAt(404, 300), 14);
  EXPECT_EQ(run.result.PixelAt(416, 300), 0);
  EXPECT_EQ(run.result.PixelAt(420, 300), 15);
  EXPECT_EQ(run.result.PixelAt(400, 280), 15);
}

TEST(Meal, ABadKindGetsABlackHoleFromTheCentre) {
  const auto run = RunOnWorld([](World& world) {
    ContactWith(world, FoodKind::Thin);
    EatFor(world, 1.0f);
  });
  EXPECT_EQ(run.result.PixelAt(400, 300), 0);
  EXPECT_EQ(run.result.PixelAt(404, 300), 0);
  EXPECT_EQ(run.result.PixelAt(416, 300), 9);
  EXPECT_EQ(run.result.PixelAt(420, 300), 15);
}

// Every frame of a meal erases at least one ring, so at more frames a second
// than Radius / EatTime (10) the disc is gone early and the rings go on out
// past the rim, one a frame, blacking out whatever lies there until the
// meal ends.
TEST(Meal, AtAHundredFramesASecondTheRingsGoOnPastTheRim) {
  for (FoodKind kind : {FoodKind::Thicken, FoodKind::Thin}) {
    const auto run = RunOnWorld([&](World& world) {
      ContactWith(world, kind);
      screen::DrawCircle(400, 300, 60, 4);
      screen::DrawCircle(400, 300, 150, 4);
      EatFor(world, 1.0f, 0.01);
    });
    const bool good = KindOf(kind).good;
    EXPECT_EQ(run.world.state.BusyState, BusyState::Busy);
    // About a hundred rings: the rim's twenty, then outward again.
    EXPECT_EQ(run.result.PixelAt(460, 300), 0) << (good ? "from the rim" : "from the centre");
    EXPECT_EQ(run.result.PixelAt(550, 300), 4) << (good ? "from the rim" : "from the centre");
  }
}

TEST(Meal, TheEaterStandsStillAndGrowsWhenTheMealIsOver) {
  std::array<int16_t, kMaxLength + 1> during_meal{};
  const auto run = RunOnWorld([&](World& world) {
    ContactWith(world, FoodKind::Thicken);
    const auto at_contact = world.zare[kZare1].X;
    EatFor(world, 1.5f);
    during_meal = world.zare[kZare1].X;
    EXPECT_EQ(during_meal, at_contact);
    EatFor(world, 1.0f);
  });
  const World& world = run.world;
  EXPECT_EQ(world.state.BusyState, BusyState::Idle);
  EXPECT_EQ(world.state.EatStart, 0);
  EXPECT_EQ(world.zare[kZare1].Thickness, 8);
  for (ChaseState state : world.zare[kZare1].FoodState) EXPECT_EQ(state, ChaseState::Idle);
  // The neutral message over the kind's, then the new values.
  EXPECT_EQ(run.result.TextRow(1).substr(0, 29), std::string("GRIBs") + std::string(24, ' '));
  EXPECT_EQ(run.result.TextRow(1).substr(56, 8), "17  8  8");
  // Everything within 1.15 x 20 of the centre went with the food.
  for (int dx : {0, 5, 10, 15, 20, 22}) EXPECT_EQ(run.result.PixelAt(400 + dx, 300), 0) << dx;
  EXPECT_EQ(TimesPlayed(run.result, "o3l21fp21>c"), 1);
}

TEST(Meal, AMealAcrossMidnightLastsItsEatingTime) {
  const auto run = RunOnWorld(
      [](World& world) {
        ContactWith(world, FoodKind::Lengthen);
        EatFor(world, 1.5f);
        EXPECT_EQ(world.state.BusyState, BusyState::Busy);
        EatFor(world, 1.0f);
      },
      screen::checks::Script("", 3600, "23:59:59"));
  EXPECT_EQ(run.world.state.BusyState, BusyState::Idle);
  EXPECT_EQ(run.world.zare[kZare1].Length, 18);
}

struct EffectCase {
  const char* name;
  Worm w;
  FoodKind kind;
  int16_t before;
  int16_t after;
  const char* end_message;  // empty when the world goes on
};

class Effect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(Effect, ChangesOneUnitOrEndsTheWorldAtTheBound) {
  const EffectCase& c = GetParam();
  const Property property = KindOf(c.kind).property;
  bool ended = false;
  const auto run = RunOnWorld([&](World& world) {
    BodySetUp(world);
    world.state.StatusHidden = 1;  // the end shows the values all the same
    world.zare[c.w].PropertyValue(property) = c.before;
    try {
      ApplyFood(world, c.w, c.kind);
    } catch (const WorldEnded&) {
      ended = true;
    }
  });
  EXPECT_EQ(run.world.zare[c.w].PropertyValue(property), c.after);
  const std::string message = c.end_message;
  EXPECT_EQ(ended, !message.empty());
  if (ended) {
    const std::string row = run.result.TextRow(1);
    EXPECT_EQ(row.substr(0, message.size()), message);
    EXPECT_EQ(row.substr(29, 12), "   0 min.   ");
    EXPECT_EQ(run.result.CellColour(1, 1), c.w == kZare1 ? 3 : 2);
    EXPECT_EQ(run.world.state.StatusHidden, 0);
    EXPECT_EQ(TimesPlayed(run.result, std::string(kWorldTune)), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, Effect,
    ::testing::Values(
        EffectCase{"ThickenTo20", kZare1, FoodKind::Thicken, 19, 20, ""},
        EffectCase{"ThickenAt20", kZare1, FoodKind::Thicken, 20, 20, "zare 1 verzadigd: dikte  20 "},
        EffectCase{"ThinFrom20", kZare1, FoodKind::Thin, 20, 19, ""},
        EffectCase{"ThinAt1", kZare2, FoodKind::Thin, 1, 1, "zare 2 uitgeput: dikte 0"},
        EffectCase{"LengthenTo25", kZare1, FoodKind::Lengthen, 24, 25, ""},
        EffectCase{"LengthenAt25", kZare1, FoodKind::Lengthen, 25, 25,
                   "zare 1 verzadigd: lengte  25 "},
        EffectCase{"ShortenAt1", kZare2, FoodKind::Shorten, 1, 1, "zare 2 uitgeput: lengte 0"},
        EffectCase{"StretchFrom1", kZare2, FoodKind::Stretch, 1, 2, ""},
        EffectCase{"StretchAt15", kZare2, FoodKind::Stretch, 15, 15, "zare 2 verzadigd: rek  15 "},
        EffectCase{"ShrinkAt1", kZare1, FoodKind::Shrink, 1, 1, "zare 1 uitgeput: rek 0"}),
    screen::checks::CaseName());

TEST(Effect, LengthenPutsTheNewHeadOnTheOld) {
  const auto run = RunOnWorld([](World& world) {
    BodySetUp(world);
    ApplyFood(world, kZare1, FoodKind::Lengthen);
  });
  const Zare& zare1 = run.world.zare[kZare1];
  EXPECT_EQ(zare1.Length, 18);
  EXPECT_EQ(zare1.X[18], zare1.X[17]);
  EXPECT_EQ(zare1.Y[18], zare1.Y[17]);
}

// Zare 2 stretching is drawn over its old picture; every other change erases
// the worm first, its tail circle included.
TEST(Effect, OnlyWorm2StretchingKeepsTheTailCircle) {
  for (Worm w : {kZare1, kZare2}) {
    const auto run = RunOnWorld([&](World& world) {
      BodySetUp(world);
      Zare& zare = world.zare[w];
      zare.X[0] = 600;
      zare.Y[0] = 440;
      screen::DrawCircle(600, 440, zare.Thickness, zare.BodyColour);
      ApplyFood(world, w, FoodKind::Stretch);
    });
    const Zare& zare = run.world.zare[w];
    const int tail_rim = run.result.PixelAt(600 + zare.Thickness, 440);
    EXPECT_EQ(tail_rim, w == kZare2 ? zare.BodyColour : 0) << "worm " << (w + 1);
  }
}

TEST(Placement, ANewPointShowsOnlyItsOutlineAndHidesItsKind) {
  const auto run = RunOnWorld([](World& world) {
    world.state.StatusMessage = KindOf(FoodKind::Shrink).key_message;
    world.food.FillColour = KindOf(FoodKind::Shrink).fill_colour;
    PlaceFood(world);
  });
  const FoodPoint& food = run.world.food;
  EXPECT_EQ(run.world.state.BusyState, BusyState::Pending);
  EXPECT_EQ(run.result.PixelAt(food.X + food.Radius, food.Y), 15);
  EXPECT_EQ(run.result.PixelAt(food.X, food.Y), 0);
  EXPECT_EQ(run.result.TextRow(1), PaddedRow("GRIBs    ???"));
}

}  // namespace
}  // namespace two_worms
