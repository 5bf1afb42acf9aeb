// The start page with the legend of the display, the page of control keys
// and the blinking F1 prompt that ends both.
#include <string>

#include "light-clock/belmuth/keyboard_light_clock.h"
#include "screen/screen.h"

namespace belmuth {

using screen::End;
using screen::PrintText;
using screen::SetColor;

namespace {

// The two title rows both pages open with, the first in the colour in force.
void PageTitle() {
  screen::ClearScreen();
  screen::SetTextCursor(3, 20);
  PrintText("DAZADARARA :   lightclocks 2D/3D  ");
  SetColor(3);
  PrintText("Moving lightclocks as rays in 2D-space and 'light cones' in 3D spacetime  ");
}

}  // namespace

void StartScreen(LightClock& clock) {
  PageTitle();
  PrintText();
  SetColor(15);
  PrintText("                   DISPLAY:");
  SetColor(3);
  PrintText("    ______         x't' axes of moving system of lightclocks");
  SetColor(6);
  PrintText("   :::::", End::Stay);
  SetColor(7);
  PrintText(":::::", End::Stay);
  SetColor(14);
  PrintText(":     light ray front in 2D");
  SetColor(6);
  PrintText("   ::::", End::Stay);
  SetColor(7);
  PrintText("::::::", End::Stay);
  SetColor(14);
  PrintText(":     ", End::Stay);
  SetColor(7);
  PrintText("light cones 3D (=tracing light rays)  ");
  SetColor(5);
  PrintText("    ______         intersection of light cones 'out' and 'in'");
  SetColor(1);
  PrintText("    ------         Lorentz transforms (lengths, times) in 3D case   ");
  SetColor(15);
  PrintText();
  F1Prompt(clock);
}

void KeyHelpScreen(LightClock& clock) {
  PageTitle();
  SetColor(15);
  PrintText();
  PrintText("                   CONTROL KEYS:   ");
  SetColor(2);
  for (const char* line : {
           "   '+' ........... increase velocity factor v/c with    +0.05",
           "   '-' ........... decrease velocity factor v/c with    -0.05",
           "   '*' ........... decrease play speed light rays          ('Tardivex')",
           "   '/' ........... increase play speed light rays          ('Tardivex')",
           "   '0' ........... toggle 3D/2D : (xyt)=Minkowsky / (xy)=spatial   ",
           "   '.' ........... toggle light ray trace (=light cone)     On / Off",
           "   ENTER ......... toggle Lorentz transform shown   On / Off",
           "   SPATIE ........ toggle standpoint rest system / moving system  ",
           "   pijl LEFT ..... rotate y-axis proj. to left    ",
           "   pijl RIGHT .... rotate y-axis proj. to right    ",
           "   pijl UP ....... make y-axis proj. longer  ",
           "   pijl DOWN ..... make y-axis proj. shorter ",
           "   F1 ............ show this menu and cont.",
           "   ESCAPE ........ END",
       }) {
    PrintText(line);
  }
  F1Prompt(clock);
}

// Unlike the shared blinking prompt, this one polls throughout each half
// second, so that F1 answers at once; other keys only restart the half
// second, in the same colour.
void F1Prompt(LightClock& clock) {
  clock.prompt_colour = 11;
  clock.prompt_key.clear();
  for (;;) {
    SetColor(clock.prompt_colour);
    screen::SetTextCursor(27, 17);
    PrintText("-> press F1 = continue,   ESC = END");
    // Measured with the elapsed-time helper, so a half second that spans
    // midnight ends like any other.
    const float start = screen::TimerSeconds();
    while (screen::SecondsSince(start) < 0.5f) {
      clock.prompt_key = screen::PollKey();
      if (!clock.prompt_key.empty()) break;
    }
    if (clock.prompt_key.empty()) {
      clock.prompt_colour = clock.prompt_colour == 11 ? 3 : 11;
      continue;
    }
    if (clock.prompt_key == screen::kKeyEscape) screen::EndProgram();
    if (clock.prompt_key != clock.current_key) continue;
    clock.prompt_key.clear();
    screen::ClearScreen();
    SetColor(15);
    return;
  }
}

}  // namespace belmuth
