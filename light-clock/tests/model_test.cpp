/*
 * Checks the light clock model in single and double precision against known figures and against
 * physical laws, such as light covering equal distance and time. Expected values are worked out in
 * double, mostly from geometry or the Lorentz transformation and not by repeating the model's
 * interpolation. Each test builds its own models, so no state passes between tests. Within a test
 * the order counts: settings, then PrepareScene, then reading or advancing.
 */
#include "light-clock/model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace light_clock {
namespace {

// The keyboard edition's projection: -60 degrees, 1/1.1^8.
constexpr double kAngle = -60;
// With -60 degrees this gives px of about 0.233 and py of about -0.404, so both components of the
// skewed y axis take part in the window checks.
constexpr double kLength = 0.46650738020973;

// Fixture run once for each precision. Neighbouring floats between 256 and 512 are about 3e-5
// apart, so the single-precision tolerance of 2e-3 leaves room for several accumulated roundings,
// while double can be held to 1e-9.
template <class Real>
class LightClockModelTest : public ::testing::Test {
 protected:
  using Model = LightClockModel<Real>;
  // Absolute tolerance for window units (figures up to about 500).
  static constexpr double kTolerance = sizeof(Real) == 4 ? 2e-3 : 1e-9;

  // Velocity and view are set before PrepareScene because the mirror table and its projected
  // points depend on them. The standpoint is read only by FrontAt, so its place in the order is
  // free.
  static Model MakeModel(double beta, Standpoint standpoint = Standpoint::Rest,
                         ViewMode view = ViewMode::Xyt) {
    Model model{Real(kAngle), Real(kLength)};
    model.SetVelocity(Real(beta));
    model.standpoint = standpoint;
    model.view = view;
    model.PrepareScene();
    return model;
  }
  // Leaves out t on purpose: with c = 1 the result can be compared directly with a time
  // difference. Coordinates are widened to double before subtracting, so the helper adds no
  // single-precision rounding.
  static double SpatialDistance(const Event<Real>& a, const Event<Real>& b) {
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
  }
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(LightClockModelTest, Precisions);

// The do-while wrapper makes the two checks one statement, usable in an unbraced loop or branch.
// The actual argument is evaluated twice, so pass a value or a call without side effects, not an
// Advance call.
#define EXPECT_POINT_NEAR(actual, u_expected, v_expected, tolerance) \
  do {                                                               \
    EXPECT_NEAR((actual).u, (u_expected), (tolerance));              \
    EXPECT_NEAR((actual).v, (v_expected), (tolerance));              \
  } while (0)

TYPED_TEST(LightClockModelTest, FiguresAtTheGivenSpeeds) {
  struct Case {
    double beta, gamma, half_tick, shift;
  };
  // For beta 0.6, T = 1.25 * 95 = 118.75 and D = 0.6 * 118.75 = 71.25. The figures for 0.9 are
  // rounded to a few decimals, hence the fixed tolerances below in place of kTolerance.
  for (const Case& c : {Case{0, 1, 95, 0}, Case{0.9, 2.2942, 217.94, 196.15},
                        Case{-0.9, 2.2942, 217.94, -196.15},
                        Case{0.6, 1.25, 118.75, 71.25}}) {
    SCOPED_TRACE(c.beta);
    auto model = this->MakeModel(c.beta);
    EXPECT_NEAR(model.Gamma(), c.gamma, 1e-4);
    EXPECT_NEAR(model.HalfTick(), c.half_tick, 1e-2);
    EXPECT_NEAR(model.CentreShift(), c.shift, 1e-2);
    // Exact equality holds because the event is just the negated stored shift and half tick, the
    // same values the accessors return.
    EXPECT_EQ(model.EmissionEvent(), (Event<TypeParam>{-model.CentreShift(), 0,
                                                       -model.HalfTick()}));
  }
}

TEST(LightClockModelSingle, EighteenVelocityStepsReachTheTopSpeed) {
  // The keyboard edition adds 0.05 in single precision: the 18th step lands
  // a hair above 0.9, and gamma stays finite there.
  float beta = 0;
  // Repeated addition is the point: each sum is rounded to float, and the accumulated value
  // differs from a directly written 0.9f. SetVelocity needs the result to stay below 1.
  for (int i = 0; i < 18; ++i) beta = beta + 0.05f;
  EXPECT_FLOAT_EQ(beta, 0.9000002f);
  LightClockModel<float> model(-60, 0.4665074f);
  model.SetVelocity(beta);
  model.PrepareScene();
  EXPECT_NEAR(model.Gamma(), 2.2942, 1e-3);
  EXPECT_NEAR(model.HalfTick(), 217.94, 0.05);
}

TYPED_TEST(LightClockModelTest, ProjectionFollowsAngleAndLength) {
  // 300 degrees is the same direction as -60: px = 0.45 * 0.5 = 0.225 and py = -0.45 * 0.8660 =
  // -0.3897.
  typename TestFixture::Model model(300, TypeParam(0.45));
  EXPECT_NEAR(model.Projection().px, 0.225, 1e-6);
  EXPECT_NEAR(model.Projection().py, -0.3897, 1e-4);
  // No PrepareScene is needed, since Projection returns what SetProjection has just stored. The
  // cosine of 270 degrees comes out only close to zero because pi is rounded, so px is compared
  // with a tolerance.
  model.SetProjection(270, 1);
  EXPECT_NEAR(model.Projection().px, 0, 1e-6);
  EXPECT_NEAR(model.Projection().py, -1, 1e-6);
}

// A mirror event must be lightlike-separated from both the emission and the return. For beta 0.9,
// ray 0 lies at x = 217.94, t = 196.15: it is 414.09 from the emission point, equal to t + T, and
// 21.79 from the return point, equal to T - t.
TYPED_TEST(LightClockModelTest, MirrorEventsLieWhereTheTwoLightConesMeet) {
  for (double beta : {-0.9, -0.35, 0.0, 0.5, 0.9}) {
    SCOPED_TRACE(beta);
    auto model = this->MakeModel(beta);
    const double T = model.HalfTick();
    // The bound is inclusive so that the repeated closing entry, 36, is tested as well.
    for (int i = 0; i <= TestFixture::Model::kRayCount; ++i) {
      const auto m = model.MirrorEvent(i);
      // Light from the emission event reaches the mirror, and from there the
      // return event, at the speed of light.
      EXPECT_NEAR(this->SpatialDistance(m, model.EmissionEvent()), m.t + T,
                  this->kTolerance);
      EXPECT_NEAR(this->SpatialDistance(m, model.ReturnEvent()), T - m.t,
                  this->kTolerance);
      // All mirror events are simultaneous in the moving system.
      EXPECT_NEAR(m.t, beta * m.x, this->kTolerance);
    }
    // Ray 36 closes the curve on ray 0.
    const auto first = model.PlotPoint(0);
    const auto last = model.PlotPoint(TestFixture::Model::kRayCount);
    // Entry 36 is computed from 360 degrees and not copied from entry 0, so the two agree only
    // within rounding.
    EXPECT_POINT_NEAR(last, first.u, first.v, this->kTolerance);
  }
}

TYPED_TEST(LightClockModelTest, AtRestTheMirrorCurveIsTheClockCircle) {
  auto model = this->MakeModel(0);
  for (int i : {0, 9, 13, 27}) {
    // Takes pi from acos, independently of the atan expression in the model. The chosen rays stand
    // at 0, 90, 130 and 270 degrees.
    const double a = i * 10 * std::acos(-1.0) / 180;
    const auto m = model.MirrorEvent(i);
    EXPECT_NEAR(m.x, 95 * std::cos(a), this->kTolerance);
    EXPECT_NEAR(m.y, 95 * std::sin(a), this->kTolerance);
    // Exact even in float, because the mirror time is beta times x and beta is exactly zero.
    EXPECT_EQ(m.t, 0);
    const double px = model.Projection().px, py = model.Projection().py;
    EXPECT_POINT_NEAR(model.PlotPoint(i), m.x + m.y * px, m.y * py,
                      this->kTolerance);
  }
}

TYPED_TEST(LightClockModelTest, RestFrontsTravelAtTheSpeedOfLight) {
  for (double beta : {-0.9, 0.3, 0.9}) {
    SCOPED_TRACE(beta);
    auto model = this->MakeModel(beta);
    const double T = model.HalfTick();
    for (int i : {0, 5, 18, 29}) {
      const auto m = model.MirrorEvent(i);
      // The end fractions put the front on the emission and return events themselves, where the
      // expected distance is zero.
      for (double fraction : {-1.0, -0.6, -0.1, 0.0, 0.4, 0.95, 1.0}) {
        const double t = fraction * T;
        const auto front = model.FrontAt(i, TypeParam(t));
        EXPECT_NEAR(front.t, TypeParam(t), this->kTolerance);
        // FrontAt takes the outward branch only for t < m.t. Including equality here does no harm,
        // since both branches give the mirror event at that time.
        if (t <= m.t) {
          EXPECT_NEAR(this->SpatialDistance(front, model.EmissionEvent()),
                      t + T, this->kTolerance);
        } else {
          EXPECT_NEAR(this->SpatialDistance(front, model.ReturnEvent()),
                      T - t, this->kTolerance);
        }
      }
      // The front reaches its mirror at the mirror's own rest time.
      const auto at_mirror = model.FrontAt(i, m.t);
      EXPECT_NEAR(at_mirror.x, m.x, this->kTolerance);
      EXPECT_NEAR(at_mirror.y, m.y, this->kTolerance);
    }
  }
}

// In the moving system the clock is at rest, so all fronts expand and contract together. For beta
// -0.6 and fraction 0.25, t = 29.6875 and each front must have moving time 29.6875 / 1.25 = 23.75,
// although their rest times differ.
TYPED_TEST(LightClockModelTest, MovingFrontsShareTheMovingSystemTime) {
  for (double beta : {-0.6, 0.0, 0.9}) {
    SCOPED_TRACE(beta);
    auto model = this->MakeModel(beta, Standpoint::Moving);
    const double T = model.HalfTick();
    const double gamma = model.Gamma();
    for (double fraction : {-1.0, -0.5, 0.0, 0.25, 1.0}) {
      const double t = fraction * T;
      for (int i : {0, 7, 18, 33}) {
        const auto front = model.FrontAt(i, TypeParam(t));
        // The moving system's time of the front is t / gamma for every ray.
        EXPECT_NEAR(gamma * (front.t - beta * front.x), t / gamma,
                    this->kTolerance);
        // The difference between distance travelled and time elapsed, taken from the emission
        // before t = 0 and towards the return from then on. Zero means the front moves at the
        // speed of light.
        const double light_path =
            t < 0 ? this->SpatialDistance(front, model.EmissionEvent()) -
                        (front.t + T)
                  : this->SpatialDistance(front, model.ReturnEvent()) -
                        (T - front.t);
        EXPECT_NEAR(light_path, 0, this->kTolerance);
      }
    }
    // Pass time 0 is where the outward and return halves join, so the front must coincide with the
    // mirror event in time as well as in space.
    const auto at_mirror = model.FrontAt(11, 0);
    EXPECT_NEAR(at_mirror.x, model.MirrorEvent(11).x, this->kTolerance);
    EXPECT_NEAR(at_mirror.t, model.MirrorEvent(11).t, this->kTolerance);
  }
}

// With beta 0 every mirror time is 0 and D vanishes, which reduces both sets of formulas in
// FrontAt to the same one. Here T is 95, so the times run from emission to return.
TYPED_TEST(LightClockModelTest, BothStandpointsAgreeAtRest) {
  auto rest = this->MakeModel(0, Standpoint::Rest);
  auto moving = this->MakeModel(0, Standpoint::Moving);
  for (int i = 0; i <= TestFixture::Model::kRayCount; i += 4) {
    for (double t : {-95.0, -40.0, 0.0, 12.5, 95.0}) {
      const auto a = rest.FrontAt(i, TypeParam(t));
      const auto b = moving.FrontAt(i, TypeParam(t));
      EXPECT_NEAR(a.x, b.x, this->kTolerance);
      EXPECT_NEAR(a.y, b.y, this->kTolerance);
      EXPECT_NEAR(a.t, b.t, this->kTolerance);
    }
  }
}

TYPED_TEST(LightClockModelTest, NegativeSpeedMirrorsAboutTheTimeAxis) {
  for (Standpoint standpoint : {Standpoint::Rest, Standpoint::Moving}) {
    auto ahead = this->MakeModel(0.7, standpoint);
    auto back = this->MakeModel(-0.7, standpoint);
    // One half tick serves both models, since gamma depends on beta squared.
    const double T = ahead.HalfTick();
    for (int i : {0, 4, 12, 25}) {
      // Reflection in x sends ray 4 to ray 14. Adding 36 before the remainder keeps the index
      // non-negative: ray 25 gives -7 + 36 = 29.
      const int mirrored = (18 - i + 36) % 36;  // the ray at 180 - angle
      for (double t : {-0.8 * T, -0.2 * T, 0.3 * T, 0.9 * T}) {
        const auto a = ahead.FrontAt(i, TypeParam(t));
        const auto b = back.FrontAt(mirrored, TypeParam(t));
        EXPECT_NEAR(b.x, -a.x, this->kTolerance);
        EXPECT_NEAR(b.y, a.y, this->kTolerance);
        EXPECT_NEAR(b.t, a.t, this->kTolerance);
      }
    }
  }
}

TYPED_TEST(LightClockModelTest, AdvanceFrontsStartsFromTheMirrorVertices) {
  auto model = this->MakeModel(0.5);
  std::vector<WindowPoint<TypeParam>> vertices;
  // Copied out beforehand because the first AdvanceFronts replaces the plotted points.
  for (int i = 0; i <= TestFixture::Model::kRayCount; ++i)
    vertices.push_back(model.PlotPoint(i));

  const TypeParam T = model.HalfTick();
  const auto emission = model.Project(model.EmissionEvent().x, 0, -T);
  // The three calls must stay in this order, each taking its old points from the one before. At -T
  // all rays meet in the emission event and at T in the return event, so one projected point
  // serves as the expected value for the whole table.
  const auto first = model.AdvanceFronts(-T);
  const auto later = model.AdvanceFronts(T / 3);
  const auto last = model.AdvanceFronts(T);
  const auto ret = model.Project(model.ReturnEvent().x, 0, T);
  for (int i = 0; i <= TestFixture::Model::kRayCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(first[i].old_point, vertices[i]);
    EXPECT_POINT_NEAR(first[i].new_point, emission.u, emission.v,
                      this->kTolerance);
    // Old points are stored copies of the preceding new ones, not recomputed, so they must match
    // bit for bit.
    EXPECT_EQ(later[i].old_point, first[i].new_point);
    EXPECT_EQ(last[i].old_point, later[i].new_point);
    EXPECT_POINT_NEAR(last[i].new_point, ret.u, ret.v, this->kTolerance);
    EXPECT_EQ(model.PlotPoint(i), last[i].new_point);
  }
}

TYPED_TEST(LightClockModelTest, FlatViewDropsTime) {
  auto model = this->MakeModel(0.8, Standpoint::Rest, ViewMode::Xy);
  const double py = model.Projection().py;
  const double px = model.Projection().px;
  const TypeParam t = model.HalfTick() / 2;
  for (int i : {3, 20}) {
    const auto front = model.FrontAt(i, t);
    EXPECT_EQ(front.t, 0);
    // The mirror event keeps its non-zero time in this view; only its projection drops it, leaving
    // y * py as the vertical coordinate.
    const auto mirror_vertex = model.PlotPoint(i);
    EXPECT_NEAR(mirror_vertex.v, model.MirrorEvent(i).y * py, this->kTolerance);
  }
  const auto moves = model.AdvanceFronts(t);
  // Asking again after the step is valid: FrontAt depends on the mirror table and settings,
  // neither of which AdvanceFronts changes.
  const auto front = model.FrontAt(20, t);
  EXPECT_POINT_NEAR(moves[20].new_point, front.x + front.y * px, front.y * py,
                    this->kTolerance);
}

TYPED_TEST(LightClockModelTest, CentreStepFollowsTheCentreAlongItsAxis) {
  struct Case {
    ViewMode view;
    double t;
    // Expected in units of T and D: axis end (D, k T) and centre (beta t, ct).
    double k;
    double ct;
  };
  const double beta = 0.6;
  // At beta 0.6 the time 118.75 is T itself, so the centre arrives at the axis end (71.25,
  // 118.75). At t = 0 the model's ratio is defined as 0, which puts both axis ends at v = 0 even
  // in spacetime.
  for (const Case& c : {Case{ViewMode::Xyt, -50, 1, -50},
                        Case{ViewMode::Xyt, 0, 0, 0},
                        Case{ViewMode::Xyt, 118.75, 1, 118.75},
                        Case{ViewMode::Xy, -50, 0, 0},
                        Case{ViewMode::Xy, 0, 0, 0}}) {
    SCOPED_TRACE(c.t);
    auto model = this->MakeModel(beta, Standpoint::Rest, c.view);
    const double T = model.HalfTick(), D = model.CentreShift();
    const auto step = model.CentreAt(TypeParam(c.t));
    EXPECT_POINT_NEAR(step.axis_from, -D, -T * c.k, this->kTolerance);
    EXPECT_POINT_NEAR(step.axis_to, D, T * c.k, this->kTolerance);
    EXPECT_POINT_NEAR(step.centre, beta * c.t, c.ct, this->kTolerance);
  }
}

TYPED_TEST(LightClockModelTest, TheErasedCentreIsTheLastOnePlotted) {
  auto model = this->MakeModel(0.6);
  // Before any step the remembered centre is the origin. This step then moves it to (0.6 * -10,
  // -10) = (-6, -10), which the next one must report as previous.
  EXPECT_EQ(model.AdvanceCentre(-10).previous, (WindowPoint<TypeParam>{0, 0}));
  const auto second = model.AdvanceCentre(20);
  EXPECT_POINT_NEAR(second.previous, -6, -10, this->kTolerance);
  // A new scene keeps the centre: the next pass erases it first.
  model.PrepareScene();
  // CentreAt reads the remembered centre without replacing it, so this shows what PrepareScene
  // left in place: the centre for t = 20.
  EXPECT_EQ(model.CentreAt(-30).previous, second.centre);
}

// The counts are written as sums in the order of the element lists; the label place counts as one
// primitive although it has no geometry. The last case turns the markers on in the flat view and
// expects none.
TYPED_TEST(LightClockModelTest, SceneElementsInDrawingOrderForEachView) {
  using enum SceneElement;
  struct Case {
    ViewMode view;
    bool lorentz;
    std::vector<SceneElement> order;
    int primitives;
  };
  const std::vector<Case> cases = {
      {ViewMode::Xyt, false,
       {XAxis, TAxis, RadiusTicks, ClockEndWorldLines, MovingXAxis, YAxis,
        AxisLabels, MirrorCurve, SimultaneityRectangle},
       1 + 1 + 4 + 2 + 1 + 2 + 1 + 36 + 4},
      {ViewMode::Xyt, true,
       {XAxis, TAxis, RadiusTicks, ClockEndWorldLines, MovingXAxis, YAxis,
        LorentzMarkers, AxisLabels, MirrorCurve, SimultaneityRectangle},
       1 + 1 + 4 + 2 + 1 + 2 + 16 + 1 + 36 + 4},
      {ViewMode::Xy, true,
       {XAxis, RadiusTicks, YAxis, AxisLabels, MirrorCurve,
        SimultaneityRectangle},
       1 + 2 + 2 + 1 + 36 + 4},
  };
  for (const Case& c : cases) {
    auto model = this->MakeModel(0.4, Standpoint::Rest, c.view);
    // May follow PrepareScene, since the flag is read only while SceneElements builds its list.
    model.lorentz = c.lorentz;
    const auto scene = model.SceneElements();
    std::vector<SceneElement> order;
    // Collapses each run of equal elements to one entry. An element whose pieces were split by
    // another would appear twice and fail the comparison.
    for (const auto& primitive : scene) {
      if (order.empty() || order.back() != primitive.element)
        order.push_back(primitive.element);
    }
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(int(scene.size()), c.primitives);
  }
}

TYPED_TEST(LightClockModelTest, LorentzMarkersSitOnTheTransformedUnits) {
  // At beta 0.6, gamma is 1.25. Each marker is checked where it means
  // something: in rest coordinates (x, t) or in the moving system's
  // (x', t') = (gamma (x - beta t), gamma (t - beta x)).
  auto model = this->MakeModel(0.6);
  model.lorentz = true;
  std::vector<ScenePrimitive<TypeParam>> markers;
  for (const auto& primitive : model.SceneElements()) {
    if (primitive.element == SceneElement::LorentzMarkers)
      markers.push_back(primitive);
  }
  // Stops the test on a wrong count, because the marks below index this vector by item - 1.
  ASSERT_EQ(markers.size(), 16u);
  const double g = 1.25, b = 0.6, R = 95;
  // Transforms a rest-system window point (x, t) to moving coordinates. The tip at (118.75, 71.25)
  // becomes 1.25 * (118.75 - 42.75) = 95 and 1.25 * (71.25 - 71.25) = 0, one unit along x'.
  auto moving = [&](WindowPoint<TypeParam> p) {
    return std::pair<double, double>{g * (p.u - b * p.v), g * (p.v - b * p.u)};
  };
  using enum MarkerGroup;
  struct Mark {
    int item;
    MarkerGroup group;
    bool in_moving_coordinates;
    double first, second;  // x and t of the marker's (last) point
  };
  for (const Mark& m : {
           Mark{1, MovingUnitMarks, false, R / g, 0},
           Mark{3, RestUnitMarks, false, R, 0},
           Mark{4, RestUnitMarks, true, R / g, 0},  // on the x' axis
           Mark{5, RestUnitMarks, true, R, 0},
           Mark{6, MovingUnitMarks, true, R, 0},   // unit of x'
           Mark{7, LorentzLinks, false, R, b * R},
           Mark{9, MovingUnitMarks, false, 0, g * R},
           Mark{11, MovingUnitMarks, true, 0, R},  // unit of t'
           Mark{12, RestUnitMarks, false, 0, R},
           Mark{13, LorentzLinks, true, 0, g * R},
           Mark{14, RestUnitMarks, true, 0, g * R},
           Mark{16, RestUnitMarks, true, 0, g * R},
       }) {
    SCOPED_TRACE(m.item);
    const auto& primitive = markers[m.item - 1];
    EXPECT_EQ(primitive.item, m.item);
    EXPECT_EQ(primitive.group, m.group);
    if (primitive.kind == PrimitiveKind::Circle) {
      EXPECT_NEAR(primitive.radius, 1.9, 1e-5);
    }
    // For a segment this is the far end; for a circle both ends hold the centre, so the same field
    // serves both kinds.
    const auto point = primitive.to;
    const auto [first, second] =
        m.in_moving_coordinates ? moving(point)
                                : std::pair<double, double>{point.u, point.v};
    EXPECT_NEAR(first, m.first, this->kTolerance);
    EXPECT_NEAR(second, m.second, this->kTolerance);
  }
}

TYPED_TEST(LightClockModelTest, CurveAndRectangleAreClosedPaths) {
  for (ViewMode view : {ViewMode::Xyt, ViewMode::Xy}) {
    // The negative speed tilts the mirror plane the other way: at x = gamma R, about 106.4, the
    // time is about -47.9. The Moving standpoint has no effect on the static scene.
    auto model = this->MakeModel(-0.45, Standpoint::Moving, view);
    std::vector<ScenePrimitive<TypeParam>> curve, rectangle;
    for (const auto& primitive : model.SceneElements()) {
      if (primitive.element == SceneElement::MirrorCurve)
        curve.push_back(primitive);
      if (primitive.element == SceneElement::SimultaneityRectangle)
        rectangle.push_back(primitive);
    }
    ASSERT_EQ(curve.size(), 36u);
    for (size_t i = 0; i < curve.size(); ++i) {
      // Exact comparison works because the curve is built from the plotted points themselves and
      // no front has been advanced since PrepareScene.
      EXPECT_EQ(curve[i].from, model.PlotPoint(int(i)));
      EXPECT_EQ(curve[i].to, model.PlotPoint(int(i) + 1));
    }
    // The rectangle spans x = +-gamma R and y = +-R in the mirror events'
    // plane; its second side is the one at y = +R.
    const double gR = model.Gamma() * 95;
    const double b = model.Beta();
    // Projects each corner as an event, whereas the model adds projected half-sides. The two agree
    // because the projection is linear.
    auto corner = [&](double x, double y) {
      const double t = view == ViewMode::Xyt ? b * x : 0;
      return model.Project(TypeParam(x), TypeParam(y), TypeParam(t));
    };
    const std::vector<WindowPoint<TypeParam>> corners = {
        corner(gR, -95), corner(gR, 95), corner(-gR, 95), corner(-gR, -95)};
    ASSERT_EQ(rectangle.size(), 4u);
    for (int side = 0; side < 4; ++side) {
      SCOPED_TRACE(side + 1);
      EXPECT_EQ(rectangle[side].item, side + 1);
      // The remainder wraps side 4 back to the first corner, which is what closes the rectangle.
      const auto from = corners[side], to = corners[(side + 1) % 4];
      EXPECT_POINT_NEAR(rectangle[side].from, from.u, from.v, this->kTolerance);
      EXPECT_POINT_NEAR(rectangle[side].to, to.u, to.v, this->kTolerance);
    }
  }
}

}  // namespace
}  // namespace light_clock
