// femorla: the disc collision screen. Each cycle works out the impact,
// prints the status rows, draws the discs at their start and the momentum
// diagram, and animates the approach and the departure over and over until
// a key changes a quantity (a new cycle), opens the introduction, ends the
// program, or only restarts the animation.
#pragma once

#include "collision/collision_model.h"
#include "screen/core/numbers.h"
#include "screen/core/text.h"

namespace disc_collision {

// What a key taken during the animation leads to.
enum class AfterKey { kNewCycle, kAnimateAgain };

// The values of t in each half of the animation: from 0 while at most 1, a
// step of dt from the value as a single.
screen::SingleLoop AnimationSteps(float dt);

// The key table: the first entry whose key matches and whose bound holds
// acts; ESC ends the program.
AfterKey CollisionKeys(CollisionState& c, const screen::KeyCode& key);

// The Dutch introduction page; ESC there ends the program.
void ShowCollisionIntro();

// The main routine of femorla.
void DiscCollisionMain();

}  // namespace disc_collision
