#include "celestial/latitude_circle_view.h"

#include <cmath>
#include <numbers>

#include "screen/screen.h"

namespace celestial {

namespace {

constexpr float kEarthRadius = 150;         // R
constexpr float kHorizonSphereRadius = 30;  // r
constexpr float kCentreX = 280;
constexpr float kCentreY = 220;

constexpr int kNorth = 9;
constexpr int kSouth = 10;
constexpr int kZenith = 13;
constexpr int kEquator = 14;
constexpr int kEarth = 3;
constexpr int kLatitudeCircle = 7;
constexpr int kRadius = 11;  // the radius lines and the latitude field
constexpr int kIncrement = 3;
constexpr int kHorizon = 15;
constexpr int kErased = 0;

constexpr float kMaxIncrement = 64;
constexpr float kMinIncrement = 0.015625f;

constexpr std::string_view kLatitudeTemplate = "alfa = +##.## \xF8    ";
constexpr std::string_view kIncrementTemplate = "increment=##.## \xF8    ";

struct LatitudeView {
  float pi = 0;
  float alfa = 53;
  float increment = 1;
};

// The figure that depends on the latitude, worked out once per pass so that
// erasing redraws exactly what is on the screen.
struct LatitudeFigure {
  float alfa = 0;
  float a = 0;                      // alfa in radians
  float qpx = 0, qpy = 0;           // the observer Q+
  float qmx = 0, qmy = 0;           // the observer Q-
  float zx = 0, zy = 0;             // zenith offset from the centre
  float hx = 0, hy = 0;             // half a horizon
  HorizonArcs arcs{};
};

LatitudeFigure FigureFor(float alfa, float pi) {
  LatitudeFigure f;
  f.alfa = alfa;
  f.a = Radians(alfa, pi);
  const float ox = kEarthRadius * Cos(f.a);
  const float oy = -kEarthRadius * Sin(f.a);
  f.qpx = kCentreX + ox;
  f.qpy = kCentreY + oy;
  f.qmx = kCentreX - ox;
  f.qmy = kCentreY + oy;
  f.zx = (kEarthRadius + kHorizonSphereRadius) * Cos(f.a);
  f.zy = -(kEarthRadius + kHorizonSphereRadius) * Sin(f.a);
  f.hx = kHorizonSphereRadius * Sin(f.a);
  f.hy = kHorizonSphereRadius * Cos(f.a);
  f.arcs = HorizonArcsFor(f.a, pi);
  return f;
}

// The axis parallel towards a pole from one observer: up to the north,
// down to the south.
void AxisParallel(float x, float y, bool up, int colour) {
  screen::DrawLine(x, y, x, up ? y - kHorizonSphereRadius : y + kHorizonSphereRadius, colour);
}

// The figure's elements in their colours, or all in colour 0 to erase them.
// The horizons and horizon spheres take the colour in force.
void DrawLatitudeFigure(const LatitudeFigure& f, bool erase) {
  auto in = [erase](int colour) { return erase ? kErased : colour; };
  const int horizon = erase ? kErased : screen::kColorInForce;
  // equator and pole stubs
  screen::DrawLine(430, 220, 460, 220, in(kEquator));
  screen::DrawLine(130, 220, 100, 220, in(kEquator));
  screen::DrawLine(280, 370, 280, 400, in(kSouth));
  screen::DrawLine(280, 70, 280, 40, in(kNorth));
  // radii to the observer and to the equator
  screen::DrawLine(kCentreX, kCentreY, f.qpx, f.qpy, in(kRadius));
  screen::DrawLine(kCentreX, kCentreY, 430, 220, in(kRadius));
  // the circle of latitude, edge-on
  screen::DrawLine(f.qmx, f.qmy, f.qpx, f.qpy, in(kLatitudeCircle));
  // zenith directions
  screen::DrawLine(f.qpx, f.qpy, kCentreX + f.zx, kCentreY + f.zy, in(kZenith));
  screen::DrawLine(f.qmx, f.qmy, kCentreX - f.zx, kCentreY + f.zy, in(kZenith));
  // horizons
  screen::DrawLine(f.qpx - f.hx, f.qpy - f.hy, f.qpx + f.hx, f.qpy + f.hy, horizon);
  screen::DrawLine(f.qmx - f.hx, f.qmy + f.hy, f.qmx + f.hx, f.qmy - f.hy, horizon);
  // horizon spheres, the half on the zenith side
  screen::DrawArc(f.qpx, f.qpy, kHorizonSphereRadius, horizon, f.arcs.north_start, f.arcs.north_end);
  screen::DrawArc(f.qmx, f.qmy, kHorizonSphereRadius, horizon, f.arcs.south_start, f.arcs.south_end);
  // equator parallels
  screen::DrawLine(f.qpx, f.qpy, f.qpx + kHorizonSphereRadius, f.qpy, in(kEquator));
  screen::DrawLine(f.qmx, f.qmy, f.qmx - kHorizonSphereRadius, f.qmy, in(kEquator));
  // axis parallels towards the visible celestial pole, both on the equator
  if (f.alfa == 0) {
    AxisParallel(f.qpx, f.qpy, true, in(kNorth));
    AxisParallel(f.qpx, f.qpy, false, in(kSouth));
    AxisParallel(f.qmx, f.qmy, true, in(kNorth));
    AxisParallel(f.qmx, f.qmy, false, in(kSouth));
  } else if (f.alfa > 0) {
    AxisParallel(f.qpx, f.qpy, true, in(kNorth));
    AxisParallel(f.qmx, f.qmy, true, in(kNorth));
  } else {
    AxisParallel(f.qpx, f.qpy, false, in(kSouth));
    AxisParallel(f.qmx, f.qmy, false, in(kSouth));
  }
}

void PrintIncrement(float increment) {
  screen::SetTextCursor(16, 60);
  screen::PrintText(screen::Using(kIncrementTemplate, increment));
}

// ---------------------------------------------------------------- start ---

void ShowLabels() {
  PrintAt(4, 3, kNorth, "Noordpool");
  PrintAt(14, 3, kEquator, "Evenaar");
  PrintAt(24, 3, kSouth, "Zuidpool");
  PrintAt(4, 60, kEarth, "Aarde");
  PrintAt(6, 60, kHorizon, "Horizonsfeer");
  PrintAt(8, 60, kZenith, "Zenit");
  PrintAt(10, 60, kLatitudeCircle, "Breedtecirkel");
}

// ------------------------------------------------------------------ pass ---

LatitudeFigure DrawPass(LatitudeView& v) {
  if (v.alfa < -90) v.alfa = -90;
  if (v.alfa > 90) v.alfa = 90;
  const LatitudeFigure figure = FigureFor(v.alfa, v.pi);
  PrintAt(14, 60, kRadius, screen::Using(kLatitudeTemplate, v.alfa));
  screen::SetTextCursor(28, 1);
  screen::PrintText("     ->   Verander alfa met + of -, increment met * of /, END=SPACE");
  screen::SetColor(kIncrement);
  PrintIncrement(v.increment);
  screen::SetColor(kHorizon);
  screen::DrawCircle(kCentreX, kCentreY, kEarthRadius, kEarth);
  DrawLatitudeFigure(figure, false);
  return figure;
}

enum class KeyResult { kNewPass, kEnd };

// Keys one at a time until one moves the latitude or ends the view.
KeyResult TakeKeys(LatitudeView& v, const LatitudeFigure& shown) {
  for (;;) {
    const screen::TextValue key = screen::InputChars(1);
    if (key == screen::kKeySpace) return KeyResult::kEnd;
    if (key == "+" || key == "-") {
      DrawLatitudeFigure(shown, true);
      v.alfa = key == "+" ? v.alfa + v.increment : v.alfa - v.increment;
      return KeyResult::kNewPass;
    }
    if (key == "*") {
      v.increment = 2 * v.increment;
      if (v.increment > kMaxIncrement) v.increment = kMaxIncrement;
      PrintIncrement(v.increment);
    } else if (key == "/") {
      v.increment = v.increment / 2;
      if (v.increment < kMinIncrement) v.increment = kMinIncrement;
      PrintIncrement(v.increment);
    }
  }
}

// ------------------------------------------------------------------- end ---

void EndView() {
  screen::PlayMusic("l12o4dp12d");
  PrintAt(28, 1, kRadius,
          "     ->   Druk tweemaal een toets...                                          ");
  screen::SetColor(kHorizon);
  screen::InputChars(1);
  screen::SetTextCursor(28, 1);
  screen::PrintText(std::string(47, ' '));
  screen::InputChars(1);
}

}  // namespace

HorizonArcs HorizonArcsFor(float a, float pi) {
  // At latitude +90 the first arc starts, and at -90 the second ends, at what
  // is 2 pi in exact arithmetic; in single precision the sum lies a hair
  // above it, which the circle drawing would refuse.
  constexpr double kTwoPi = 2 * std::numbers::pi;
  auto within_turn = [](float angle) {
    const double v = angle;
    return std::fabs(v) > kTwoPi ? std::copysign(kTwoPi, v) : v;
  };
  const float half_turn = pi / 2;
  const float three_quarter_turn = 3 * pi / 2;
  return {within_turn(three_quarter_turn + a), within_turn(half_turn + a),
          within_turn(half_turn - a), within_turn(three_quarter_turn - a)};
}

void LatitudeCircleView(SkySettings& settings) {
  settings.pi = 4 * std::atan(1.0f);
  LatitudeView v;
  v.pi = settings.pi;
  screen::SetScreenMode(12);
  ShowLabels();
  screen::PlayMusic("l12o4d");
  for (;;) {
    const LatitudeFigure shown = DrawPass(v);
    if (TakeKeys(v, shown) == KeyResult::kEnd) break;
  }
  EndView();
}

}  // namespace celestial
