// The two-worm simulation's main routine: start-up, calibration, the frame
// loop and the end of a world.

#include "screen/idioms/idioms.h"
#include "two-worms/world.h"

namespace two_worms {
namespace {

// Worm 1 and worm 2 as every world starts them.
struct ZareSetUp {
  int16_t tail_x, tail_y;
  int16_t length, thickness, stretch;
  int16_t body_colour, head_colour;
};
constexpr std::array<ZareSetUp, 2> kZareSetUp = {{
    {440, 240, 17, 7, 8, 3, 13},
    {200, 240, 8, 13, 6, 2, 12},
}};

// The first steps of every world, the restarted ones too.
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
  for (Worm w : {kZare1, kZare2}) {
    const ZareSetUp& set_up = kZareSetUp[w];
    Zare& zare = world.zare[w];
    zare.X[0] = set_up.tail_x;
    zare.Y[0] = set_up.tail_y;
    zare.Length = set_up.length;
    zare.Thickness = set_up.thickness;
    zare.Stretch = set_up.stretch;
    zare.BodyColour = set_up.body_colour;
    zare.HeadColour = set_up.head_colour;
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
  // machine's speed.
  state.CalibrationFactor = screen::LoopCalibrationFactor();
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
    // A body colour of a scream, a contact or a chase lasts one frame.
    for (Worm w : {kZare1, kZare2}) world.zare[w].BodyColour = kZareSetUp[w].body_colour;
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
