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
// Animations paced by delays under a millisecond (femorla's collision,
// ulvarin's rays at 0.1 degree, gorvash's orbits): steps a second and the
// processor share on the real-time host in this process, and the processor
// share of the deliverable in its window; for ulvarin also how much of the
// circle its rays cover 0.8 s and 4 s after the Enter that starts them, in
// the window and on the virtual clock. gadrivo's clock: the processor share
// of the deliverable in its window.
//
// Key to screen: a key at the title page of timbero, nesqual or boravin to
// the window's first change above the blinking prompt, six tries, against
// the same on the virtual clock with the key at virtual second 1; in the
// window the key comes as long after the prompt first shows as on the
// virtual clock, at the same point of its blinking.
//
//   build/screen_pace_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <time.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "light-clock/belmuth/keyboard_light_clock.h"
#include "light-clock/model.h"
#include "screen/headless/headless.h"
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
namespace fractals {
void SpiralsMain();
}
namespace waves {
void TravellingWavesGame();
}
namespace polygons {
void RingChaseDemo();
}
namespace disc_collision {
void DiscCollisionMain();
}
namespace angle_stepping {
void CircleAngleSteppingMain();
void EpicycleOrbitPlotter();
}  // namespace angle_stepping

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

// The deliverable's window, once it has opened.
std::optional<Window> OpenWindow(window_test::XClient& x) {
  if (!window_test::WaitUntil([&] { return x.FindWindow("Untitled").has_value(); })) return {};
  return x.FindWindow("Untitled");
}

// Starts a deliverable in a window, types the keys, lets 1.5 s pass and
// reports the processor share of the whole process over the next `seconds`.
void ProcessorShareInAWindow(benchmark::State& state, const char* path,
                             const std::vector<std::string>& keys,
                             std::chrono::seconds seconds) {
  window_test::ChildProcess child(path, {"ALSOFT_DRIVERS=null"});
  window_test::XClient x;
  const std::optional<Window> window = OpenWindow(x);
  if (!window) {
    state.SkipWithError("the program opened no window");
    return;
  }
  if (!keys.empty()) window_test::TypeKeys(*window, keys);
  std::this_thread::sleep_for(1500ms);  // past its start-up

  const double cpu_start = child.ProcessorSeconds();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(seconds);
  const double cpu = child.ProcessorSeconds() - cpu_start;
  const double spent =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetIterationTime(spent);
  state.counters["cpu_percent_of_a_core"] = 100 * cpu / spent;
  window_test::TypeKeys(*window, {"ctrl+c"});
  child.WaitForExit(2s);
}

// The processor share of a deliverable waiting in its window, over 5 s.
void BM_WaitingInAWindow(benchmark::State& state) {
  static const WaitingProgram kPrograms[] = {
      {WINDOW_PROBE, {"space"}},       // WaitKey
      {WINDOW_PROBE, {"space", "k"}},  // BlinkingKeyPrompt
      {KELVARO, {}},                   // the timed start prompt
      {BELMUTH, {}},                   // the F1 prompt of the start page
  };
  const WaitingProgram& program = kPrograms[state.range(0)];
  for (auto _ : state) ProcessorShareInAWindow(state, program.path, program.keys, 5s);
}
BENCHMARK(BM_WaitingInAWindow)
    ->ArgName("probe_waitkey_probe_blink_kelvaro_belmuth")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// ------------------------------------- short paced delays, animating ---

struct Animation {
  const char* name;
  const char* path;
  void (*main)();
  // Keys that take it from its start to the animation: in the window
  // xdotool's names, in this process the key codes.
  std::vector<std::string> window_keys;
  std::vector<KeyCode> keys;
};

const Animation kAnimations[] = {
    {"femorla", FEMORLA, disc_collision::DiscCollisionMain, {"space"}, {" "}},
    {"ulvarin", ULVARIN, angle_stepping::CircleAngleSteppingMain,
     {"space", "0", "period", "1", "Return", "Return"}, {" ", "0", ".", "1", "\r", "\r"}},
    {"gorvash", GORVASH, angle_stepping::EpicycleOrbitPlotter,
     {"space", "1", "Return", "Return"}, {" ", "1", "\r", "\r"}},
};

double ProcessProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Steps a second (one BusyDelay a step) and the processor share of this
// process, on the window host's pace without a window, over 3 s.
void BM_AnimationPace(benchmark::State& state) {
  const Animation& animation = kAnimations[state.range(0)];
  for (auto _ : state) {
    PaceHost host;
    Runtime runtime(host);
    runtime.Start(animation.main);
    for (const KeyCode& key : animation.keys) TypeKey(runtime, key);
    std::this_thread::sleep_for(1500ms);  // gorvash's second before its orbit
    const std::size_t from = host.Delays().size();
    const double cpu_start = ProcessProcessorSeconds();
    const double start = screen::SteadySeconds();
    std::this_thread::sleep_for(3s);
    const double cpu = ProcessProcessorSeconds() - cpu_start;
    const double seconds = screen::SteadySeconds() - start;
    const std::vector<PaceHost::Delay> delays = host.Delays();
    state.counters["steps_per_second"] =
        delays.size() > from + 1
            ? static_cast<double>(delays.size() - 1 - from) / (delays.back().at - delays[from].at)
            : 0;
    state.counters["passes_a_step"] = delays.empty() ? 0 : delays.back().passes;
    state.counters["cpu_percent_of_a_core"] = 100 * cpu / seconds;
    Finish(state, runtime, seconds);
  }
}
BENCHMARK(BM_AnimationPace)
    ->ArgName("femorla_ulvarin_gorvash")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The processor share of the deliverable in its window while it animates,
// over 4 s.
void BM_AnimationInAWindow(benchmark::State& state) {
  const Animation& animation = kAnimations[state.range(0)];
  for (auto _ : state) ProcessorShareInAWindow(state, animation.path, animation.window_keys, 4s);
}
BENCHMARK(BM_AnimationInAWindow)
    ->ArgName("femorla_ulvarin_gorvash")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The processor share of gadrivo's clock in its window, over 4 s: it draws
// its sweep ring a stretch at each tick of the seconds timer and rests
// between its looks at the keyboard.
void BM_ClockInAWindow(benchmark::State& state) {
  for (auto _ : state) ProcessorShareInAWindow(state, GADRIVO, {}, 4s);
}
BENCHMARK(BM_ClockInAWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// ulvarin's circle: centre, and the radius its coverage is read at (inside
// the ring of the rays' ends).
constexpr int kCircleX = 300, kCircleY = 240, kCoverageRadius = 176;

// The share of 3600 points on that circle, one every 0.1 degree, that a ray
// has coloured; `colour_at` gives a pixel's colour, 0 for black.
template <class ColourAt>
double RayCoverage(ColourAt colour_at) {
  int covered = 0;
  for (int k = 0; k < 3600; ++k) {
    const double a = k * M_PI / 1800;
    const int px = static_cast<int>(std::lround(kCircleX + kCoverageRadius * std::cos(a)));
    const int py = static_cast<int>(std::lround(kCircleY + kCoverageRadius * std::sin(a)));
    covered += colour_at(px, py) != 0;
  }
  return covered / 3600.0;
}

// ulvarin's rays at 0.1 degree: how much of the circle they cover 0.8 s and
// 4 s after the Enter that starts them, in the window and on the virtual
// clock.
void BM_UlvarinRayCoverage(benchmark::State& state) {
  const Animation& ulvarin = kAnimations[1];
  for (auto _ : state) {
    for (const double after : {0.8, 4.0}) {
      screen::HeadlessOptions options;
      options.keys = "@1 Space @2 0 . 1 Enter @3 Enter";
      options.until = 3 + after;
      const screen::HeadlessResult shown = screen::RunHeadless(ulvarin.main, options, true);
      state.counters["virtual_covered_at_" + std::to_string(int(after * 10)) + "_tenths"] =
          RayCoverage([&](int px, int py) { return shown.PixelAt(px, py); });
    }

    window_test::ChildProcess child(ulvarin.path, {"ALSOFT_DRIVERS=null"});
    window_test::XClient x;
    const std::optional<Window> window = OpenWindow(x);
    if (!window) {
      state.SkipWithError("the program opened no window");
      return;
    }
    std::vector<std::string> keys = ulvarin.window_keys;
    keys.pop_back();  // the last Enter goes in at a known moment
    window_test::TypeKeys(*window, keys);
    std::this_thread::sleep_for(1s);
    x.PressKey(*window, "Return");
    const auto entered = std::chrono::steady_clock::now();
    for (const double after : {0.8, 4.0}) {
      std::this_thread::sleep_until(entered + std::chrono::duration<double>(after));
      const window_test::Picture shown = x.Capture(*window);
      state.counters["window_covered_at_" + std::to_string(int(after * 10)) + "_tenths"] =
          RayCoverage([&](int px, int py) { return shown.At(px, py); });
    }
    state.SetIterationTime(4);
    window_test::TypeKeys(*window, {"ctrl+c"});
    child.WaitForExit(2s);
  }
}
BENCHMARK(BM_UlvarinRayCoverage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// ------------------------------------------- key to screen at a title ---

struct TitlePage {
  const char* name;
  const char* path;
  void (*main)();
};

const TitlePage kTitlePages[] = {
    {"timbero", TIMBERO, fractals::SpiralsMain},
    {"nesqual", NESQUAL, waves::TravellingWavesGame},
    {"boravin", BORAVIN, polygons::RingChaseDemo},
};

constexpr double kTitleKeyAt = 1.0;
// The blinking prompt's row (27), and the pixels above it, which only the
// key changes.
constexpr std::size_t kPixelsAbovePrompt = 640 * 26 * 16;
constexpr std::size_t kPromptPixels = 640 * 16;

template <class Pixels>
bool SameAbovePrompt(const Pixels& a, const Pixels& b) {
  if (a.size() < kPixelsAbovePrompt || b.size() < kPixelsAbovePrompt) return a == b;
  return std::equal(a.begin(), a.begin() + kPixelsAbovePrompt, b.begin());
}

template <class Pixels>
bool PromptShown(const Pixels& pixels) {
  if (pixels.size() < kPixelsAbovePrompt + kPromptPixels) return false;
  const auto row = pixels.begin() + kPixelsAbovePrompt;
  return std::any_of(row, row + kPromptPixels, [](auto pixel) { return pixel != 0; });
}

// The screen at virtual second `until` of a run with the title key at
// virtual second 1.
std::vector<uint8_t> VirtualScreenAt(void (*main)(), double until) {
  screen::HeadlessOptions options;
  options.keys = "@1 a";
  options.until = until;
  return screen::RunHeadless(main, options, true).pixels;
}

// The first virtual second in [from, from + 1] at which that screen
// satisfies `holds`, to a tenth of a millisecond (`holds` must stay true once
// it holds).
template <class Holds>
double FirstVirtualSecond(void (*main)(), double from, Holds holds) {
  double before = 0, after = 1;
  while (after - before > 1e-4) {
    const double middle = (before + after) / 2;
    (holds(VirtualScreenAt(main, from + middle)) ? after : before) = middle;
  }
  return from + after;
}

struct TitleTimes {
  double prompt_shown;   // when the prompt first shows
  double key_to_screen;  // from the key to the first change above the prompt
};

// On the virtual clock, with the key at virtual second 1.
TitleTimes VirtualTitleTimes(void (*main)()) {
  TitleTimes times;
  times.prompt_shown =
      FirstVirtualSecond(main, 0, [](const std::vector<uint8_t>& p) { return PromptShown(p); });
  const std::vector<uint8_t> before = VirtualScreenAt(main, kTitleKeyAt);
  times.key_to_screen = FirstVirtualSecond(main, kTitleKeyAt, [&](const std::vector<uint8_t>& p) {
                          return !SameAbovePrompt(p, before);
                        }) -
                        kTitleKeyAt;
  return times;
}

// In the window: the key as long after the prompt first shows as on the
// virtual clock, so that it comes at the same point of the prompt's blinking,
// to the first capture that shows the change; a negative figure when none
// came within 3 s.
double WindowKeyToScreen(const char* path, const TitleTimes& on_virtual_clock) {
  using Clock = std::chrono::steady_clock;
  window_test::ChildProcess child(path, {"ALSOFT_DRIVERS=null"});
  window_test::XClient x;
  const std::optional<Window> window = OpenWindow(x);
  if (!window) return -1;
  const auto give_up = Clock::now() + 30s;
  Clock::time_point prompt_shown;
  do {
    prompt_shown = Clock::now();
    if (prompt_shown > give_up) return -1;
  } while (!PromptShown(x.Capture(*window).rgb));
  std::this_thread::sleep_until(prompt_shown + std::chrono::duration<double>(
                                                   kTitleKeyAt - on_virtual_clock.prompt_shown));
  const window_test::Picture before = x.Capture(*window);
  x.PressKey(*window, "a");
  const auto typed = Clock::now();
  while (Clock::now() < typed + 3s) {
    if (!SameAbovePrompt(x.Capture(*window).rgb, before.rgb)) {
      return std::chrono::duration<double>(Clock::now() - typed).count();
    }
  }
  return -1;
}

void BM_TitleKeyToScreen(benchmark::State& state) {
  const TitlePage& page = kTitlePages[state.range(0)];
  for (auto _ : state) {
    const TitleTimes on_virtual_clock = VirtualTitleTimes(page.main);
    std::vector<double> tries;
    for (int i = 0; i < 6; ++i) tries.push_back(WindowKeyToScreen(page.path, on_virtual_clock));
    std::sort(tries.begin(), tries.end());
    const double median = (tries[2] + tries[3]) / 2;
    state.counters["virtual_ms"] = 1000 * on_virtual_clock.key_to_screen;
    state.counters["window_median_ms"] = 1000 * median;
    state.counters["window_least_ms"] = 1000 * tries.front();
    state.counters["window_most_ms"] = 1000 * tries.back();
    state.counters["window_later_by_ms"] = 1000 * (median - on_virtual_clock.key_to_screen);
    state.SetIterationTime(median);
  }
}
BENCHMARK(BM_TitleKeyToScreen)
    ->ArgName("timbero_nesqual_boravin")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  window_test::VirtualDisplay display(1024, 768);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
