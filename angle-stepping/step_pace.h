// What the two angle pictures share: one point per step at the same pace,
// and the short cue before a question or a stop.
#pragma once

#include <string_view>

#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace angle_stepping {

inline constexpr std::string_view kCue = "o4l12d";

// The fixed delay after each point, then the one look at the keyboard.
inline screen::KeyCode PaceStep() {
  screen::BusyDelay(10000, 5);
  return screen::PollKey();
}

}  // namespace angle_stepping
