// Costs of the statement boundary on the program's busiest paths: a pixel set
// through the program-facing operation (target: under 5 ns in all), an empty
// poll of the keyboard, a reading of the seconds timer on a real clock, and a
// pass of the delay loop.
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

void BM_PollKeyEmpty(benchmark::State& state) {
  BenchRuntime bench;
  for (auto _ : state) benchmark::DoNotOptimize(PollKey());
}
BENCHMARK(BM_PollKeyEmpty);

void BM_TimerSeconds(benchmark::State& state) {
  BenchRuntime bench;
  for (auto _ : state) benchmark::DoNotOptimize(TimerSeconds());
}
BENCHMARK(BM_TimerSeconds);

// One pass of the delay loop, against one reading of the timer above: the
// programs that calibrate their delay count timer readings in a second.
void BM_BusyDelayPass(benchmark::State& state) {
  BenchRuntime bench;
  constexpr float kInner = 100000;
  for (auto _ : state) BusyDelay(1, kInner);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kInner));
}
BENCHMARK(BM_BusyDelayPass);

}  // namespace
}  // namespace screen
