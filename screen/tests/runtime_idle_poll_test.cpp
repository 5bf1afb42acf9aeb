// A program polling the keyboard in a tight loop that draws nothing rests
// between its looks once the loop has gone on a while; a loop that polls
// faster than a look's least time rests off the difference.
#include <gtest/gtest.h>

#include "runtime_test_support.h"
#include "screen/screen.h"

namespace screen {
namespace {

// A real-time host on a clock the test moves; a rest is recorded and moves
// the clock on by its length.
class ClockedHost : public test_support::RecordingHost {
 public:
  double Monotonic() override { return now; }
  void Wait(Runtime&, double deadline, bool wake_on_key) override {
    rests.push_back(deadline - now);
    woken_by_key.push_back(wake_on_key);
    now = deadline;
  }
  double now = 100;
  std::vector<double> rests;
  std::vector<bool> woken_by_key;
};

struct IdlePoll : testing::Test {
  ClockedHost host;
  Runtime runtime{host};
  // Looks at the keyboard `count` times, `gap` seconds apart.
  void Look(int count, double gap) {
    for (int i = 0; i < count; ++i) {
      host.now += gap;
      host.KeyboardLook(runtime);
    }
  }
};

// 20 microseconds between looks: a tight loop, though slower than the least
// time of a look.
constexpr double kTight = 0.00002;

TEST_F(IdlePoll, ATightLoopRestsOnlyAfterItsGraceAndWakesOnAKey) {
  // 16 ms of looks, with now and then a hiccup of the thread: still within
  // the grace.
  for (int i = 0; i < 4; ++i) {
    Look(150, kTight);
    Look(1, 0.001);
  }
  EXPECT_TRUE(host.rests.empty());
  Look(1000, kTight);  // on past 20 ms
  ASSERT_FALSE(host.rests.empty());
  // A rest lasts until the seconds timer moves on, and a key ends it.
  EXPECT_GT(host.rests.front(), 0);
  EXPECT_LE(host.rests.front(), kClockTick + 1e-5);
  EXPECT_TRUE(host.woken_by_key.front());
  {
    ScopedRuntime current(runtime);
    const float before = runtime.TimerSeconds();
    Look(1, 0);
    EXPECT_NEAR(runtime.TimerSeconds() - before, kClockTick, 0.01);
  }
  // Once resting, every further empty look rests.
  const size_t rests = host.rests.size();
  Look(10, 0);
  EXPECT_EQ(host.rests.size(), rests + 10);
}

TEST_F(IdlePoll, AQueuedKeyADrawingOrLooksFarApartKeepTheLoopAtFullSpeed) {
  // Drawing between the looks: the loop is doing something.
  runtime.screen().SetMode(kGraphicsMode);
  for (int i = 0; i < 10000; ++i) {
    runtime.screen().SetPixel(static_cast<float>(i % 640), 0, i % 16);
    Look(1, kTight);
  }
  EXPECT_TRUE(host.rests.empty());

  // A key waiting to be taken.
  runtime.keys().Push("a");
  Look(10000, kTight);
  EXPECT_TRUE(host.rests.empty());
  runtime.keys().Pop();

  // A loop with real work between its looks.
  Look(1000, 0.001);
  EXPECT_TRUE(host.rests.empty());

  // A drawing restarts the grace of a loop that was resting.
  Look(3000, kTight);
  ASSERT_FALSE(host.rests.empty());
  const size_t rests = host.rests.size();
  runtime.screen().SetPixel(1, 1, 4);
  Look(100, kTight);
  EXPECT_EQ(host.rests.size(), rests);
}

TEST_F(IdlePoll, LooksFasterThanTheirLeastTimeRestOffTheDifference) {
  // A pass that draws one point and polls, a microsecond a step: it never
  // comes to an idle poll, but its looks are paced.
  runtime.screen().SetMode(kGraphicsMode);
  const double start = host.now;
  constexpr int kSteps = 80000;
  for (int i = 0; i < kSteps; ++i) {
    runtime.screen().SetPixel(static_cast<float>(i % 640), 0, i % 16);
    Look(1, 1e-6);
  }
  const double least = kSteps * RealTimeHost::kKeyboardLookSeconds;
  // Within the millisecond a loop may lag behind its least time, and the
  // debt not yet rested at its end.
  EXPECT_GE(host.now - start, least - 2 * kPaceRestAbove);
  EXPECT_LE(host.now - start, least + kPaceRestAbove);
  // It rests in stretches of about a millisecond, reading no key meanwhile.
  ASSERT_FALSE(host.rests.empty());
  for (size_t i = 0; i < host.rests.size(); ++i) {
    EXPECT_GT(host.rests[i], kPaceRestAbove);
    EXPECT_LT(host.rests[i], kPaceRestAbove + RealTimeHost::kKeyboardLookSeconds);
    EXPECT_FALSE(host.woken_by_key[i]);
  }

  // Looks further apart than their least time never wait.
  host.rests.clear();
  for (int i = 0; i < 1000; ++i) {
    runtime.screen().SetPixel(static_cast<float>(i % 640), 1, i % 16);
    Look(1, 2 * RealTimeHost::kKeyboardLookSeconds);
  }
  EXPECT_TRUE(host.rests.empty());
}

// A host that gathers its short rests into 8 ms ones, each of which
// oversleeps by 3 ms (a browser's timer, say).
class LateGatheringHost : public ClockedHost {
 public:
  static constexpr double kGathered = 0.008;
  static constexpr double kLate = 0.003;
  LateGatheringHost() { SetShortRestsAbove(kGathered); }
  void Wait(Runtime& runtime, double deadline, bool wake_on_key) override {
    ClockedHost::Wait(runtime, deadline + kLate, wake_on_key);
  }
};

// The looks after such a rest make good what it overslept, more than the
// millisecond a window's rest may: the loop keeps its least time.
TEST(GatheredLooks, MakeGoodWhatTheirRestsOversleep) {
  LateGatheringHost host;
  Runtime runtime{host};
  runtime.screen().SetMode(kGraphicsMode);
  const double start = host.now;
  constexpr int kSteps = 80000;
  for (int i = 0; i < kSteps; ++i) {
    runtime.screen().SetPixel(static_cast<float>(i % 640), 0, i % 16);
    host.now += 1e-6;
    host.KeyboardLook(runtime);
  }
  const double least = kSteps * RealTimeHost::kKeyboardLookSeconds;
  EXPECT_GE(host.now - start, least - 2 * LateGatheringHost::kGathered);
  EXPECT_LE(host.now - start, least + LateGatheringHost::kGathered + LateGatheringHost::kLate);
  ASSERT_FALSE(host.rests.empty());
  for (const double rest : host.rests) EXPECT_GT(rest, LateGatheringHost::kGathered);
}

}  // namespace
}  // namespace screen
