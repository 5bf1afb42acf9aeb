// A keyboard program for the window tests. It shows every key it takes as
// the key code's bytes, one line a key, over a picture with every colour, a
// diagonal and a circle (so that scaling shows), and some keys make it do
// what the tests need: "e" raises error 5 and prints "went on" when the user
// goes on, "m" runs out of memory, "b" runs a busy loop of some seconds,
// "r" restarts in the opening text mode, "t" plays a tune, "q" ends.
#include <string>

#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace window_probe {

using namespace screen;

void DrawTestPicture() {
  for (int colour = 0; colour < 16; ++colour) {
    DrawFilledBox(colour * 40, 440, colour * 40 + 39, 479, colour);
  }
  DrawLine(0, 439, 639, 0, 14);
  DrawCircle(320, 220, 200, 12);
  SetTextCursor(1, 1);
  PrintText("Window probe");
}

void ShowKey(const KeyCode& key) {
  std::string line = "key";
  for (unsigned char byte : key) line += " " + std::to_string(byte);
  PrintText(line);
}

void Main() {
  for (;;) {
    WaitKey();  // meanwhile the window shows the black opening text mode
    SetScreenMode(12);
    DrawTestPicture();
    for (;;) {
      const KeyCode key = WaitKey();
      ShowKey(key);
      if (key == "e") {
        AtLine(100);
        RaiseError(kErrorIllegalFunctionCall);
        PrintText("went on");
      } else if (key == "m") {
        CriticalError(3);
      } else if (key == "b") {
        PrintText("busy");
        BusyDelay(100000, 100000);
        PrintText("done");
      } else if (key == "t") {
        PlayMusic("l4cdefgab");
      } else if (key == "q") {
        EndProgram();
      } else if (key == "r") {
        ResetForRestart();
        break;
      }
    }
  }
}

}  // namespace window_probe
