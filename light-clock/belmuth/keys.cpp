// The key commands between two steps of a pass, and the step mode that any
// other key starts.
#include <string>

#include "light-clock/belmuth/keyboard_light_clock.h"
#include "screen/screen.h"

namespace belmuth {

using light_clock::Standpoint;
using light_clock::ViewMode;

namespace {

// The cue for a play speed at its bound.
constexpr const char* kBoundTune = "l24o4c";

const screen::KeyCode kKeyLeft = screen::ExtendedKey(screen::kScanLeft);
const screen::KeyCode kKeyRight = screen::ExtendedKey(screen::kScanRight);
const screen::KeyCode kKeyUp = screen::ExtendedKey(screen::kScanUp);
const screen::KeyCode kKeyDown = screen::ExtendedKey(screen::kScanDown);

// The arrows turn the drawn y axis in whole degrees, the remainder keeping
// the sign of the dividend, so the angle runs between -357 and 357.
void TurnYAxis(Model& model, float degrees) {
  const float turned = model.Projection().angle + degrees;
  const auto angle = static_cast<float>(screen::IntegerRemainder(static_cast<double>(turned), 360));
  model.SetProjection(angle, model.Projection().length);
}

void StretchYAxis(Model& model, float length) {
  model.SetProjection(model.Projection().angle, length);
}

// A key that is no command: the first one starts the step mode with a hint
// over status row 1; any other key ends it, and with it the pass.
void StepMode(LightClock& clock) {
  if (clock.StepKey.empty()) {
    clock.StepKey = clock.current_key;
    screen::SetTextCursor(1, 1);
    screen::PrintText("zelfde toets = STEP, andere = doorgaan" + std::string(37, ' '));
  } else if (clock.current_key != clock.StepKey) {
    clock.StepKey.clear();
  }
}

}  // namespace

void HandleLightClockKey(LightClock& clock) {
  Model& model = clock.model;
  const screen::KeyCode& key = clock.current_key;
  const float length = model.Projection().length;
  if (key == "+") {
    if (model.Beta() < 0.9f) model.SetVelocity(model.Beta() + 0.05f);
  } else if (key == "-") {
    if (model.Beta() > -0.9f) model.SetVelocity(model.Beta() - 0.05f);
  } else if (key == "*") {
    if (clock.SlowFactor < 10000) {
      clock.SlowFactor = clock.SlowFactor * 1.5f;
    } else {
      screen::PlayMusic(kBoundTune);
    }
  } else if (key == "/") {
    if (clock.SlowFactor > 10) {
      clock.SlowFactor = clock.SlowFactor / 1.5f;
    } else {
      screen::PlayMusic(kBoundTune);
    }
  } else if (key == screen::kKeySpace) {
    model.standpoint =
        model.standpoint == Standpoint::Rest ? Standpoint::Moving : Standpoint::Rest;
  } else if (key == kKeyLeft) {
    TurnYAxis(model, -clock.arrow_angle_step);
  } else if (key == kKeyRight) {
    TurnYAxis(model, clock.arrow_angle_step);
  } else if (key == kKeyUp) {
    StretchYAxis(model, length < 1.2f ? length * 1.1f : length);
  } else if (key == kKeyDown) {
    StretchYAxis(model, length > 0.1f ? length / 1.1f : length);
  } else if (key == screen::kKeyEnter) {
    model.lorentz = !model.lorentz;
  } else if (key == "0") {
    model.view = model.view == ViewMode::Xyt ? ViewMode::Xy : ViewMode::Xyt;
  } else if (key == ".") {
    model.trace = !model.trace;
  } else {
    if (key == screen::kKeyEscape) screen::EndProgram();
    if (key == kKeyF1) {
      KeyHelpScreen(clock);
    } else {
      StepMode(clock);
    }
    return;
  }
  // Every command above changes the picture, so it is cleared for the
  // redraw, also when a bound kept the value.
  screen::ClearScreen();
}

}  // namespace belmuth
