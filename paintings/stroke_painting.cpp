#include "paintings/stroke_painting.h"

#include <cmath>

#include "screen/idioms/idioms.h"

namespace paintings {

namespace {

constexpr int kTitleColour = 11;
constexpr int kBodyColour = 15;
constexpr int kTitleRow = 7;

void ShowTitle() {
  screen::SetTextCursor(kTitleRow, 1);
  screen::TitleBlock(
      {{"                      Pelkorvits tableau", kTitleColour},
       {"                      Pelkorvit painting", kTitleColour},
       {"                      ******************", kTitleColour},
       {"", kTitleColour},
       {"                      Active keys:", kBodyColour},
       {"           >    '+' = double lines", kBodyColour},
       {"           >    '-' = halve lines", kBodyColour},
       {"           >  ENTER = default", kBodyColour},
       {"           >  SPACE = Wait after pictures On (other key = Off)", kBodyColour},
       {"           > ESCAPE = END", kBodyColour},
       {"           ***************************************************", kBodyColour}},
      19, kTitleColour);
}

// A stroke centre as a fraction of the canvas: spread over 1 - L and moved
// by up to L, so that a stroke of the longest length still fits.
float CentreFraction(float L) {
  const float a = screen::NextRandom();
  const float b = screen::NextRandom();
  const float rest = 1 - L;
  const auto spread = static_cast<float>(static_cast<long double>(a) * 100 * rest / 100);
  return static_cast<float>(spread + static_cast<long double>(b) * L);
}

// From the canvas origin to the pixel (W, H), column 639 and row 479; the
// strokes' canvas reaches one pixel further, to 640 and 480, off the screen.
void DrawFrame(const StrokePainting& p) {
  screen::DrawLine(p.X0, p.Y0, p.W, p.Y0);
  screen::DrawLineTo(p.W, p.H);
  screen::DrawLineTo(p.X0, p.H);
  screen::DrawLineTo(p.X0, p.Y0);
}

bool AllFinite(float x1, float y1, float x2, float y2) {
  return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
}

}  // namespace

// ------------------------------------------------------- main routine ---

void StrokePaintingMain() {
  screen::SetScreenMode(12);
  // It leaves colour 11 in force, the frame's colour.
  ShowTitle();
  StrokePainting p;
  p.X0 = 1;
  p.Y0 = 1;
  p.W = 639;
  p.H = 479;
  screen::SeedRandom(screen::TimerSeconds());
  p.StrokeScale = kDefaultStrokeScale;
  for (;;) {
    DrawPicture(p);
    PicturePause(p);
  }
}

// ------------------------------------------------------------ picture ---

void DrawPicture(StrokePainting& p) {
  screen::ClearScreen();
  DrawFrame(p);
  // As fast as the screen allows: no delay between strokes.
  for (screen::SingleLoop loop(1, kStrokesPerPicture, 1); loop.Next(p.k);) DrawStroke(p);
}

void DrawStroke(StrokePainting& p) {
  const float L = p.StrokeScale;
  p.u = CentreFraction(L);
  p.v = CentreFraction(L);
  // Short strokes are more frequent than long ones.
  p.s = static_cast<float>((1 - std::sqrt(static_cast<double>(screen::NextRandom()))) * L);
  float x1, y1, x2, y2;
  if (screen::NextRandom() >= 0.5f) {
    x1 = p.X0 + p.W * (p.u - p.s);
    x2 = p.X0 + p.W * (p.u + p.s);
    y1 = y2 = p.Y0 + p.H * p.v;
  } else {
    x1 = x2 = p.X0 + p.W * p.u;
    y1 = p.Y0 + p.H * (p.v - p.s);
    y2 = p.Y0 + p.H * (p.v + p.s);
  }
  if (!AllFinite(x1, y1, x2, y2)) return;
  const int colour = screen::IntegerRemainder(p.k, 15) + 1;
  screen::DrawLine(x1, y1, x2, y2, colour);
}

// -------------------------------------------------------------- pause ---

void PicturePause(StrokePainting& p) {
  // In the wait mode the key stays SPACE: no sleep, no poll.
  if (p.Key != screen::kKeySpace) {
    screen::SleepSeconds(1);
    p.Key = screen::PollKey();
  }
  if (p.Key == "+") {
    p.StrokeScale = p.StrokeScale * 2;
  } else if (p.Key == "-") {
    p.StrokeScale = p.StrokeScale * 0.5f;
  } else if (p.Key == screen::kKeyEnter) {
    p.StrokeScale = kDefaultStrokeScale;
  } else if (p.Key == screen::kKeyEscape) {
    screen::EndProgram();
  } else if (p.Key == screen::kKeySpace) {
    screen::PlayMusic(kWaitTune);
    // The key of the wait is kept, never acted on: SPACE waits again after
    // the next picture, any other key ends the wait mode.
    p.Key = screen::LeftText(screen::InputChars(1), 1);
  }
}

}  // namespace paintings
