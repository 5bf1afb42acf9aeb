// Hands finished frames from the program thread to the presenter without
// either side waiting for the other: three buffers, of which the program
// fills one, the presenter reads one and the third holds the newest frame
// not yet taken. A frame the presenter had no time for is simply replaced.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace screen {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // RGBA words, the top row first
};

class FrameMailbox {
 public:
  // Program thread: the buffer to fill, sized for width x height.
  Frame& StartFrame(int width, int height);
  // Program thread: the filled buffer becomes the newest frame.
  void Publish();
  // Presenter: the newest frame if one was published since the last call,
  // else null. It stays valid and untouched until the next call.
  const Frame* TakeNewest();

 private:
  Frame buffers_[3];
  Frame* filling_ = &buffers_[0];
  Frame* newest_ = &buffers_[1];
  Frame* showing_ = &buffers_[2];
  bool fresh_ = false;
  std::mutex mutex_;
};

}  // namespace screen
