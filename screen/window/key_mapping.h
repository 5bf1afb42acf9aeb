// What a key press in the program window means to the runtime: a key for the
// KeyQueue, or one of the window's own keys (Pause, Break, full screen).
// Pure functions of freeglut's callback arguments, so they can be tested
// without a display.
#pragma once

#include <cstdint>

#include "screen/core/text.h"

namespace screen {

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
// X11 translates the key), `modifiers` the GLUT_ACTIVE_* bits of
// glutGetModifiers().
KeyAction ActionForCharacter(unsigned char character, int modifiers);
// glutSpecialFunc: a GLUT_KEY_* code. Shift, Ctrl and Alt do not change
// the code of a cursor or function key.
KeyAction ActionForSpecialKey(int key);

// The code page 437 byte that shows a Latin-1 character, or 0 when the code
// page has no glyph for it above the control range.
uint8_t Cp437FromLatin1(uint8_t latin1);

}  // namespace screen
