/*
 * Runs one program's main routine against a host and carries the requests that other threads make
 * of it. A request sets a bit in attention_ and drops limit_ to 0, so the next statement, or the
 * wait in progress, ends up in Attend(), which alone acts on stops, pauses and frames. Waits and
 * paced delays loop over the host's Wait and check the bits again on each pass, so a host may
 * return early from a wait. ProgramStop unwinds the main routine into RunMain, and Join hands the
 * outcome to the caller. The clock functions derive the time of day from the host's monotonic
 * clock and an occasional wall clock reading.
 */
#include "screen/runtime/runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <new>

#include "screen/runtime/sound_output.h"

namespace screen {

namespace runtime_detail {
// One plain pointer for the whole process, not one per thread: Start and Run set it, and a runtime
// clears it only while it still points to itself.
Runtime* current = nullptr;
}

namespace {

using SteadyClock = std::chrono::steady_clock;

// The static is initialised once, on the first call, even when threads race to it; that call fixes
// the zero of SteadySeconds().
SteadyClock::time_point ProcessStart() {
  static const SteadyClock::time_point start = SteadyClock::now();
  return start;
}

// The box number shown when memory runs out where no program asked for it.
constexpr int kCriticalErrorOutsideProgram = 1;

// Real-time waits longer than this are cut into pieces, which keeps the
// deadline's time_point far from overflowing.
constexpr double kLongestRealWait = 3600;

}  // namespace

double SteadySeconds() {
  return std::chrono::duration<double>(SteadyClock::now() - ProcessStart()).count();
}

// ------------------------------------------------------------ real time ---

double RealTimeHost::Monotonic() { return SteadySeconds(); }

LocalTime RealTimeHost::Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  // The standard lets to_time_t round or truncate, so this difference can be negative; the clamp
  // below keeps it within the second.
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  LocalTime time;
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.day = local.tm_mday;
  // A leap second stays within the day.
  time.seconds = std::min(local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                              std::clamp(fraction, 0.0, 0.999999),
                          kSecondsPerDay - 1e-6);
  return time;
}

void RealTimeHost::Wait(Runtime& runtime, double deadline, bool wake_on_key) {
  runtime.BlockUntil(deadline, wake_on_key);
}

void RealTimeHost::BusyPasses(Runtime& runtime, double passes) {
  const double seconds = passes * kBusyPassSeconds;
  if (seconds > kPaceRestAbove) {
    runtime.PacedDelay(seconds);
    return;
  }
  // Short delays are summed until they are worth one rest. PacedRest returns the time it really
  // took, so oversleeping leaves a negative balance that later passes use up: 3 ms owed and 5 ms
  // slept leaves -2 ms, and the next 3 ms bring it to 1 ms. The floor below limits how much delay
  // one long oversleep can cancel.
  delay_owed_ += seconds;
  if (delay_owed_ > short_rests_above_) delay_owed_ -= runtime.PacedRest(delay_owed_);
  delay_owed_ = std::max(delay_owed_, -kDelayCatchUpSeconds);
}

void RealTimeHost::KeyboardLook(Runtime& runtime) {
  const double now = Monotonic();
  // An idle rest has already waited, so the per-look pacing below is skipped for this look.
  if (IdleRest(runtime, now)) return;
  // The time a rest oversleeps is made good by the looks after it: the
  // least time may lag behind the clock by up to kPaceRestAbove, or by a
  // longer short-rest threshold (a rest that long may oversleep more).
  look_due_ = std::max(look_due_ + kKeyboardLookSeconds,
                       now - std::max(kPaceRestAbove, short_rests_above_));
  if (look_due_ - now > short_rests_above_) runtime.WaitUntil(look_due_, false);
}

// Detects a program that only polls: no key queued, no screen change, and at least
// kIdleLooksPerGrace looks within a stretch of kIdlePollGrace. From then on each look rests, until
// a queued key or a new screen version resets the state.
bool RealTimeHost::IdleRest(Runtime& runtime, double now) {
  const uint64_t version = runtime.screen().version();
  if (!runtime.keys().Empty() || version != idle_version_) {
    idle_version_ = version;
    idle_since_ = now;
    idle_looks_ = 0;
    resting_ = false;
    return false;
  }
  if (!resting_) {
    ++idle_looks_;
    if (now - idle_since_ < kIdlePollGrace) return false;
    if (idle_looks_ < kIdleLooksPerGrace) {
      // Real work between the looks: measure the next stretch afresh.
      idle_since_ = now;
      idle_looks_ = 0;
      return false;
    }
    resting_ = true;
  }
  // Resting no further than the next tick lets a loop that polls the timer still see it move on; a
  // key ends the rest at once.
  Wait(runtime, runtime.NextTickAt(), true);
  return true;
}

// ------------------------------------------------------------- running ---

Runtime::Runtime(Host& host) : host_(host), screen_(*this) {}

Runtime::~Runtime() {
  if (thread_.joinable()) {
    // Without the stop, the join could wait forever for a program that is itself waiting for a
    // key.
    RequestStop();
    thread_.join();
  }
  if (runtime_detail::current == this) runtime_detail::current = nullptr;
}

void Runtime::Start(std::function<void()> main) {
  // Set before the thread exists, so the main routine finds its runtime from its first statement.
  runtime_detail::current = this;
  finished_.store(false, std::memory_order_release);
  thread_ = std::thread([this, main = std::move(main)] { RunMain(main); });
}

int Runtime::Run(const std::function<void()>& main) {
  runtime_detail::current = this;
  finished_.store(false, std::memory_order_release);
  RunMain(main);
  // No thread was started here, so Join only clears the current runtime and passes on the failure
  // or the exit code.
  return Join();
}

void Runtime::RunMain(const std::function<void()>& main) {
  try {
    main();
    exit_code_ = 0;
  } catch (const ProgramStop& stop) {
    exit_code_ = stop.exit_code;
  } catch (const std::bad_alloc&) {
    host_.ShowCriticalError(kCriticalErrorOutsideProgram);
    exit_code_ = 0;
  } catch (...) {
    // Kept for Join to rethrow on the caller's thread; an exception leaving a thread's function
    // would terminate the process.
    failure_ = std::current_exception();
  }
  finished_.store(true, std::memory_order_release);
}

int Runtime::Join() {
  if (thread_.joinable()) thread_.join();
  if (runtime_detail::current == this) runtime_detail::current = nullptr;
  // The exchange empties failure_, so a second Join returns the exit code instead of throwing
  // again.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return exit_code_;
}

// ------------------------------------------------- host entry points ---

void Runtime::WakeWaiters() {
  // Taking the lock orders the change before a waiter's check of it.
  { std::lock_guard lock(wait_mutex_); }
  wake_.notify_all();
}

void Runtime::AskAttention(uint32_t bit) {
  // The bit first: a statement that sees the limit sees the bit.
  attention_.fetch_or(bit, std::memory_order_seq_cst);
  // Every count is at least 0, so the next Statement() is certain to call Attend().
  limit_.store(0, std::memory_order_seq_cst);
  WakeWaiters();
}

void Runtime::PushKey(std::string_view key) {
  if (attention_.load(std::memory_order_acquire) & kPause) {
    // Only the pause bit is cleared, so a stop or frame asked for meanwhile stays pending.
    attention_.fetch_and(~uint32_t{kPause}, std::memory_order_acq_rel);
  } else {
    keys_.Push(key);
  }
  WakeWaiters();
}

void Runtime::RequestStop() { AskAttention(kStop); }
void Runtime::RequestPause() { AskAttention(kPause); }
void Runtime::RequestFrame() { AskAttention(kFrame); }

void Runtime::SetStatementAlarm(uint64_t statement) {
  alarm_ = statement;
  // A pending request for attention keeps the limit at 0.
  uint64_t limit = limit_.load(std::memory_order_relaxed);
  // A failed exchange reloads limit, so the loop ends either with the alarm stored or on seeing a
  // 0 set by AskAttention; in that case Attend() later copies alarm_ into limit_.
  while (limit != 0 && !limit_.compare_exchange_weak(limit, alarm_, std::memory_order_relaxed)) {
  }
}

void Runtime::BlockUntil(double deadline, bool wake_on_key) {
  const auto ready = [&] {
    return attention_.load(std::memory_order_acquire) != 0 || (wake_on_key && !keys_.Empty());
  };
  std::unique_lock lock(wait_mutex_);
  // A longer wait returns after an hour with the deadline still ahead; WaitUntil and Pace then
  // simply wait again.
  const double wait = std::min(deadline - SteadySeconds(), kLongestRealWait);
  if (!(wait > 0)) return;
  const auto until = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                              std::chrono::duration<double>(wait));
  wake_.wait_until(lock, until, ready);
}

bool Runtime::Paused() const {
  const uint32_t attention = attention_.load(std::memory_order_acquire);
  // A stop outranks a Pause, so a held program is let go to be ended.
  return (attention & kPause) != 0 && (attention & kStop) == 0;
}

void Runtime::BlockWhilePaused() {
  std::unique_lock lock(wait_mutex_);
  wake_.wait(lock, [&] { return !Paused(); });
}

void Host::HoldPaused(Runtime& runtime) { runtime.BlockWhilePaused(); }

// ------------------------------------------------- the execution model ---

void Runtime::Attend() {
  if (statements_ >= alarm_) {
    // Cleared before the call, so that an alarm set inside the callback is not overwritten.
    alarm_ = kNoAlarm;
    host_.Alarm(*this);  // may set the next alarm
  }
  // Back to the alarm before the bits are read: a request that comes in
  // between sets the limit to 0 again after this store.
  limit_.store(alarm_, std::memory_order_seq_cst);
  for (;;) {
    const uint32_t attention = attention_.load(std::memory_order_seq_cst);
    if (attention & kStop) {
      limit_.store(0, std::memory_order_relaxed);  // every later statement stops too
      throw ProgramStop{0};
    }
    if (attention & kPause) {
      const double held_from = host_.Monotonic();
      host_.HoldPaused(*this);
      // Pace subtracts this time, so a Pause does not use up a delay.
      held_seconds_ += host_.Monotonic() - held_from;
      continue;
    }
    if (attention & kFrame) {
      // Cleared before publishing, so a request that arrives while the frame goes out is kept for
      // the next statement.
      attention_.fetch_and(~uint32_t{kFrame}, std::memory_order_acq_rel);
      if (!published_once_ || screen_.version() != published_version_) {
        published_once_ = true;
        published_version_ = screen_.version();
        host_.PublishFrame(screen_);
      }
    }
    return;
  }
}

void Runtime::WaitUntil(double deadline, bool wake_on_key) {
  for (;;) {
    // Attention comes before the key check, so a stop ends the program even when a key is already
    // queued.
    if (attention_.load(std::memory_order_relaxed) != 0) Attend();
    if (wake_on_key && !keys_.Empty()) return;
    if (host_.Monotonic() >= deadline) return;
    host_.Wait(*this, deadline, wake_on_key);
  }
}

void Runtime::PacedDelay(double seconds) {
  if (!(seconds > 0)) return;
  Pace(seconds, kPaceRestAbove, kPaceSpinTail);
}

double Runtime::PacedRest(double seconds) {
  if (!(seconds > 0)) return 0;
  // With both limits at 0 any time left goes to the host's Wait, and the spin loop is never
  // reached.
  return Pace(seconds, 0, 0);
}

double Runtime::Pace(double seconds, double rest_above, double spin_tail) {
  const double start = host_.Monotonic();
  const double held_before = held_seconds_;
  for (;;) {
    if (attention_.load(std::memory_order_relaxed) != 0) Attend();
    const double held = held_seconds_ - held_before;
    // Time held moves the deadline: a 0.5 s delay begun at 10 and held for 2 s ends at 12.5, and
    // if it is noticed at 12.51 the result is 0.51.
    const double deadline = start + seconds + held;
    const double now = host_.Monotonic();
    const double left = deadline - now;
    if (!(left > 0)) return now - start - held;
    if (left > rest_above) {
      host_.Wait(*this, deadline - spin_tail, false);
      continue;
    }
    // Attention also ends the spin, and the outer loop then calls Attend() and works out the
    // deadline afresh.
    while (host_.Monotonic() < deadline && attention_.load(std::memory_order_relaxed) == 0) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
  }
}

KeyCode Runtime::WaitForKey() {
  host_.KeyboardLook(*this);
  WaitUntil(kNoDeadline, true);
  return keys_.Pop();
}

KeyCode Runtime::PollKey() {
  host_.KeyboardLook(*this);
  return keys_.Pop();
}

// ---------------------------------------------------------------- time ---

void Runtime::AnchorClock(double now) {
  const LocalTime local = host_.Now();
  // This may be negative: at monotonic time 100 and 10:00 local time (36000 s) it is -35900, and
  // half a second later Clock() gives 36000.5.
  midnight_ = now - local.seconds;
  year_ = local.year;
  month_ = local.month;
  day_ = local.day;
  // Ending at midnight at the latest makes the date be read again together with the new day's
  // zero.
  anchor_valid_until_ = std::min(now + 1.0, midnight_ + kSecondsPerDay);
}

ClockReading Runtime::Clock() {
  const double now = host_.Monotonic();
  if (now >= anchor_valid_until_ || now < midnight_) AnchorClock(now);
  // The wall clock read just before midnight may leave a hair of the day.
  const double seconds = std::clamp(now - midnight_, 0.0, std::nextafter(kSecondsPerDay, 0.0));
  return {year_, month_, day_, seconds};
}

float Runtime::TimerSeconds() {
  // At 1.0 s this is 18.2 ticks, rounded to 18, which reads as about 0.989 s. In the last half
  // tick of the day it rounds up to 86400 s, which is returned as 0.
  const double ticks = std::round(Clock().seconds * kTicksPerSecond);
  const double seconds = ticks / kTicksPerSecond;
  return seconds >= kSecondsPerDay ? 0.0f : static_cast<float>(seconds);
}

double Runtime::NextTickAt() {
  // At 1.0 s the rounded tick is 18 and changes at 18.5 ticks, about 1.0165 s, so the result lies
  // some 16.5 ms ahead.
  const double now = host_.Monotonic();
  const double seconds = Clock().seconds;
  // The rounded tick moves on half way between two ticks.
  const double next = (std::round(seconds * kTicksPerSecond) + 0.5) / kTicksPerSecond;
  // A microsecond past it, so that the reading after the wait shows it.
  return now + (next - seconds) + 1e-6;
}

void Runtime::SleepToNextTick() { WaitUntil(NextTickAt(), false); }

// --------------------------------------------------------------- sound ---

void Runtime::PlayHeld(const Sound& sound) {
  SoundOutput* output = host_.Sound();
  if (output == nullptr || sound.segments.empty()) return;
  output->Play(sound);
  for (;;) {
    // The output is asked again after each wait, since its queue need not drain in step with the
    // host's clock. With 2 s queued and 0.25 s to remain, the first wait is 1.75 s.
    const double left = output->QueuedSeconds() - sound.hold_remaining;
    if (!(left > 0)) return;
    WaitUntil(host_.Monotonic() + left, false);
  }
}

// ------------------------------------------------------ errors, restart ---

void Runtime::Raise(int code) {
  ErrorReport report;
  report.code = code;
  report.line = line_;
  report.title = ErrorDialogTitle(code);
  report.text = ErrorDialogText(code, line_);
  if (host_.AnswerError(report) == ErrorAnswer::kEnd) throw ProgramStop{0};
}

void Runtime::Critical(int number) {
  host_.ShowCriticalError(number);
  throw ProgramStop{0};
}

void Runtime::SetScreenMode(int mode) {
  const int height = screen_.height();
  screen_.SetMode(mode);
  if (screen_.height() != height) host_.ScreenSizeChanged(screen_.width(), screen_.height());
}

void Runtime::ResetForRestart() {
  const int height = screen_.height();
  screen_.ResetToTextMode();
  random_.Reset();
  music_ = MusicState{};
  // Statement count, alarm, pending requests and clock anchor are left alone, as the same run goes
  // on.
  line_ = 0;
  if (screen_.height() != height) host_.ScreenSizeChanged(screen_.width(), screen_.height());
}

}  // namespace screen
