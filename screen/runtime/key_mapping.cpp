#include "screen/runtime/key_mapping.h"

#include <array>

#include "screen/runtime/key_queue.h"

namespace screen {
namespace {

constexpr unsigned char kCtrlC = 3;
constexpr unsigned char kCtrlS = 19;
constexpr unsigned char kReturn = 13;
constexpr unsigned char kDelete = 127;

// The keypad's 5 with Num Lock off.
constexpr int kScanKeypadCentre = 76;

KeyAction Key(KeyCode key) { return {KeyAction::Kind::kKey, std::move(key)}; }
KeyAction Extended(int scan_code) { return Key(ExtendedKey(scan_code)); }

// Latin-1 0xA0-0xFF to code page 437; 0 where the code page has no glyph.
constexpr std::array<uint8_t, 96> kLatin1UpperHalf = {
    // A0   ¡     ¢     £     ¤     ¥     ¦     §     ¨     ©     ª     «     ¬    SHY    ®     ¯
    0xFF, 0xAD, 0x9B, 0x9C, 0x00, 0x9D, 0x00, 0x00, 0x00, 0x00, 0xA6, 0xAE, 0xAA, 0x00, 0x00, 0x00,
    // °    ±     ²     ³     ´     µ     ¶     ·     ¸     ¹     º     »     ¼     ½     ¾     ¿
    0xF8, 0xF1, 0xFD, 0x00, 0x00, 0xE6, 0x00, 0xFA, 0x00, 0x00, 0xA7, 0xAF, 0xAC, 0xAB, 0x00, 0xA8,
    // À    Á     Â     Ã     Ä     Å     Æ     Ç     È     É     Ê     Ë     Ì     Í     Î     Ï
    0x00, 0x00, 0x00, 0x00, 0x8E, 0x8F, 0x92, 0x80, 0x00, 0x90, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // Ð    Ñ     Ò     Ó     Ô     Õ     Ö     ×     Ø     Ù     Ú     Û     Ü     Ý     Þ     ß
    0x00, 0xA5, 0x00, 0x00, 0x00, 0x00, 0x99, 0x00, 0x00, 0x00, 0x00, 0x00, 0x9A, 0x00, 0x00, 0xE1,
    // à    á     â     ã     ä     å     æ     ç     è     é     ê     ë     ì     í     î     ï
    0x85, 0xA0, 0x83, 0x00, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    // ð    ñ     ò     ó     ô     õ     ö     ÷     ø     ù     ú     û     ü     ý     þ     ÿ
    0x00, 0xA4, 0x95, 0xA2, 0x93, 0x00, 0x94, 0xF6, 0x00, 0x97, 0xA3, 0x96, 0x81, 0x00, 0x00, 0x98,
};

}  // namespace

uint8_t Cp437FromLatin1(uint8_t latin1) {
  if (latin1 < 0x80) return latin1;
  if (latin1 < 0xA0) return 0;  // the C1 control characters
  return kLatin1UpperHalf[latin1 - 0xA0];
}

KeyAction ActionForCharacter(unsigned char character, int modifiers) {
  // Ctrl+C and Ctrl+S stand for Break and Pause, which X11 keyboards often
  // lack and freeglut never reports.
  if (character == kCtrlC) return {KeyAction::Kind::kBreak, {}};
  if (character == kCtrlS) return {KeyAction::Kind::kPause, {}};
  if (character == kReturn && (modifiers & kModifierAlt)) {
    return {KeyAction::Kind::kFullScreen, {}};
  }
  // Delete comes as a character from the main block and as a special key
  // from the keypad; both are the PC's Del.
  if (character == kDelete) return Extended(kScanDelete);
  // A lone zero (Ctrl+Space) would read as the first half of an extended key.
  if (character == 0) return {};
  if (character < 0x80) return Key(KeyCode(1, static_cast<char>(character)));
  const uint8_t cp437 = Cp437FromLatin1(character);
  if (cp437 == 0) return {};
  return Key(KeyCode(1, static_cast<char>(cp437)));
}

KeyAction ActionForSpecialKey(int key) {
  if (key >= kSpecialF1 && key <= kSpecialF12) {
    return Extended(FunctionKeyScan(key - kSpecialF1 + 1));
  }
  switch (key) {
    case kSpecialUp: return Extended(kScanUp);
    case kSpecialDown: return Extended(kScanDown);
    case kSpecialLeft: return Extended(kScanLeft);
    case kSpecialRight: return Extended(kScanRight);
    case kSpecialHome: return Extended(kScanHome);
    case kSpecialEnd: return Extended(kScanEnd);
    case kSpecialPageUp: return Extended(kScanPageUp);
    case kSpecialPageDown: return Extended(kScanPageDown);
    case kSpecialInsert: return Extended(kScanInsert);
    case kSpecialDelete: return Extended(kScanDelete);
    case kSpecialBegin: return Extended(kScanKeypadCentre);
    default:
      // Num Lock, Shift, Ctrl, Alt and Super alone, and anything newer.
      return {};
  }
}

}  // namespace screen
