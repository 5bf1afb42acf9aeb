// The execution model on a real-time host: stop, pause, frames, errors, the
// restart and the ways a main routine ends.
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

#include "runtime_test_support.h"
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace screen {
namespace {

using test_support::RecordingHost;

// Starts `wait` on the program thread, asks for a stop once the program is
// inside it, and returns the exit code; `after` tells whether the program
// went on past the wait.
int StopInside(const std::function<void()>& wait, bool& after) {
  RecordingHost host;
  Runtime runtime(host);
  std::atomic<bool> entering{false};
  after = false;
  runtime.Start([&] {
    SetScreenMode(12);
    entering = true;
    wait();
    after = true;
  });
  while (!entering) std::this_thread::yield();
  // Time for the program to settle into the wait; the test holds whenever
  // the stop comes, but only this way does it show the wait ending.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  runtime.RequestStop();
  return runtime.Join();
}

TEST(Stop, EndsTheProgramInsideAnyWait) {
  const std::pair<const char*, std::function<void()>> waits[] = {
      {"WaitKey", [] { WaitKey(); }},
      {"SleepSeconds()", [] { SleepSeconds(); }},
      {"SleepSeconds(3600)", [] { SleepSeconds(3600); }},
      {"InputChars", [] { InputChars(1); }},
      {"InputValues", [] {
         float v;
         InputValues(v);
       }},
      {"BlinkingKeyPrompt", [] { BlinkingKeyPrompt({{28, 1, "-> key"}}, 11, 5); }},
      {"BusyDelay", [] { BusyDelay(16777216.0f, 16777216.0f); }},
      {"EndProgram", [] { EndProgram(); }},
      {"a loop of statements", [] {
         for (;;) PollKey();
       }},
  };
  for (const auto& [name, wait] : waits) {
    bool after = true;
    EXPECT_EQ(StopInside(wait, after), 0) << name;
    EXPECT_FALSE(after) << name;
  }
}

TEST(Pause, HoldsTheProgramUntilAKeyThatIsNotQueued) {
  RecordingHost host;
  Runtime runtime(host);
  std::atomic<bool> passed{false};
  KeyCode polled = "unset";
  runtime.RequestPause();
  runtime.Start([&] {
    TimerSeconds();  // held here
    passed = true;
    polled = PollKey();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(passed);
  runtime.PushKey("p");
  EXPECT_EQ(runtime.Join(), 0);
  EXPECT_TRUE(passed);
  EXPECT_EQ(polled, "");
}

// A host with no thread to spare (the browser's) runs the program on its own
// thread and holds a Pause its own way, serving its events meanwhile: here
// a Pause asked for in the program's first wait, and the key that ends it
// 20 ms later.
class EventLoopHost final : public test_support::RecordingHost {
 public:
  void Wait(Runtime& runtime, double deadline, bool wake_on_key) override {
    if (!paused_once) runtime.RequestPause();
    paused_once = true;
    RealTimeHost::Wait(runtime, deadline, wake_on_key);
  }
  void HoldPaused(Runtime& runtime) override {
    ++holds;
    on_thread = std::this_thread::get_id();
    const double from = Monotonic();
    while (Monotonic() - from < 0.02) std::this_thread::yield();
    runtime.PushKey("p");
    EXPECT_FALSE(runtime.Paused());
  }
  bool paused_once = false;
  int holds = 0;
  std::thread::id on_thread;
};

TEST(Pause, OnAHostWithoutThreadsIsHeldByTheHostAndNotCountedInADelay) {
  EventLoopHost host;
  Runtime runtime(host);
  KeyCode polled = "unset";
  double delay_seconds = 0;
  EXPECT_EQ(runtime.Run([&] {
    const double start = SteadySeconds();
    BusyDelay(1000, 500);  // 5 ms, paused in its first rest for 20 ms
    delay_seconds = SteadySeconds() - start;
    polled = PollKey();
  }), 0);
  EXPECT_EQ(host.holds, 1);
  EXPECT_EQ(host.on_thread, std::this_thread::get_id());
  EXPECT_EQ(polled, "");  // the key that ended the Pause is not the program's
  // The delay's 5 ms do not count the 20 ms held.
  EXPECT_GE(delay_seconds, 0.024);
}

TEST(Frames, PublishedOnRequestOnlyWhenTheScreenChanged) {
  RecordingHost host;
  Runtime runtime(host);
  ScopedRuntime current(runtime);
  runtime.RequestFrame();
  SetScreenMode(12);
  EXPECT_EQ(host.frames, 1);
  SetPixel(1, 1, 4);  // a change without a request
  EXPECT_EQ(host.frames, 1);
  runtime.RequestFrame();
  CursorRow();
  EXPECT_EQ(host.frames, 2);
  runtime.RequestFrame();
  CursorRow();  // nothing changed since the last frame
  EXPECT_EQ(host.frames, 2);
}

TEST(Frames, AWaitingProgramPublishesToo) {
  RecordingHost host;
  Runtime runtime(host);
  runtime.Start([] {
    SetScreenMode(12);
    WaitKey();
  });
  while (host.frames == 0) {
    runtime.RequestFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  runtime.PushKey("k");
  EXPECT_EQ(runtime.Join(), 0);
}

TEST(Frames, TheHostHearsOfEachChangeOfSize) {
  RecordingHost host;
  Runtime runtime(host);
  ScopedRuntime current(runtime);
  SetScreenMode(12);
  SetScreenMode(12);  // the mode in force changes nothing
  ResetForRestart();
  ResetForRestart();
  EXPECT_EQ(host.heights, (std::vector<int>{480, 400}));
}

TEST(Errors, TheDialogReportsTheLineAndItsAnswerDecides) {
  RecordingHost host;
  Runtime runtime(host);
  ScopedRuntime current(runtime);
  AtLine(120);
  RaiseError(kErrorIllegalFunctionCall);
  ASSERT_EQ(host.reports.size(), 1u);
  EXPECT_EQ(host.reports[0].code, 5);
  EXPECT_EQ(host.reports[0].line, 120);
  EXPECT_EQ(host.reports[0].title, "Unhandled Error #5");
  EXPECT_EQ(host.reports[0].text, "Line: 120 (in main module)\nIllegal function call\nContinue?");

  host.answer = ErrorAnswer::kEnd;
  try {
    RaiseError(kErrorSubscriptOutOfRange);
    ADD_FAILURE() << "No did not end the program";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exit_code, 0);
  }
}

TEST(Errors, FailingOperationsGiveTheirErrorAndADefinedValue) {
  RecordingHost host;
  Runtime runtime(host);
  ScopedRuntime current(runtime);
  AtLine(7);
  EXPECT_EQ(ToInteger16(70000), 0);
  EXPECT_EQ(ToInteger16(-32768.4), -32768);
  EXPECT_EQ(ToInteger32(3e9), 0);
  EXPECT_EQ(IntegerRemainder(7, 0), 0);
  EXPECT_EQ(IntegerRemainder(-7, 2), -1);
  EXPECT_EQ(IntegerRemainder(7.5, 2.5), 0);  // 8 MOD 2, ties to even
  EXPECT_EQ(IntegerRemainder(-2147483648.0, -1), 0);
  DataList data("1.5,");
  float value = 0;
  ReadDataValue(data, value);
  EXPECT_EQ(value, 1.5f);
  ReadDataValue(data, value);
  EXPECT_EQ(value, 1.5f);  // past the end it stays
  PlayMusic("o9c");
  PlayTone(5, 1);
  SetScreenMode(3);
  std::vector<int> codes;
  for (const ErrorReport& report : host.reports) codes.push_back(report.code);
  EXPECT_EQ(codes, (std::vector<int>{6, 6, 11, 4, 5, 5, 5}));
}

TEST(Errors, CriticalErrorEndsWithExitCodeZero) {
  RecordingHost host;
  Runtime runtime(host);
  EXPECT_EQ(runtime.Run([] { CriticalError(3); }), 0);
  EXPECT_EQ(host.critical, 3);
}

TEST(Ending, TheWaysAMainRoutineEnds) {
  RecordingHost host;
  Runtime runtime(host);
  EXPECT_EQ(runtime.Run([] {}), 0);
  EXPECT_TRUE(runtime.Finished());
  EXPECT_EQ(runtime.Run([] { throw ProgramStop{7}; }), 7);
  // Memory that runs out where no program asked for it shows the box.
  EXPECT_EQ(runtime.Run([] { throw std::bad_alloc(); }), 0);
  EXPECT_NE(host.critical, 0);
  // Anything else is a fault of the program and reaches the host's caller.
  EXPECT_THROW(runtime.Run([] { throw std::logic_error("bug"); }), std::logic_error);
}

TEST(ResetForRestart, BackToTheOpeningStateWithTheKeysKept) {
  RecordingHost host;
  Runtime runtime(host);
  ScopedRuntime current(runtime);
  SetScreenMode(12);
  SetColor(4);
  DrawFilledBox(0, 0, 639, 479, 9);
  for (int i = 0; i < 3; ++i) NextRandom();
  SeedRandom(5);
  PlayMusic("o2l8");  // no sound output, but the player's state moves
  runtime.PushKey("k");
  runtime.PushKey(ExtendedKey(kScanUp));

  ResetForRestart();

  const Screen& screen = runtime.screen();
  EXPECT_EQ(screen.mode(), kTextMode);
  EXPECT_EQ(screen.height(), 400);
  EXPECT_EQ(CurrentColor(), 7);
  EXPECT_EQ(CursorRow(), 1);
  bool black = true;
  for (int i = 0; i < screen.width() * screen.height(); ++i) black = black && screen.pixels()[i] == 0;
  EXPECT_TRUE(black);
  EXPECT_EQ(NextRandom(), 0.7055475f);  // the first number from 327680
  EXPECT_EQ(runtime.music().octave, 4);
  EXPECT_EQ(runtime.music().length, 4);
  EXPECT_EQ(PollKey(), "k");
  EXPECT_EQ(PollKey(), ExtendedKey(kScanUp));
}

}  // namespace
}  // namespace screen
