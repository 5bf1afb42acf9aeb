#include "screen/sound/sound_renderer.h"

#include <algorithm>
#include <cmath>

namespace screen {
namespace {

// The integral of a square wave of period 1 (+1 for the first half, -1 for
// the second) from 0 to `phase`: a triangle between 0 and 1/2.
double SquareIntegral(double phase) {
  double f = phase - std::floor(phase);
  return f < 0.5 ? f : 1 - f;
}

}  // namespace

SoundRenderer::SoundRenderer(const Sound& sound) {
  double seconds = 0;
  for (const ToneSegment& segment : sound.segments) {
    int64_t begin = std::llround(seconds * kOutputRate);
    seconds += segment.seconds;
    int64_t end = std::llround(seconds * kOutputRate);
    if (end > begin) stretches_.push_back({segment.frequency, begin, end});
  }
  total_frames_ = stretches_.empty() ? 0 : stretches_.back().end;
}

// Each sample is the square wave's mean over the sample's own time, which
// keeps the edges in their true places between samples and tames the
// aliasing of the high notes.
int16_t SoundRenderer::Sample(const Stretch& stretch, int64_t frame) const {
  if (stretch.frequency == 0) return 0;
  double k = static_cast<double>(frame - stretch.begin);
  double length = static_cast<double>(stretch.end - stretch.begin);
  double step = stretch.frequency / kOutputRate;
  double square = (SquareIntegral((k + 1) * step) - SquareIntegral(k * step)) / step;
  double fade_frames = kFadeSeconds * kOutputRate;
  double envelope = std::min({1.0, (k + 0.5) / fade_frames, (length - k - 0.5) / fade_frames});
  return static_cast<int16_t>(std::lround(kSquareLevel * envelope * square));
}

size_t SoundRenderer::Render(int16_t* out, size_t count) {
  size_t written = 0;
  while (written < count && stretch_ < stretches_.size()) {
    const Stretch& stretch = stretches_[stretch_];
    frame_ = std::max(frame_, stretch.begin);
    while (written < count && frame_ < stretch.end) out[written++] = Sample(stretch, frame_++);
    if (frame_ == stretch.end) ++stretch_;
  }
  return written;
}

}  // namespace screen
