// The execution model: one Runtime per program run owns everything the main
// routine works on (the screen, the key queue, the random generator, the tune
// player's state, the current line) and stands between the main routine and
// its host.
//
// Every operation of screen.h is a statement boundary: it calls Statement(),
// which counts it and, only when a host has asked for attention, stops the
// program (by throwing ProgramStop, caught where the main routine was
// started), holds it for a Pause, or publishes a frame. Waits block through
// the host (Host::Wait) and come back to the same checks, so that a stop ends
// the program at its next statement or inside any wait.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <string_view>
#include <thread>

#include "screen/core/errors.h"
#include "screen/core/music.h"
#include "screen/core/random.h"
#include "screen/core/raster.h"
#include "screen/core/text.h"
#include "screen/runtime/host.h"
#include "screen/runtime/key_queue.h"

namespace screen {

// Seconds on the steady clock since the process started; the Monotonic()
// of every real-time host.
double SteadySeconds();

// The seconds timer's ClockTick is 1/18.2 s.
inline constexpr double kTicksPerSecond = 18.2;
inline constexpr double kSecondsPerDay = 86400;

// The date and time of day on the runtime's clock.
struct ClockReading {
  int year, month, day;
  double seconds;  // since local midnight, in [0, 86400)
};

class Runtime final : public ErrorSink {
 public:
  explicit Runtime(Host& host);
  ~Runtime() override;
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // ------------------------------------------------ running the program ---

  // Starts the main routine on a thread of its own, with this runtime as the
  // one the operations of screen.h act on.
  void Start(std::function<void()> main);
  // Whether the main routine has ended (any thread).
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Waits for the main routine to end and returns its exit code: 0 when it
  // returned, the ProgramStop's code when it was stopped. An exception that
  // is no ProgramStop is passed on from here.
  int Join();
  // Runs the main routine on the calling thread to its end and returns as
  // Join does: for a host that has no thread to spare (the browser's) or no
  // need of one (the headless host), whose every call then comes from the
  // thread that called Run.
  int Run(const std::function<void()>& main);

  // ------------------------------------- host entry points, any thread ---

  // A key press: one byte, or a zero byte and a scan code. It is lost when 15
  // keys are queued; during a Pause it ends the Pause instead.
  void PushKey(std::string_view key);
  // Ends the program at its next statement or inside the wait it is in, with
  // exit code 0 (window closed, Break).
  void RequestStop();
  // Holds the program at its next statement until a key is pressed.
  void RequestPause();
  // Asks the program thread for a frame (Host::PublishFrame) at its next
  // statement or wait, if the screen changed since the last one.
  void RequestFrame();

  // ------------------------------------- for hosts, on the program thread ---

  // The wait of a real-time host: blocks until SteadySeconds() reaches
  // `deadline`, a key is queued (when `wake_on_key`) or attention is asked.
  // Never spins.
  void BlockUntil(double deadline, bool wake_on_key);
  // Spends `seconds` of Host::Monotonic() as a busy loop of that length
  // would: it reads no keys, ends at a stop, is held by a Pause (the time
  // held does not count), publishes the frames asked for, and is never cut
  // short. The host's Wait covers all but the last kPaceSpinTail of a
  // stretch longer than kPaceRestAbove; the rest spins.
  void PacedDelay(double seconds);
  // The same in one rest through the host's Wait, without spinning, so it
  // may end late: returns the seconds it lasted, the time held by a Pause
  // not counted.
  double PacedRest(double seconds);
  // Runtime calls made so far, one per statement.
  uint64_t statements() const { return statements_; }
  // Host::Alarm is called at the statement that brings statements() to
  // `statement` (at the next statement if it is already there).
  void SetStatementAlarm(uint64_t statement);
  // Whether the program is in a loop that only a key ends (a blinking key
  // prompt without a timeout), though it does not wait on the key queue.
  bool awaiting_key() const { return awaiting_key_ > 0; }
  // Whether a Pause holds the program (and no stop has come to end it).
  bool Paused() const;
  // The hold of a Pause on a host with threads (Host::HoldPaused): blocks
  // until a key ends the Pause or a stop comes.
  void BlockWhilePaused();

  Host& host() { return host_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  KeyQueue& keys() { return keys_; }

  // ------------------------------- the execution model, program thread ---

  // The statement boundary at the start of every operation: one count and
  // one comparison unless something is asked of the program.
  void Statement() {
    if (++statements_ >= limit_.load(std::memory_order_relaxed)) [[unlikely]] Attend();
  }
  // Waits until host().Monotonic() reaches `deadline` or, when
  // `wake_on_key`, a key is queued (a key already queued ends it at once).
  void WaitUntil(double deadline, bool wake_on_key);
  // Looks at the keyboard, waits until a key is queued and takes it.
  KeyCode WaitForKey();
  // Looks at the keyboard and takes the oldest key, or an empty text.
  KeyCode PollKey();
  // Marks a loop that only a key ends, for as long as the object lives.
  class AwaitingKey {
   public:
    explicit AwaitingKey(Runtime& runtime) : runtime_(runtime) { ++runtime_.awaiting_key_; }
    ~AwaitingKey() { --runtime_.awaiting_key_; }
    AwaitingKey(const AwaitingKey&) = delete;
    AwaitingKey& operator=(const AwaitingKey&) = delete;

   private:
    Runtime& runtime_;
  };

  // ----- time
  // The local date and time on the host's monotonic clock; the wall clock is
  // read again about once a second and at midnight.
  ClockReading Clock();
  // Seconds since midnight rounded to the nearest tick (0 at 86400).
  float TimerSeconds();
  // Sleeps until the seconds timer shows its next tick.
  void SleepToNextTick();
  // The host's Monotonic() time at which the seconds timer shows its next
  // tick.
  double NextTickAt();

  // ----- sound
  MusicState& music() { return music_; }
  // Queues a sound behind any still playing and holds the program (keys stay
  // queued) until at most its hold_remaining seconds of sound are left.
  // Nothing without sound output or for a sound of no length.
  void PlayHeld(const Sound& sound);

  // ----- numbers, errors, restart
  RandomGenerator& random() { return random_; }
  void set_line(int line) { line_ = line; }
  int line() const { return line_; }
  // The ErrorDialog for `code` at the current line; returns when the user
  // goes on, throws ProgramStop{0} otherwise.
  void Raise(int code) override;
  // The critical error box; ends the program with exit code 0.
  [[noreturn]] void Critical(int number);
  // Screen back to the opening text mode, random generator and tune player
  // back to their start; keys stay.
  void ResetForRestart();
  // Sets the screen mode and tells the host when the screen changed size.
  void SetScreenMode(int mode);

 private:
  enum : uint32_t { kStop = 1, kPause = 2, kFrame = 4 };
  static constexpr uint64_t kNoAlarm = std::numeric_limits<uint64_t>::max();

  void Attend();
  // The main routine with its ways out, on whichever thread runs it.
  void RunMain(const std::function<void()>& main);
  // PacedDelay and PacedRest: rests through the host's Wait while more than
  // `rest_above` is left, up to `spin_tail` before the end, and spins the
  // rest of the way. Returns the seconds spent, the time held not counted.
  double Pace(double seconds, double rest_above, double spin_tail);
  // Sets an attention bit and has the next statement look at it.
  void AskAttention(uint32_t bit);
  void WakeWaiters();
  void AnchorClock(double now);

  Host& host_;
  Screen screen_;
  KeyQueue keys_;
  RandomGenerator random_;
  MusicState music_;
  int line_ = 0;

  uint64_t statements_ = 0;
  uint64_t alarm_ = kNoAlarm;
  // The statement count at which Statement() calls Attend(): the alarm, or 0
  // once a host has asked for attention (the bits say what for).
  std::atomic<uint64_t> limit_{kNoAlarm};
  std::atomic<uint32_t> attention_{0};
  int awaiting_key_ = 0;
  uint64_t published_version_ = 0;
  bool published_once_ = false;
  // Seconds the program has been held by Pauses, on Host::Monotonic().
  double held_seconds_ = 0;

  // The seconds timer: local midnight on the monotonic clock, the date of
  // that day, and when to read the wall clock again.
  double midnight_ = 0;
  int year_ = 2000, month_ = 1, day_ = 1;
  double anchor_valid_until_ = -std::numeric_limits<double>::infinity();

  std::mutex wait_mutex_;
  std::condition_variable wake_;

  std::thread thread_;
  std::atomic<bool> finished_{false};
  int exit_code_ = 0;
  std::exception_ptr failure_;
};

namespace runtime_detail {
extern Runtime* current;
}

// The runtime of the running program.
inline Runtime& CurrentRuntime() { return *runtime_detail::current; }

// Makes `runtime` the current one on the calling thread for as long as the
// object lives, without starting a program: for tests and benchmarks that
// call the operations directly.
class ScopedRuntime {
 public:
  explicit ScopedRuntime(Runtime& runtime) : previous_(runtime_detail::current) {
    runtime_detail::current = &runtime;
  }
  ~ScopedRuntime() { runtime_detail::current = previous_; }
  ScopedRuntime(const ScopedRuntime&) = delete;
  ScopedRuntime& operator=(const ScopedRuntime&) = delete;

 private:
  Runtime* previous_;
};

}  // namespace screen
