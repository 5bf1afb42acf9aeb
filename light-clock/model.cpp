/*
 * Turns a velocity, a projection and a view mode into light-front positions and drawable
 * primitives for a circular clock. PrepareScene derives half_tick_, shift_ and the mirror table
 * from the current settings and fills plot_, so velocity, projection and view must be set before
 * it runs. FrontAt then interpolates each ray between emission, mirror and return events.
 * AdvanceFronts overwrites plot_ with those fronts, so SceneElements, which reads its mirror curve
 * from plot_, belongs before the first step.
 */
#include "light-clock/model.h"

#include <cmath>

namespace light_clock {

namespace {

template <class Real>
Real Pi() {
  return 4 * std::atan(Real(1));
}

}  // namespace

template <class Real>
LightClockModel<Real>::LightClockModel(Real projection_angle,
                                       Real projection_length) {
  // The projection comes first because PrepareScene already projects the mirror events. Velocity
  // keeps its initial values, beta 0 and gamma 1.
  SetProjection(projection_angle, projection_length);
  PrepareScene();
}

// Needs |beta| < 1: at 1 the division yields infinity, beyond it NaN. Beta 0.6 gives 1 /
// sqrt(0.64) = 1.25. The half tick, shift and tables keep their old values until PrepareScene.
template <class Real>
void LightClockModel<Real>::SetVelocity(Real beta) {
  beta_ = beta;
  gamma_ = Real(1) / std::sqrt(Real(1) - beta * beta);
}

template <class Real>
void LightClockModel<Real>::SetProjection(Real angle_degrees, Real length) {
  const Real radians = angle_degrees * Pi<Real>() / Real(180);
  projection_ = {angle_degrees, length, length * std::cos(radians),
                 length * std::sin(radians)};
}

template <class Real>
void LightClockModel<Real>::PrepareScene() {
  half_tick_ = gamma_ * kRadius;
  shift_ = half_tick_ * beta_;
  const Real pi = Pi<Real>();
  for (int i = 0; i < kRayTableSize; ++i) {
    const Real a = Real(i) * Real(kRayStepDegrees) * pi / Real(180);
    // The ellipse x = gamma R cos a, y = R sin a with t = beta x is the set of mirror events
    // simultaneous in the moving system. For beta 0.6, ray 0 gets x = 118.75 and t = 71.25.
    const Real x = std::cos(a) * (kRadius * gamma_);
    mirror_[i] = {x, kRadius * std::sin(a), beta_ * x};
    plot_[i] = Project(mirror_[i].x, mirror_[i].y, mirror_[i].t);
  }
}

template <class Real>
WindowPoint<Real> LightClockModel<Real>::Project(Real x, Real y,
                                                  Real t) const {
  const Real u = x + y * projection_.px;
  if (view == ViewMode::Xy) return {u, y * projection_.py};
  return {u, t + y * projection_.py};
}

// Expects t within [-T, T] and does not clamp. The divisors stay positive because |m.t| is at most
// |D|, which is below T while |beta| < 1.
template <class Real>
Event<Real> LightClockModel<Real>::FrontAt(int ray, Real t) const {
  const Real T = half_tick_;
  const Real D = shift_;
  const Event<Real>& m = mirror_[ray];
  Event<Real> front;
  if (standpoint == Standpoint::Rest) {
    // Out from the emission event until the ray's own mirror time, then back.
    if (t < m.t) {
      // For beta 0.6, ray 0 at t = 0: 190 * 118.75 / 190 - 71.25 = 47.5, which is 118.75 from the
      // emission point, equal to t + T.
      front.x = (m.x + D) * (t + T) / (m.t + T) - D;
      front.y = m.y * (t + T) / (m.t + T);
    } else {
      front.x = D + (m.x - D) * (T - t) / (T - m.t);
      front.y = m.y * (T - t) / (T - m.t);
    }
    front.t = t;
  } else {
    // Equal moving-system time: every ray meets its mirror at t = 0.
    if (t < 0) {
      front.x = (m.x + D) * (t + T) / T - D;
      front.y = m.y * (t + T) / T;
      // Rays at one pass time get different rest times here; what they share is the moving
      // system's time, t / gamma.
      front.t = (m.t + T) * (t + T) / T - T;
    } else {
      front.x = D + (m.x - D) * (T - t) / T;
      front.y = m.y * (T - t) / T;
      front.t = T + (m.t - T) * (T - t) / T;
    }
  }
  // Flattened last, since the branches above still need the true mirror times to place x and y.
  if (view == ViewMode::Xy) front.t = 0;
  return front;
}

template <class Real>
typename LightClockModel<Real>::Fronts LightClockModel<Real>::AdvanceFronts(
    Real t) {
  Fronts moves;
  for (int i = 0; i < kRayTableSize; ++i) {
    const Event<Real> front = FrontAt(i, t);
    moves[i].old_point = plot_[i];
    // Needs no view test as in Project, because FrontAt has already zeroed the time in Xy.
    plot_[i] = {front.x + front.y * projection_.px,
                front.t + front.y * projection_.py};
    moves[i].new_point = plot_[i];
  }
  return moves;
}

template <class Real>
CentreStep<Real> LightClockModel<Real>::CentreAt(Real t) const {
  const Real ct = view == ViewMode::Xyt ? t : Real(0);
  // The factor k is 1 in spacetime and 0 in the flat view; t = 0 is caught to avoid 0 / 0 and also
  // gives 0.
  const Real k = t != 0 ? ct / t : Real(0);
  const Real T = half_tick_;
  const Real D = shift_;
  return {centre_, {-D, -T * k}, {D, T * k}, Project(beta_ * t, 0, ct)};
}

template <class Real>
CentreStep<Real> LightClockModel<Real>::AdvanceCentre(Real t) {
  const CentreStep<Real> step = CentreAt(t);
  // Stored after CentreAt has copied the old centre into the step, so previous keeps the earlier
  // dot.
  centre_ = step.centre;
  return step;
}

template <class Real>
std::vector<ScenePrimitive<Real>> LightClockModel<Real>::SceneElements()
    const {
  using Point = WindowPoint<Real>;
  const Real S = kScale;
  const Real R = kRadius;
  const Real T = half_tick_;
  const Real D = shift_;
  const Real g = gamma_;
  const Real b = beta_;
  const Real px = projection_.px;
  const Real py = projection_.py;
  const bool spacetime = view == ViewMode::Xyt;

  std::vector<ScenePrimitive<Real>> scene;
  int item = 0;
  SceneElement current = SceneElement::XAxis;
  auto begin = [&](SceneElement element) {
    current = element;
    item = 0;
  };
  auto segment = [&](Point from, Point to,
                     MarkerGroup group = MarkerGroup::None) {
    scene.push_back({current, ++item, group, PrimitiveKind::Segment, from, to,
                     Real(0)});
  };
  auto circle = [&](Point centre, MarkerGroup group) {
    scene.push_back({current, ++item, group, PrimitiveKind::Circle, centre,
                     centre, R / Real(50)});
  };

  begin(SceneElement::XAxis);
  segment({-2 * S, 0}, {2 * S, 0});
  if (spacetime) {
    begin(SceneElement::TAxis);
    segment({0, -S}, {0, S});
  }
  begin(SceneElement::RadiusTicks);
  const Real tick = Real(0.05) * R;
  segment({-R, -tick}, {-R, tick});
  segment({R, -tick}, {R, tick});
  if (spacetime) {
    segment({-tick, -R}, {tick, -R});
    segment({-tick, R}, {tick, R});
    begin(SceneElement::ClockEndWorldLines);
    // The clock's ends sit at R / gamma at t = 0 and drift by D over T: for beta 0.6 the right end
    // runs from 4.75 through 76 to 147.25.
    segment({-R / g - D, -T}, {-R / g + D, T});
    segment({R / g - D, -T}, {R / g + D, T});
    begin(SceneElement::MovingXAxis);
    segment({-T, -D}, {T, D});
  }
  begin(SceneElement::YAxis);
  segment({-R * px, -R * py}, {0, 0});
  segment({0, 0}, {R * px, R * py});
  if (spacetime && lorentz) {
    using enum MarkerGroup;
    begin(SceneElement::LorentzMarkers);
    // Lengths along x and x'.
    circle({R / g, 0}, MovingUnitMarks);
    segment({R / g, 0}, {R, 0}, MovingUnitMarks);
    circle({R, 0}, RestUnitMarks);
    circle({R, b * R}, RestUnitMarks);
    segment({R, b * R}, {g * R, g * b * R}, RestUnitMarks);
    circle({g * R, g * b * R}, MovingUnitMarks);
    segment({R, 0}, {R, b * R}, LorentzLinks);
    // This link has slope 1 / beta, parallel to the moving t axis; the one from (0, R) below has
    // slope beta, parallel to the moving x axis.
    segment({R / g, 0}, {g * R, g * b * R}, LorentzLinks);
    // Times along t and t'.
    circle({0, g * R}, MovingUnitMarks);
    segment({0, g * R}, {g * b * R, g * R}, LorentzLinks);
    circle({g * b * R, g * R}, MovingUnitMarks);
    circle({0, R}, RestUnitMarks);
    segment({0, R}, {g * g * b * R, g * g * R}, LorentzLinks);
    circle({g * g * b * R, g * g * R}, RestUnitMarks);
    segment({0, R}, {0, g * R}, MovingUnitMarks);
    segment({g * b * R, g * R}, {g * g * b * R, g * g * R}, RestUnitMarks);
  }
  begin(SceneElement::AxisLabels);
  scene.push_back({current, 1, MarkerGroup::None, PrimitiveKind::Place, {0, 0},
                   {0, 0}, Real(0)});
  begin(SceneElement::MirrorCurve);
  for (int i = 1; i < kRayTableSize; ++i) segment(plot_[i - 1], plot_[i]);

  begin(SceneElement::SimultaneityRectangle);
  // Projection is linear, so the corners are sums and differences of two projected half-sides: p
  // towards x = gamma R in the mirror plane, q towards y = R.
  const Point p = spacetime ? Point{g * R, g * b * R} : Point{g * R, 0};
  const Point q = {R * px, R * py};
  const Point corner1 = {p.u - q.u, p.v - q.v};
  const Point corner2 = {p.u + q.u, p.v + q.v};
  const Point corner3 = {q.u - p.u, q.v - p.v};
  const Point corner4 = {-p.u - q.u, -p.v - q.v};
  segment(corner1, corner2);
  segment(corner2, corner3);
  segment(corner3, corner4);
  segment(corner4, corner1);
  return scene;
}

// The member definitions live in this source file, so these two instantiations are the ones other
// sources can link against.
template class LightClockModel<float>;
template class LightClockModel<double>;

}  // namespace light_clock
