// Shared helpers of the screen memory tests: an error sink that records,
// and pictures of screen regions as text so that a fixture shows its pixels.
#pragma once

#include <string>
#include <vector>

#include "screen/core/raster.h"

namespace screen::testing {

class RecordingErrors : public ErrorSink {
 public:
  void Raise(int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

// One character a pixel: '.' for colour 0, then 1-9 and a-f; one line a
// pixel row, each ended by a newline.
inline std::string Picture(const Screen& screen, int left, int top, int width, int height) {
  static const char kDigits[] = ".123456789abcdef";
  std::string text;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) text += kDigits[screen.PixelAt(x, y)];
    text += '\n';
  }
  return text;
}

// The number of pixels of a colour on the whole screen.
inline int CountColour(const Screen& screen, int colour) {
  int count = 0;
  for (int i = 0; i < screen.width() * screen.height(); ++i) count += screen.pixels()[i] == colour;
  return count;
}

// A screen in mode 12 with its error sink.
struct GraphicsScreen {
  RecordingErrors errors;
  Screen screen{errors};
  GraphicsScreen() { screen.SetMode(kGraphicsMode); }
};

}  // namespace screen::testing
