// The headless host's own contract: the key script, the run's end, the text
// read back from the pixels, and the same run for the same options.
#include "screen/headless/headless.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "runtime_test_support.h"
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace screen {
namespace {

using test_support::Elapsed;
using test_support::RunWithKeys;

struct Arrival {
  KeyCode key;
  double at;
  bool operator==(const Arrival& other) const {
    return key == other.key && std::abs(at - other.at) < 1e-3;
  }
};

std::ostream& operator<<(std::ostream& out, const Arrival& a) {
  return out << "{" << ::testing::PrintToString(a.key) << " at " << a.at << "}";
}

// Sleeps in steps of a second, taking every key as it comes.
std::vector<Arrival> Arrivals(const std::string& keys, int seconds) {
  std::vector<Arrival> arrivals;
  RunWithKeys(
      [&] {
        for (int i = 0; i < seconds; ++i) {
          SleepSeconds(1);
          for (KeyCode key = PollKey(); !key.empty(); key = PollKey()) {
            arrivals.push_back({key, Elapsed()});
          }
        }
      },
      keys);
  return arrivals;
}

TEST(KeyScript, TimedGroupsEnterTheQueueTogetherAtTheirSecond) {
  EXPECT_EQ(Arrivals("@1.5 a b @3 c", 5),
            (std::vector<Arrival>{{"a", 1.5}, {"b", 1.5}, {"c", 3}}));
  // Keys typed on demand come one per look, with no time passing.
  EXPECT_EQ(Arrivals("a b", 1), (std::vector<Arrival>{{"a", 0}, {"b", 0}}));
  // A group that is due brings the keys before it that were not taken yet.
  std::vector<KeyCode> taken;
  RunWithKeys(
      [&] {
        BusyDelay(10000, 20000);  // two seconds without a look
        for (KeyCode key = PollKey(); !key.empty(); key = PollKey()) taken.push_back(key);
      },
      "x @1 F10 @1.5 Space");
  EXPECT_EQ(taken, (std::vector<KeyCode>{"x", ExtendedKey(68), " "}));
}

TEST(KeyScript, WhatCannotBeReadIsRefusedBeforeTheRun) {
  bool ran = false;
  // A lone "@" is the key itself.
  EXPECT_EQ(Arrivals("@", 1), (std::vector<Arrival>{{"@", 0}}));
  for (const char* keys : {"Enterr", "ab", "@x", "@-1", "@1s", "F13"}) {
    EXPECT_THROW(RunWithKeys([&] { ran = true; }, keys), std::invalid_argument) << keys;
  }
  EXPECT_FALSE(ran);
  for (const auto& [time, date] : {std::pair{"24:00:00", "01-01-2000"}, {"1:00:00", "01-01-2000"},
                                   {"00:00:00", "02-29-2001"}, {"00:00:00", "2000-01-01"}}) {
    HeadlessOptions options;
    options.time = time;
    options.date = date;
    EXPECT_THROW(RunHeadless([] {}, options), std::invalid_argument) << time << " " << date;
  }
}

TEST(RunEnd, UntilStopsEvenALoopThatOnlyPolls) {
  const HeadlessResult result = RunWithKeys(
      [] {
        for (;;) PollKey();
      },
      "", 0.5);
  EXPECT_EQ(result.OutcomeLine(), "until");
  EXPECT_NEAR(result.seconds, 0.5, 2 * kStatementSeconds);
  // A sleep that would pass the end stops the run at the end itself.
  const HeadlessResult sleeping = RunWithKeys([] { SleepSeconds(10); }, "", 2);
  EXPECT_EQ(sleeping.OutcomeLine(), "until");
  EXPECT_DOUBLE_EQ(sleeping.seconds, 2);
  // Without an end of its own, a run still ends: even a sleep of a trillion
  // seconds stops at the longest run instead of overrunning the clock.
  const HeadlessResult endless = RunWithKeys([] { SleepSeconds(1e12); }, "",
                                             std::numeric_limits<double>::infinity());
  EXPECT_EQ(endless.OutcomeLine(), "until");
  EXPECT_DOUBLE_EQ(endless.seconds, 1e9);
}

TEST(RunEnd, AProgramThatEndsGivesItsExitCode) {
  EXPECT_EQ(RunWithKeys([] {}, "").OutcomeLine(), "ended 0");
  EXPECT_EQ(RunWithKeys([] { throw ProgramStop{3}; }, "").OutcomeLine(), "ended 3");
  // Waiting with keys still to come is no end.
  EXPECT_EQ(RunWithKeys([] { WaitKey(), WaitKey(); }, "@2 a").OutcomeLine(), "waiting");
}

TEST(HeadlessErrors, LoggedWithTheirLineAndAnsweredAsTold) {
  const auto program = [] {
    AtLine(40);
    RaiseError(kErrorSubscriptOutOfRange);
    AtLine(41);
    CriticalError(12);
  };
  HeadlessOptions options;
  const HeadlessResult ended = RunHeadless(program, options);
  EXPECT_EQ(ended.errors, (std::vector<std::string>{"error 9 line 40"}));
  options.continue_on_error = true;
  const HeadlessResult went_on = RunHeadless(program, options);
  EXPECT_EQ(went_on.errors,
            (std::vector<std::string>{"error 9 line 40", "critical error 12"}));
  EXPECT_EQ(went_on.OutcomeLine(), "ended 0");
}

TEST(ScreenText, ReadBackFromThePixels) {
  const HeadlessResult result = RunHeadless(
      [] {
        SetScreenMode(12);
        SetColor(10);
        PrintText("A\x89\xF8\xF9\x18\x19\x1A\x1B\xDB\x01 ok");
        DrawFilledBox(0, 16, 7, 31, 4);  // row 2, column 1: a block, no text
        SetTextCursor(2, 3);
        PrintText("x");
        DrawFilledBox(16, 16, 23, 18, 12);  // paints over the top of the x
        SetPixel(40, 20, 7);                // a dot alone in row 2, column 6
      },
      {});
  EXPECT_EQ(result.TextRow(1).rfind(
                "A\u00EB\u00B0\u2219\u2191\u2193\u2192\u2190\u2588\u263A ok  ", 0),
            0u);
  EXPECT_EQ(result.CellColour(1, 1), 10);
  EXPECT_EQ(result.TextRow(2).rfind("\u2588 \uFFFD  \uFFFD ", 0), 0u);
  EXPECT_EQ(result.CellColour(2, 3), -1);
  EXPECT_EQ(result.CellColour(2, 4), 0);
  const std::string text = result.Text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 30);

  // The opening text mode has 25 rows.
  const std::string opening = RunHeadless([] {}, {}).Text();
  EXPECT_EQ(std::count(opening.begin(), opening.end(), '\n'), 25);
}

TEST(Determinism, TheSameOptionsGiveTheSameRun) {
  const auto program = [] {
    SetScreenMode(12);
    SeedRandom(TimerSeconds());
    for (int i = 0; i < 200; ++i) {
      SetPixel(NextRandom() * 640, NextRandom() * 480, 1 + i % 15);
      if (!PollKey().empty()) PlayMusic("l32c");
      BusyDelay(100, 100);
    }
    PrintText({TimeText(), " ", DateText()});
    float v;
    InputValues(v);
    PrintText(v);
  };
  HeadlessOptions options;
  options.time = "13:14:15";
  options.keys = "a @0.0005 b c @1 4 . 5 Enter";
  const HeadlessResult first = RunHeadless(program, options);
  const HeadlessResult second = RunHeadless(program, options);
  EXPECT_EQ(first.pixels, second.pixels);
  EXPECT_EQ(first.sounds, second.sounds);
  EXPECT_EQ(first.seconds, second.seconds);
  EXPECT_EQ(first.OutcomeLine(), second.OutcomeLine());
  EXPECT_EQ(first.sounds.size(), 3u);  // one per key polled in the loop
  EXPECT_EQ(first.OutcomeLine(), "ended 0");
}

}  // namespace
}  // namespace screen
