// A worm's body, its walk, its shying away and its drawing.
#include <gtest/gtest.h>

#include "screen/headless/gtest_checks.h"
#include "two-worms/tests/harness.h"

namespace two_worms {
namespace {

using testing::RunOnWorld;
using testing::TimesPlayed;

// From the seed 0 the generator gives 0.7641413, 0.3576428 and 0.1068624;
// worm 1 turns by -1 + 2r each segment and steps 8 pixels from (440, 240),
// all in single precision: headings 0.5282825, 0.2435681, -0.5427072.
TEST(BodySetUp, ASeededWorldLaysOutTheSamePath) {
  const auto run = RunOnWorld([](World& world) {
    screen::SeedRandom(0.0);
    BodySetUp(world);
  });
  const Zare& zare1 = run.world.zare[kZare1];
  EXPECT_EQ(zare1.X[1], 447);
  EXPECT_EQ(zare1.Y[1], 244);
  EXPECT_EQ(zare1.X[2], 455);
  EXPECT_EQ(zare1.Y[2], 246);
  EXPECT_EQ(zare1.X[3], 462);
  EXPECT_EQ(zare1.Y[3], 242);
  // Nothing is drawn: the worms come onto the screen as they move.
  for (int y = 0; y < 480; y += 4) {
    for (int x = 0; x < 640; x += 4) ASSERT_EQ(run.result.PixelAt(x, y), 0);
  }
}

struct ClipCase {
  int16_t new_x, new_y;
  int16_t head_x, head_y;
};

TEST(ClipHead, KeepsTheWholeCircleOnTheScreenAndBelowTheStatusRow) {
  for (const ClipCase& c : {ClipCase{-5, 0, 20, 36}, ClipCase{700, 500, 619, 459},
                            ClipCase{20, 36, 20, 36}, ClipCase{619, 459, 619, 459}}) {
    const auto run = RunOnWorld([&](World& world) {
      Zare& zare = world.zare[kZare1];
      zare.Thickness = 20;
      zare.NewX = c.new_x;
      zare.NewY = c.new_y;
      ClipHead(zare);
    });
    EXPECT_EQ(run.world.zare[kZare1].HeadX(), c.head_x) << c.new_x;
    EXPECT_EQ(run.world.zare[kZare1].HeadY(), c.head_y) << c.new_y;
  }
}

struct ShyCase {
  const char* name;
  int16_t other_x;  // the other head, on the row of W's new head at x 300
  bool screams;
  int16_t min_x, max_x, min_y, max_y;  // where W's new head may end up
};

class Shy : public ::testing::TestWithParam<ShyCase> {};

// W's head was at (295, 200) and would step to (300, 200).
TEST_P(Shy, SidestepsWithinAHundredPixelsAndJittersWithinTheFoodRadius) {
  const ShyCase& c = GetParam();
  const auto run = RunOnWorld([&](World& world) {
    Zare& zare = world.zare[kZare1];
    zare.X[zare.Length] = 295;
    zare.Y[zare.Length] = 200;
    zare.NewX = 300;
    zare.NewY = 200;
    Zare& other = world.zare[kZare2];
    other.X[other.Length] = c.other_x;
    other.Y[other.Length] = 200;
    ShyAway(world, kZare1);
  });
  const Zare& zare = run.world.zare[kZare1];
  EXPECT_GE(zare.NewX, c.min_x);
  EXPECT_LE(zare.NewX, c.max_x);
  EXPECT_GE(zare.NewY, c.min_y);
  EXPECT_LE(zare.NewY, c.max_y);
  EXPECT_EQ(TimesPlayed(run.result, "l24o6c"), c.screams ? 1 : 0);
  EXPECT_EQ(zare.BodyColour, c.screams ? 11 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, Shy,
    ::testing::Values(
        ShyCase{"AtAHundredNothing", 400, false, 300, 300, 200, 200},
        // At right angles to the line between the heads, from last frame's
        // head: (295, 200) + (0, -8), give or take a pixel.
        ShyCase{"AtFiftyASidestep", 350, true, 294, 296, 191, 193},
        ShyCase{"AtTheFoodRadiusAJitter", 320, false, 294, 296, 199, 201},
        ShyCase{"OnTopAJitter", 300, false, 294, 296, 199, 201}),
    screen::checks::CaseName());

TEST(Drawing, AFrameErasesTheTailAndDrawsTheNeckAndTheHead) {
  const auto run = RunOnWorld([](World& world) {
    Zare& zare = world.zare[kZare2];
    zare.Length = 2;
    zare.X = {100, 200, 300};
    zare.Y = {100, 100, 100};
    DrawZare(zare);
    screen::DrawCircle(100, 100, zare.Thickness, zare.BodyColour);
    zare.BodyColour = 10;  // screaming this frame
    EraseTail(zare);
    DrawStep(zare, kZare2);
  });
  const int thickness = 13;
  EXPECT_EQ(run.result.PixelAt(100 + thickness, 100), 0);    // the tail went
  EXPECT_EQ(run.result.PixelAt(200 + thickness, 100), 10);   // the neck in the frame's colour
  EXPECT_EQ(run.result.PixelAt(200, 100), 12);               // its centre stays
  EXPECT_EQ(run.result.PixelAt(300 + thickness, 100), 12);   // the head
  EXPECT_EQ(run.result.PixelAt(300, 100), 12);
}

}  // namespace
}  // namespace two_worms
