// PollKey, the waits and the end of a program, on the headless host.
#include <gtest/gtest.h>

#include "runtime_test_support.h"
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace screen {
namespace {

using test_support::Elapsed;
using test_support::RunWithKeys;
using Outcome = HeadlessResult::Outcome;

// One statement's step of the virtual clock, as slack for comparisons.
constexpr double kStep = kStatementSeconds * 4;

TEST(PollKey, TakesOneScriptedKeyPerLookAndNeverWaits) {
  std::vector<KeyCode> polled;
  const HeadlessResult result = RunWithKeys(
      [&] {
        for (int i = 0; i < 4; ++i) polled.push_back(PollKey());
      },
      "a Right Enter");
  EXPECT_EQ(polled, (std::vector<KeyCode>{"a", ExtendedKey(kScanRight), "\r", ""}));
  EXPECT_EQ(result.OutcomeLine(), "ended 0");
  // Four polls cost four statements and nothing more.
  EXPECT_NEAR(result.seconds, 4 * kStatementSeconds, 1e-12);
}

TEST(WaitKey, TakesAQueuedKeyAtOnceAndWaitsForTheNext) {
  double slept_until = 0, first_at = 0, second_at = 0;
  KeyCode first, second;
  RunWithKeys(
      [&] {
        SleepSeconds(5);  // ended at second 1 by the two keys
        slept_until = Elapsed();
        first = WaitKey();
        first_at = Elapsed();
        second = WaitKey();
        second_at = Elapsed();
      },
      "@1 a @3 b");
  EXPECT_NEAR(slept_until, 1, kStep);
  EXPECT_EQ(first, "a");
  EXPECT_NEAR(first_at, 1, kStep);
  EXPECT_EQ(second, "b");
  EXPECT_NEAR(second_at, 3, kStep);
}

TEST(SleepSeconds, EndsEarlyOnAKeyThatStaysQueued) {
  struct Case {
    const char* keys;
    double seconds;      // the sleep asked for (0: until a key)
    double ends_at;      // virtual seconds
    const char* queued;  // what the poll after the sleep finds
  };
  const Case cases[] = {
      {"", 3, 3, ""},          // no key: the whole time
      {"@2 k", 5, 2, "k"},     // a key pressed during the sleep
      {"@0 k", 5, 0, "k"},     // a key queued before: at once
      {"@4 z", 0, 4, "z"},     // no time: until a key
      {"@4 z", -1, 4, "z"},    // a negative time too
      {"@9 z", 2, 2, ""},      // the key comes after the sleep
  };
  for (const Case& c : cases) {
    double ended = -1;
    KeyCode after;
    RunWithKeys(
        [&] {
          TimerSeconds();  // a first statement, at which keys due at 0 arrive
          SleepSeconds(c.seconds);
          ended = Elapsed();
          after = PollKey();
        },
        c.keys);
    EXPECT_NEAR(ended, c.ends_at, kStep) << c.keys << " " << c.seconds;
    EXPECT_EQ(after, c.queued) << c.keys << " " << c.seconds;
  }
}

TEST(SleepSeconds, WithoutTimeAndWithoutKeysLeftTheRunIsWaiting) {
  const HeadlessResult result = RunWithKeys([] { SleepSeconds(); }, "");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
}

TEST(InputChars, CursorKeyGivesOnlyItsZeroCharacter) {
  TextValue first, second;
  RunWithKeys(
      [&] {
        first = InputChars(1);
        second = InputChars(1);
      },
      "@0 Up x");
  EXPECT_EQ(first, std::string(1, '\0'));
  // The scan code went with the key instead of waiting as a character.
  EXPECT_EQ(second, "x");
}

TEST(KeyQueue, KeysTypedWhileNothingReadsAreKeptUpToFifteen) {
  int taken = 0;
  RunWithKeys(
      [&] {
        BusyDelay(10000, 20000);  // two virtual seconds without a look
        while (!PollKey().empty()) ++taken;
      },
      "@1 a b c d e f g h i j k l m n o p q r s t");
  EXPECT_EQ(taken, 15);
}

TEST(EndProgram, DropsQueuedKeysShowsItsLineAndWaitsForANewKey) {
  const HeadlessResult result = RunWithKeys(
      [] {
        SetScreenMode(12);
        TimerSeconds();  // the keys of second 0 arrive
        EndProgram();
      },
      "@0 a b c @5 d");
  EXPECT_EQ(result.OutcomeLine(), "ended 0");
  EXPECT_NEAR(result.seconds, 5, kStep);
  EXPECT_EQ(result.TextRow(30).substr(0, 26), "Press any key to continue ");
  EXPECT_EQ(result.CellColour(30, 1), 15);
}

TEST(EndProgram, WithoutAKeyLeftTheRunIsWaiting) {
  const HeadlessResult result = RunWithKeys(
      [] {
        SetScreenMode(12);
        EndProgram();
      },
      "");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
}

}  // namespace
}  // namespace screen
