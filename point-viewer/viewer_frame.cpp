// One frame: the object turned by the current angle about the z axis, seen
// in parallel projection from the current elevation; then the turning step.
#include <cmath>

#include "point-viewer/point_viewer.h"
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace point_viewer {

namespace {

constexpr int kNegativeAxis = 3;
constexpr int kPositiveAxis = 11;
constexpr int kPolyline = 14;
constexpr int kRadius = 12;
constexpr int kPolylineProjection = 3;
constexpr int kRadiusProjection = 5;
constexpr int kZLine = 6;

// Sine and cosine of a single argument, as singles.
float SineOf(float a) { return Single(std::sin(double{a})); }
float CosineOf(float a) { return Single(std::cos(double{a})); }

float Radians(const Viewer& v, float degrees) { return degrees * v.pi / 180; }

void Line(ScreenPoint from, ScreenPoint to, int colour) {
  screen::DrawLine(from.x, from.y, to.x, to.y, colour);
}

// The unit circle of the xy-plane, the three axes (negative halves in 3,
// positive in 11) and the origin mark.
void DrawOriginAndAxes(const Viewer& v, const Projection& p) {
  for (int a = 0; a <= 360; ++a) {
    const float angle = Radians(v, static_cast<float>(a));
    screen::SetPixel(v.PictureSize * CosineOf(angle), v.PlaneYScale * SineOf(angle),
                     kNegativeAxis);
  }
  screen::DrawLine(0, -v.ZScale, 0, 0, kNegativeAxis);
  screen::DrawLineTo(0, v.ZScale, kPositiveAxis);
  screen::DrawCircle(0, 0, 2, kPositiveAxis);
  screen::DrawLine(-p.ex, -p.ey, 0, 0, kNegativeAxis);
  screen::DrawLineTo(p.ex, p.ey, kPositiveAxis);
  screen::DrawLine(-p.fx, -p.fy, 0, 0, kNegativeAxis);
  screen::DrawLineTo(p.fx, p.fy, kPositiveAxis);
}

}  // namespace

// ---------------------------------------------------------- projection ---

void SetScalesFromElevation(Viewer& v) {
  const float angle = Radians(v, v.ViewElevation);
  v.PlaneYScale = v.PictureSize * SineOf(angle);
  v.ZScale = v.PictureSize * CosineOf(angle);
}

// Each product is stored as a single; the sums are formed at extended
// precision.
ScreenPoint Projection::S(float x, float y, float z) const {
  const float xex = x * ex, xey = x * ey, yfx = y * fx, yfy = y * fy, zsz = z * sz;
  return {Single(static_cast<long double>(xex) + yfx),
          Single(static_cast<long double>(xey) + yfy + zsz)};
}

ScreenPoint Projection::P(float x, float y) const {
  const float xex = x * ex, xey = x * ey, yfx = y * fx, yfy = y * fy;
  return {Single(static_cast<long double>(xex) + yfx), Single(static_cast<long double>(xey) + yfy)};
}

Projection ProjectionAt(const Viewer& v) {
  const float theta = Radians(v, v.RotationAngle);
  const float theta_y = Radians(v, v.RotationAngle + 90);
  return {v.PictureSize * CosineOf(theta), v.PlaneYScale * SineOf(theta),
          v.PictureSize * CosineOf(theta_y), v.PlaneYScale * SineOf(theta_y), v.ZScale};
}

// ---------------------------------------------------------------- frame ---

// Where lines cross the later one shows: the axes first, then per point the
// five kinds of lines in a fixed order, the closing segments last.
void DrawViewerFrame(const Viewer& v) {
  screen::ClearScreen();
  const Projection p = ProjectionAt(v);
  if (v.ShowOriginAndAxes) DrawOriginAndAxes(v, p);
  const ScreenPoint origin{0, 0};
  const auto S = [&](int i) { return p.S(v.x[i], v.y[i], v.z[i]); };
  const auto P = [&](int i) { return p.P(v.x[i], v.y[i]); };
  int q = 1;
  for (int k = 1; k <= v.ObjectPointCount; ++k) {
    if (v.ShowPolylineProjection) Line(P(q), P(k), kPolylineProjection);
    if (v.ShowZLines) Line(P(k), S(k), kZLine);
    if (v.ShowRadii) Line(origin, S(k), kRadius);
    if (v.ShowRadiiProjection) Line(origin, P(k), kRadiusProjection);
    if (v.ShowPolyline) Line(S(q), S(k), kPolyline);
    q = k;
  }
  if (v.ShowPolylineProjection) Line(P(q), P(1), kPolylineProjection);
  if (v.ShowPolyline) Line(S(q), S(1), kPolyline);
  screen::BusyDelay(10000, 200);
}

// ------------------------------------------------------------- turning ---

void ViewerKeyStep(Viewer& v) {
  const screen::KeyCode key = screen::PollKey();
  const float wrap = v.WrapTurns * 360;
  if (key.empty()) {
    v.RotationAngle = static_cast<float>(
        screen::IntegerRemainder(v.RotationAngle + v.RotationDirection * v.RotationStep, wrap));
    // The written-out play delay: 0 to PlayDelayCount.
    screen::BusyDelay(1, v.PlayDelayCount + 1);
  }
  if (v.AutoGeneration && wrap - std::fabs(v.RotationAngle) <= v.RotationStep) {
    // A key taken in this frame is lost.
    v.RotationAngle = 0;
    LoadPointObject(v);
    return;
  }
  ActOnViewerKey(v, key);
}

}  // namespace point_viewer
