// Figures a second of the three-branch tree on the headless host: the default
// tree (depth 6, 1093 points) drawn many times in one run, and the deepest
// tree (depth 15, 21,523,360 points) once.
#include <benchmark/benchmark.h>

#include "fractals/three_branch.h"
#include "screen/headless/headless.h"

namespace fractals {
namespace {

// Draws `trees` trees of `depth` levels in one headless run; the figures drawn.
int64_t DrawTrees(int depth, int trees) {
  int64_t figures = 0;
  screen::HeadlessOptions options;
  options.until = 1e9;
  screen::RunHeadless(
      [&] {
        Fractal f;
        screen::SetScreenMode(12);
        SetUpFractal(f);
        f.NIV = static_cast<float>(depth);
        for (int i = 0; i < trees; ++i) {
          screen::ClearScreen();
          ShowStatusLines(f);
          figures += DrawTree(f);
        }
      },
      options, false);
  return figures;
}

void BM_DefaultTree(benchmark::State& state) {
  int64_t figures = 0;
  for (auto _ : state) figures += DrawTrees(6, 200);
  state.SetItemsProcessed(figures);
  state.counters["figures/s"] = benchmark::Counter(static_cast<double>(figures),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DefaultTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeepestTree(benchmark::State& state) {
  int64_t figures = 0;
  for (auto _ : state) figures += DrawTrees(15, 1);
  state.counters["figures/s"] = benchmark::Counter(static_cast<double>(figures),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DeepestTree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace fractals
