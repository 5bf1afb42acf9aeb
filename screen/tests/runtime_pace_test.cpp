// BusyDelay on a real-time host: its passes last their fixed time on the
// host's clock, resting through the long stretches, and a Pause, a frame or
// a stop inside it are attended to as in any other wait.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
  bool rests;
};

void PrintTo(const PaceCase& c, std::ostream* out) {
  *out << c.name << " (" << c.outer << " x " << c.inner << ")";
}

class BusyDelayPace : public testing::TestWithParam<PaceCase> {};

TEST_P(BusyDelayPace, LastsItsPassesOnTheHostsClockRestingWhenLong) {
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
  if (c.rests) {
    // One rest up to just before the end, reading no key; the rest spins.
    ASSERT_EQ(host.rests.size(), 1u);
    EXPECT_FALSE(host.rests[0].wake_on_key);
    EXPECT_NEAR(host.rests[0].until - before, c.seconds - kPaceSpinTail,
                3 * SteppedClockHost::kReadStep);
  } else {
    EXPECT_TRUE(host.rests.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    RealTimeHost, BusyDelayPace,
    testing::Values(PaceCase{"AFrameOf10000x200Is20ms", 10000, 200, 0.02, true},
                    PaceCase{"TheLargestCountIs2Point8MillionSeconds", 16777216.0f,
                             16777216.0f, 16777216.0 * 16777216.0 * 1e-8, true},
                    PaceCase{"TwoMillisecondsRest", 1, 200000, 0.002, true},
                    PaceCase{"HalfAMillisecondSpins", 1000, 50, 0.0005, false},
                    PaceCase{"OnePass", 1, 1, 1e-8, false},
                    PaceCase{"AFractionGivesItsWholePart", 1, 62.5f, 62e-8, false},
                    PaceCase{"LessThanOnePassIsNone", 0.5f, 100, 0, false},
                    PaceCase{"ASingleCounterStopsAt2To24", 3e7f, 1, 16777216e-8, true}),
    [](const testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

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

TEST(BusyDelayPace, APauseHoldsItAndTheTimeHeldDoesNotCount) {
  PausingHost host;
  Runtime runtime(host);
  double spent = 0;
  runtime.Start([&] {
    const double before = host.Clock();
    BusyDelay(10000, 200);
    spent = host.Clock() - before;
  });
  while (!host.held_from_read) std::this_thread::yield();
  runtime.PushKey("x");  // ends the Pause
  EXPECT_EQ(runtime.Join(), 0);
  // Twenty milliseconds of passes besides the five seconds held.
  EXPECT_GE(spent, 5.02);
  EXPECT_LE(spent, 5.02 + 10 * SteppedClockHost::kReadStep);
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

TEST(BusyDelayPace, AFrameAskedForMeanwhileIsPublished) {
  FrameAskingHost host;
  Runtime runtime(host);
  ScopedRuntime current(runtime);
  SetScreenMode(12);
  SetPixel(1, 1, 14);
  BusyDelay(10000, 200);
  EXPECT_EQ(host.frames, 1);
}

}  // namespace
}  // namespace screen
