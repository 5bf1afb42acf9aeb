// The animation passes: their steps, the step mode, the trace colours and
// the scene drawn before each pass. The step mode holds a pass at a chosen
// step, so each test looks at the screen at a known pass time.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "light-clock/belmuth/tests/harness.h"

namespace belmuth {
namespace {

using light_clock::Standpoint;
using light_clock::ViewMode;
using testing::Cells;
using testing::ClockModel;
using testing::ColourNear;
using testing::FrontPoint;
using testing::kSlowest;
using testing::kStepsAtSlowest;
using testing::kToScene;
using testing::PassTimeAtSlowest;
using testing::Pixel;
using testing::PixelOf;
using testing::PixelsOf;
using testing::Presses;
using testing::RunBelmuth;
using testing::WindowPoint;

constexpr int kFrontColour = 14;
const std::string kStepHint =
    "zelfde toets = STEP, andere = doorgaan" + std::string(37, ' ');

// The pixels of a colour, outside status rows 1 and 28.
std::set<Pixel> PixelsInColour(const screen::HeadlessResult& result, int colour) {
  std::set<Pixel> pixels;
  for (int y = 16; y < result.height; ++y) {
    if (y >= 27 * 16 && y < 28 * 16) continue;
    for (int x = 0; x < result.width; ++x) {
      if (result.PixelAt(x, y) == colour) pixels.insert({x, y});
    }
  }
  return pixels;
}

std::vector<WindowPoint> Fronts(const Model& model, float t) {
  std::vector<WindowPoint> points;
  for (int ray = 0; ray <= Model::kRayCount; ++ray) points.push_back(FrontPoint(model, ray, t));
  return points;
}

TEST(StepMode, AnyOtherKeyHoldsThePassWithAHint) {
  const auto result = RunBelmuth(kToScene + "a");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  // The hint covers status row 1 but for its last three characters.
  EXPECT_EQ(Cells(result, 1, 1, 80), kStepHint + "[.]  ");
  EXPECT_EQ(result.CellColour(1, 1), 15);
}

TEST(StepMode, EachPressDrawsOneStepThroughThePass) {
  // The pass runs from -T up to and including T in steps of 0.1 T / the
  // play speed, the pass time a single: at 790.12 that gathers 15802 steps,
  // one fewer than an exact sum would make. The press after the last step
  // ends the pass, and the redraw rewrites row 1.
  struct Case {
    int slow_presses;
    int steps;
  };
  for (const Case& c : {Case{15, kStepsAtSlowest}, Case{4, 15802}}) {
    SCOPED_TRACE(c.slow_presses);
    const std::string keys = kToScene + Presses("/", c.slow_presses);
    const auto last_step = RunBelmuth(keys + Presses("a", c.steps), 300);
    EXPECT_EQ(last_step.OutcomeLine(), "waiting");
    EXPECT_EQ(Cells(last_step, 1, 1, 38), kStepHint.substr(0, 38));
    const auto next_pass = RunBelmuth(keys + Presses("a", c.steps + 1), 300);
    EXPECT_EQ(Cells(next_pass, 1, 1, 10), "standpunt:");
  }
}

TEST(AnimationPass, OnlyTheNewFrontsShowAndTheCentreDotTakesTheStandpointColour) {
  // Sixty steps into a pass, with tracing off: each old front was re-plotted
  // in black, so the 37 fronts of the last step are all that shows in 14.
  struct Case {
    std::string keys;
    Standpoint standpoint;
    ViewMode view;
    int centre_colour;
  };
  for (const Case& c : {Case{"", Standpoint::Rest, ViewMode::Xyt, 15},
                        Case{"Space ", Standpoint::Moving, ViewMode::Xyt, 11},
                        Case{"0 ", Standpoint::Rest, ViewMode::Xy, 15}}) {
    SCOPED_TRACE(c.keys);
    const auto result = RunBelmuth(kToScene + kSlowest + c.keys + Presses("a", 60));
    const Model model = ClockModel(0, c.standpoint, c.view);
    const float t = PassTimeAtSlowest(model, 60);
    EXPECT_EQ(PixelsInColour(result, kFrontColour), PixelsOf(Fronts(model, t)));
    const auto [x, y] = PixelOf(model.Project(model.Beta() * t, 0, c.view == ViewMode::Xyt ? t : 0));
    EXPECT_EQ(result.PixelAt(x, y), c.centre_colour);
  }
}

TEST(AnimationPass, TracedPassesCycleGreyBlackRandomBlack) {
  // Tracing on ends the pass; the passes after it leave their old fronts in
  // 8, 0, 6 (the first unseeded random number, 0.7055475 x 7 + 1), 0, 8.
  const Model model = ClockModel(0, Standpoint::Rest, ViewMode::Xyt);
  const Pixel trail = PixelOf(FrontPoint(model, 4, PassTimeAtSlowest(model, 50)));
  const Pixel front = PixelOf(FrontPoint(model, 4, PassTimeAtSlowest(model, 60)));
  const int colours[] = {8, 0, 6, 0, 8};
  for (int pass = 0; pass < 5; ++pass) {
    SCOPED_TRACE(pass);
    const auto result =
        RunBelmuth(kToScene + kSlowest + ". " + Presses("a", pass * kStepsAtSlowest + 60), 100);
    EXPECT_EQ(result.PixelAt(trail.first, trail.second), colours[pass]);
    EXPECT_EQ(result.PixelAt(front.first, front.second), kFrontColour);
  }
}

TEST(AnimationPass, OnlyKeysThatChangeThePictureClearIt) {
  // A key that only leaves the step mode ends the pass over the picture, so
  // the fronts it left stay; "/" at its bound changes nothing but still
  // clears. Either key first releases step 61 from the wait after step 60.
  // Then a new pass is held at its first step.
  const Model model = ClockModel(0, Standpoint::Rest, ViewMode::Xyt);
  const std::set<Pixel> ring = PixelsOf(Fronts(model, PassTimeAtSlowest(model, 61)));
  struct Case {
    std::string key;
    bool fronts_stay;
  };
  for (const Case& c : {Case{"b", true}, Case{"/", false}}) {
    SCOPED_TRACE(c.key);
    const auto result = RunBelmuth(kToScene + kSlowest + Presses("a", 60) + c.key + " a");
    EXPECT_EQ(Cells(result, 1, 1, 38), kStepHint.substr(0, 38));
    int left = 0;
    for (const auto& [x, y] : ring) left += result.PixelAt(x, y) == kFrontColour;
    if (c.fronts_stay) {
      EXPECT_GT(left, int(ring.size()) * 3 / 4);
    } else {
      EXPECT_EQ(left, 0);
    }
  }
}

TEST(Scene, ElementsInTheirColoursAndTheFirstStepOverTheMirrorVertices) {
  // v/c 0.6 (gamma 1.25) with the Lorentz markers, held after the first
  // step: every front is at the emission event under the white centre dot,
  // and the mirror vertices were re-plotted in the pass's trace colour.
  const auto result = RunBelmuth(kToScene + Presses("+", 12) + "Enter a");
  const Model model = ClockModel(12, Standpoint::Rest, ViewMode::Xyt);
  const float R = Model::kRadius;
  const float g = model.Gamma();
  const float b = model.Beta();
  const auto& projection = model.Projection();
  const WindowPoint P{g * R, g * b * R};
  const WindowPoint Q{R * projection.px, R * projection.py};
  struct Mark {
    const char* what;
    WindowPoint point;
    int colour;
    bool oblique;
  };
  const Mark marks[] = {
      {"x axis", {-150, 0}, 7, false},
      {"t axis", {0, -98}, 7, false},
      {"t tick", {3, -R}, 15, false},
      {"clock end world line", {R / g + b * 50, 50}, 8, true},
      {"x' axis", {-0.5f * model.HalfTick(), -0.5f * model.CentreShift()}, 3, true},
      {"y axis, negative half", {-0.5f * Q.u, -0.5f * Q.v}, 7, true},
      {"y axis, positive half", {0.5f * Q.u, 0.5f * Q.v}, 15, true},
      {"Lorentz link, item 10", {0.5f * g * b * R, g * R}, 1, false},
      {"moving unit mark, item 15", {0, 0.5f * (R + g * R)}, 11, false},
      {"rest unit mark, item 16",
       {0.5f * (g * b * R + g * g * b * R), 0.5f * (g * R + g * g * R)},
       15,
       true},
      {"rectangle side at y = +R", {0.5f * P.u + Q.u, 0.5f * P.v + Q.v}, 13, true},
      {"rectangle side at y = -R", {-0.5f * P.u - Q.u, -0.5f * P.v - Q.v}, 5, true},
      {"mirror curve",
       {0.5f * (model.PlotPoint(4).u + model.PlotPoint(5).u),
        0.5f * (model.PlotPoint(4).v + model.PlotPoint(5).v)},
       5,
       true},
      {"mirror vertex", model.PlotPoint(4), 0, false},
      {"centre dot over the fronts", model.Project(-model.CentreShift(), 0, -model.HalfTick()),
       15, false},
  };
  for (const Mark& mark : marks) {
    SCOPED_TRACE(mark.what);
    const Pixel pixel = PixelOf(mark.point);
    if (mark.oblique) {
      EXPECT_TRUE(ColourNear(result, pixel.first, pixel.second, mark.colour));
    } else {
      EXPECT_EQ(result.PixelAt(pixel.first, pixel.second), mark.colour);
    }
  }
}

}  // namespace
}  // namespace belmuth
