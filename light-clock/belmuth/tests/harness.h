// Runs the keyboard light clock on the headless host, and works out where
// the model's points land on the screen.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "light-clock/belmuth/keyboard_light_clock.h"
#include "screen/headless/headless.h"
#include "screen/screen.h"

namespace belmuth::testing {

using Pixel = std::pair<int, int>;  // x, y
using WindowPoint = light_clock::WindowPoint<float>;

// The program as a user starts it. A run that goes wrong stops at `until`
// virtual seconds rather than running on.
inline screen::HeadlessResult RunBelmuth(const std::string& keys, double until = 30,
                                         const std::string& time = "10:00:00") {
  screen::HeadlessOptions options;
  options.time = time;
  options.keys = keys;
  options.until = until;
  return screen::RunHeadless({"belmuth", &KeyboardLightClock, true}, options);
}

// The key script of `key` pressed `times` times.
inline std::string Presses(const std::string& key, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += key + " ";
  return script;
}

// Past both pages, onto the scene.
inline const std::string kToScene = "F1 F1 ";
// Fifteen presses of "/" bring the play speed to its lowest, 9.13, where a
// pass has a manageable 183 steps.
inline const std::string kSlowest = Presses("/", 15);
inline constexpr int kStepsAtSlowest = 183;

// `count` characters of a text row from `column` on (TextRow is UTF-8).
inline std::string Cells(const screen::HeadlessResult& result, int row, int column, int count) {
  const std::string text = result.TextRow(row);
  std::size_t start = 0;
  int seen = 0;
  auto advance = [&](std::size_t& at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  };
  for (; seen < column - 1 && start < text.size(); ++seen) advance(start);
  std::size_t end = start;
  for (int i = 0; i < count && end < text.size(); ++i) advance(end);
  return text.substr(start, end - start);
}

inline int TimesPlayed(const screen::HeadlessResult& result, const std::string& music) {
  const std::string wanted = "music \"" + music + "\"";
  int count = 0;
  for (const std::string& line : result.sounds) {
    if (line.size() >= wanted.size() &&
        line.compare(line.size() - wanted.size(), wanted.size(), wanted) == 0) {
      ++count;
    }
  }
  return count;
}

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
