// The celestial sphere cut along the observer's meridian, with the sun's
// day path as a chord swept through the seasons.
#pragma once

#include "celestial/sky.h"

namespace celestial {

// Asks for a latitude, then sweeps the day path up and down between the two
// extreme declinations until a key brings the latitude prompt back; a
// latitude beyond +/-90 ends the view. Reads the tilt, never changes it.
void SunPathSeasonsView(const SkySettings& settings);

// Turns (x, y) clockwise by the angle whose cosine and sine are c and s.
inline float RotateX(float x, float y, float c, float s) { return x * c + y * s; }
inline float RotateY(float x, float y, float c, float s) { return -x * s + y * c; }

struct Chord {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the section's frame, y upwards
};

// The view's state from one latitude to the next within one call.
struct SunPathView {
  explicit SunPathView(const SkySettings& s) : settings(s) {}
  const SkySettings& settings;
  float alfa = 0;
  float c = 0, s = 0;    // cosine and sine of the colatitude
  float Rs = 0, Rc = 0;  // the axis and equator ends, 0 before any entry
  Chord chord, previous;
  int chord_colour = 0;  // none yet
};

// Takes alfa as the latitude: the colatitude's cosine and sine and the
// frame's ends.
void SetSectionLatitude(SunPathView& v, float alfa);

// One sweep of the day path between -tilt and +tilt in steps of 0.2, each
// chord followed by a look at the keyboard: from the northern summer to the
// winter, or back.
enum class SweepDirection { kTowardsNorthernWinter, kTowardsNorthernSummer };
struct SweepResult {
  bool key_taken = false;  // a key ended the sweep early (and was consumed)
  int steps = 0;
  int drawn = 0;           // chords above the horizon, drawn
};
SweepResult Sweep(SunPathView& v, SweepDirection direction);

}  // namespace celestial
