// Shows frames in the current OpenGL context: one texture, allocated once and
// updated in place, drawn as one quad scaled to the window with the screen's
// proportions kept (black bars) and nearest-neighbour sampling, so that at a
// whole-number scale every screen pixel becomes an exact block.
#pragma once

#include "screen/window/frame_mailbox.h"

namespace screen {

// Where the picture goes in a window, in window pixels from the bottom left
// (OpenGL's convention; the bars are split evenly, so it is symmetric).
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Viewport&) const = default;
};

// The largest picture_width : picture_height rectangle that fits the window,
// centred.
Viewport FitPicture(int window_width, int window_height, int picture_width,
                    int picture_height);

class Presenter {
 public:
  // Needs the context current and GLEW loaded. Frames up to max_width x
  // max_height can be shown.
  void Initialise(int max_width, int max_height);
  // Copies the frame into the texture; it is shown from the next Draw on.
  void Upload(const Frame& frame);
  // Clears the window to black and draws the last uploaded frame (nothing
  // before the first). The caller swaps the buffers.
  void Draw(int window_width, int window_height) const;

 private:
  unsigned texture_ = 0;
  int texture_width_ = 0;
  int texture_height_ = 0;
  int picture_width_ = 0;
  int picture_height_ = 0;
};

}  // namespace screen
