// Runs the simulation, or a piece of it, on the headless host.
#pragma once

#include <functional>
#include <string>

#include "screen/headless/checks.h"
#include "screen/headless/headless.h"
#include "two-worms/world.h"

namespace two_worms::testing {

// The whole program, as a user starts it.
inline screen::HeadlessResult RunKelvaro(const screen::HeadlessOptions& options) {
  return screen::RunHeadless({"kelvaro", &Main, true}, options);
}

struct WorldRun {
  screen::HeadlessResult result;
  World world;  // as the body left it
};

// Runs `body` as the main routine on a world with the set-up values, in
// mode 12 with sound on, the status values shown and the delay off: the
// state a world has once its help pages are done, without them.
inline WorldRun RunOnWorld(const std::function<void(World&)>& body,
                           const screen::HeadlessOptions& options = {}) {
  WorldRun run;
  const auto main = [&] {
    World& world = run.world;
    screen::SetScreenMode(12);
    world.state.MaxLength = kMaxLength;
    world.state.SoundOn = 1;
    WorldSetUp(world);
    world.state.DelayMax = 7500;
    world.state.DelayFactor = 250;
    world.state.CalibrationFactor = 1;
    body(world);
  };
  run.result = screen::RunHeadless(main, options);
  return run;
}

// A food point of `kind` at (x, y) that both worms go for, as a key makes it
// but without drawing it.
inline void PendingFood(World& world, FoodKind kind, int16_t x, int16_t y) {
  world.state.StatusMessage = KindOf(kind).key_message;
  world.food.Tune = KindOf(kind).tune;
  world.food.BorderColour = 15;
  world.food.FillColour = KindOf(kind).fill_colour;
  world.food.X = x;
  world.food.Y = y;
  for (Zare& zare : world.zare) zare.FoodStateOf(kind) = ChaseState::Approach;
  world.state.BusyState = BusyState::Pending;
}

using screen::checks::PaddedRow;
using screen::checks::TimesPlayed;

// Row 1 with the values shown and no minute passed yet: the message, the
// minutes from column 30 and the two worms' length, thickness and stretch
// from columns 57 and 68.
inline std::string StatusRow(std::string message, const std::string& zare1,
                             const std::string& zare2) {
  message.resize(29, ' ');
  return PaddedRow(message + "   0 min.   Len Dik Rek:   " + zare1 + "   " + zare2);
}

}  // namespace two_worms::testing
