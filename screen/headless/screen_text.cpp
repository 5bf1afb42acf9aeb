// Reading the text back from the pixels of a finished screen: a cell that
// shows one glyph in one colour on black gives that glyph's character.
#include <array>
#include <map>
#include <stdexcept>

#include "screen/core/raster.h"
#include "screen/headless/headless.h"

namespace screen {

namespace {

// Code page 437 in Unicode, with the graphic characters of the control codes.
constexpr std::array<char16_t, 256> kCodePage437 = {
    u' ',     u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
    u' ',     u'!',      u'"',      u'#',      u'$',      u'%',      u'&',      u'\'',
    u'(',     u')',      u'*',      u'+',      u',',      u'-',      u'.',      u'/',
    u'0',     u'1',      u'2',      u'3',      u'4',      u'5',      u'6',      u'7',
    u'8',     u'9',      u':',      u';',      u'<',      u'=',      u'>',      u'?',
    u'@',     u'A',      u'B',      u'C',      u'D',      u'E',      u'F',      u'G',
    u'H',     u'I',      u'J',      u'K',      u'L',      u'M',      u'N',      u'O',
    u'P',     u'Q',      u'R',      u'S',      u'T',      u'U',      u'V',      u'W',
    u'X',     u'Y',      u'Z',      u'[',      u'\\',     u']',      u'^',      u'_',
    u'`',     u'a',      u'b',      u'c',      u'd',      u'e',      u'f',      u'g',
    u'h',     u'i',      u'j',      u'k',      u'l',      u'm',      u'n',      u'o',
    u'p',     u'q',      u'r',      u's',      u't',      u'u',      u'v',      u'w',
    u'x',     u'y',      u'z',      u'{',      u'|',      u'}',      u'~',      u'\u2302',
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0',
};

// Stands for a cell of more than one colour or of a shape that no code has.
constexpr char16_t kReplacementCharacter = u'\uFFFD';

using Glyph = std::array<uint8_t, kCellHeight>;

// The code whose glyph this is. Where two codes share a glyph the ASCII one
// wins, then the upper half, then the graphic control characters.
const std::map<Glyph, int>& GlyphCodes() {
  // Built once, at the first call, and shared by all later ones.
  static const std::map<Glyph, int> codes = [] {
    std::map<Glyph, int> map;
    auto add = [&map](int first, int last) {
      for (int code = first; code <= last; ++code) {
        Glyph glyph;
        std::copy_n(&kFont8x16[code * kCellHeight], kCellHeight, glyph.begin());
        // emplace leaves an existing entry alone, so the first code added with a given shape keeps
        // it.
        map.emplace(glyph, code);
      }
    };
    // The order of these four calls is the order of preference among codes that share a glyph;
    // swapping them changes the text read back. Code 0 is left out, so a blank shape reads as code
    // 0x20.
    add(0x20, 0x7E);
    add(0x80, 0xFF);
    add(0x01, 0x1F);
    add(0x7F, 0x7F);
    return map;
  }();
  return codes;
}

// Writes one to three bytes: U+00E9 becomes C3 A9 and U+2588 becomes E2 96 88. Longer forms are
// not needed, as a char16_t holds a whole character for everything in the table above.
void AppendUtf8(std::string& out, char16_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

int HeadlessResult::CellColour(int row, int column) const {
  // Rows and columns count from 1. A row must fit completely into the height, so a strip left over
  // at the bottom is no row.
  if (row < 1 || row * kCellHeight > height || column < 1 || column > kTextColumns) {
    throw std::out_of_range("no such text cell");
  }
  int colour = 0;
  for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y) {
    for (int x = (column - 1) * kCellWidth; x < column * kCellWidth; ++x) {
      const int pixel = PixelAt(x, y);
      // Black never counts as a colour. The first other pixel sets the colour and the next
      // different one makes the cell mixed: 0 7 7 0 gives 7, while 0 7 3 gives -1. Text on a
      // coloured background is therefore mixed too.
      if (pixel == 0 || pixel == colour) continue;
      if (colour != 0) return -1;
      colour = pixel;
    }
  }
  return colour;
}

std::string HeadlessResult::TextRow(int row) const {
  std::string text;
  for (int column = 1; column <= kTextColumns; ++column) {
    const int colour = CellColour(row, column);
    // A cell without a single colour is settled here, with no glyph lookup: all black is a blank,
    // mixed is the replacement character.
    if (colour <= 0) {
      AppendUtf8(text, colour == 0 ? u' ' : kReplacementCharacter);
      continue;
    }
    // Must start out as zeros, since the loop below only ever sets bits.
    Glyph glyph{};
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        if (PixelAt((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y) == colour) {
          // The leftmost pixel is the highest bit, as the lookup in the font's bytes needs: pixels
          // 2 and 3 of a line give 0x20 | 0x10 = 0x30.
          glyph[y] |= static_cast<uint8_t>(0x80 >> x);
        }
      }
    }
    // The shape must match in every pixel; a character with a single dot drawn over it in its own
    // colour is found only if the result happens to be another glyph.
    const auto found = GlyphCodes().find(glyph);
    AppendUtf8(text, found == GlyphCodes().end() ? kReplacementCharacter
                                                 : kCodePage437[found->second]);
  }
  return text;
}

std::string HeadlessResult::Text() const {
  std::string text;
  // The same limit as the check in CellColour, so this loop never asks for a row that would throw.
  // A screen lower than one cell gives an empty text.
  for (int row = 1; row * kCellHeight <= height; ++row) text += TextRow(row) + "\n";
  return text;
}

}  // namespace screen
