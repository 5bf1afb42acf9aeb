// The analog clock run headless at fixed times: hands, arcs and readout, the
// arcs whose angle folds at 2 pi, the colour cycle over two seconds, the
// sweep ring across midnight, and any key ending the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "clock/analog_clock.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"
#include "screen/screen.h"

namespace analog_clock {
namespace {

const screen::Program kGadrivo{"gadrivo", &AnalogClockMain, false};

// The clock started at `time`, stopped `until` virtual seconds later.
screen::HeadlessResult RunClock(const std::string& time, double until,
                                const std::string& keys = "") {
  return screen::checks::RunProgram(kGadrivo, keys, until, time);
}

constexpr double kPi = 3.14159265358979;

// Whether a pixel within one of (x, y), rounded to the nearest pixel, shows
// `colour`.
bool ColourNear(const screen::HeadlessResult& r, double x, double y, int colour) {
  return screen::checks::ColourNear(r, static_cast<int>(std::lround(x)),
                                    static_cast<int>(std::lround(y)), colour);
}

// The point at `radius` px from the centre, `degrees` clockwise from 12
// o'clock.
struct Polar {
  double radius;
  double degrees;
  double x() const { return 320 + radius * std::sin(degrees * kPi / 180); }
  double y() const { return 250 - radius * std::cos(degrees * kPi / 180); }
};

// ------------------------------------------------------- fixed times ---

struct TimeCase {
  const char* name;
  const char* start;  // one second before the time shown
  const char* readout;
  double second_degrees;
  double minute_degrees;
  double hour_degrees;
  int hour_hand_colour = 13;  // the minute hand, drawn later, can cover it
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class FixedTimes : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FixedTimes, HandsArcsAndReadout) {
  const TimeCase& c = GetParam();
  const screen::HeadlessResult r = RunClock(c.start, 1.5);
  ASSERT_EQ(r.OutcomeLine(), "until");
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.TextRow(1).substr(14, 8), c.readout);
  // Hours in 13, minutes in 11, seconds in 14, the colon before each in its
  // colour; the first second is in the colours 10 (date) and 2 (title).
  const int readout_colours[] = {13, 13, 11, 11, 11, 14, 14, 14};
  for (int i = 0; i < 8; ++i) {
    if (c.readout[i] != ' ') {
      EXPECT_EQ(r.CellColour(1, 15 + i), readout_colours[i]) << i;
    }
  }
  EXPECT_EQ(r.TextRow(1).substr(1, 10), "01-01-2000");
  EXPECT_EQ(r.CellColour(1, 2), 10);
  EXPECT_EQ(r.TextRow(1).substr(36, 8), "Quilbeno");
  EXPECT_EQ(r.CellColour(1, 37), 2);

  struct Hand {
    double degrees;
    int colour;
    int hand_colour;
    double inner, outer;  // px from the centre
    double arc_radius, arc_half_width;  // degrees
  };
  const Hand hands[] = {
      {c.second_degrees, 14, 14, 132, 190, 150, 9},
      {c.minute_degrees, 11, 11, 11, 128.7, 58.5, 18},
      {c.hour_degrees, 13, c.hour_hand_colour, 11, 92.5, 37, 36},
  };
  for (const Hand& h : hands) {
    SCOPED_TRACE(h.colour);
    for (double along : {h.inner + 3, (h.inner + h.outer) / 2, h.outer - 3}) {
      const Polar p{along, h.degrees};
      EXPECT_TRUE(ColourNear(r, p.x(), p.y(), h.hand_colour)) << along;
    }
    // The arc is centred on its hand: drawn on both sides within its
    // half-width, absent beyond it.
    for (double side : {-1.0, 1.0}) {
      const Polar on{h.arc_radius, h.degrees + side * h.arc_half_width / 2};
      EXPECT_TRUE(ColourNear(r, on.x(), on.y(), h.colour)) << side;
      const Polar off{h.arc_radius, h.degrees + side * h.arc_half_width * 1.5};
      EXPECT_FALSE(ColourNear(r, off.x(), off.y(), h.colour)) << side;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Times, FixedTimes,
    ::testing::Values(
        TimeCase{"Noon", "11:59:59", "12: 0: 0", 0, 0, 0, 11},
        // The hour hand a quarter of the way from 3 to 4.
        TimeCase{"QuarterPastThreeAndThirtySeconds", "03:15:29", " 3:15:30", 180, 90, 97.5},
        TimeCase{"FiveMinutesPastNineAndSevenSeconds", "09:05:06", " 9: 5: 7", 42, 30, 272.5},
        // Arcs whose angle comes out at 2 pi in single precision and is folded.
        TimeCase{"MinuteArcFoldedAt12", "00:12:14", " 0:12:15", 90, 72, 6},
        TimeCase{"MinuteArcFoldedAt18", "00:18:44", " 0:18:45", 270, 108, 9},
        TimeCase{"HourArcFoldedAt1h48", "01:48:29", " 1:48:30", 180, 288, 54},
        TimeCase{"HourArcFoldedAt16h12", "16:12:29", "16:12:30", 180, 72, 126}),
    screen::checks::CaseName());

// ----------------------------------------------------------------- arcs ---

// A new second drawn at `time` ("hh:mm:ss") on a black screen: the face
// as it keeps it for the next second, and the screen.
struct DrawnSecond {
  ClockFace face;
  screen::HeadlessResult screen;
};

DrawnSecond DrawnAt(const std::string& time) {
  DrawnSecond drawn;
  ClockFace& f = drawn.face;
  f.h = std::stof(time.substr(0, 2));
  f.m = std::stof(time.substr(3, 2));
  f.s = std::stof(time.substr(6, 2));
  drawn.screen = screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        DrawSecond(f);
      },
      screen::checks::Script("", 3600, time), false);
  return drawn;
}

// At these times one end of an arc comes out at 2 pi itself and folds to
// exactly 0, so the arc reaches the pixel due right of the centre like any
// arc through angle 0.
TEST(ClockArcs, AnEndAtTwoPiFoldsToExactlyZero) {
  struct Case {
    const char* time;
    Arc ClockFace::*arc;
    bool start_folds;  // else the end
    double half_width;
    int x_at_zero;  // the arc's pixel at angle 0, in the centre's row
    int colour;
  };
  const Case cases[] = {
      {"01:48:30", &ClockFace::hour_arc, true, 0.2 * kPi, 357, 13},
      {"13:48:30", &ClockFace::hour_arc, true, 0.2 * kPi, 357, 13},
      {"04:12:30", &ClockFace::hour_arc, false, 0.2 * kPi, 357, 13},
      {"16:12:30", &ClockFace::hour_arc, false, 0.2 * kPi, 357, 13},
      {"00:12:30", &ClockFace::minute_arc, true, 0.1 * kPi, 379, 11},
      {"00:18:30", &ClockFace::minute_arc, false, 0.1 * kPi, 379, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const DrawnSecond drawn = DrawnAt(c.time);
    EXPECT_EQ(drawn.screen.PixelAt(c.x_at_zero, 250), c.colour);
    const Arc& arc = drawn.face.*c.arc;
    // The other end lies two half-widths round from 0.
    if (c.start_folds) {
      EXPECT_EQ(arc.start, 0.0f);
      EXPECT_NEAR(arc.end, 2 * c.half_width, 1e-6);
    } else {
      EXPECT_EQ(arc.end, 0.0f);
      EXPECT_NEAR(arc.start, 2 * kPi - 2 * c.half_width, 1e-6);
    }
  }
}

TEST(ClockArcs, EveryArcOfTheDayLiesWithinOneTurnAndKeepsItsWidth) {
  struct Hand {
    const char* name;
    double half_width_share;  // of pi
    std::vector<float> angles;
  };
  std::vector<float> hours, minutes;
  for (int h = 0; h < 24; ++h) {
    for (int m = 0; m < 60; ++m) hours.push_back(HourAngle(h, m));
  }
  for (int m = 0; m < 60; ++m) minutes.push_back(MinuteAngle(m));
  const Hand hands[] = {{"second", 0.05, minutes}, {"minute", 0.1, minutes}, {"hour", 0.2, hours}};
  for (const Hand& hand : hands) {
    SCOPED_TRACE(hand.name);
    const float d = static_cast<float>(hand.half_width_share * double(pi));
    for (float a : hand.angles) {
      const Arc arc = ArcAround(a, d);
      EXPECT_GE(arc.start, 0) << a;
      EXPECT_LT(arc.start, kTwoPi) << a;
      EXPECT_GE(arc.end, 0) << a;
      EXPECT_LT(arc.end, kTwoPi) << a;
      // Round from its start to its end, the arc spans twice its half-width.
      EXPECT_NEAR(std::remainder(arc.end - double(arc.start), 2 * double(pi)), 2 * double(d), 1e-6)
          << a;
    }
  }
}

// Pixels 12 to 195 px from the centre hold only the hands and their arcs.
std::vector<uint8_t> HandsAndArcs(const screen::HeadlessResult& r) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const double d = std::hypot(x - 320.0, y - 250.0);
      if (d >= 12 && d <= 195) pixels.push_back(r.PixelAt(x, y));
    }
  }
  return pixels;
}

// "hh:mm:ss" `seconds` before `time`, across midnight.
std::string TimeBefore(const std::string& time, int seconds) {
  int t = std::stoi(time.substr(0, 2)) * 3600 + std::stoi(time.substr(3, 2)) * 60 +
          std::stoi(time.substr(6, 2)) - seconds;
  t = (t + 86400) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  return text;
}

TEST(ClockErase, TheNextSecondLeavesNoTraceOfTheLastHandsAndArcs) {
  // Each second drawn after another equals the same second drawn on a
  // black screen, at the folded angles as elsewhere.
  // The folded arcs are drawn at 01:48:59, 00:12:59 and 16:12:59 and
  // erased at the next second.
  for (const char* change : {"01:48:00", "01:49:00", "00:13:00", "16:13:00", "03:15:30",
                             "00:00:00"}) {
    SCOPED_TRACE(change);
    // One run handles the second before `change` and `change`; the other
    // handles only `change`.
    const screen::HeadlessResult both = RunClock(TimeBefore(change, 2), 2.5);
    const screen::HeadlessResult alone = RunClock(TimeBefore(change, 1), 1.5);
    EXPECT_TRUE(both.errors.empty());
    EXPECT_TRUE(HandsAndArcs(both) == HandsAndArcs(alone));
  }
}

// ------------------------------------------------------ colour cycle ---

struct Moment {
  double until;  // virtual seconds; the first second is handled at 1
  int c3;        // ticks and ring
  int hub;
  int title;
  bool ring_drawn;
};

TEST(ClockColours, ChangeTogetherEveryTwoSecondsWithTheRingDrawnThenWiped) {
  const Moment moments[] = {
      {1.97, 10, 10, 2, true},
      {2.97, 10, 10, 2, false},
      {3.97, 11, 11, 3, true},
      {4.97, 11, 11, 3, false},
      {5.97, 12, 12, 4, true},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.until);
    const screen::HeadlessResult r = RunClock("10:00:00", m.until);
    EXPECT_EQ(r.PixelAt(320, 35), m.c3);  // the tick at 12, 200 to 220 px
    EXPECT_EQ(r.PixelAt(320, 250), m.hub);
    EXPECT_EQ(r.CellColour(1, 2), m.hub);
    EXPECT_EQ(r.CellColour(1, 37), m.title);
    // The ring runs along the rim; past 330 degrees (0.92 s) it is whole.
    for (double degrees : {3.0, 93.0, 183.0, 273.0, 357.0}) {
      const Polar p{200, degrees};
      EXPECT_EQ(ColourNear(r, p.x(), p.y(), m.c3), m.ring_drawn) << degrees;
    }
  }
}

TEST(ClockColours, RingGrowsClockwiseFromTwelveWithinItsSecond) {
  // A quarter second into the first second: about 90 degrees drawn.
  const screen::HeadlessResult r = RunClock("10:00:00", 1.25);
  EXPECT_TRUE(ColourNear(r, Polar{200, 45}.x(), Polar{200, 45}.y(), 10));
  EXPECT_FALSE(ColourNear(r, Polar{200, 183}.x(), Polar{200, 183}.y(), 10));
}

// ----------------------------------------------------------- midnight ---

TEST(ClockMidnight, TheRingSkipsTheWrappedTimerAndGoesOnAfterwards) {
  // 23:59:58 start: 23:59:59 is drawn, 00:00:00 wipes, 00:00:01 draws again.
  const screen::HeadlessResult wiping = RunClock("23:59:58", 2.97);
  EXPECT_TRUE(wiping.errors.empty());
  EXPECT_EQ(wiping.TextRow(1).substr(14, 8), " 0: 0: 0");
  const screen::HeadlessResult drawing = RunClock("23:59:58", 3.97);
  EXPECT_TRUE(drawing.errors.empty());
  EXPECT_EQ(drawing.TextRow(1).substr(14, 8), " 0: 0: 1");
  EXPECT_EQ(drawing.TextRow(1).substr(1, 10), "01-02-2000");
  for (double degrees : {3.0, 183.0, 357.0}) {
    const Polar p{200, degrees};
    EXPECT_FALSE(ColourNear(wiping, p.x(), p.y(), 10)) << degrees;
    EXPECT_TRUE(ColourNear(drawing, p.x(), p.y(), 11)) << degrees;
  }
}

TEST(ClockMidnight, WhileTheTimerHasWrappedAndTheSecondNotYetTheRingDrawsNothing) {
  // The second was handled just before midnight; the timer now reads 0.
  ClockFace f;
  f.c1 = 1;
  f.c3 = 10;
  f.reached = 120;
  f.t0 = 86399.9f;
  const screen::HeadlessResult r = screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        SweepRing(f);
      },
      screen::checks::Script("", 3600, "00:00:00"), false);
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(f.reached, 120);
  int lit = 0;
  for (uint8_t pixel : r.pixels) lit += pixel != 0;
  EXPECT_EQ(lit, 0);
}

// ---------------------------------------------------------------- keys ---

TEST(ClockKeys, AnyKeyEnds) {
  for (const char* key : {"x", "Space", "Enter", "Esc", "Up", "F1", "0"}) {
    SCOPED_TRACE(key);
    const screen::HeadlessResult r = RunClock("08:00:00", 60, std::string("@1.5 ") + key);
    ASSERT_EQ(r.OutcomeLine(), "waiting");
    EXPECT_LT(r.seconds, 2);
    EXPECT_EQ(r.TextRow(30).substr(0, 25), "Press any key to continue");
    EXPECT_EQ(r.TextRow(1).substr(14, 8), " 8: 0: 1");
  }
}

}  // namespace
}  // namespace analog_clock
