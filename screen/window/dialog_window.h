// Shows one DialogBox in a small freeglut window of its own and reports the
// answer once: by a button clicked with the mouse, a key, or the window's
// close button. Lives on the window thread, like every freeglut call.
#pragma once

#include <functional>

#include "screen/window/dialog_box.h"

namespace screen {

class DialogWindow {
 public:
  using AnswerFunction = std::function<void(DialogChoice)>;

  // Opens the box centred on the given point of the screen, above the
  // program window `owner` (a freeglut window id).
  DialogWindow(DialogBox box, int centre_x, int centre_y, int owner,
               AnswerFunction on_answer);
  // Closes the window if it is still open; gives no answer.
  ~DialogWindow();
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  int window() const { return window_; }

 private:
  static void Display();
  static void Keyboard(unsigned char character, int x, int y);
  static void Mouse(int button, int state, int x, int y);
  static void Closed();
  void Answer(DialogChoice choice);

  DialogBox box_;
  std::vector<uint32_t> picture_;  // bottom row first, for glDrawPixels
  AnswerFunction on_answer_;
  int window_ = 0;
  bool answered_ = false;
  std::optional<DialogChoice> pressed_;
};

}  // namespace screen
