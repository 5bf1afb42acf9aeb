#include "polygons/polyline_smoothing.h"

#include <limits>

#include "screen/idioms/idioms.h"

namespace polygons {

namespace {

constexpr int kLineColour = 11;
constexpr int kErase = 0;

int16_t AskCount(const char* question);
void SmoothUntilKey(Polyline& p);

}  // namespace

// ------------------------------------------------------- main routine ---

void PolylineSmoothingMain() {
  screen::SetScreenMode(12);
  screen::TitleBlock({{"afvlakking van een N-polygoon", 15},
                      {"demping door formule xk=.5*(xk-1 + xk+1)", 15},
                      {"geef range op voor N (min, max)", 15},
                      {"", 15},
                      {"smoothing an N-polyline", 15},
                      {"thru formula Xk = .5 * (Xk-1 + Xk+1)", 15},
                      {"give range min-max for N", 15},
                      {"", 15},
                      {"Druk toets = NEXT N/Press a key = NEXT N", 15},
                      {"****************************************", 15}},
                     5, kLineColour);
  screen::SeedRandom(screen::TimerSeconds());
  const int16_t n1 = AskCount("Range min. n1 (0 = END):");
  const int16_t n2 = AskCount("Range max. n2 (0 = END):");

  // The counter counts on from each grown count, so no count repeats and the
  // counts thin out as they grow.
  Polyline p;
  for (int32_t n = n1; n <= n2; ++n) {
    n = GrownCount(n);
    screen::ClearScreen();
    screen::PrintText({static_cast<int16_t>(n), " points  -> key...(SPACE=END)"});
    NewPolyline(p, static_cast<int16_t>(n));
    DrawPolyline(p);
    screen::WaitOnTimer(screen::TimerSeconds(), 0.1f);
    SmoothUntilKey(p);
  }
  screen::EndProgram();
}

int32_t GrownCount(int32_t n) { return n + n / 10; }

bool IsDrawableCount(int16_t n) {
  return n >= 0 && GrownCount(n) <= std::numeric_limits<int16_t>::max();
}

// ----------------------------------------------------------- polyline ---

void NewPolyline(Polyline& p, int16_t n) {
  p.n = n;
  p.x.assign(n + 1, 0);
  p.y.assign(n + 1, 0);
  for (int i = 0; i <= n; ++i) {
    p.x[i] = screen::ToInteger16(screen::NextRandom() * 320 + 160);
    p.y[i] = screen::ToInteger16(static_cast<float>(i) / n * 470 + 10);
  }
}

void DrawPolyline(const Polyline& p) {
  for (int i = 1; i <= p.n - 1; ++i) {
    screen::DrawLine(p.x[i - 1], p.y[i - 1], p.x[i], p.y[i]);
    screen::DrawLine(p.x[i], p.y[i], p.x[i + 1], p.y[i + 1]);
  }
}

void SmoothingPass(Polyline& p) {
  // x(i - 1) already holds this pass's value, x(i + 1) the last pass's.
  for (int i = 1; i <= p.n - 1; ++i) {
    screen::DrawLine(p.x[i - 1], p.y[i - 1], p.x[i], p.y[i], kErase);
    screen::DrawLine(p.x[i], p.y[i], p.x[i + 1], p.y[i + 1], kErase);
    p.x[i] = screen::ToInteger16(0.5f * p.x[i - 1] + 0.5f * p.x[i + 1]);
    screen::DrawLine(p.x[i - 1], p.y[i - 1], p.x[i], p.y[i], kLineColour);
    screen::DrawLine(p.x[i], p.y[i], p.x[i + 1], p.y[i + 1], kLineColour);
    screen::BusyDelay(10000, 200);
  }
}

namespace {

// One count of the range. 0 ends the program; a negative count, or one
// whose growth would leave the 16-bit range, is asked again.
int16_t AskCount(const char* question) {
  for (;;) {
    int16_t answer = 0;
    screen::PrintText(question, screen::End::Stay);
    screen::InputValues(answer);
    if (answer == 0) screen::EndProgram();
    if (IsDrawableCount(answer)) return answer;
  }
}

// Passes until a key: SPACE ends the program, any other key goes on.
void SmoothUntilKey(Polyline& p) {
  for (;;) {
    SmoothingPass(p);
    const screen::KeyCode key = screen::PollKey();
    if (key == screen::kKeySpace) screen::EndProgram();
    if (!key.empty()) return;
  }
}

}  // namespace

}  // namespace polygons
