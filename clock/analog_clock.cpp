#include "clock/analog_clock.h"

#include <cmath>

#include "screen/screen.h"

namespace analog_clock {

namespace {

constexpr int kBlack = 0;
constexpr int kSecondColour = 14;
constexpr int kMinuteColour = 11;
constexpr int kHourColour = 13;

// The arcs' half-widths.
constexpr float d1 = static_cast<float>(0.05 * double(pi));
constexpr float d2 = static_cast<float>(0.1 * double(pi));
constexpr float d3 = static_cast<float>(0.2 * double(pi));

// The arcs' radii: 150, 58.5 and 37 px.
constexpr float kSecondArcRadius = 0.75f * r;
constexpr float kMinuteArcRadius = 0.3f * rm;
constexpr float kHourArcRadius = 0.2f * rh;

// The ring is completed once it passes this angle within its second.
constexpr int kRingCompleted = 330;

float Single(double v) { return static_cast<float>(v); }

// The point at `radius` from the centre in direction a.
Point AtRadius(float radius, float a) {
  return {Single(xc + Single(radius * std::cos(a))), Single(yc + Single(radius * std::sin(a)))};
}

// An arc angle of 2 pi or more (as a single) is turned back by 2 pi, so that
// DrawArc always gets an angle within its range.
float Fold(float angle) { return angle >= kTwoPi ? Single(angle - kTwoPi) : angle; }

int ColourNumber(float v) { return static_cast<int>(v); }

float Mod(float a, int b) { return static_cast<float>(screen::IntegerRemainder(a, b)); }

void DrawHand(Point from, Point to, int colour) { screen::DrawLine(from.x, from.y, to.x, to.y, colour); }

void DrawArcOf(const Arc& arc, float radius, int colour) {
  screen::DrawArc(xc, yc, radius, colour, arc.start, arc.end);
}

// ------------------------------------------------------- a new second ---

void ShowReadout(const ClockFace& f) {
  screen::SetTextCursor(1, 15);
  screen::SetColor(13);
  screen::PrintText(screen::Using("##", f.h), screen::End::Stay);
  screen::SetColor(11);
  screen::PrintText(screen::Using(":##", f.m), screen::End::Stay);
  screen::SetColor(14);
  screen::PrintText(screen::Using(":##", f.s));
  screen::SetColor(15);
}

void CountColours(ClockFace& f) {
  f.c1 = Mod(f.c1, 20) + 1;
  f.c2 = f.c2 + Mod(f.c1, 2);
  f.c3 = Mod(f.c2, 7) + 9;
}

// Sixty ticks outward from the rim, those at the hours twice as long.
void DrawTicks(const ClockFace& f) {
  for (int k = 1; k <= 60; ++k) {
    const float a = Single(Single(k * pi) / 30);
    const float length = k % 5 == 0 ? 1.1f : 1.05f;
    const Point inner = AtRadius(r, a);
    const Point outer = AtRadius(Single(r * length), a);
    screen::DrawLine(inner.x, inner.y, outer.x, outer.y, ColourNumber(f.c3));
  }
}

void DrawHub(const ClockFace& f) {
  const int colour = ColourNumber(Mod(f.c2, 7) + 9);
  screen::DrawCircle(xc, yc, 10, colour);
  screen::FloodFill(xc, yc, colour, colour);
}

void ShowDateAndTitle(const ClockFace& f) {
  screen::SetColor(ColourNumber(Mod(f.c2, 7) + 9));
  screen::SetTextCursor(1, 2);
  screen::PrintText(screen::DateText());
  screen::SetColor(ColourNumber(Mod(f.c2, 7) + 1));
  screen::SetTextCursor(1, 37);
  screen::PrintText("Quilbeno");
}

void EraseHandsAndArcs(const ClockFace& f) {
  DrawHand(f.S1, f.S2, kBlack);
  DrawHand(f.M1, f.M2, kBlack);
  DrawHand(f.H1, f.H2, kBlack);
  DrawArcOf(f.second_arc, kSecondArcRadius, kBlack);
  DrawArcOf(f.minute_arc, kMinuteArcRadius, kBlack);
  DrawArcOf(f.hour_arc, kHourArcRadius, kBlack);
}

void DrawHandsAndArcs(ClockFace& f, float as, float am, float ah) {
  // The second hand runs from 132 to 190 px, the minute hand from 11 to
  // 128.7 px and the hour hand from 11 to 92.5 px from the centre.
  f.S1 = AtRadius(0.66f * r, as);
  f.S2 = AtRadius(0.95f * r, as);
  f.M1 = AtRadius(0.66f * rm, am);
  f.M2 = AtRadius(11, am);
  f.H1 = AtRadius(0.5f * rh, ah);
  f.H2 = AtRadius(11, ah);

  DrawHand(f.S1, f.S2, kSecondColour);
  f.second_arc = ArcAround(as, d1);
  DrawArcOf(f.second_arc, kSecondArcRadius, kSecondColour);

  DrawHand(f.H2, f.H1, kHourColour);
  f.hour_arc = ArcAround(ah, d3);
  DrawArcOf(f.hour_arc, kHourArcRadius, kHourColour);

  DrawHand(f.M1, f.M2, kMinuteColour);
  f.minute_arc = ArcAround(am, d2);
  DrawArcOf(f.minute_arc, kMinuteArcRadius, kMinuteColour);
}

}  // namespace

// ------------------------------------------------------- main routine ---

void AnalogClockMain() {
  ClockFace f;
  screen::SetScreenMode(12);
  f.s_old = Single(screen::TextToNumber(screen::TimeText().substr(6, 2)));
  f.t0 = screen::TimerSeconds();
  f.reached = 0;
  for (;;) {
    const screen::TextValue now = screen::TimeText();
    f.s = Single(screen::TextToNumber(now.substr(6, 2)));
    f.m = Single(screen::TextToNumber(now.substr(3, 2)));
    f.h = Single(screen::TextToNumber(now.substr(0, 2)));
    if (f.s != f.s_old) DrawSecond(f);
    if (!screen::PollKey().empty()) screen::EndProgram();
    SweepRing(f);
  }
}

// -------------------------------------------------------------- angles ---

float SecondAngle(float s) { return Single(Single(-pi / 2) + Single(Single(s * pi) / 30)); }

float MinuteAngle(float m) { return SecondAngle(m); }

float HourAngle(float h, float m) {
  const float hours = Single(Mod(h, 12) + Single(m / 60));
  return Single(Single(-pi / 2) + Single(Single(hours * pi) / 6));
}

// DrawArc counts angles counter-clockwise, so 2 pi - a is the direction of
// a hand at angle a. The direction stays at extended precision, where it is
// exact: rounded to a single first, it would put the hour arc's start at
// 1:48 and 13:48 and its end at 4:12 and 16:12 one single step above 2 pi.
Arc ArcAround(float a, float d) {
  const long double direction = static_cast<long double>(kTwoPi) - a;
  return {Fold(static_cast<float>(direction - d)), Fold(static_cast<float>(direction + d))};
}

// ------------------------------------------------------------ a second ---

void DrawSecond(ClockFace& f) {
  f.s_old = f.s;
  f.t0 = screen::TimerSeconds();
  ShowReadout(f);
  CountColours(f);
  DrawTicks(f);
  DrawHub(f);
  ShowDateAndTitle(f);
  const float as = SecondAngle(f.s);
  const float am = MinuteAngle(f.m);
  const float ah = HourAngle(f.h, f.m);
  EraseHandsAndArcs(f);
  DrawHandsAndArcs(f, as, am, ah);
}

// --------------------------------------------------------- sweep ring ---

// The ring grows clockwise from 12 o'clock by the time passed in this
// second, one stretch a clock tick; once past 330 degrees it is whole. It is
// drawn in seconds with an odd c1 and wiped in the others.
void SweepRing(ClockFace& f) {
  f.stretch_start = f.reached == 360 ? 0 : f.reached;
  const float passed = screen::TimerSeconds() - f.t0;
  // In the last half tick before midnight the timer has started again at 0
  // while the second has not changed yet: no angle belongs to that moment.
  if (passed < 0) return;
  const double angle = screen::RoundHalfEven(double(Single(passed * 360)));
  f.reached = angle > kRingCompleted ? int16_t{360} : screen::ToInteger16(angle);
  const int colour = ColourNumber(f.c3 * Mod(f.c1, 2));
  for (int k = f.stretch_start; k <= f.reached; ++k) {
    const Point p = AtRadius(r, Single(Single(-pi / 2) + Single(Single(k * pi) / 180)));
    screen::SetPixel(p.x, p.y, colour);
  }
}

}  // namespace analog_clock
