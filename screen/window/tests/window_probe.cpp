// A keyboard program for the window tests. It shows every key it takes as
// the key code's bytes, one line a key, over a picture with every colour, a
// diagonal and a circle (so that scaling shows), and some keys make it do
// what the tests need: "e" raises error 5 and prints "went on" when the user
// goes on, "m" runs out of memory, "b" runs a busy loop of some seconds,
// "s" one of three seconds, "d" times ten animation delays of 10000 x 200 passes
// and prints their pace, "f" times a thousand delays of 10000 x 1 passes,
// "w" draws on row 29 0.15 s after the key and prints when, "k" blinks a
// prompt until a key, "r" restarts in the opening text mode, "t" plays a
// tune, "q" ends.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace window_probe {

using namespace screen;

void DrawTestPicture() {
  for (int colour = 0; colour < 16; ++colour) {
    DrawFilledBox(colour * 40, 440, colour * 40 + 39, 479, colour);
  }
  DrawLine(0, 439, 639, 0, 14);
  DrawCircle(320, 220, 200, 12);
  SetTextCursor(1, 1);
  PrintText("Window probe");
}

void ShowKey(const KeyCode& key) {
  std::string line = "key";
  for (unsigned char byte : key) line += " " + std::to_string(byte);
  PrintText(line);
}

double ClockSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double ThreadProcessorSeconds() { return ClockSeconds(CLOCK_THREAD_CPUTIME_ID); }

// "pace <median> <shortest> <longest> ms cpu <percent>": the wall time of
// each delay, and the processor time the program thread spent in them all
// as a share of their wall time.
void PrintDelayPace() {
  constexpr int kDelays = 10;
  std::vector<double> milliseconds;
  const double cpu_start = ThreadProcessorSeconds();
  double total = 0;
  for (int i = 0; i < kDelays; ++i) {
    const auto start = std::chrono::steady_clock::now();
    BusyDelay(10000, 200);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    milliseconds.push_back(took.count() * 1000);
    total += took.count();
  }
  const double cpu = ThreadProcessorSeconds() - cpu_start;
  std::sort(milliseconds.begin(), milliseconds.end());
  char line[80];
  std::snprintf(line, sizeof line, "pace %.2f %.2f %.2f ms cpu %.2f", milliseconds[kDelays / 2],
                milliseconds.front(), milliseconds.back(), 100 * cpu / total);
  PrintText(line);
}

// "fast <total> ms cpu <percent>": a thousand delays of a tenth of a
// millisecond in a row, and the program thread's processor time in them as
// a share of their wall time.
void PrintShortDelayPace() {
  const double cpu_start = ThreadProcessorSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) BusyDelay(10000, 1);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const double cpu = ThreadProcessorSeconds() - cpu_start;
  char line[80];
  std::snprintf(line, sizeof line, "fast %.2f ms cpu %.2f", took.count() * 1000,
                100 * cpu / took.count());
  PrintText(line);
}

// The row of the line DrawLater draws, the same each time.
constexpr int kDrawnRow = 29;

// "drawn <seconds>": a line drawn on row 29 0.15 s after the key while the
// program waits with its screen shown, and when, on the system's monotonic
// clock. The key lines go on where they were.
void DrawLater() {
  SleepSeconds(0.15);
  char line[80];
  std::snprintf(line, sizeof line, "drawn %.6f", ClockSeconds(CLOCK_MONOTONIC));
  const int row = CursorRow(), column = CursorColumn();
  SetTextCursor(kDrawnRow, 1);
  PrintText(line, End::Stay);  // a new line there would scroll the screen
  SetTextCursor(row, column);
}

void Main() {
  for (;;) {
    WaitKey();  // meanwhile the window shows the black opening text mode
    SetScreenMode(12);
    DrawTestPicture();
    for (;;) {
      const KeyCode key = WaitKey();
      ShowKey(key);
      if (key == "e") {
        AtLine(100);
        RaiseError(kErrorIllegalFunctionCall);
        PrintText("went on");
      } else if (key == "m") {
        CriticalError(3);
      } else if (key == "b") {
        PrintText("busy");
        BusyDelay(100000, 100000);
        PrintText("done");
      } else if (key == "s") {
        PrintText("busy");
        BusyDelay(10000, 30000);
        PrintText("done");
      } else if (key == "d") {
        PrintDelayPace();
      } else if (key == "f") {
        PrintShortDelayPace();
      } else if (key == "w") {
        DrawLater();
      } else if (key == "k") {
        const PromptResult answer = BlinkingKeyPrompt({{20, 1, "-> key"}}, 11, 5);
        ShowKey(answer.key);
      } else if (key == "t") {
        PlayMusic("l4cdefgab");
      } else if (key == "q") {
        EndProgram();
      } else if (key == "r") {
        ResetForRestart();
        break;
      }
    }
  }
}

}  // namespace window_probe
