// Costs of the statement boundary on the program's busiest paths: a pixel set
// through the program-facing operation (target: under 5 ns in all), an empty
// poll of the keyboard in a loop that draws and in one that only waits, a
// reading of the seconds timer on a real clock, and the pace of the delay
// loop. The polls and the delay are paced in real time, so those benchmarks
// count real time: their Time column is the pace, their CPU column what the
// processor spends on it.
#include <benchmark/benchmark.h>

#include <vector>

#include "screen/idioms/idioms.h"
#include "screen/runtime/runtime.h"
#include "screen/screen.h"
#include "screen/tests/bench_support.h"

namespace screen {
namespace {

class QuietHost : public RealTimeHost {
 public:
  void ScreenSizeChanged(int, int) override {}
  void PublishFrame(const Screen&) override {}
  ErrorAnswer AnswerError(const ErrorReport&) override { return ErrorAnswer::kContinue; }
  void ShowCriticalError(int) override {}
  SoundOutput* Sound() override { return nullptr; }
};

struct BenchRuntime {
  QuietHost host;
  Runtime runtime{host};
  ScopedRuntime current{runtime};
  BenchRuntime() { SetScreenMode(12); }
};

void BM_SetPixelThroughTheRuntime(benchmark::State& state) {
  BenchRuntime bench;
  // The same points as the screen's own pixel benchmark, to compare with.
  const std::vector<Point> points = bench::SpreadPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    const Point p = points[i++ & 1023];
    SetPixel(p.x, p.y, 11);
  }
}
BENCHMARK(BM_SetPixelThroughTheRuntime);

// An empty poll in a loop that draws now and then, as a frame loop does: it
// never comes to the idle rest, and its Time is the least time of a look.
void BM_PollKeyEmpty(benchmark::State& state) {
  BenchRuntime bench;
  int polls = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PollKey());
    if (++polls % 64 == 0) SetPixel(static_cast<float>(polls / 64 % 640), 0, polls / 64 % 16);
  }
}
BENCHMARK(BM_PollKeyEmpty)->UseRealTime();

// An empty poll in a loop that only waits for a key, once past its grace:
// each look rests until the seconds timer's next tick. A fixed count, since
// the first looks (still in the grace) say nothing of the later ones.
void BM_PollKeyIdle(benchmark::State& state) {
  BenchRuntime bench;
  const double grace_end = SteadySeconds() + 2 * RealTimeHost::kIdlePollGrace;
  while (SteadySeconds() < grace_end) PollKey();
  for (auto _ : state) benchmark::DoNotOptimize(PollKey());
}
BENCHMARK(BM_PollKeyIdle)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TimerSeconds(benchmark::State& state) {
  BenchRuntime bench;
  for (auto _ : state) benchmark::DoNotOptimize(TimerSeconds());
}
BENCHMARK(BM_TimerSeconds);

// The delay of an animation step, 10000 x 200 passes: 20 ms of Time, next to
// nothing of CPU.
void BM_BusyDelayStep(benchmark::State& state) {
  BenchRuntime bench;
  for (auto _ : state) BusyDelay(10000, 200);
}
BENCHMARK(BM_BusyDelayStep)->UseRealTime()->Unit(benchmark::kMillisecond);

// A short delay of 500 passes (5 us), spun rather than rested.
void BM_BusyDelayShort(benchmark::State& state) {
  BenchRuntime bench;
  for (auto _ : state) BusyDelay(1, 500);
}
BENCHMARK(BM_BusyDelayShort)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace screen
