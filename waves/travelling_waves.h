// nesqual: two sampled sine waves of different wave lengths travel to the
// right by one pixel a frame and are drawn summed across the screen, so that
// wave packets float by. Keys change the two wave lengths, the beam width and
// the way the sum is drawn: dots, lines, chained beams or zero-based beams.
#pragma once

#include <array>
#include <cstdint>

#include "screen/core/text.h"

namespace waves {

// Columns 0 .. 640; column 640 lies just off the screen and is clipped.
inline constexpr int kLastColumn = 640;
// The zero line; a positive sample lies below it.
inline constexpr int kZeroRow = 240;

inline constexpr float kDefaultL1 = 185;
inline constexpr float kDefaultL2 = 150.9135f;
inline constexpr int16_t kDefaultBeamWidth = 10;
// What every refused key plays.
inline constexpr const char* kRefusalTune = "o3l24a";

// One wave's samples (pixels, -100 .. 100) and those of the frame last
// drawn, which the next frame erases.
struct WaveBuffer {
  std::array<int16_t, kLastColumn + 1> W{};
  std::array<int16_t, kLastColumn + 1> OLD{};
};

struct TravellingWaves {
  WaveBuffer wave1;
  WaveBuffer wave2;
  // Colours 9 to 14, changing every BW columns.
  std::array<int16_t, kLastColumn + 1> COL{};
  float L1 = kDefaultL1;
  float L2 = kDefaultL2;
  int16_t BW = kDefaultBeamWidth;
  // "1" lines, "2" chained beams, "3" zero-based beams, anything else dots;
  // a single blank ends the program after its frame.
  screen::TextValue DrawMode;
};

// The screen row of the sum at column x, for the new frame and for the one
// to be erased.
int NewRow(const TravellingWaves& w, int x);
int OldRow(const TravellingWaves& w, int x);

void SetWaveDefaults(TravellingWaves& w);
// Both waves from phase 0 at column 0, the screen cleared.
void BuildWaveTables(TravellingWaves& w);
void BuildBandColours(TravellingWaves& w);
// Each wave moves one column right; the entering sample is the one a wave
// length further on, so each wave repeats with its own period.
void ShiftWaves(TravellingWaves& w);
// One key of the frame loop (an empty key does nothing).
void ActOnKey(TravellingWaves& w, const screen::KeyCode& key);
// Erases the last frame and draws the new one by the draw mode, then waits
// the frame's delay.
void DrawWaveFrame(const TravellingWaves& w);

// The main routine of nesqual.
void TravellingWavesGame();

}  // namespace waves
