// What the runtime asks of a host: the window host (freeglut) for users, the
// headless host (virtual clock, scripted keys) for tests.
//
// The main routine runs on a thread of its own; every Host call below is made
// from that thread. The host talks back to the runtime through Runtime's
// thread-safe entry points (PushKey, RequestStop, RequestPause,
// RequestFrame), which it may call from any thread.
//
// A host that runs in real time derives from RealTimeHost below, which
// supplies the clocks, the waits and the pace of BusyDelay and of keyboard
// looks; it then only shows the screen, answers the error boxes and owns the
// sound output.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace screen {

class Runtime;
class Screen;
class SoundOutput;

struct LocalTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  double seconds = 0;  // since local midnight
};

struct ErrorReport {
  int code = 0;
  int line = 0;
  std::string title;  // "Unhandled Error #5"
  std::string text;   // "Line: 120 (in main module)\nIllegal function call\nContinue?"
};

enum class ErrorAnswer { kContinue, kEnd };

inline constexpr double kNoDeadline = std::numeric_limits<double>::infinity();

// One pass of BusyDelay's empty loop lasts this long in every host, whatever
// the machine: the programs' animations, paced by such loops, keep the speed
// their frame counts and waits were made for (kelvaro about 12 frames a
// second, a step of 10000 x 200 passes 20 ms).
inline constexpr double kBusyPassSeconds = 10e-9;  // 10 nanoseconds

// A real-time host spends a BusyDelay longer than kPaceRestAbove resting,
// waking kPaceSpinTail before its end and spinning the rest of the way, so
// that it ends on time although a rest may oversleep a little. Shorter
// stretches of its pace (short BusyDelays, the least time of keyboard looks)
// add up and are rested off together once they pass kPaceRestAbove.
inline constexpr double kPaceRestAbove = 0.001;
inline constexpr double kPaceSpinTail = 100e-6;
// What the rests of short BusyDelays oversleep, the delays after them make
// good, up to this much: on a busy machine a rest of a millisecond may end
// a few milliseconds late, and an animation keeps its pace all the same. A
// catch-up this short does not show between two frames of the window (30 a
// second); a longer stall is not raced through afterwards.
inline constexpr double kDelayCatchUpSeconds = 0.02;

class Host {
 public:
  virtual ~Host() = default;

  // A steady clock in seconds, for waits and the sound hold.
  virtual double Monotonic() = 0;
  // The local date and time of day. Read about once a second: the runtime
  // keeps the seconds timer on Monotonic() in between.
  virtual LocalTime Now() = 0;

  // The program looks at the keyboard (a poll, a wait or an entry).
  virtual void KeyboardLook(Runtime& runtime) {}
  // Blocks until Monotonic() reaches `deadline`, or a key is queued when
  // `wake_on_key`, or the runtime needs attention (stop, pause, frame). May
  // return early: the runtime checks again and calls it once more.
  virtual void Wait(Runtime& runtime, double deadline, bool wake_on_key) = 0;
  // BusyDelay: `passes` passes of an empty loop, kBusyPassSeconds each. The
  // host spends them on its clock without reading keys; a stop ends them and
  // a Pause holds them (the time held does not count).
  virtual void BusyPasses(Runtime& runtime, double passes) = 0;
  // The statement count set by Runtime::SetStatementAlarm was reached.
  virtual void Alarm(Runtime& runtime) {}
  // A Pause holds the program: returns once Runtime::Paused() is false. By
  // default it blocks on the runtime (Runtime::BlockWhilePaused); a host
  // whose program thread must also serve its events waits its own way.
  virtual void HoldPaused(Runtime& runtime);

  // A program calibrates its delays by counting how often a loop that only
  // reads the seconds timer goes round in one second, in a single (so at
  // most 2^24). A host whose reads cost far more than a desktop's gives the
  // count a desktop makes here, and the second is rested through; null:
  // the loop runs and counts.
  virtual std::optional<float> ClockReadsInASecond() { return std::nullopt; }

  // The screen changed size (mode 12: 640 x 480; text mode: 640 x 400).
  virtual void ScreenSizeChanged(int width, int height) = 0;
  // A finished frame for the presenter. Called by the runtime on the program
  // thread when a frame was requested (RequestFrame) and the screen changed
  // since the last one. Copy what the presenter needs (Screen::ToRgba) before
  // returning: the screen belongs to the program thread and is safe to read
  // only here and after the program has ended.
  virtual void PublishFrame(const Screen& screen) = 0;

  // The ErrorDialog; blocks until answered.
  virtual ErrorAnswer AnswerError(const ErrorReport& report) = 0;
  // The critical "Out of memory" box; blocks until dismissed.
  virtual void ShowCriticalError(int number) = 0;

  // The sound output, opened at start for programs that play sound, or null.
  virtual SoundOutput* Sound() = 0;
};

// The clocks and waits of a host that runs in real time: Monotonic() is
// SteadySeconds() (runtime.h), Now() the local wall clock, Wait blocks on the
// runtime without spinning.
class RealTimeHost : public Host {
 public:
  // `short_rests_above`: the short stretches of the pace (short BusyDelays,
  // the least time of keyboard looks) are rested off once they add up to
  // more than this. A host whose every rest costs more than a millisecond's
  // wake-up (the page's: a turn of the browser's event loop) gathers them
  // into fewer, longer rests; the pace holds on average all the same.
  explicit RealTimeHost(double short_rests_above = kPaceRestAbove)
      : short_rests_above_(short_rests_above) {}

  double Monotonic() override;
  LocalTime Now() override;
  void Wait(Runtime& runtime, double deadline, bool wake_on_key) override;
  // BusyDelay lasts its passes x kBusyPassSeconds of real time
  // (Runtime::PacedDelay): it rests rather than spins when that is longer
  // than kPaceRestAbove. Shorter delays (an animation's step of a tenth of a
  // millisecond, say) add up instead: once more than the short-rest
  // threshold (above) has built up, it is rested off in one wait, and what
  // that rest oversleeps the next delays make good (up to
  // kDelayCatchUpSeconds). The program's own work between delays does not
  // count, so an animation keeps its pace while the processor rests most of
  // the time.
  void BusyPasses(Runtime& runtime, double passes) override;
  // A program that waits for a key by polling in a tight loop that draws
  // nothing (a prompt blinking on the seconds timer, say) would keep a core
  // busy for nothing. When a stretch of kIdlePollGrace brings at least
  // kIdleLooksPerGrace empty looks at the keyboard and no change of the
  // screen, each further empty look rests until the seconds timer shows its
  // next tick (nothing the loop can read changes sooner), ended at once by a
  // key, until the screen changes or a key is queued: the program answers as
  // fast and the processor stays almost idle. A loop with real work between
  // its looks never rests.
  //
  // A look also lasts at least kKeyboardLookSeconds, as a look at the
  // keyboard did on the machines these programs were made for: a loop that
  // does little more than poll (the light clock's pass, one poll a step)
  // keeps its pace. Looks closer together than that run up a debt of time
  // that is rested off once it passes the short-rest threshold, so such a
  // loop rests most of the time; a loop whose looks lie further apart never
  // waits. The least time holds on average: what a rest oversleeps, the
  // next looks make good (up to kPaceRestAbove, or the short-rest threshold
  // where that is longer).
  void KeyboardLook(Runtime& runtime) override;

  static constexpr double kIdlePollGrace = 0.02;
  static constexpr int kIdleLooksPerGrace = 100;
  static constexpr double kKeyboardLookSeconds = 12.5e-6;

 protected:
  // A host may gather its short rests into longer ones for a while (a page
  // nobody sees).
  void SetShortRestsAbove(double seconds) { short_rests_above_ = seconds; }

 private:
  // Rests when the looks have come to an idle poll; says whether it did.
  bool IdleRest(Runtime& runtime, double now);

  double short_rests_above_;
  // Seconds of short BusyDelays not yet spent (less than zero: a rest's
  // oversleep still to be made good).
  double delay_owed_ = 0;
  // When the latest look may end at the earliest.
  double look_due_ = -std::numeric_limits<double>::infinity();
  double idle_since_ = 0;
  int idle_looks_ = 0;
  uint64_t idle_version_ = 0;
  bool resting_ = false;
};

}  // namespace screen
