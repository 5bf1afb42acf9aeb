// yelprin: an endless picture of random filled rectangles in the 16 colours.
// Each rectangle sounds a one-tick tone that rises with its colour number,
// its position and its size. The arrow keys move the lowest and the highest
// tone frequency, "." switches the sound, ENTER a slower pace, and "0" starts
// the siren, which wipes the picture with growing outlines and a rising tone
// and clears it with shrinking black ones and a falling tone. The siren also
// comes by itself, about once in 10,000 rectangles. SPACE ends.
#pragma once

#include "screen/screen.h"

namespace paintings {

struct AcousticPainting {
  float SoundSwitch = 1;     // 1 on, 0 off
  float IntervalSwitch = 0;  // 1: three ticks more between rectangles
  // The tone range in hertz: FLO only doubles or halves, FHI stays above
  // FLO + 50.
  float FLO = 640;
  float FHI = 1200;
  // The current rectangle: its four random numbers, its corner and size in
  // pixels (y downwards) and its colour.
  float u1 = 0, u2 = 0, u3 = 0, u4 = 0;
  float x = 0, y = 0, w = 0, h = 0;
  float c = 0;
  screen::KeyCode Key;
};

// One siren: its first pass rises from FLO to FHI, its second falls back.
struct Siren {
  float start = 0;
  float end = 0;
  float D = 0;  // FHI - FLO
  float step = 0;
  double f = 0;  // the current frequency, the pass's loop counter
  float n = 0;  // steps of the pass so far
  float pass_start = 0;
};

// Whether the main loop goes on with its waits after a key, or paints the
// next rectangle at once.
enum class AfterKey { kWait, kNextRectangle };

// Two draws; true about once in 10,000 times.
bool SirenByChance();
// Draws, paints and sounds one rectangle.
void PaintRectangle(AcousticPainting& p);
// FLO + sqrt(u1 u2 u3 u4) c FHI / 16: colour 0 sounds FLO itself.
double ToneFrequency(const AcousticPainting& p);
// One key of the main loop; a key that is refused, or is not one of the
// painting's, changes nothing.
AfterKey ActOnKey(AcousticPainting& p, const screen::KeyCode& key);

// The rising pass of a siren from the current tone range.
Siren StartSiren(const AcousticPainting& p);
// One pass: about 320 box outlines from f - FLO scaled to the screen, 72
// steps a second on the timer, a tone every fourth step when the sound is on.
void SirenPass(const AcousticPainting& p, Siren& s);
// Both passes; the falling one in black, and c stays 0 afterwards.
void RunSiren(AcousticPainting& p);

// The main loop, endless: a rectangle about every two clock ticks (five
// with the interval on) until SPACE.
void PaintRectangles(AcousticPainting& p);
// The main routine of yelprin.
void AcousticPaintingMain();

}  // namespace paintings
