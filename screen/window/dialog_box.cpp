/*
 * Lays out, paints and answers a message box in plain memory, without touching a window. Two
 * factory functions pass title, lines and buttons to the private constructor, which fixes the size
 * and the button rectangles. Painting and mouse hits read those same rectangles, so the two agree.
 * Button order carries meaning: the first is the default, the last answers Escape and the closing
 * of the window.
 */
#include "screen/window/dialog_box.h"

#include <algorithm>

#include "screen/core/errors.h"
#include "screen/core/raster.h"

namespace screen {
namespace {

constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 16;
constexpr int kMinimumWidth = 200;

// The colours of a classic grey box, from the screen's own palette.
constexpr int kFace = 7;
constexpr int kText = 0;
constexpr int kLight = 15;
constexpr int kShadow = 8;

// Turns a 0xRRGGBB palette entry into a word with red in the lowest byte and full alpha, which a
// little-endian machine stores as the bytes R, G, B, A. For example, 0x0000AA becomes 0xFFAA0000.
uint32_t RgbaWord(int colour) {
  const uint32_t rgb = kDefaultPalette[colour & 15];
  const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return 0xFF000000u | (b << 16) | (g << 8) | r;
}

// Yields at least one line: an empty text gives one empty line, and a newline at the end gives an
// empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    // On the last line `end` is npos, and substr cuts the huge count down to the characters left.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width), height_(height),
        pixels_(static_cast<size_t>(width) * height, RgbaWord(kFace)) {}

  void Fill(int x, int y, int w, int h, int colour) {
    const uint32_t word = RgbaWord(colour);
    for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row) {
      for (int col = std::max(x, 0); col < std::min(x + w, width_); ++col) {
        pixels_[static_cast<size_t>(row) * width_ + col] = word;
      }
    }
  }

  void Text(int x, int y, const std::string& text, int colour) {
    const uint32_t word = RgbaWord(colour);
    for (size_t i = 0; i < text.size(); ++i) {
      // A plain char may be signed; without the cast a character above 127 could index before the
      // start of the font.
      const uint8_t* glyph = &kFont8x16[static_cast<uint8_t>(text[i]) * kCellHeight];
      for (int gy = 0; gy < kCellHeight; ++gy) {
        for (int gx = 0; gx < kCellWidth; ++gx) {
          const int px = x + static_cast<int>(i) * kCellWidth + gx, py = y + gy;
          if ((glyph[gy] & (0x80 >> gx)) && px >= 0 && px < width_ && py >= 0 &&
              py < height_) {
            pixels_[static_cast<size_t>(py) * width_ + px] = word;
          }
        }
      }
    }
  }

  std::vector<uint32_t> Take() { return std::move(pixels_); }

 private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
};

int TextWidth(const std::string& text) {
  return static_cast<int>(text.size()) * kCellWidth;
}

}  // namespace

DialogBox DialogBox::ForError(const ErrorReport& report) {
  return DialogBox(report.title, SplitLines(report.text),
                   {{DialogChoice::kYes, "Yes"}, {DialogChoice::kNo, "No"}});
}

DialogBox DialogBox::ForCriticalError(int number) {
  return DialogBox(CriticalErrorTitle(number), {std::string(kCriticalErrorText)},
                   {{DialogChoice::kOk, "OK"}});
}

DialogBox::DialogBox(std::string title, std::vector<std::string> lines,
                     std::vector<std::pair<DialogChoice, std::string>> buttons)
    : title_(std::move(title)), lines_(std::move(lines)) {
  int text_width = 0;
  for (const std::string& line : lines_) text_width = std::max(text_width, TextWidth(line));
  const int count = static_cast<int>(buttons.size());
  const int row_width = count * kButtonWidth + (count - 1) * kButtonGap;
  // With three lines, the longest of 26 characters, the text needs 208 pixels, two buttons 176 and
  // the minimum 168, so the width is 208 + 32 = 240.
  width_ = std::max({text_width, row_width, kMinimumWidth - 2 * kMargin}) + 2 * kMargin;
  const int text_height = static_cast<int>(lines_.size()) * kCellHeight;
  height_ = kMargin + text_height + kMargin + kButtonHeight + kMargin;

  // The row is centred as a whole: in a box 240 wide, two buttons start at (240 - 176) / 2 = 32
  // and 32 + 96 = 128.
  int x = (width_ - row_width) / 2;
  const int y = kMargin + text_height + kMargin;
  for (auto& [choice, caption] : buttons) {
    buttons_.push_back({choice, caption, x, y, kButtonWidth, kButtonHeight});
    x += kButtonWidth + kButtonGap;
  }
}

std::vector<uint32_t> DialogBox::Render() const {
  Canvas canvas(width_, height_);
  for (size_t i = 0; i < lines_.size(); ++i) {
    canvas.Text(kMargin, kMargin + static_cast<int>(i) * kCellHeight, lines_[i], kText);
  }
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const Button& b = buttons_[i];
    // A black frame (two pixels round the default button, the first), then
    // a raised face.
    const int frame = i == 0 ? 2 : 1;
    canvas.Fill(b.x, b.y, b.width, b.height, kText);
    const int fx = b.x + frame, fy = b.y + frame;
    const int fw = b.width - 2 * frame, fh = b.height - 2 * frame;
    // The order of these three fills makes the bevel: each covers part of the one before, leaving
    // a light line at the top and left and a dark one at the right and bottom.
    canvas.Fill(fx, fy, fw, fh, kShadow);
    canvas.Fill(fx, fy, fw - 1, fh - 1, kLight);
    canvas.Fill(fx + 1, fy + 1, fw - 2, fh - 2, kFace);
    canvas.Text(b.x + (b.width - TextWidth(b.caption)) / 2,
                b.y + (b.height - kCellHeight) / 2, b.caption, kText);
  }
  return canvas.Take();
}

// Enter and Escape go by button position, so in a box with one button both give its answer; the
// letters count only with two buttons.
std::optional<DialogChoice> DialogBox::ChoiceForKey(unsigned char character) const {
  const bool yes_no = buttons_.size() == 2;
  switch (character) {
    case '\r': return buttons_.front().choice;
    case 27: return buttons_.back().choice;
    case 'y': case 'Y': if (yes_no) return DialogChoice::kYes; break;
    case 'n': case 'N': if (yes_no) return DialogChoice::kNo; break;
  }
  return std::nullopt;
}

std::optional<DialogChoice> DialogBox::ChoiceAt(int x, int y) const {
  for (const Button& b : buttons_) {
    if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) return b.choice;
  }
  return std::nullopt;
}

}  // namespace screen
