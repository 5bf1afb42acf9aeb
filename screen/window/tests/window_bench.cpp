// What the window host costs: one frame on its way from the screen to the
// window, and the processor time of a program that waits for a key. Starts
// its own virtual X server (Mesa's software OpenGL renders there), so the
// frame figures are those of a machine without a graphics card.
//
//   build/screen/window/tests/screen_window_bench
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "screen/core/raster.h"
#include "screen/window/frame_mailbox.h"
#include "screen/window/presenter.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

struct IgnoreErrors : screen::ErrorSink {
  void Raise(int) override {}
};

// A 640 x 480 screen with something on every row.
void DrawBusyPicture(screen::Screen& screen) {
  screen.SetMode(screen::kGraphicsMode);
  for (int i = 0; i < 480; i += 3) screen.DrawLine(0, float(i), 639, float(479 - i), i % 16);
  for (int row = 1; row <= 29; ++row) {
    screen.SetTextCursor(row, 1);
    screen.PrintItem("The quick brown fox jumps over the lazy dog 0123456789");
  }
}

// The program thread's share: colour indices to RGBA words in the mailbox.
void BM_PublishFrame(benchmark::State& state) {
  IgnoreErrors errors;
  screen::Screen screen(errors);
  DrawBusyPicture(screen);
  screen::FrameMailbox mailbox;
  for (auto _ : state) {
    screen::Frame& frame = mailbox.StartFrame(screen.width(), screen.height());
    screen.ToRgba(frame.pixels.data());
    mailbox.Publish();
    benchmark::DoNotOptimize(mailbox.TakeNewest());
  }
}
BENCHMARK(BM_PublishFrame)->Unit(benchmark::kMicrosecond);

// The window thread's share: the texture updated in place, one quad drawn
// into a window of the given size, the buffers swapped; glFinish makes the
// renderer's work count.
void BM_UploadAndPresent(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  glutInitWindowPosition(0, 0);
  glutInitWindowSize(width, height);
  const int window = glutCreateWindow("bench");
  glewInit();
  screen::Presenter presenter;
  presenter.Initialise(screen::kScreenWidth, screen::kScreenHeight);

  IgnoreErrors errors;
  screen::Screen screen(errors);
  DrawBusyPicture(screen);
  screen::Frame frame{screen.width(), screen.height(),
                      std::vector<uint32_t>(size_t(screen.width()) * screen.height())};
  screen.ToRgba(frame.pixels.data());
  for (auto _ : state) {
    presenter.Upload(frame);
    presenter.Draw(width, height);
    glutSwapBuffers();
    glFinish();
  }
  glutDestroyWindow(window);
  glutMainLoopEvent();
}
BENCHMARK(BM_UploadAndPresent)
    ->Args({640, 480})
    ->Args({1280, 960})
    ->Unit(benchmark::kMicrosecond);

// A program waiting for a key, over 10 s: window-probe past its first key,
// waiting in WaitKey. The sounding variant has a working (silent) device.
void BM_IdleWaitingForKey(benchmark::State& state) {
  const bool sound = state.range(0) != 0;
  for (auto _ : state) {
    window_test::ChildProcess probe(sound ? WINDOW_PROBE_SOUND : WINDOW_PROBE,
                                    {"ALSOFT_DRIVERS=null"});
    window_test::XClient x;
    if (!window_test::WaitUntil([&] { return x.FindWindow("Untitled").has_value(); })) {
      state.SkipWithError("the program opened no window");
      return;
    }
    const Window window = *x.FindWindow("Untitled");
    window_test::TypeKeys(window, {"space"});
    std::this_thread::sleep_for(1s);  // past its start-up

    const double cpu_start = probe.ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(10s);
    const double cpu = probe.ProcessorSeconds() - cpu_start;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    state.counters["cpu_percent_of_a_core"] = 100 * cpu / seconds;
    window_test::TypeKeys(window, {"ctrl+c"});
    probe.WaitForExit(2s);
  }
}
BENCHMARK(BM_IdleWaitingForKey)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  window_test::VirtualDisplay display(1600, 1000);
  int glut_argc = 1;
  char name[] = "screen_window_bench";
  char* glut_argv[] = {name, nullptr};
  glutInit(&glut_argc, glut_argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  glutExit();  // before the display goes
  return 0;
}
