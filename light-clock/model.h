// The light clock both editions show: a circular clock of 36 rays moving
// along x at v/c = beta, seen from the rest system or the moving system, as
// 3D spacetime or 2D space. Everything is in rest-system coordinates with
// c = 1; window points are what the editions hand to their drawing calls.
//
// The model draws nothing and owns no colours: it yields points and tagged
// primitives, and each edition maps them to its own colours. It is a template
// so that the keyboard edition keeps every quantity in single precision
// (float) and the windowed edition in double.
#pragma once

#include <array>
#include <vector>

namespace light_clock {

enum class Standpoint { Rest = 0, Moving = 1 };
enum class ViewMode { Xyt = 0, Xy = 1 };

template <class Real>
struct WindowPoint {
  Real u;
  Real v;
  bool operator==(const WindowPoint&) const = default;
};

// An event (x, y, t) in rest-system coordinates: a mirror event or a ray front.
template <class Real>
struct Event {
  Real x;
  Real y;
  Real t;
  bool operator==(const Event&) const = default;
};

// The angle of the drawn y axis in degrees and its drawn length, with the
// unit vector (px, py) they give.
template <class Real>
struct YProjection {
  Real angle;
  Real length;
  Real px;
  Real py;
};

// The static scene in drawing order. AxisLabels holds no geometry: it marks
// where in the order an edition puts its axis labels.
enum class SceneElement {
  XAxis,
  TAxis,
  RadiusTicks,
  ClockEndWorldLines,
  MovingXAxis,
  YAxis,
  LorentzMarkers,
  AxisLabels,
  MirrorCurve,
  SimultaneityRectangle,
};

// What a Lorentz marker compares: lengths and times of the moving system, of
// the rest system, or the links between the two.
enum class MarkerGroup { None, MovingUnitMarks, RestUnitMarks, LorentzLinks };

enum class PrimitiveKind { Segment, Circle, Place };

template <class Real>
struct ScenePrimitive {
  SceneElement element;
  // Which piece of its element, counted from 1 in drawing order: the y axis
  // halves (1 negative, 2 positive), the marker items 1-16, the rectangle's
  // sides 1-4 (2 being the side at y = +R), the mirror curve's segment to
  // vertex i.
  int item;
  MarkerGroup group;
  PrimitiveKind kind;
  WindowPoint<Real> from;  // a circle's centre
  WindowPoint<Real> to;
  Real radius;
};

// One ray's move in a step: the point it leaves (drawn in the pass's trace
// colour) and the point it reaches (drawn in the front colour).
template <class Real>
struct FrontMove {
  WindowPoint<Real> old_point;
  WindowPoint<Real> new_point;
};

// One step of the clock's centre: the dot to erase, the moving t axis
// (the centre's world line in Xyt, its path in Xy) and the new dot.
template <class Real>
struct CentreStep {
  WindowPoint<Real> previous;
  WindowPoint<Real> axis_from;
  WindowPoint<Real> axis_to;
  WindowPoint<Real> centre;
};

// The pass time advances by fraction x T / slow factor at each step; the
// step is taken in double precision in both editions.
template <class Real>
double PassStep(double fraction, Real half_tick, Real slow_factor) {
  return fraction * static_cast<double>(half_tick) /
         static_cast<double>(slow_factor);
}

template <class Real>
class LightClockModel {
 public:
  static constexpr int kRayStepDegrees = 10;
  static constexpr int kRayCount = 360 / kRayStepDegrees;  // n
  // Entry n repeats entry 0 so that the mirror curve closes.
  static constexpr int kRayTableSize = kRayCount + 1;
  static constexpr Real kScale = 100;   // S
  static constexpr Real kRadius = 95;   // R
  using Fronts = std::array<FrontMove<Real>, kRayTableSize>;

  LightClockModel(Real projection_angle, Real projection_length);

  // The parameters each edition sets from its keys or controls.
  Standpoint standpoint = Standpoint::Rest;
  ViewMode view = ViewMode::Xyt;
  bool lorentz = false;
  bool trace = false;

  void SetVelocity(Real beta);
  void SetProjection(Real angle_degrees, Real length);
  Real Beta() const { return beta_; }
  Real Gamma() const { return gamma_; }
  const YProjection<Real>& Projection() const { return projection_; }

  // Computes T, D, the mirror events and their window points for the
  // current parameters; to be called before every pass.
  void PrepareScene();
  Real HalfTick() const { return half_tick_; }   // T = gamma R
  Real CentreShift() const { return shift_; }    // D = beta T
  Event<Real> EmissionEvent() const { return {-shift_, 0, -half_tick_}; }
  Event<Real> ReturnEvent() const { return {shift_, 0, half_tick_}; }
  Event<Real> MirrorEvent(int ray) const { return mirror_[ray]; }
  // After PrepareScene the projected mirror events; during a pass the last
  // plotted front of each ray.
  WindowPoint<Real> PlotPoint(int ray) const { return plot_[ray]; }

  WindowPoint<Real> Project(Real x, Real y, Real t) const;

  // The static scene for the prepared parameters, in drawing order. Valid
  // only between PrepareScene and the first step of the pass, since the
  // mirror curve is read from the plotted points.
  std::vector<ScenePrimitive<Real>> SceneElements() const;

  // The front of a ray at pass time t; its time coordinate is 0 in Xy.
  Event<Real> FrontAt(int ray, Real t) const;
  // Moves every ray's plotted point to its front at pass time t.
  Fronts AdvanceFronts(Real t);
  // The centre's window point and the moving t axis at pass time t.
  CentreStep<Real> CentreAt(Real t) const;
  // CentreAt, remembering the new centre as the one the next step erases.
  CentreStep<Real> AdvanceCentre(Real t);

 private:
  Real beta_ = 0;
  Real gamma_ = 1;
  YProjection<Real> projection_{};
  Real half_tick_ = kRadius;
  Real shift_ = 0;
  std::array<Event<Real>, kRayTableSize> mirror_{};
  std::array<WindowPoint<Real>, kRayTableSize> plot_{};
  WindowPoint<Real> centre_{0, 0};
};

extern template class LightClockModel<float>;
extern template class LightClockModel<double>;

}  // namespace light_clock
