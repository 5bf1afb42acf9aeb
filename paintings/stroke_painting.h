// parnibo: one picture after another, each a framed canvas with 1000 random
// horizontal and vertical strokes in cycling colours. After each picture "+"
// and "-" double or halve the stroke length, ENTER resets it, SPACE makes the
// program wait after every picture until another key, and ESC ends.
#pragma once

#include "screen/screen.h"

namespace paintings {

inline constexpr float kDefaultStrokeScale = 0.05f;
inline constexpr int kStrokesPerPicture = 1000;
// What the wait after a picture plays.
inline constexpr const char* kWaitTune = "o4l24c";

struct StrokePainting {
  // The canvas in pixels, y downwards.
  float X0 = 1;
  float Y0 = 1;
  float W = 639;
  float H = 479;
  // The stroke length as a fraction of the canvas; it has no bound either
  // way.
  float StrokeScale = kDefaultStrokeScale;
  float k = 0;  // the stroke within the picture, 1..1000
  // The current stroke: centre and half-length as fractions of the canvas.
  float u = 0;
  float v = 0;
  float s = 0;
  // The last key taken; SPACE makes the next pause wait again.
  screen::KeyCode Key;
};

// A cleared screen, the frame in the colour in force and 1000 strokes.
void DrawPicture(StrokePainting& p);
// Six draws; stroke k in colour (k MOD 15) + 1. A stroke whose ends are no
// longer finite numbers (a scale doubled far beyond the screen) is left out.
void DrawStroke(StrokePainting& p);
// The pause after a picture and its key.
void PicturePause(StrokePainting& p);
// The main routine of parnibo.
void StrokePaintingMain();

}  // namespace paintings
