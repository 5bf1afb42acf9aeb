// Costs of the screen memory: the conversion a presenter runs 30 times a
// second (against a plain copy of the same frame), single pixels, lines,
// circles, a whole-screen fill and a printed row.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "screen/core/raster.h"
#include "screen/core/rgba.h"
#include "screen/tests/bench_support.h"

namespace screen {
namespace {

// Screen hands its errors to an ErrorSink. This one drops them, so an error raised in a timed loop
// neither stops the run nor adds the cost of a report.
class IgnoredErrors : public ErrorSink {
 public:
  void Raise(int) override {}
};

struct BenchScreen {
  // Must stay above screen: members are initialised in the order they are declared, and screen's
  // initialiser is given this object.
  IgnoredErrors errors;
  Screen screen{errors};
  BenchScreen() {
    screen.SetMode(kGraphicsMode);
    // Sixty lines through the middle of the screen give the conversions a picture to work on
    // instead of a blank one. For y = 8 the line runs from (0, 8) to (639, 471) with colour 1.
    for (int y = 0; y < 480; y += 8) screen.DrawLine(0, y, 639, 479 - y, y / 8);
  }
};

// One frame at four bytes a pixel, 1,228,800 bytes. The copy and both conversions count their
// output by it, so their bytes per second compare directly.
constexpr std::size_t kFrameBytes = 640 * 480 * 4;

void BM_CopyRgbaFrame(benchmark::State& state) {
  std::vector<uint32_t> from(640 * 480, 0xFF123456);
  std::vector<uint32_t> to(640 * 480);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    // Nothing reads the copied frame, so without these two calls the optimiser could drop the copy
    // and the loop would time nothing.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_CopyRgbaFrame);

void BM_ToRgba(benchmark::State& state) {
  BenchScreen b;
  std::vector<uint32_t> out(640 * 480);
  for (auto _ : state) {
    b.screen.ToRgba(out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_ToRgba);

// The path taken where the processor has no byte shuffles: held to twice
// the copy above.
void BM_ToRgbaPortable(benchmark::State& state) {
  BenchScreen b;
  std::vector<uint32_t> out(640 * 480);
  for (auto _ : state) {
    IndexedToRgbaPortable(b.screen.pixels(), 640 * 480, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_ToRgbaPortable);

// Pixels spread over the screen.
void BM_SetPixel(benchmark::State& state) {
  BenchScreen b;
  const std::vector<Point> points = bench::SpreadPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    // The table holds 1024 points, a power of two, so the mask wraps the index from 1023 to 0
    // without a division.
    const Point p = points[i++ & 1023];
    b.screen.SetPixel(p.x, p.y, 11);
  }
}
BENCHMARK(BM_SetPixel);

void BM_DrawLine(benchmark::State& state) {
  BenchScreen b;
  int i = 0;
  for (auto _ : state) {
    // Runs from 0 to 479 and starts again, turning the line from one diagonal, (0, 0) to (639,
    // 479), to the other, (0, 479) to (639, 0).
    const float t = static_cast<float>(i++ % 480);
    b.screen.DrawLine(0, t, 639, 479 - t, 12);
  }
}
BENCHMARK(BM_DrawLine);

// Seeded random shapes over the screen, as the programs draw them.
void BM_DrawRandomLine(benchmark::State& state) {
  BenchScreen b;
  const std::vector<bench::Shape> shapes = bench::RandomShapes(1);
  std::size_t i = 0;
  for (auto _ : state) {
    const bench::Shape& s = shapes[i++ & 1023];
    b.screen.DrawLine(s.x1, s.y1, s.x2, s.y2, s.colour);
  }
}
BENCHMARK(BM_DrawRandomLine);

void BM_DrawRandomFilledBox(benchmark::State& state) {
  BenchScreen b;
  const std::vector<bench::Shape> shapes = bench::RandomShapes(2);
  std::size_t i = 0;
  for (auto _ : state) {
    const bench::Shape& s = shapes[i++ & 1023];
    b.screen.DrawBox(s.x1, s.y1, s.x2, s.y2, s.colour, true);
  }
}
BENCHMARK(BM_DrawRandomFilledBox);

// Radius 1-100 about a point of the screen; arcs between two random angles.
void BM_DrawRandomCircle(benchmark::State& state) {
  BenchScreen b;
  const std::vector<bench::Shape> shapes = bench::RandomShapes(3);
  const bool arcs = state.range(0) != 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const bench::Shape& s = shapes[i++ & 1023];
    // x2 is a whole number from 0 to 639, so the radius is 1 to 100: 250 gives 51.
    const float radius = 1 + std::fmod(s.x2, 100.0f);
    if (arcs) {
      // Both angles stay below 6.28, just short of a full turn, and come in no order.
      b.screen.DrawCircle(s.x1, s.y1, radius, s.colour, s.y2 / 480 * 6.28, s.x2 / 640 * 6.28);
    } else {
      b.screen.DrawCircle(s.x1, s.y1, radius, s.colour, std::nullopt, std::nullopt);
    }
  }
}
BENCHMARK(BM_DrawRandomCircle)->ArgName("arc")->Arg(0)->Arg(1);

void BM_DrawCircle(benchmark::State& state) {
  BenchScreen b;
  const float radius = static_cast<float>(state.range(0));
  for (auto _ : state) b.screen.DrawCircle(320, 240, radius, 13, std::nullopt, std::nullopt);
}
BENCHMARK(BM_DrawCircle)->Arg(10)->Arg(100)->Arg(230);

void BM_DrawArc(benchmark::State& state) {
  BenchScreen b;
  // A short arc of 18 degrees, from 81 to 99.
  for (auto _ : state) b.screen.DrawCircle(320, 240, 150, 13, 0.45 * 3.14159, 0.55 * 3.14159);
}
BENCHMARK(BM_DrawArc);

// Each pass repaints all 307,200 pixels: the colours alternate.
void BM_FloodFillWholeScreen(benchmark::State& state) {
  BenchScreen b;
  int colour = 1;
  for (auto _ : state) {
    b.screen.FloodFill(320, 240, colour, 15);
    colour = 3 - colour;
  }
}
BENCHMARK(BM_FloodFillWholeScreen)->Unit(benchmark::kMillisecond);

void BM_PrintFullRow(benchmark::State& state) {
  BenchScreen b;
  const std::string row(80, 'W');
  for (auto _ : state) {
    // Each pass starts from the same place; without this the text would go on from where the last
    // pass left the cursor.
    b.screen.SetTextCursor(10, 1);
    b.screen.PrintItem(row);
  }
}
BENCHMARK(BM_PrintFullRow);

}  // namespace
}  // namespace screen
