// The collision model: velocities after the impact for any restitution, and
// the momentum diagram on a small fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "collision/collision_model.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"
#include "screen/screen.h"

namespace disc_collision {
namespace {

struct ImpactCase {
  const char* name;
  float V2x, V2y, m2;
  int16_t twentieths;  // e = twentieths / 20
};

void PrintTo(const ImpactCase& c, std::ostream* os) { *os << c.name; }

CollisionState StateFor(const ImpactCase& c) {
  CollisionState s;
  s.V2x = c.V2x;
  s.V2y = c.V2y;
  s.m2 = c.m2;
  s.RestitutionTwentieths = c.twentieths;
  s.e = c.twentieths / 20.0f;
  return s;
}

class AfterImpact : public ::testing::TestWithParam<ImpactCase> {};

TEST_P(AfterImpact, KeepsTheMomentumAndReversesTheRelativeVelocityScaledByE) {
  CollisionState s = StateFor(GetParam());
  ComputeAfterImpact(s);
  const double e = s.e;
  const double Px = s.m1 * double(s.V1x) + s.m2 * double(s.V2x);
  const double Py = s.m1 * double(s.V1y) + s.m2 * double(s.V2y);
  EXPECT_NEAR(s.Px, Px, 1e-6);
  EXPECT_NEAR(s.Py, Py, 1e-6);
  EXPECT_NEAR(s.m1 * double(s.U1x) + s.m2 * double(s.U2x), Px, 1e-5);
  EXPECT_NEAR(s.m1 * double(s.U1y) + s.m2 * double(s.U2y), Py, 1e-5);
  EXPECT_NEAR(double(s.U1x) - s.U2x, -e * (double(s.V1x) - s.V2x), 1e-5);
  EXPECT_NEAR(double(s.U1y) - s.U2y, -e * (double(s.V1y) - s.V2y), 1e-5);
}

TEST_P(AfterImpact, ElasticKeepsTheEnergyAndPerfectlyInelasticMovesOnTogether) {
  const ImpactCase& c = GetParam();
  CollisionState s = StateFor(c);
  ComputeAfterImpact(s);
  auto energy = [&](float v1x, float v1y, float v2x, float v2y) {
    return 0.5 * s.m1 * (double(v1x) * v1x + double(v1y) * v1y) +
           0.5 * s.m2 * (double(v2x) * v2x + double(v2y) * v2y);
  };
  const double before = energy(s.V1x, s.V1y, s.V2x, s.V2y);
  const double after = energy(s.U1x, s.U1y, s.U2x, s.U2y);
  if (c.twentieths == 20) {
    EXPECT_NEAR(after, before, 1e-5 * before);
  } else if (c.twentieths == 0) {
    EXPECT_EQ(s.U1x, s.U2x);
    EXPECT_EQ(s.U1y, s.U2y);
    EXPECT_NEAR(s.U1x, s.Px / (s.m1 + double(s.m2)), 1e-6);
    EXPECT_NEAR(s.U1y, s.Py / (s.m1 + double(s.m2)), 1e-6);
    EXPECT_LT(after, before);
  } else {
    EXPECT_LT(after, before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Restitutions, AfterImpact,
    ::testing::Values(ImpactCase{"HeadOnEqualMassesElastic", -1, 0, 1, 20},
                      ImpactCase{"FromAboveHeavierElastic", 0, -1, 2, 20},
                      ImpactCase{"ObliqueLighterElastic", -1.3982f, -0.4595f, 0.6f, 20},
                      ImpactCase{"HeadOnEqualMassesStickTogether", -1, 0, 1, 0},
                      ImpactCase{"ObliqueHeavierStickTogether", -1.3982f, -0.4595f, 2.3187f, 0},
                      ImpactCase{"FromAboveHalfElastic", 0, -1, 2, 10}),
    screen::checks::CaseName());

// ------------------------------------------------------------ diagram ---

// Disc 2 comes down from above at speed 1 and meets disc 1 elastically:
// P = (1, -m2); the picture spans -R .. R upwards with R = 2.5.
constexpr float kR = 2.5f;

struct DiagramRun {
  screen::HeadlessResult result;
  CollisionState state;
};

DiagramRun DrawDiagram(float m2) {
  DiagramRun run;
  run.result = screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        screen::SetWindowCoordinates(-kR * 4 / 3, -kR, kR * 4 / 3, kR);
        CollisionState& s = run.state;
        s.V2x = 0;
        s.V2y = -1;
        s.m2 = m2;
        ComputeAfterImpact(s);
        MomentumDiagram(s);
      },
      {}, false);
  return run;
}

// Whether a pixel within one of the point (x, y) shows `colour`.
bool ColourNear(const screen::HeadlessResult& r, double x, double y, int colour) {
  const int column = static_cast<int>(std::lround((x + kR * 4 / 3) / (2 * kR * 4 / 3) * 639));
  const int row = static_cast<int>(std::lround((kR - y) / (2 * kR) * 479));
  return screen::checks::ColourNear(r, column, row, colour);
}

TEST(MomentumDiagram, ParallelogramsWithTheSameDiagonalMirrored) {
  const DiagramRun run = DrawDiagram(2);
  const CollisionState& s = run.state;
  const screen::HeadlessResult& r = run.result;
  // The incoming side, mirrored: -V1 in 15, -V2 in 13, the diagonal -P and
  // the far sides in 3.
  EXPECT_TRUE(ColourNear(r, -0.5, 0, 15));
  EXPECT_TRUE(ColourNear(r, 0, 0.5, 13));
  EXPECT_TRUE(ColourNear(r, -s.Px / 2, -s.Py / 2, 3));
  EXPECT_TRUE(ColourNear(r, -1, 1, 3));  // from -V1 towards -P = (-1, 2)
  EXPECT_TRUE(ColourNear(r, -0.5, 2, 3));  // from -P towards -m2 V2 = (0, 2)
  // The outgoing side: the diagonal P, the sides m1 U1 and m2 U2 in 6, the
  // velocities U1 in 15 and U2 in 13 on top.
  EXPECT_TRUE(ColourNear(r, s.Px / 2, s.Py / 2, 6));
  EXPECT_TRUE(ColourNear(r, s.U1x / 2, s.U1y / 2, 15));
  EXPECT_TRUE(ColourNear(r, s.U2x / 2, s.U2y / 2, 13));
  EXPECT_TRUE(ColourNear(r, (s.U1x + s.Px) / 2, (s.U1y + s.Py) / 2, 6));
  // m2 > 1: the momentum m2 U2 reaches past the velocity U2.
  EXPECT_TRUE(ColourNear(r, 1.5 * s.U2x, 1.5 * s.U2y, 6));
}

TEST(MomentumDiagram, LighterDiscMomentumLiesUnderItsVelocity) {
  const DiagramRun run = DrawDiagram(0.5f);
  const CollisionState& s = run.state;
  // m2 U2 lies halfway along U2, which is drawn over it in 13; nothing
  // reaches past U2.
  EXPECT_TRUE(ColourNear(run.result, s.U2x / 4, s.U2y / 4, 13));
  EXPECT_FALSE(ColourNear(run.result, s.U2x / 4, s.U2y / 4, 6));
  EXPECT_FALSE(ColourNear(run.result, 1.5 * s.U2x, 1.5 * s.U2y, 6));
}

}  // namespace
}  // namespace disc_collision
