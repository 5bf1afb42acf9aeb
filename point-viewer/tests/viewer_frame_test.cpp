// The projection, the frame and the turning step with its automatic renewal.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "point-viewer/tests/viewer_harness.h"

namespace point_viewer {
namespace {

using testing::Describe;
using testing::RunOnViewer;
using testing::Script;

// The pixel of a user point, and whether a line of `colour` passes next to it.
int PixelOf(const screen::HeadlessResult& r, float x, float y) {
  return r.PixelAt(static_cast<int>(std::lround((x + 320) * 639 / 640)),
                   static_cast<int>(std::lround((240 - y) * 479 / 480)));
}
bool Near(const screen::HeadlessResult& r, float x, float y, int colour) {
  for (float dx : {-1.0f, 0.0f, 1.0f}) {
    for (float dy : {-1.0f, 0.0f, 1.0f}) {
      if (PixelOf(r, x + dx, y + dy) == colour) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------- projection ---

TEST(ProjectionTest, StartScalesFromSizeAndElevation) {
  Viewer v;
  v.PlaneYScale = v.ZScale = 0;
  SetScalesFromElevation(v);
  EXPECT_EQ(v.PlaneYScale, 50);
  EXPECT_EQ(v.ZScale, 86.60254f);
}

TEST(ProjectionTest, FirstPointOfTheCubeAtTheStartAngle) {
  // Point 1 of preset 1, (-1, -1, -1), at angle 0: the y axis's image keeps
  // the tiny cosine of 90 degrees in single precision.
  Viewer v;
  v.PresetChoice = 1;
  v.x[1] = v.y[1] = v.z[1] = -1;
  const Projection p = ProjectionAt(v);
  EXPECT_EQ(p.ex, 100);
  EXPECT_EQ(p.ey, 0);
  EXPECT_NE(p.fx, 0);
  EXPECT_NEAR(p.fx, 0, 1e-5);
  EXPECT_EQ(p.fy, 50);
  const ScreenPoint s = p.S(-1, -1, -1);
  EXPECT_EQ(s.x, -99.99999f);
  EXPECT_EQ(s.y, -136.60254f);
  const ScreenPoint q = p.P(-1, -1);
  EXPECT_EQ(q.x, s.x);
  EXPECT_EQ(q.y, -50);
}

// Each product is a single but the sum of the three in y is formed before
// it is stored: summed in single precision step by step, these points of the
// cube would land one or two units of the last place off.
struct ProjectionSumCase {
  std::string name;
  float angle;
  float x, y, z;
  ScreenPoint drawn;
};

void PrintTo(const ProjectionSumCase& c, std::ostream* out) { *out << c.name; }

const ProjectionSumCase kProjectionSums[] = {
    {"cube_point2_at_6_degrees", 6, -1, -1, 1, {-88.9993439f, 31.6500187f}},
    {"cube_point3_at_6_degrees", 6, -1, 1, 1, {-109.905045f, 131.102219f}},
    {"cube_point1_at_13_degrees", 13, -1, -1, -1, {-74.9418945f, -146.568588f}},
    {"cube_point7_at_13_degrees", 13, 1, 1, 1, {74.9418945f, 146.568588f}},
};

class ProjectionSumTest : public ::testing::TestWithParam<ProjectionSumCase> {};

TEST_P(ProjectionSumTest, ProductsAsSinglesSummedOnce) {
  const ProjectionSumCase& c = GetParam();
  Viewer v;
  v.RotationAngle = c.angle;
  const ScreenPoint s = ProjectionAt(v).S(c.x, c.y, c.z);
  EXPECT_EQ(s.x, c.drawn.x);
  EXPECT_EQ(s.y, c.drawn.y);
}

INSTANTIATE_TEST_SUITE_P(Cube, ProjectionSumTest, ::testing::ValuesIn(kProjectionSums),
                         testing::CaseName());

TEST(ProjectionTest, FirstPointOfTheCubeOnTheScreen) {
  // Key 1 builds the cube without turning it; a pause holds its frame. The
  // closing segment of the polyline (14) ends on point 1, over its radius.
  const screen::HeadlessResult r =
      screen::RunHeadless(testing::kVantrel, Script("a 1 p"));
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_EQ(r.PixelAt(220, 376), 14);
  EXPECT_EQ(PixelOf(r, -99.99999f, -136.60254f), 14);
  // The x axis: its positive half in 11, its negative half in 3.
  EXPECT_EQ(PixelOf(r, 50, 0), 11);
  EXPECT_EQ(PixelOf(r, -50, 0), 3);
}

// --------------------------------------------------------------- frame ---

TEST(FrameTest, EverySwitchHiddenLeavesItBlackButItStillTurns) {
  const auto run = RunOnViewer([](Viewer& v) {
    v.ShowPolyline = v.ShowRadii = v.ShowOriginAndAxes = false;
    DrawViewerFrame(v);
    ViewerKeyStep(v);
  });
  for (uint8_t pixel : run.result.pixels) ASSERT_EQ(pixel, 0);
  EXPECT_EQ(run.viewer.RotationAngle, 1);
}

TEST(FrameTest, EachKindOfLineInItsColourAndOrder) {
  // Three points at angle 0, every switch but the axes shown: point 1 at
  // (2, 0, 1) is drawn at (200, 86.6) over (200, 0), point 2 at (1, 2, 1) at
  // (100, 186.6) over (100, 100), point 3 at (-2, 0, 1) at (-200, 86.6) over
  // (-200, 0).
  const auto run = RunOnViewer([](Viewer& v) {
    v.ShowPolylineProjection = v.ShowRadiiProjection = v.ShowZLines = true;
    v.ShowOriginAndAxes = false;
    v.ObjectPointCount = 3;
    v.x[1] = 2, v.y[1] = 0, v.z[1] = 1;
    v.x[2] = 1, v.y[2] = 2, v.z[2] = 1;
    v.x[3] = -2, v.y[3] = 0, v.z[3] = 1;
    DrawViewerFrame(v);
  });
  const screen::HeadlessResult& r = run.result;
  EXPECT_EQ(PixelOf(r, 200, 43), 6);      // z-line of point 1
  EXPECT_EQ(PixelOf(r, 100, 143), 6);     // z-line of point 2
  EXPECT_TRUE(Near(r, 100, 43.3f, 12));   // radius to point 1
  EXPECT_TRUE(Near(r, 50, 50, 5));        // radius projection to point 2
  EXPECT_TRUE(Near(r, 150, 136.6f, 14));  // polyline from point 1 to 2
  EXPECT_TRUE(Near(r, 150, 50, 3));       // its projection
  // The closing segments come last: the projection's over the radius
  // projections on y = 0, the polyline's from point 3 to point 1.
  EXPECT_EQ(PixelOf(r, 100, 0), 3);
  EXPECT_EQ(PixelOf(r, -100, 0), 3);
  EXPECT_EQ(PixelOf(r, -100, 86.6f), 14);
  // No axes: nothing on the negative z axis.
  EXPECT_EQ(PixelOf(r, 0, -40), 0);
}

// ------------------------------------------------------------- turning ---

struct RenewalCase {
  std::string name;
  bool automatic;
  float step;
  float direction;
  int frames;           // frames without a key up to the renewal or the wrap
  float angle_before;   // the angle one frame earlier
};

// Failures name the case, not its bytes.
void PrintTo(const RenewalCase& c, std::ostream* out) { *out << c.name; }

const RenewalCase kRenewals[] = {
    {"forwards_step_1", true, 1, 1, 1079, 1078},
    {"forwards_step_15", true, 15, 1, 71, 1050},
    {"backwards_step_1", true, 1, -1, 1079, -1078},
    {"backwards_step_15", true, 15, -1, 71, -1050},
    {"off_wraps_at_1080", false, 1, 1, 1080, 1079},
    {"off_wraps_backwards", false, 1, -1, 1080, -1079},
};

class RenewalTest : public ::testing::TestWithParam<RenewalCase> {};

TEST_P(RenewalTest, NewObjectWhereTheAngleWouldPassAFullWrap) {
  const RenewalCase& c = GetParam();
  int frames = 0;
  float angle_before = 0;
  std::string object_before, object_after;
  const auto run = RunOnViewer([&](Viewer& v) {
    v.AutoGeneration = c.automatic;
    v.RotationStep = c.step;
    v.RotationDirection = c.direction;
    object_before = Describe(v).substr(Describe(v).find("points"));
    do {
      angle_before = v.RotationAngle;
      ViewerKeyStep(v);
      ++frames;
    } while (v.RotationAngle != 0 && frames < 2000);
    object_after = Describe(v).substr(Describe(v).find("points"));
  });
  EXPECT_EQ(frames, c.frames);
  EXPECT_EQ(angle_before, c.angle_before);
  EXPECT_EQ(object_after != object_before, c.automatic);
}

INSTANTIATE_TEST_SUITE_P(Steps, RenewalTest, ::testing::ValuesIn(kRenewals), testing::CaseName());

TEST(RenewalTest, KeyInTheRenewalFrameIsLost) {
  // Automatic renewal switched on at the last angle before the wrap: the
  // next frame renews at once, without turning, and drops its key.
  const auto run = RunOnViewer(
      [](Viewer& v) {
        v.RotationAngle = 1079;
        ActOnViewerKey(v, screen::ExtendedKey(68));  // F10
        ViewerKeyStep(v);
      },
      "o");
  EXPECT_TRUE(run.viewer.AutoGeneration);
  EXPECT_EQ(run.viewer.RotationAngle, 0);
  EXPECT_TRUE(run.viewer.ShowOriginAndAxes);
}

TEST(RenewalTest, PresetAfterAutomaticRenewalRebuildsThatPresetUnshifted) {
  const auto run = RunOnViewer([](Viewer& v) {
    ActOnViewerKey(v, screen::ExtendedKey(68));  // F10: random renewals
    ActOnViewerKey(v, "4");
    ActOnViewerKey(v, "x");
    v.RotationAngle = 1078;
    ViewerKeyStep(v);
  });
  EXPECT_EQ(run.viewer.PresetChoice, 4);
  EXPECT_EQ(run.viewer.x[0], 0);
  EXPECT_EQ(run.viewer.x[1], 1);
  EXPECT_EQ(run.viewer.y[7], 1.3f);
}

}  // namespace
}  // namespace point_viewer
