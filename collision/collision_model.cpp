#include "collision/collision_model.h"

#include <cmath>

#include "screen/screen.h"

namespace disc_collision {

namespace {

constexpr int kIncoming = 3;
constexpr int kOutgoing = 6;
constexpr int kDisc1 = 15;
constexpr int kDisc2 = 13;

float Single(long double v) { return static_cast<float>(v); }

// A point of the diagram: m times a velocity, worked out in extended.
struct Vector {
  float x;
  float y;
};
Vector Times(long double m, float x, float y) { return {Single(m * x), Single(m * y)}; }

void Line(Vector from, Vector to, int colour) {
  screen::DrawLine(from.x, from.y, to.x, to.y, colour);
}
void LineOn(Vector to, int colour) { screen::DrawLineTo(to.x, to.y, colour); }

}  // namespace

void SetVelocity2(CollisionState& c) {
  c.V2x = Single(double(c.s2) * std::cos(c.a));
  c.V2y = Single(double(c.s2) * std::sin(c.a));
}

void SetStartValues(CollisionState& c) {
  c.V1x = 1;
  c.V1y = 0;
  c.m1 = 1;
  c.a = Single(double(screen::NextRandom()) * 2 * pi);
  c.s2 = Single(2.5 - double(screen::NextRandom()) * 2);
  SetVelocity2(c);
  c.m2 = Single((2.5 - double(screen::NextRandom()) * 2) * c.m1);
  c.RestitutionTwentieths = kRestitutionSteps;
  c.e = 1;
  c.kv = 1;
  c.km = 1;
  c.dt = kStartPlaybackStep;

  c.Px = Single(static_cast<long double>(c.m1) * c.V1x + static_cast<long double>(c.m2) * c.V2x);
  c.Py = Single(static_cast<long double>(c.m1) * c.V1y + static_cast<long double>(c.m2) * c.V2y);
  // R covers the total momentum and the sums and differences of the two
  // velocities, with a margin of 10 %.
  c.R = Single(std::sqrt(double(c.Px) * c.Px + double(c.Py) * c.Py));
  for (const float reach : {c.V1x + c.V2x, c.V1x - c.V2x, c.V1y + c.V2y, c.V1y - c.V2y}) {
    if (std::fabs(reach) > c.R) c.R = std::fabs(reach);
  }
  c.R = Single(double(c.R) * 1.1);
  const float half_width = Single(Single(c.R * 640.0) / 480);
  screen::SetWindowCoordinates(-half_width, -c.R, half_width, c.R);

  // The lighter disc gets R / 100; the areas stand as the masses.
  c.r1 = Single(c.R / 100.0);
  if (c.m1 > c.m2) c.r1 = Single(double(c.r1) * std::sqrt(Single(double(c.m1) / c.m2)));
}

void ComputeAfterImpact(CollisionState& c) {
  const long double m1 = c.m1;
  const long double m2 = c.m2;
  const long double e = c.e;
  auto after = [&](float v1, float v2, float& P, float& U1, float& U2) {
    const long double momentum = m1 * v1 + m2 * v2;
    const long double relative = static_cast<long double>(v1) - v2;
    P = Single(momentum);
    U1 = Single((momentum - e * m2 * relative) / (m1 + m2));
    U2 = Single((momentum + e * m1 * relative) / (m1 + m2));
  };
  after(c.V1x, c.V2x, c.Px, c.U1x, c.U2x);
  after(c.V1y, c.V2y, c.Py, c.U1y, c.U2y);
}

float DiscRadius2(const CollisionState& c) {
  return Single(double(c.r1) * std::sqrt(Single(double(c.m2) / c.m1)));
}

void MomentumDiagram(const CollisionState& c) {
  const Vector origin{0, 0};
  const Vector P{c.Px, c.Py};
  const Vector U1{c.U1x, c.U1y};
  const Vector U2{c.U2x, c.U2y};
  const Vector m1U1 = Times(c.m1, c.U1x, c.U1y);
  const Vector m2U2 = Times(c.m2, c.U2x, c.U2y);
  const Vector minusV1{-c.V1x, -c.V1y};
  const Vector minusV2{-c.V2x, -c.V2y};
  const Vector minusP{-c.Px, -c.Py};
  const Vector minus_m2V2 = Times(-static_cast<long double>(c.m2), c.V2x, c.V2y);

  // Past U2 the momentum m2 U2 reaches beyond the velocity.
  if (c.m2 > 1) Line(U2, m2U2, kOutgoing);
  // The incoming parallelogram, on the side the discs come from.
  Line(minusV1, minusP, kIncoming);
  LineOn(minus_m2V2, kIncoming);
  LineOn(minusV2, kIncoming);
  Line(origin, minusP, kIncoming);
  Line(origin, P, kOutgoing);
  Line(minusV1, origin, kDisc1);
  Line(origin, minusV2, kDisc2);
  // The outgoing parallelogram with the same diagonal P.
  Line(origin, m1U1, kOutgoing);
  LineOn(P, kOutgoing);
  LineOn(m2U2, kOutgoing);
  Line(origin, U1, kDisc1);
  Line(origin, U2, kDisc2);
}

}  // namespace disc_collision
