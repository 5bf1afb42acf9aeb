// Turns a Sound into the samples the output plays: a square wave, the
// character of a small built-in speaker, with a short fade at each edge of
// every sounding stretch so that nothing clicks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/core/music.h"

namespace screen {

inline constexpr int kOutputRate = 44100;          // frames a second
inline constexpr double kSquareLevel = 8192;       // a quarter of full scale
inline constexpr double kFadeSeconds = 0.0015;

// Renders one Sound piece by piece, so that an hour-long tone never sits in
// memory whole. Stretch boundaries fall on the frames nearest their times
// from the sound's start, so lengths do not drift over a long tune.
class SoundRenderer {
 public:
  explicit SoundRenderer(const Sound& sound);

  int64_t TotalFrames() const { return total_frames_; }
  int64_t RemainingFrames() const { return total_frames_ - frame_; }
  // Writes up to `count` mono frames and returns how many it wrote.
  size_t Render(int16_t* out, size_t count);

 private:
  struct Stretch {
    double frequency;  // 0 for silence
    int64_t begin;
    int64_t end;
  };

  int16_t Sample(const Stretch& stretch, int64_t frame) const;

  std::vector<Stretch> stretches_;
  int64_t total_frames_ = 0;
  size_t stretch_ = 0;
  int64_t frame_ = 0;
};

}  // namespace screen
