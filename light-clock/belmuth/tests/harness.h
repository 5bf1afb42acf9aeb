// Runs the keyboard light clock on the headless host, and works out where
// the model's points land on the screen.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "light-clock/belmuth/keyboard_light_clock.h"
#include "screen/headless/checks.h"
#include "screen/headless/headless.h"
#include "screen/screen.h"

namespace belmuth::testing {

using Pixel = std::pair<int, int>;  // x, y
using WindowPoint = light_clock::WindowPoint<float>;

// The program as a user starts it. A run that goes wrong stops at `until`
// virtual seconds rather than running on.
inline screen::HeadlessResult RunBelmuth(const std::string& keys, double until = 30,
                                         const std::string& time = "10:00:00") {
  return screen::checks::RunProgram({"belmuth", &KeyboardLightClock, true}, keys, until, time);
}

using screen::checks::Cells;
using screen::checks::ColourNear;
using screen::checks::Presses;
using screen::checks::TextAt;
using screen::checks::TimesPlayed;

// Past both pages, onto the scene.
inline const std::string kToScene = "F1 F1 ";
// Fifteen presses of "/" bring the play speed to its lowest, 9.13, where a
// pass has a manageable 183 steps.
inline const std::string kSlowest = Presses("/", 15);
inline constexpr int kStepsAtSlowest = 183;

// The pixels that window points land on, by the runtime's own mapping under
// the clock's window coordinates.
inline std::set<Pixel> PixelsOf(const std::vector<WindowPoint>& points) {
  constexpr int kMark = 15;
  const auto plot = [&] {
    screen::SetScreenMode(12);
    const float S = 100;  // the clock's scale, with the same single arithmetic
    screen::SetWindowCoordinates(-S * 2 * 1.33333f, -S * 2, S * 2 * 1.33333f, S * 2);
    for (const WindowPoint& p : points) screen::SetPixel(p.u, p.v, kMark);
  };
  const auto result = screen::RunHeadless(plot, screen::HeadlessOptions{}, false);
  std::set<Pixel> pixels;
  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x) {
      if (result.PixelAt(x, y) == kMark) pixels.insert({x, y});
    }
  }
  return pixels;
}

inline Pixel PixelOf(const WindowPoint& point) { return *PixelsOf({point}).begin(); }

// The model as the program holds it after the given speed presses ("+"
// counts up, "-" down) and standpoint and view, with its scene prepared.
inline Model ClockModel(int velocity_presses, light_clock::Standpoint standpoint,
                        light_clock::ViewMode view) {
  Model model{kStartAngle, kStartLength};
  float beta = 0;
  for (int i = 0; i < velocity_presses; ++i) beta = beta + 0.05f;
  model.SetVelocity(beta);
  model.standpoint = standpoint;
  model.view = view;
  model.PrepareScene();
  return model;
}

// The pass time of step `step` (counted from 1) at the lowest play speed.
inline float PassTimeAtSlowest(const Model& model, int step) {
  float slow_factor = 4000;
  for (int i = 0; i < 15; ++i) slow_factor = slow_factor / 1.5f;
  const float half_tick = model.HalfTick();
  const double dt = 0.1 * static_cast<double>(half_tick) / static_cast<double>(slow_factor);
  float t = 0;
  screen::SingleLoop pass(-static_cast<double>(half_tick), static_cast<double>(half_tick), dt);
  for (int i = 0; i < step; ++i) pass.Next(t);
  return t;
}

// A model point in window units.
inline WindowPoint FrontPoint(const Model& model, int ray, float t) {
  const auto front = model.FrontAt(ray, t);
  return model.Project(front.x, front.y, front.t);
}

}  // namespace belmuth::testing
