// The scene procedures drawn on their own: the distance bars and the dots
// beyond the hand tips.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screen/headless/headless.h"
#include "screen/screen.h"
#include "twin-paradox/twin_scene.h"

namespace twin_paradox {
namespace {

// A scene at beta 0.6 (far row 60), its clocks all at 0, so that every hand
// points right.
TwinScene SceneAtPointSix(TwinDemo demo) {
  TwinScene scene(demo);
  scene.beta = 0.6f;
  scene.gamma = 1.25f;
  scene.TurnDistance = 30;
  PlaceObservation(scene);
  return scene;
}

screen::HeadlessResult Draw(const std::function<void()>& draw) {
  return screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        TwinScene setup(TwinDemo::kMeasured);
        SetUpScene(setup);
        draw();
      },
      screen::HeadlessOptions{}, false);
}

// The colours down a pixel column between two rows, as runs "row:colour".
std::string ColumnRuns(const screen::HeadlessResult& r, int x, int from_row, int to_row) {
  std::string runs;
  int previous = -1;
  for (int y = from_row; y <= to_row; ++y) {
    if (r.PixelAt(x, y) == previous) continue;
    previous = r.PixelAt(x, y);
    runs += std::to_string(y) + ":" + std::to_string(previous) + " ";
  }
  return runs;
}

constexpr int kRightBarColumn = 599;  // x = 280

TEST(TwinSceneDrawingTest, MeasuredRightBarKeepsTheContractedTopInTheTravellersColour) {
  // |distPrime| 25.9 of 30 puts the tip at y = 27.2 (pixel row 212); the top
  // H / gamma = 192 keeps his orange while the data colour is magenta, and
  // the pixel on the near row (419) is cleared.
  TwinScene turning = SceneAtPointSix(TwinDemo::kMeasured);
  turning.distPrime = 25.9f;
  turning.TravColour = 6;
  turning.TravDataColour = 13;
  EXPECT_EQ(ColumnRuns(Draw([&] { DrawClockHands(turning); }), kRightBarColumn, 180, 425),
            "180:0 212:6 404:13 419:0 ");

  // Outside the turnaround the bar is one colour.
  TwinScene outward = turning;
  outward.distPrime = -25.9f;
  outward.TravDataColour = 6;
  EXPECT_EQ(ColumnRuns(Draw([&] { DrawClockHands(outward); }), kRightBarColumn, 180, 425),
            "180:0 212:6 419:0 ");
}

TEST(TwinSceneDrawingTest, LightDelayRightBarClearsUpToTheMiddleRowBelowIt) {
  // At beta 0.1 the far row (y = -40) lies below the middle row y = 0. A bar
  // that reached above the far row (6 of the 5 light-years, tip y = -12) is
  // cleared up to the middle row when a shorter one (2.5, tip y = -110,
  // pixel row 349) follows, its tip included; a bar reaching past the middle
  // row (tip y = 16, pixel row 224) keeps all but its tip.
  TwinScene scene(TwinDemo::kLightDelay);
  scene.beta = 0.1f;
  scene.gamma = 1.0050378f;
  scene.TurnDistance = 5;
  PlaceObservation(scene);
  scene.TravDataColour = 1;
  TwinScene longer = scene;
  longer.distPrime = -6;
  TwinScene shorter = scene;
  shorter.distPrime = -2.5f;
  EXPECT_EQ(ColumnRuns(Draw([&] {
                         DrawClockHands(longer);
                         DrawClockHands(shorter);
                       }),
                       kRightBarColumn, 200, 425),
            "200:0 350:1 420:0 ");

  TwinScene past_middle = scene;
  past_middle.distPrime = -7;  // tip y = 16
  EXPECT_EQ(ColumnRuns(Draw([&] { DrawClockHands(past_middle); }), kRightBarColumn, 200, 425),
            "200:0 225:1 420:0 ");
}

TEST(TwinSceneDrawingTest, LightDelayDotRingTellsThePhase) {
  // The lower-right dot stands at 1.1, 1.2 or 1.33 hand lengths by the
  // traveller's data colour: receding, turning, approaching.
  struct Ring {
    int trav_data_colour;
    int dot_column;  // x = 200 + factor x 30 on the near row (pixel row 419)
  };
  const Ring rings[] = {{4, 552}, {13, 555}, {1, 559}, {6, 552}, {2, 552}};
  for (const Ring& ring : rings) {
    TwinScene scene = SceneAtPointSix(TwinDemo::kLightDelay);
    scene.TravColour = 2;
    scene.TravDataColour = ring.trav_data_colour;
    const screen::HeadlessResult r = Draw([&] { DrawClockHands(scene); });
    std::string dots;
    for (int x = 550; x <= 561; ++x) {
      if (r.PixelAt(x, 419) == ring.trav_data_colour) dots += std::to_string(x) + " ";
    }
    EXPECT_EQ(dots, std::to_string(ring.dot_column) + " ") << "colour " << ring.trav_data_colour;
  }
}

}  // namespace
}  // namespace twin_paradox
