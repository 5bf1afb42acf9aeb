// The shared screen routines against their texts, colours, rows and timing.
#include "screen/idioms/idioms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "runtime_test_support.h"

namespace screen {
namespace {

using test_support::Elapsed;
using test_support::RunWithKeys;

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(TitleBlock, LinesThenSevenEmptyRowsThenTheKeyPrompt) {
  const std::vector<TitleLine> lines = {
      {"first", 15}, {"second", 14}, {"", 15}, {"fourth", 13}, {"5", 15},
      {"6", 15},     {"7", 15},      {"8", 15}, {"9", 15},     {"tenth", 12},
  };
  // Without a key the page stays as the program waits.
  const HeadlessResult page = RunWithKeys(
      [&] {
        SetScreenMode(12);
        TitleBlock(lines, 5, 11);
      },
      "");
  EXPECT_EQ(page.OutcomeLine(), "waiting");
  EXPECT_EQ(Trimmed(page.TextRow(1)), "first");
  EXPECT_EQ(page.CellColour(2, 1), 14);
  EXPECT_EQ(Trimmed(page.TextRow(10)), "tenth");
  EXPECT_EQ(page.CellColour(10, 1), 12);
  for (int row = 11; row <= 17; ++row) EXPECT_EQ(Trimmed(page.TextRow(row)), "") << row;
  EXPECT_EQ(Trimmed(page.TextRow(18)), "     -> Toets/Key...");
  EXPECT_EQ(page.CellColour(18, 6), 3);
  EXPECT_EQ(page.sounds, (std::vector<std::string>{"0.000 music \"o4l24d\""}));

  // The key is dropped, the colour set and the screen cleared.
  int colour = 0;
  KeyCode next;
  const HeadlessResult after = RunWithKeys(
      [&] {
        SetScreenMode(12);
        TitleBlock(lines, 5, 11);
        colour = CurrentColor();
        next = PollKey();
      },
      "@0 k");
  EXPECT_EQ(colour, 11);
  EXPECT_EQ(next, "");
  EXPECT_EQ(std::count(after.pixels.begin(), after.pixels.end(), 0), 640 * 480);
}

TEST(TitleDotRing, SeventyThreeDotsInTheCycleOfColours) {
  const HeadlessResult result = RunHeadless(
      [] {
        SetScreenMode(12);
        TitleDotRing(320, 240, 200);
      },
      {});
  // Dot 0 at 0 degrees is covered by dot 72 at 360 degrees (colour 9).
  EXPECT_EQ(result.PixelAt(520, 240), 9);
  EXPECT_EQ(result.PixelAt(519, 257), 13);  // dot 1 at (519.24, 257.43)
  EXPECT_EQ(result.PixelAt(320, 440), 15);  // dot 18 at 90 degrees: y grows downwards
  int dots = 0;
  for (uint8_t pixel : result.pixels) dots += pixel != 0;
  EXPECT_EQ(dots, 72);

  const HeadlessResult in_double = RunHeadless(
      [] {
        SetScreenMode(12);
        TitleDotRing(300, 240, 220, RingPrecision::kDouble);
      },
      {});
  EXPECT_EQ(in_double.PixelAt(520, 240), 9);
}

TEST(BlinkingKeyPrompt, ShowsEachColourHalfASecondOnTheTimer) {
  struct Case {
    const char* keys;
    double returns_at;  // virtual seconds, give or take a tick
    int next_colour;
  };
  const Case cases[] = {
      // A key already there is taken after the first showing (in 11).
      {"k", 0.55, 5},
      // A key after the second showing (in 5) leaves 11 for the next.
      {"@0.7 k", 1.1, 11},
  };
  for (const Case& c : cases) {
    PromptResult prompt;
    double at = 0;
    const HeadlessResult result = RunWithKeys(
        [&] {
          SetScreenMode(12);
          prompt = BlinkingKeyPrompt({{28, 18, "-> Push a key"}, {2, 1, "top"}}, 11, 5);
          at = Elapsed();
        },
        c.keys);
    EXPECT_EQ(prompt.key, "k") << c.keys;
    EXPECT_EQ(prompt.next_colour, c.next_colour) << c.keys;
    EXPECT_NEAR(at, c.returns_at, 1 / kTicksPerSecond) << c.keys;
    EXPECT_EQ(Trimmed(result.TextRow(28)), std::string(17, ' ') + "-> Push a key");
    EXPECT_EQ(result.CellColour(2, 1), c.next_colour == 5 ? 11 : 5);
  }
}

TEST(WaitOnTimer, EndsAtTheTickAWatchingLoopEndsAtAndKeepsTheKeys) {
  struct Case {
    const char* name;
    const char* time;     // the virtual clock's start
    double started_ago;   // seconds between the start reading and the wait
    float seconds;
  };
  const Case cases[] = {
      {"from a reading just taken", "12:00:00", 0, 0.5f},
      {"from an earlier reading", "12:00:00", 0.3, 1.0f},
      {"already over", "12:00:00", 0.6, 0.5f},
      {"across midnight", "23:59:59", 0.2, 1.5f},
  };
  for (const Case& c : cases) {
    // The same wait once by watching the timer and once by resting on it.
    double ended[2] = {};
    TextValue key_after[2];
    for (int resting = 0; resting < 2; ++resting) {
      HeadlessOptions options;
      options.time = c.time;
      options.keys = "@0.1 k";
      RunHeadless(
          [&] {
            const float start = TimerSeconds();
            SleepSeconds(0);  // lets the scripted key wait in the queue
            while (Elapsed() < c.started_ago) BusyDelay(1, 1000);
            if (resting == 1) {
              WaitOnTimer(start, c.seconds);
            } else {
              while (SecondsSince(start) < c.seconds) {
              }
            }
            ended[resting] = Elapsed();
            key_after[resting] = PollKey();
          },
          options);
    }
    EXPECT_NEAR(ended[1], ended[0], 0.001) << c.name;
    EXPECT_EQ(key_after[1], "k") << c.name << ": a key pressed meanwhile stays queued";
  }
}

TEST(BlinkingKeyPrompt, WithATimeoutCountsDownAndGivesUp) {
  const std::vector<PromptItem> items = {{26, 20, "-> Druk een toets......... ## s"}};
  const HeadlessResult first =
      RunWithKeys([&] { SetScreenMode(12), BlinkingKeyPrompt(items, 11, 5, 20); }, "", 0.3);
  EXPECT_EQ(first.OutcomeLine(), "until");
  EXPECT_EQ(Trimmed(first.TextRow(26)), std::string(19, ' ') + "-> Druk een toets......... 20 s");
  EXPECT_EQ(first.CellColour(26, 20), 11);

  PromptResult prompt{"x", 0};
  double at = 0;
  const HeadlessResult last = RunWithKeys(
      [&] {
        SetScreenMode(12);
        prompt = BlinkingKeyPrompt(items, 11, 5, 20);
        at = Elapsed();
      },
      "");
  EXPECT_EQ(last.OutcomeLine(), "ended 0");  // a timed prompt is no wait for a key
  EXPECT_EQ(prompt.key, "");
  EXPECT_GE(at, 20);
  EXPECT_LT(at, 20.6);
  EXPECT_EQ(Trimmed(last.TextRow(26)), std::string(19, ' ') + "-> Druk een toets.........  0 s");
}

TEST(BlinkingKeyPrompt, WithoutATimeoutOrKeysTheRunIsWaiting) {
  const HeadlessResult result = RunWithKeys(
      [] {
        SetScreenMode(12);
        BlinkingKeyPrompt({{2, 1, "        (push a key)"}}, 0, 10);
      },
      "");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
}

TEST(IntroScreen, TitleDescriptionKeysRingJingleAndPrompt) {
  PromptResult prompt;
  const HeadlessResult page = RunWithKeys(
      [&] {
        SetScreenMode(12);
        prompt = IntroScreen({"Title one", "Title two"}, {"Described"}, {"-> ESC", "", "-> F1"},
                             13, Ring{320, 240, 200}, "-> Push a key...");
      },
      "");
  EXPECT_EQ(page.OutcomeLine(), "waiting");
  // The ring's dots cross the rows further right.
  EXPECT_EQ(page.TextRow(6).substr(0, 12), "Title one   ");
  EXPECT_EQ(page.CellColour(6, 1), 11);
  EXPECT_EQ(page.TextRow(8).substr(0, 12), std::string(12, ' '));
  EXPECT_EQ(page.TextRow(9).substr(0, 12), "Described   ");
  EXPECT_EQ(page.CellColour(9, 1), 3);
  EXPECT_EQ(page.TextRow(13).substr(0, 12), "-> ESC      ");
  EXPECT_EQ(page.CellColour(13, 1), 7);
  EXPECT_EQ(page.TextRow(15).substr(0, 12), "-> F1       ");
  EXPECT_EQ(page.PixelAt(519, 257), 13);
  EXPECT_EQ(page.TextRow(27).substr(27, 16), "-> Push a key...");
  EXPECT_EQ(page.sounds, (std::vector<std::string>{"0.001 music \"l21o3cc+dd+ee-dd-c\""}));

  // Without a description the key lines still start at their row.
  const HeadlessResult plain = RunWithKeys(
      [&] {
        SetScreenMode(12);
        prompt = IntroScreen({"Title"}, {}, {"-> key"}, 12, std::nullopt, "-> Go");
      },
      "Esc");
  EXPECT_EQ(prompt.key, "\x1b");
  EXPECT_EQ(Trimmed(plain.TextRow(7)), "");
  EXPECT_EQ(Trimmed(plain.TextRow(12)), "-> key");
}

TEST(BusyDelay, ChargesItsWholePassesOnTheVirtualClock) {
  struct Case {
    float outer, inner;
    double passes;
  };
  const Case cases[] = {
      {10000, 200, 2e6},
      {1, 62.5f, 62},   // a fraction gives its whole part
      {0.5f, 100, 0},
      {-3, 5, 0},
      {std::numeric_limits<float>::quiet_NaN(), 1, 0},
      {3e7f, 1, 16777216},  // a single counter stops at 2^24
  };
  for (const Case& c : cases) {
    double charged = -1;
    RunHeadless(
        [&] {
          const double before = Elapsed();
          BusyDelay(c.outer, c.inner);
          charged = Elapsed() - before - kStatementSeconds;
        },
        {});
    EXPECT_NEAR(charged, c.passes * kBusyPassSeconds, 1e-9) << c.outer << " x " << c.inner;
  }
}

// A host whose clock reads are slow gives the count of a desktop's
// calibration second, and the program rests through that second.
TEST(LoopCalibrationFactor, OnAHostThatKnowsTheCountRestsThroughTheSecond) {
  struct KnownCountHost : test_support::RecordingHost {
    std::optional<float> ClockReadsInASecond() override { return 16777216.0f; }
  };
  KnownCountHost host;
  Runtime runtime(host);
  float factor = 0;
  float passed = 0;
  uint64_t statements = 0;
  EXPECT_EQ(runtime.Run([&] {
    const float start = TimerSeconds();
    factor = LoopCalibrationFactor();
    passed = SecondsSince(start);
    statements = runtime.statements();
  }), 0);
  EXPECT_EQ(factor, 33554);
  EXPECT_GE(passed, 1);
  // A loop counting its reads would have made millions of statements.
  EXPECT_LT(statements, 1000u);
}

}  // namespace
}  // namespace screen
