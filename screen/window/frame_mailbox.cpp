#include "screen/window/frame_mailbox.h"

#include <utility>

namespace screen {

Frame& FrameMailbox::StartFrame(int width, int height) {
  // Only the program thread touches `filling_`, so no lock is needed here;
  // the buffer keeps its capacity, so this allocates at most once a size.
  filling_->width = width;
  filling_->height = height;
  filling_->pixels.resize(static_cast<size_t>(width) * height);
  return *filling_;
}

void FrameMailbox::Publish() {
  std::lock_guard lock(mutex_);
  std::swap(filling_, newest_);
  fresh_ = true;
}

const Frame* FrameMailbox::TakeNewest() {
  std::lock_guard lock(mutex_);
  if (!fresh_) return nullptr;
  std::swap(newest_, showing_);
  fresh_ = false;
  return showing_;
}

}  // namespace screen
