// The pace of real programs in real time, and the processor time of programs
// that wait. Not a test: it reports figures.
//
// The paces come from the programs' main routines run in this process on a
// real-time host that paces BusyDelay and keyboard looks exactly as the
// window host does (both are RealTimeHost), with keys typed by the
// benchmark and sound held for its real length:
//   kelvaro: frames a second at the default speed and after "+" five times;
//   belmuth: the length of a pass at the default play speed, the slowest
//            ("*" three times) and the fastest ("/" down to its bound);
//   heltrav: one cycle of both observations at velocity 0.6;
//   ostrelm: the first voyage drawn.
// The processor shares come from the deliverables in windows on a virtual X
// server of the benchmark's own, over 5 s: a blinking prompt (window-probe),
// kelvaro's start prompt and belmuth's F1 prompt, beside a plain WaitKey.
//
//   build/screen_pace_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "light-clock/belmuth/keyboard_light_clock.h"
#include "light-clock/model.h"
#include "screen/runtime/runtime.h"
#include "screen/runtime/sound_output.h"
#include "x_session.h"

namespace two_worms {
void Main();
}
namespace twin_paradox {
void MeasuredTwinDemo();
void TwinVoyageMain();
}  // namespace twin_paradox

namespace {

using namespace std::chrono_literals;
using screen::KeyCode;
using screen::Runtime;

// A sound output that plays into nothing in real time: a tune holds the
// program as long as it would on a device.
class TimedSound final : public screen::SoundOutput {
 public:
  void Play(const screen::Sound& sound) override {
    std::lock_guard lock(mutex_);
    end_ = std::max(end_, screen::SteadySeconds()) + sound.Seconds();
  }
  double QueuedSeconds() override {
    std::lock_guard lock(mutex_);
    return std::max(0.0, end_ - screen::SteadySeconds());
  }
  void Close() override {}

 private:
  std::mutex mutex_;
  double end_ = 0;
};

// The window host's pace without a window: records when the program delays
// and looks at the keyboard, and types keys the program waits for.
class PaceHost final : public screen::RealTimeHost {
 public:
  explicit PaceHost(std::deque<KeyCode> on_demand = {}) : on_demand_(std::move(on_demand)) {
    looks_.reserve(1 << 20);
  }

  void BusyPasses(Runtime& runtime, double passes) override {
    {
      std::lock_guard lock(mutex_);
      delays_.push_back({Monotonic(), passes});
    }
    RealTimeHost::BusyPasses(runtime, passes);
  }
  void KeyboardLook(Runtime& runtime) override {
    {
      std::lock_guard lock(mutex_);
      looks_.push_back(Monotonic());
    }
    RealTimeHost::KeyboardLook(runtime);
  }
  void Wait(Runtime& runtime, double deadline, bool wake_on_key) override {
    if (wake_on_key && std::isinf(deadline) && runtime.keys().Empty()) {
      std::lock_guard lock(mutex_);
      key_waits_.push_back(Monotonic());
      if (!on_demand_.empty()) {
        typed_at_ = Monotonic();
        runtime.PushKey(on_demand_.front());
        on_demand_.pop_front();
        return;
      }
    }
    RealTimeHost::Wait(runtime, deadline, wake_on_key);
  }

  void ScreenSizeChanged(int, int) override {}
  void PublishFrame(const screen::Screen&) override {}
  screen::ErrorAnswer AnswerError(const screen::ErrorReport&) override {
    return screen::ErrorAnswer::kEnd;
  }
  void ShowCriticalError(int) override {}
  screen::SoundOutput* Sound() override { return &sound_; }

  struct Delay {
    double at, passes;
  };
  std::vector<Delay> Delays() {
    std::lock_guard lock(mutex_);
    return delays_;
  }
  std::vector<double> Looks() {
    std::lock_guard lock(mutex_);
    return looks_;
  }
  std::size_t LookCount() {
    std::lock_guard lock(mutex_);
    return looks_.size();
  }
  std::vector<double> KeyWaits() {
    std::lock_guard lock(mutex_);
    return key_waits_;
  }
  // When the last key typed on demand went in, and whether any are left.
  double TypedAt() {
    std::lock_guard lock(mutex_);
    return typed_at_;
  }
  bool AllTyped() {
    std::lock_guard lock(mutex_);
    return on_demand_.empty();
  }

 private:
  TimedSound sound_;
  std::mutex mutex_;
  std::deque<KeyCode> on_demand_;
  std::vector<Delay> delays_;
  std::vector<double> looks_;
  std::vector<double> key_waits_;
  double typed_at_ = 0;
};

// Types a key and waits until the program has taken it.
void TypeKey(Runtime& runtime, const KeyCode& key) {
  runtime.PushKey(key);
  while (!runtime.keys().Empty()) std::this_thread::sleep_for(1ms);
}

// Stops the program and reports the figures as counters of one iteration.
void Finish(benchmark::State& state, Runtime& runtime, double seconds) {
  runtime.RequestStop();
  runtime.Join();
  state.SetIterationTime(seconds);
}

// ------------------------------------------------------------- kelvaro ---

// Frames a second over the delays from `from` on: frame starts are the
// delays' starts.
double FramesPerSecond(const std::vector<PaceHost::Delay>& delays, std::size_t from) {
  if (delays.size() < from + 2) return 0;
  const double span = delays.back().at - delays[from].at;
  return static_cast<double>(delays.size() - 1 - from) / span;
}

void BM_KelvaroFrames(benchmark::State& state) {
  for (auto _ : state) {
    PaceHost host;
    Runtime runtime(host);
    runtime.Start(two_worms::Main);
    // A key at each of the two start prompts (sound on, status shown).
    std::this_thread::sleep_for(1s);
    TypeKey(runtime, " ");
    std::this_thread::sleep_for(1s);
    TypeKey(runtime, " ");
    // The calibration second, then frames.
    while (host.Delays().size() < 3) std::this_thread::sleep_for(10ms);
    const std::size_t first = host.Delays().size();
    std::this_thread::sleep_for(6s);
    std::vector<PaceHost::Delay> delays = host.Delays();
    const double passes = delays.back().passes;
    state.counters["calibration_factor"] = passes / 250;
    state.counters["fps_default"] = FramesPerSecond(delays, first);

    // "+" five times; a key typed while a worm eats or mates is lost, so a
    // press that changed nothing is typed again.
    for (int presses = 0; presses < 5;) {
      const double before = host.Delays().back().passes;
      TypeKey(runtime, "+");
      const auto give_up = std::chrono::steady_clock::now() + 20s;
      while (host.Delays().back().passes == before && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(10ms);
      }
      if (host.Delays().back().passes != before) ++presses;
    }
    const std::size_t slowed = host.Delays().size();
    while (host.Delays().size() < slowed + 4) std::this_thread::sleep_for(10ms);
    delays = host.Delays();
    state.counters["passes_a_frame_after_plus_x5"] = delays.back().passes;
    state.counters["fps_after_plus_x5"] = FramesPerSecond(delays, slowed);
    Finish(state, runtime, 1);
  }
}
BENCHMARK(BM_KelvaroFrames)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// ------------------------------------------------------------- belmuth ---

// Steps of a pass at a play speed, as the program counts them.
int StepsOfPass(float slow_factor) {
  const belmuth::Model model{belmuth::kStartAngle, belmuth::kStartLength};
  const float half_tick = model.HalfTick();
  const double step = light_clock::PassStep(0.1, half_tick, slow_factor);
  int steps = 0;
  float t = 0;
  for (screen::SingleLoop pass(-static_cast<double>(half_tick), static_cast<double>(half_tick),
                               step);
       pass.Next(t);) {
    ++steps;
  }
  return steps;
}

// One poll a step: a pass and the redraw before the next one are `steps`
// looks. The median over the looks from `from` on.
double PassSeconds(const std::vector<double>& looks, std::size_t from, int steps) {
  std::vector<double> lengths;
  const std::size_t stride = std::max<std::size_t>(1, static_cast<std::size_t>(steps) / 7);
  for (std::size_t k = from; k + steps < looks.size(); k += stride) {
    lengths.push_back(looks[k + steps] - looks[k]);
  }
  if (lengths.empty()) return 0;
  std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
  return lengths[lengths.size() / 2];
}

// Measures passes of `steps` steps until two whole ones are in.
double MeasurePasses(PaceHost& host, int steps) {
  const std::size_t from = host.LookCount() + 100;
  while (host.LookCount() <= from + 2 * static_cast<std::size_t>(steps)) {
    std::this_thread::sleep_for(50ms);
  }
  return PassSeconds(host.Looks(), from, steps);
}

void BM_BelmuthPass(benchmark::State& state) {
  for (auto _ : state) {
    PaceHost host;
    Runtime runtime(host);
    runtime.Start(belmuth::KeyboardLightClock);
    const KeyCode f1 = belmuth::kKeyF1;
    std::this_thread::sleep_for(500ms);
    TypeKey(runtime, f1);  // the start page
    std::this_thread::sleep_for(500ms);
    TypeKey(runtime, f1);  // the page of control keys

    float factor = 4000;
    int steps = StepsOfPass(factor);
    state.counters["steps_default"] = steps;
    state.counters["pass_seconds_default"] = MeasurePasses(host, steps);

    for (int i = 0; i < 3; ++i) {
      TypeKey(runtime, "*");
      factor = factor * 1.5f;
    }
    steps = StepsOfPass(factor);
    state.counters["steps_slowest"] = steps;
    state.counters["pass_seconds_slowest"] = MeasurePasses(host, steps);

    while (factor > 10) {
      TypeKey(runtime, "/");
      factor = factor / 1.5f;
    }
    steps = StepsOfPass(factor);
    state.counters["steps_fastest"] = steps;
    state.counters["pass_seconds_fastest"] = MeasurePasses(host, steps);
    Finish(state, runtime, 1);
  }
}
BENCHMARK(BM_BelmuthPass)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// ------------------------------------------------------ heltrav, ostrelm ---

// Runs `main` with keys typed as it waits for them, and returns the seconds
// from the last of them going in to the next wait for a key.
double UntilNextKeyWait(void (*main)(), std::deque<KeyCode> keys) {
  PaceHost host(std::move(keys));
  Runtime runtime(host);
  const double start = screen::SteadySeconds();
  runtime.Start(main);
  while (!host.AllTyped()) std::this_thread::sleep_for(10ms);
  const double typed = std::max(host.TypedAt(), start);
  double waited = 0;
  while (waited == 0) {
    std::this_thread::sleep_for(10ms);
    for (double at : host.KeyWaits()) {
      if (at > typed) {
        waited = at;
        break;
      }
    }
  }
  runtime.RequestStop();
  runtime.Join();
  return waited - typed;
}

void BM_HeltravCycle(benchmark::State& state) {
  for (auto _ : state) {
    // Both help pages, then the velocity 0.6.
    const double seconds = UntilNextKeyWait(twin_paradox::MeasuredTwinDemo,
                                            {" ", " ", "0", ".", "6", "\r"});
    state.counters["cycle_seconds_at_0_6"] = seconds;
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_HeltravCycle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_OstrelmVoyage(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = UntilNextKeyWait(twin_paradox::TwinVoyageMain, {});
    state.counters["voyage_seconds"] = seconds;
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_OstrelmVoyage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// ------------------------------------------------- waiting in a window ---

struct WaitingProgram {
  const char* path;
  std::vector<std::string> keys;  // typed after the window opens
};

// The processor share of a deliverable waiting in its window, over 5 s.
void BM_WaitingInAWindow(benchmark::State& state) {
  static const WaitingProgram kPrograms[] = {
      {WINDOW_PROBE, {"space"}},       // WaitKey
      {WINDOW_PROBE, {"space", "k"}},  // BlinkingKeyPrompt
      {KELVARO, {}},                   // the timed start prompt
      {BELMUTH, {}},                   // the F1 prompt of the start page
  };
  const WaitingProgram& program = kPrograms[state.range(0)];
  for (auto _ : state) {
    window_test::ChildProcess child(program.path, {"ALSOFT_DRIVERS=null"});
    window_test::XClient x;
    if (!window_test::WaitUntil([&] { return x.FindWindow("Untitled").has_value(); })) {
      state.SkipWithError("the program opened no window");
      return;
    }
    const Window window = *x.FindWindow("Untitled");
    if (!program.keys.empty()) window_test::TypeKeys(window, program.keys);
    std::this_thread::sleep_for(1500ms);  // past its start-up

    const double cpu_start = child.ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(5s);
    const double cpu = child.ProcessorSeconds() - cpu_start;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    state.counters["cpu_percent_of_a_core"] = 100 * cpu / seconds;
    window_test::TypeKeys(window, {"ctrl+c"});
    child.WaitForExit(2s);
  }
}
BENCHMARK(BM_WaitingInAWindow)
    ->ArgName("probe_waitkey_probe_blink_kelvaro_belmuth")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  window_test::VirtualDisplay display(1024, 768);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
