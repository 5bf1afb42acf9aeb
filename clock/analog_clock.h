// gadrivo: the system time as an analog clock face. Each new second redraws
// the digital readout, the ticks, the hub, the date, the title and the three
// hands with a short arc round each; between seconds a ring of dots sweeps
// once round the rim, drawn in one second and wiped in the next. The colours
// of ticks, hub, date, title and ring change every two seconds. Any key ends.
#pragma once

#include <cstdint>

#include "screen/core/numbers.h"

namespace analog_clock {

inline constexpr float xc = 320;
inline constexpr float yc = 250;
inline constexpr float r = 200;   // the rim
inline constexpr float rh = 185;  // the hour scale
inline constexpr float rm = 195;  // the minute scale
inline constexpr float pi = screen::kSinglePi;
inline constexpr float kTwoPi = 2 * pi;  // 6.2831855, just above 2 pi

struct Point {
  float x = 0;
  float y = 0;
};

// An arc round a hand: its radius, colour and (folded) angles.
struct Arc {
  float start = 0;
  float end = 0;
};

struct ClockFace {
  // The time handled last, and the timer when its second began.
  float h = 0, m = 0, s = 0;
  float s_old = 0;
  float t0 = 0;
  // The colour counters: c1 runs 1..20, c2 grows every second second and
  // c3 = (c2 MOD 7) + 9.
  float c1 = 0, c2 = 0, c3 = 0;
  // The hands and arcs as last drawn, for the next second to erase.
  Point S1, S2, M1, M2, H1, H2;
  Arc second_arc, minute_arc, hour_arc;
  // The sweep ring in whole degrees: the angle reached and where the
  // current stretch starts.
  int16_t reached = 0;
  int16_t stretch_start = 0;
};

// The hand angles, clockwise on the screen from +x (-pi/2 is 12 o'clock).
float SecondAngle(float s);
float MinuteAngle(float m);
float HourAngle(float h, float m);
// An arc of half-width d centred on a hand at angle a, both angles folded
// into 0 .. 2 pi. Each end is formed from a and d at extended precision and
// rounded to a single once, so an end that lands on 2 pi is exactly 2 pi
// and folds to exactly 0.
Arc ArcAround(float a, float d);

// A new second: readout, counters, face, erase and hands.
void DrawSecond(ClockFace& f);
// The ring between seconds.
void SweepRing(ClockFace& f);

// The main routine of gadrivo.
void AnalogClockMain();

}  // namespace analog_clock
