// The keyboard edition of the light clock: a start page, a page of control
// keys, then an endless series of animation passes over the light-clock
// model, with one key taken after every step of a pass.
#pragma once

#include "light-clock/model.h"
#include "screen/screen.h"

namespace belmuth {

using Model = light_clock::LightClockModel<float>;

// The main routine of the program.
void KeyboardLightClock();

// The drawn y axis at the start: -60 degrees and 1 / 1.1^8, a length on the
// ladder of factors 1.1 that the up and down arrows climb.
inline constexpr float kStartAngle = -60;
inline constexpr float kStartLength =
    1.0f / (1.1f * 1.1f * 1.1f * 1.1f * 1.1f * 1.1f * 1.1f * 1.1f);

// Everything the program keeps beside the model. Flags for the standpoint,
// the view, the Lorentz markers and tracing live in the model.
struct LightClock {
  Model model{kStartAngle, kStartLength};
  // The key taken in the last step; the F1 prompt compares with it.
  screen::KeyCode current_key;
  // The key of the step mode; empty while the mode is off.
  screen::KeyCode StepKey;
  float SlowFactor = 4000;
  // Degrees per left or right arrow.
  float arrow_angle_step = 3;
  // The colour of the traced points of the current pass; a single, rounded
  // only when it is plotted.
  float TraceColour = 0;
  // Where the trace colours stand in their cycle of four.
  float TracePhase = 0;
  int prompt_colour = 11;
  screen::KeyCode prompt_key;
};

// The F1 key: a zero character and ";".
inline const screen::KeyCode kKeyF1 = screen::ExtendedKey(screen::kScanF1);

// The pages.
void StartScreen(LightClock& clock);
void KeyHelpScreen(LightClock& clock);
void F1Prompt(LightClock& clock);

// The status rows, the scene and the time-range line before each pass.
void Redraw(LightClock& clock);
// One pass of the ray fronts from -T to T, a key taken after each step.
void AnimationPass(LightClock& clock);
// Chooses the trace colour of the next pass.
void PassEnd(LightClock& clock);

// The key commands, for the key taken in the last step.
void HandleLightClockKey(LightClock& clock);

}  // namespace belmuth
