// screen-demo: a small test program of the screen runtime, not one of the
// collection. It touches text, drawing, keys, the waits, a line entry, a tune,
// a tone and an error, so that screen-replay and the window host can be tried
// end to end on it.
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace screen_demo {

using namespace screen;

namespace {

// A key as text: "a", or "0+77" for a cursor or function key.
TextValue KeyName(const KeyCode& key) {
  if (key.size() == 2) return "0+" + std::to_string(static_cast<unsigned char>(key[1]));
  return key;
}

}  // namespace

void Main() {
  SetScreenMode(12);
  SetColor(14);
  PrintText("screen-demo: a test program of the screen runtime");
  SetColor(7);
  PrintText({"Started ", DateText(), " ", TimeText()});

  DrawBox(400, 40, 620, 200, 4);
  DrawFilledBox(410, 50, 440, 80, 2);
  DrawLine(400, 200, 620, 40, 9);
  DrawCircle(510, 120, 50, 10);
  TitleDotRing(510, 120, 70);
  PlayMusic("o4l12d");

  SetTextCursor(4, 1);
  PrintText("Press a key: ", End::Stay);
  PrintText({"got ", KeyName(WaitKey())});

  PrintText("A number: ", End::Stay);
  float number;
  InputValues(number);
  PrintText({"Twice that is", number * 2});

  PrintText("Sleeping 2 s, a key cuts it short");
  SleepSeconds(2);
  PrintText({"Woke with ", PollKey().empty() ? TextValue("no key") : TextValue("a key")});

  BusyDelay(1000, 1000);
  PlayTone(440, 4);
  PrintText({"Timer", TimerSeconds()});

  AtLine(100);
  PlayMusic("o4 x");
  PrintText("Went on after the error");

  const PromptResult prompt = BlinkingKeyPrompt({{28, 1, "-> Press a key... ## s"}}, 11, 5, 5);
  SetTextCursor(12, 1);
  PrintText({"Prompt gave ", prompt.key.empty() ? TextValue("no key") : KeyName(prompt.key)});
  EndProgram();
}

}  // namespace screen_demo
