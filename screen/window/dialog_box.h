// The runtime's own message boxes: the ErrorDialog (Yes/No) and the critical
// error box (OK). Layout, picture and answers are plain computations here;
// dialog_window.h shows a box in a freeglut window of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/runtime/host.h"

namespace screen {

enum class DialogChoice { kYes, kNo, kOk };

class DialogBox {
 public:
  struct Button {
    DialogChoice choice;
    std::string caption;
    int x, y, width, height;  // from the box's top left
  };

  // "Unhandled Error #N" with the report's lines and Yes (the default) / No.
  static DialogBox ForError(const ErrorReport& report);
  // "Critical Error #N", "Out of memory" and OK.
  static DialogBox ForCriticalError(int number);

  const std::string& title() const { return title_; }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<Button>& buttons() const { return buttons_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The box as RGBA words (the layout of Screen::ToRgba), the top row first.
  std::vector<uint32_t> Render() const;
  // The answer a typed character gives: Y or Enter Yes, N or Escape No; in
  // the OK box Enter and Escape.
  std::optional<DialogChoice> ChoiceForKey(unsigned char character) const;
  // The button under a point (box pixels from the top left), if any.
  std::optional<DialogChoice> ChoiceAt(int x, int y) const;
  // Closing the box's window: No, or OK.
  DialogChoice ChoiceOnClose() const { return buttons_.back().choice; }

 private:
  DialogBox(std::string title, std::vector<std::string> lines,
            std::vector<std::pair<DialogChoice, std::string>> buttons);

  std::string title_;
  std::vector<std::string> lines_;
  std::vector<Button> buttons_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace screen
