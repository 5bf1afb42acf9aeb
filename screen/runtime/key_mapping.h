// What a key press in the program's window or page means to the runtime: a
// key for the KeyQueue, or one of the host's own keys (Pause, Break, full
// screen). Pure functions of a key as freeglut's callbacks give it, which the
// browser host gives its keys as too, so that both map them alike; they can
// be tested without a display.
#pragma once

#include <cstdint>

#include "screen/core/text.h"

namespace screen {

// freeglut's modifier bits (glutGetModifiers) and special key codes
// (glutSpecialFunc), under names of their own so that this needs no window
// library.
inline constexpr int kModifierShift = 0x0001;
inline constexpr int kModifierCtrl = 0x0002;
inline constexpr int kModifierAlt = 0x0004;

enum SpecialKey : int {
  kSpecialF1 = 0x0001,  // to kSpecialF12 = 0x000C
  kSpecialF12 = 0x000C,
  kSpecialLeft = 0x0064,
  kSpecialUp = 0x0065,
  kSpecialRight = 0x0066,
  kSpecialDown = 0x0067,
  kSpecialPageUp = 0x0068,
  kSpecialPageDown = 0x0069,
  kSpecialHome = 0x006A,
  kSpecialEnd = 0x006B,
  kSpecialInsert = 0x006C,
  kSpecialBegin = 0x006E,  // the keypad's 5 with Num Lock off
  kSpecialDelete = 0x006F,
};

struct KeyAction {
  enum class Kind {
    kNone,        // nothing for the program (a modifier alone, an unmapped key)
    kKey,         // `key` goes into the KeyQueue
    kPause,       // Ctrl+S: hold the program until the next key press
    kBreak,       // Ctrl+C: end the program at once
    kFullScreen,  // Alt+Enter: window <-> full screen
  };
  Kind kind = Kind::kNone;
  KeyCode key;

  bool operator==(const KeyAction&) const = default;
};

// glutKeyboardFunc: `character` as freeglut gives it (Latin-1 above 127, as
// X11 translates the key; Ctrl with a letter gives its control character),
// `modifiers` the kModifier* bits.
KeyAction ActionForCharacter(unsigned char character, int modifiers);
// glutSpecialFunc: a SpecialKey code. Shift, Ctrl and Alt do not change
// the code of a cursor or function key.
KeyAction ActionForSpecialKey(int key);

// The code page 437 byte that shows a Latin-1 character, or 0 when the code
// page has no glyph for it above the control range.
uint8_t Cp437FromLatin1(uint8_t latin1);

}  // namespace screen
