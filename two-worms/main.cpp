// The two-worm simulation's main routine: start-up, calibration, the frame
// loop and the end of a world.
#include <cmath>

#include "screen/idioms/idioms.h"
#include "two-worms/world.h"

namespace two_worms {
namespace {

void StartWorld(World& world) {
  world.state.MaxLength = kMaxLength;
  screen::SeedRandom(screen::TimerSeconds());
  world.state.WorldStart = screen::TimerSeconds();
  screen::SetScreenMode(12);
  ShowHelp(world);
  WorldSetUp(world);
  LoopCalibration(world);
  BodySetUp(world);
}

}  // namespace

void Main() {
  for (;;) {
    World world;
    try {
      StartWorld(world);
      FrameLoop(world);
    } catch (const WorldEnded&) {
      screen::ResetForRestart();
    }
  }
}

void WorldSetUp(World& world) {
  Zare& zare1 = world.zare[kZare1];
  zare1.X[0] = 440;
  zare1.Y[0] = 240;
  zare1.Length = 17;
  zare1.Thickness = 7;
  zare1.Stretch = 8;
  zare1.BodyColour = 3;
  zare1.HeadColour = 13;

  Zare& zare2 = world.zare[kZare2];
  zare2.X[0] = 200;
  zare2.Y[0] = 240;
  zare2.Length = 8;
  zare2.Thickness = 13;
  zare2.Stretch = 6;
  zare2.BodyColour = 2;
  zare2.HeadColour = 12;

  for (Zare& zare : world.zare) {
    zare.Heading = 0;
    zare.Wiggle = 1.0f;
    zare.FoodState.fill(ChaseState::Idle);
    zare.MatingState = ChaseState::Idle;
  }

  world.food.Radius = 20;

  WorldState& state = world.state;
  state.ThicknessMax = 20;
  state.StretchMax = 15;
  state.NearDistance = 100;
  state.BusyState = BusyState::Idle;
  state.EatStart = 0;
  state.EatTime = 2;
  state.Selection = 0;
  state.EventThreshold = 0.95f;
  state.MatingThreshold = 0.97f;
}

void LoopCalibration(World& world) {
  WorldState& state = world.state;
  state.DelayMax = 7500;
  state.DelayFactor = 250;
  // Counting clock reads for one second makes the frame delay follow the
  // machine's speed. SecondsSince keeps a second that spans midnight a second.
  const float t0 = screen::TimerSeconds();
  float count = 0;
  while (screen::SecondsSince(t0) < 1) count = count + 1;
  state.CalibrationFactor = std::floor(count / 500);
  if (state.CalibrationFactor < 1) state.CalibrationFactor = 1;
  if (state.CalibrationFactor >= 2) state.DelayOn = 1;
}

void FrameLoop(World& world) {
  for (;;) {
    ZareTurn(world, kZare1);
    ZareTurn(world, kZare2);
    world.state.LastKey = screen::PollKey();
    // While a worm eats or mates the key has left the queue and nothing
    // acts on it.
    if (world.state.BusyState != BusyState::Busy) HandleKey(world);
    if (world.state.DelayOn == 1) FrameDelay(world);
    world.zare[kZare1].BodyColour = 3;
    world.zare[kZare2].BodyColour = 2;
  }
}

void ZareTurn(World& world, Worm w) {
  Zare& zare = world.zare[w];
  EraseTail(zare);

  std::optional<FoodKind> approached;
  for (FoodKind kind : kFoodKindOrder) {
    if (zare.FoodStateOf(kind) == ChaseState::Approach) {
      approached = kind;
      break;
    }
  }

  if (approached) {
    AdvanceBody(zare);
    ApproachFood(world, w, *approached);
  } else if (zare.MatingState == ChaseState::Approach) {
    AdvanceBody(zare);
    ChasePartner(world, w);
  } else {
    world.state.IdleMessage =
        world.state.StatusHidden == 0 ? kNeutralMessage : std::string_view("                    ");
    for (FoodKind kind : kFoodKindOrder) {
      if (zare.FoodStateOf(kind) != ChaseState::Eating) continue;
      // A worm that eats is neither moved nor drawn until its meal is over.
      if (EatingStep(world, w, kind) == Meal::GoesOn) return;
    }
    if (zare.MatingState == kMating) {
      ExchangeGenes(world, w);
      zare.MatingState = ChaseState::Idle;
      world.state.BusyState = BusyState::Idle;
    }
    AdvanceBody(zare);
    RandomWalk(zare);
    ShyAway(world, w);
    ClipHead(zare);
  }
  DrawStep(zare, w);
}

void FrameDelay(const World& world) {
  screen::BusyDelay(world.state.CalibrationFactor, world.state.DelayFactor);
}

void EndOfWorld(const World& world) {
  // A key ends the wait early and stays queued for the next world's prompt.
  screen::SleepSeconds(5);
  if (world.state.LastKey == screen::kKeyEnter) screen::EndProgram();
  throw WorldEnded{};
}

}  // namespace two_worms
