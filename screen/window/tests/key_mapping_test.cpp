/*
 * Checks the translation of freeglut key callbacks into key actions, with tables of input and
 * expected result and no window open. Characters and special keys have a table each, because they
 * arrive through separate callbacks and only the first kind takes modifiers into account. The last
 * test compares the Latin-1 conversion with iconv over the whole printable upper half, where the
 * first table only samples it.
 */
#include "screen/runtime/key_mapping.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <iconv.h>


namespace screen {
namespace {

using Kind = KeyAction::Kind;

KeyAction Key(KeyCode key) { return {Kind::kKey, std::move(key)}; }
KeyAction Extended(int scan) { return Key(ExtendedKey(scan)); }
// The default action: kind kNone with a default key, expected wherever a press must not reach the
// program.
const KeyAction kNothing{};

struct CharacterCase {
  unsigned char character;
  int modifiers;
  KeyAction expected;
};

TEST(KeyMappingTest, CharactersBecomeKeysOrWindowActions) {
  // The same code can mean different things by its modifiers: 13 alone is Enter for the program,
  // but with Alt it switches full screen, even if another modifier bit is set as well.
  const CharacterCase cases[] = {
      {'a', 0, Key("a")},
      {'A', GLUT_ACTIVE_SHIFT, Key("A")},
      {'5', GLUT_ACTIVE_SUPER, Key("5")},  // keypad digit with Num Lock on
      {13, 0, Key("\r")},
      {27, 0, Key("\x1b")},
      {8, 0, Key("\b")},
      {9, 0, Key("\t")},
      {' ', 0, Key(" ")},
      {1, GLUT_ACTIVE_CTRL, Key("\x01")},  // Ctrl+A stays a control character
      {127, 0, Extended(83)},              // Delete of the main block
      {3, GLUT_ACTIVE_CTRL, {Kind::kBreak, {}}},
      {19, GLUT_ACTIVE_CTRL, {Kind::kPause, {}}},
      {13, GLUT_ACTIVE_ALT, {Kind::kFullScreen, {}}},
      {13, GLUT_ACTIVE_ALT | GLUT_ACTIVE_SUPER, {Kind::kFullScreen, {}}},
      {0, GLUT_ACTIVE_CTRL, kNothing},  // Ctrl+Space: a lone zero byte
      // Latin-1 from X11 to code page 437, or dropped.
      {0xE9, 0, Key("\x82")},  // é
      {0xEB, 0, Key("\x89")},  // ë
      {0xFC, 0, Key("\x81")},  // ü
      {0xB0, 0, Key("\xF8")},  // °
      {0xDF, 0, Key("\xE1")},  // ß
      {0xA3, 0, Key("\x9C")},  // £
      {0xA4, 0, kNothing},     // ¤ has no glyph
      {0xA7, 0, kNothing},     // § only in the control range
      {0xC3, 0, kNothing},     // Ã
      {0x85, 0, kNothing},     // a C1 control
  };
  for (const CharacterCase& c : cases) {
    // Equality covers the kind and the key, so a window action such as kBreak must also leave its
    // key empty.
    EXPECT_EQ(ActionForCharacter(c.character, c.modifiers), c.expected)
        << "character " << int(c.character) << " modifiers " << c.modifiers;
  }
}

TEST(KeyMappingTest, SpecialKeysBecomeScanCodes) {
  // F1 to F10 follow one another from 59 to 68, but F11 and F12 are 133 and 134, so one offset
  // cannot serve all twelve.
  const std::pair<int, KeyAction> cases[] = {
      {GLUT_KEY_UP, Extended(72)},       {GLUT_KEY_DOWN, Extended(80)},
      {GLUT_KEY_LEFT, Extended(75)},     {GLUT_KEY_RIGHT, Extended(77)},
      {GLUT_KEY_F1, Extended(59)},       {GLUT_KEY_F5, Extended(63)},
      {GLUT_KEY_F6, Extended(64)},       {GLUT_KEY_F8, Extended(66)},
      {GLUT_KEY_F9, Extended(67)},       {GLUT_KEY_F10, Extended(68)},
      {GLUT_KEY_F11, Extended(133)},     {GLUT_KEY_F12, Extended(134)},
      {GLUT_KEY_HOME, Extended(71)},     {GLUT_KEY_END, Extended(79)},
      {GLUT_KEY_PAGE_UP, Extended(73)},  {GLUT_KEY_PAGE_DOWN, Extended(81)},
      {GLUT_KEY_INSERT, Extended(82)},   {GLUT_KEY_DELETE, Extended(83)},
      {GLUT_KEY_BEGIN, Extended(76)},
      {GLUT_KEY_SHIFT_L, kNothing},      {GLUT_KEY_SHIFT_R, kNothing},
      {GLUT_KEY_CTRL_L, kNothing},       {GLUT_KEY_CTRL_R, kNothing},
      {GLUT_KEY_ALT_L, kNothing},        {GLUT_KEY_ALT_R, kNothing},
      {GLUT_KEY_SUPER_L, kNothing},      {GLUT_KEY_NUM_LOCK, kNothing},
  };
  for (const auto& [key, expected] : cases) {
    EXPECT_EQ(ActionForSpecialKey(key), expected) << "special key " << key;
  }
}

// The C library's own code page tables are an independent account of which
// Latin-1 characters code page 437 can show.
TEST(KeyMappingTest, Latin1AgreesWithTheCLibrarysCodePage437) {
  iconv_t to_cp437 = iconv_open("CP437", "ISO-8859-1");
  ASSERT_NE(to_cp437, reinterpret_cast<iconv_t>(-1));
  // The counter is an int because a uint8_t could never exceed 0xFF and the loop would not end.
  for (int c = 0xA0; c <= 0xFF; ++c) {
    char in = static_cast<char>(c), out = 0;
    char* in_p = &in;
    // iconv advances the pointers and lowers the counts it is given, so they are set up afresh for
    // each character.
    char* out_p = &out;
    size_t in_left = 1, out_left = 1;
    const bool shown = iconv(to_cp437, &in_p, &in_left, &out_p, &out_left) != size_t(-1);
    // Puts the converter back in its initial state, so that one character cannot affect the next.
    iconv(to_cp437, nullptr, nullptr, nullptr, nullptr);
    // A failed conversion must match the 0 that stands for no glyph; for 0xE9 both sides give
    // 0x82.
    EXPECT_EQ(Cp437FromLatin1(static_cast<uint8_t>(c)), shown ? static_cast<uint8_t>(out) : 0)
        << "Latin-1 " << std::hex << c;
  }
  iconv_close(to_cp437);
}

}  // namespace
}  // namespace screen
