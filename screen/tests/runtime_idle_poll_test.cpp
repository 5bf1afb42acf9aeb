// A program polling the keyboard in a tight loop that draws nothing rests
// between its looks once the loop has gone on a while.
#include <gtest/gtest.h>

#include "runtime_test_support.h"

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

constexpr double kTight = 0.00001;  // 10 microseconds between looks

TEST_F(IdlePoll, ATightLoopRestsOnlyAfterItsGraceAndWakesOnAKey) {
  // 16 ms of looks, with now and then a hiccup of the thread: still within
  // the grace.
  for (int i = 0; i < 4; ++i) {
    Look(300, kTight);
    Look(1, 0.001);
  }
  EXPECT_TRUE(host.rests.empty());
  Look(1000, kTight);  // on past 20 ms
  ASSERT_FALSE(host.rests.empty());
  EXPECT_NEAR(host.rests.front(), RealTimeHost::kIdlePollRest, 1e-9);
  EXPECT_TRUE(host.woken_by_key.front());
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

}  // namespace
}  // namespace screen
