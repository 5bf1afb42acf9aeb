// BusyDelay on a real-time host: its passes last their fixed time on the
// host's clock, resting through the long stretches, and a Pause, a frame or
// a stop inside it are attended to as in any other wait.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "runtime_test_support.h"
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace screen {
namespace {

// A real-time host on a clock the test keeps: every reading moves it on by
// a microsecond (a spinning loop spends time), and a rest moves it to the
// rest's end and is recorded.
class SteppedClockHost : public test_support::RecordingHost {
 public:
  static constexpr double kReadStep = 1e-6;

  double Monotonic() override {
    std::lock_guard lock(mutex_);
    OnReading();
    const double reading = now_;
    now_ += kReadStep;
    return reading;
  }
  void Wait(Runtime& runtime, double deadline, bool wake_on_key) override {
    {
      std::lock_guard lock(mutex_);
      rests.push_back({now_, deadline, wake_on_key});
      if (deadline > now_) now_ = deadline;
    }
    OnRest(runtime);
  }
  double Clock() {
    std::lock_guard lock(mutex_);
    return now_;
  }
  void Advance(double seconds) {
    std::lock_guard lock(mutex_);
    now_ += seconds;
  }

  struct Rest {
    double from, until;
    bool wake_on_key;
  };
  std::vector<Rest> rests;

 protected:
  virtual void OnReading() {}  // before a reading, with the clock's lock held
  virtual void OnRest(Runtime&) {}

  std::mutex mutex_;
  double now_ = 1000;
};

struct PaceCase {
  const char* name;
  float outer, inner;
  double seconds;
};

void PrintTo(const PaceCase& c, std::ostream* out) {
  *out << c.name << " (" << c.outer << " x " << c.inner << ")";
}

class BusyDelayPace : public testing::TestWithParam<PaceCase> {};

// A delay longer than kPaceRestAbove rests up to just before its end and
// spins the rest, so that it ends on time.
TEST_P(BusyDelayPace, ALongDelayRestsThenSpinsToItsEnd) {
  const PaceCase& c = GetParam();
  SteppedClockHost host;
  Runtime runtime(host);
  ScopedRuntime current(runtime);
  const double before = host.Clock();
  BusyDelay(c.outer, c.inner);
  const double spent = host.Clock() - before;
  // Never shorter; longer only by the few readings of the clock around it.
  EXPECT_GE(spent, c.seconds);
  EXPECT_LE(spent, c.seconds + 5 * SteppedClockHost::kReadStep);
  // One rest up to just before the end, reading no key; the rest spins.
  ASSERT_EQ(host.rests.size(), 1u);
  EXPECT_FALSE(host.rests[0].wake_on_key);
  EXPECT_NEAR(host.rests[0].until - before, c.seconds - kPaceSpinTail,
              3 * SteppedClockHost::kReadStep);
}

INSTANTIATE_TEST_SUITE_P(
    RealTimeHost, BusyDelayPace,
    testing::Values(PaceCase{"AFrameOf10000x200Is20ms", 10000, 200, 0.02},
                    PaceCase{"TheLargestCountIs2Point8MillionSeconds", 16777216.0f,
                             16777216.0f, 16777216.0 * 16777216.0 * 1e-8},
                    PaceCase{"TwoMillisecondsRest", 1, 200000, 0.002},
                    PaceCase{"ASingleCounterStopsAt2To24", 3e7f, 1, 16777216e-8}),
    [](const testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

class ShortBusyDelays : public testing::TestWithParam<PaceCase> {};

// Delays of a millisecond or less add up: a run of them rests in pieces of
// just over kPaceRestAbove and spins nowhere, and lasts their passes, less
// at most the part still owed at its end.
TEST_P(ShortBusyDelays, AddUpAndRestInPiecesOfAMillisecond) {
  const PaceCase& c = GetParam();
  // Enough of them for 20 ms.
  const int count = c.seconds > 0 ? static_cast<int>(std::ceil(0.02 / c.seconds)) : 1000;
  const double total = count * c.seconds;
  SteppedClockHost host;
  Runtime runtime(host);
  ScopedRuntime current(runtime);
  const double before = host.Clock();
  for (int i = 0; i < count; ++i) BusyDelay(c.outer, c.inner);
  const double spent = host.Clock() - before;

  // Three readings of the clock a rest, none for a delay that does not rest.
  EXPECT_GE(spent, total - kPaceRestAbove);
  EXPECT_LE(spent, total + 3 * SteppedClockHost::kReadStep * host.rests.size());
  if (total == 0) {
    EXPECT_TRUE(host.rests.empty());
    return;
  }
  EXPECT_GE(host.rests.size(), static_cast<size_t>(total / (kPaceRestAbove + c.seconds)));
  // The readings before a rest are part of what it spends.
  const double readings = 3 * SteppedClockHost::kReadStep;
  for (const auto& rest : host.rests) {
    EXPECT_FALSE(rest.wake_on_key);
    EXPECT_GT(rest.until - rest.from + readings, kPaceRestAbove);
    EXPECT_LE(rest.until - rest.from, kPaceRestAbove + c.seconds + 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    RealTimeHost, ShortBusyDelays,
    testing::Values(PaceCase{"AMillisecond", 1, 100000, 0.001},
                    PaceCase{"HalfAMillisecond", 1000, 50, 0.0005},
                    PaceCase{"ATenthOfAMillisecond", 10000, 1, 0.0001},
                    PaceCase{"OnePass", 1, 1, 1e-8},
                    PaceCase{"AFractionGivesItsWholePart", 1, 62.5f, 62e-8},
                    PaceCase{"LessThanOnePassIsNone", 0.5f, 100, 0}),
    [](const testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

// Each rest oversleeps by `oversleep`, the first by `first_oversleep`, and
// the program works `work` seconds between its delays.
class LateRestingHost : public SteppedClockHost {
 public:
  double oversleep = 0, first_oversleep = 0;

 protected:
  void OnRest(Runtime&) override {
    Advance(rests.size() == 1 ? first_oversleep : oversleep);
  }
};

struct LateRestCase {
  const char* name;
  double oversleep, first_oversleep, work;
  double seconds;  // what 1000 delays of 0.1 ms take, within a millisecond
};

void PrintTo(const LateRestCase& c, std::ostream* out) { *out << c.name; }

class ShortBusyDelaysResting : public testing::TestWithParam<LateRestCase> {};

TEST_P(ShortBusyDelaysResting, KeepThePaceOfTheirPassesAndTheProgramsWork) {
  const LateRestCase& c = GetParam();
  LateRestingHost host;
  host.oversleep = c.oversleep;
  host.first_oversleep = c.first_oversleep;
  Runtime runtime(host);
  ScopedRuntime current(runtime);
  const double before = host.Clock();
  for (int i = 0; i < 1000; ++i) {
    BusyDelay(10000, 1);
    host.Advance(c.work);
  }
  EXPECT_NEAR(host.Clock() - before, c.seconds, kPaceRestAbove);
}

INSTANTIATE_TEST_SUITE_P(
    RealTimeHost, ShortBusyDelaysResting,
    testing::Values(
        LateRestCase{"OnTime", 0, 0, 0, 0.1},
        // The program's own work between them does not count as delay.
        LateRestCase{"WorkBetweenThemAddsToTheirTime", 0, 0, 50e-6, 0.15},
        // Every rest late by 0.3 ms: the delays after each make it good.
        LateRestCase{"ARestsOversleepIsMadeGood", 0.3e-3, 0.3e-3, 0, 0.1},
        // A busy machine holds up one rest by 10 ms: the delays after it
        // make that good.
        LateRestCase{"AFewMillisecondsLateAreMadeGood", 0, 0.01, 0, 0.1},
        // One rest held up 50 ms: the animation is then not raced through
        // 50 ms of its delays, only through kDelayCatchUpSeconds of them.
        LateRestCase{"ALongStallIsNotCaughtUp", 0, 0.05, 0, 0.1 + 0.05 - kDelayCatchUpSeconds}),
    [](const testing::TestParamInfo<LateRestCase>& info) { return std::string(info.param.name); });

// Asks for a Pause at the first rest, and lets five seconds pass on the
// clock while the program is held.
class PausingHost : public SteppedClockHost {
 public:
  std::atomic<bool> held_from_read{false};

 protected:
  void OnRest(Runtime& runtime) override {
    if (!pause_asked_) {
      pause_asked_ = true;
      runtime.RequestPause();
    }
  }
  void OnReading() override {
    if (!pause_asked_) return;
    // The first reading after the request marks the start of the hold, the
    // second its end.
    if (++readings_since_pause_ == 1) held_from_read = true;
    if (readings_since_pause_ == 2) now_ += 5;
  }

 private:
  bool pause_asked_ = false;
  int readings_since_pause_ = 0;
};

// Twenty milliseconds of delays: one long one, or short ones that rest
// together.
struct DelayRun {
  const char* name;
  float outer, inner;
  int count;
  double owed_at_most;  // what may be left unspent at the end
  void operator()() const {
    for (int i = 0; i < count; ++i) BusyDelay(outer, inner);
  }
};

void PrintTo(const DelayRun& run, std::ostream* out) { *out << run.name; }

class DelayRuns : public testing::TestWithParam<DelayRun> {};

TEST_P(DelayRuns, APauseHoldsThemAndTheTimeHeldDoesNotCount) {
  const DelayRun& run = GetParam();
  PausingHost host;
  Runtime runtime(host);
  double spent = 0;
  runtime.Start([&] {
    const double before = host.Clock();
    run();
    spent = host.Clock() - before;
  });
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!host.held_from_read && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::yield();
  }
  if (!host.held_from_read) {
    ADD_FAILURE() << "never held";
    runtime.RequestStop();
  }
  runtime.PushKey("x");  // ends the Pause
  EXPECT_EQ(runtime.Join(), 0);
  // Twenty milliseconds of passes besides the five seconds held.
  EXPECT_GE(spent, 5.02 - run.owed_at_most);
  EXPECT_LE(spent, 5.02 + 10 * SteppedClockHost::kReadStep * (host.rests.size() + 1));
}

// Asks for a frame at the first rest.
class FrameAskingHost : public SteppedClockHost {
 protected:
  void OnRest(Runtime& runtime) override {
    if (!asked_) runtime.RequestFrame();
    asked_ = true;
  }

 private:
  bool asked_ = false;
};

TEST_P(DelayRuns, AFrameAskedForMeanwhileIsPublished) {
  FrameAskingHost host;
  Runtime runtime(host);
  ScopedRuntime current(runtime);
  SetScreenMode(12);
  SetPixel(1, 1, 14);
  GetParam()();
  EXPECT_EQ(host.frames, 1);
}

INSTANTIATE_TEST_SUITE_P(
    BusyDelayPace, DelayRuns,
    testing::Values(DelayRun{"OneOf10000x200", 10000, 200, 1, 0},
                    DelayRun{"TwoHundredOf10000x1", 10000, 1, 200, kPaceRestAbove}),
    [](const testing::TestParamInfo<DelayRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screen
