// The screen's modes, its conversion for presenters and the text grid: glyph
// cells, FitLine, the held wrap at column 80, scrolling and the fixed bottom
// row.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "screen/core/rgba.h"
#include "screen/tests/core_raster_support.h"

namespace screen {
namespace {

using testing::CountColour;
using testing::GraphicsScreen;
using testing::Picture;
using testing::RecordingErrors;

// The picture of one text cell.
std::string Cell(const Screen& screen, int row, int column) {
  // Rows and columns count from 1, as the text cursor does, so one is taken off each before
  // scaling to pixels: with cells of 8 by 16, row 2, column 2 begins at pixel (8, 16).
  return Picture(screen, (column - 1) * kCellWidth, (row - 1) * kCellHeight, kCellWidth,
                 kCellHeight);
}

// A cell painted as a block in `colour` (a full-block glyph), to see where
// rows move when the screen scrolls.
void MarkCell(Screen& screen, int row, int column, int colour) {
  // The colour stays changed and the cursor is left behind the block, so a test that prints next
  // has to set both again.
  screen.SetColor(colour);
  screen.SetTextCursor(row, column);
  screen.PrintItem("\xDB");
}

// One pixel, 3 across and 8 down, stands for the whole cell. That holds for a full block, which
// lights its entire cell, but a letter may be dark at that spot. For row 28, column 80 it reads
// pixel (635, 440).
int CellColour(const Screen& screen, int row, int column) {
  return screen.PixelAt((column - 1) * kCellWidth + 3, (row - 1) * kCellHeight + 8);
}

TEST(ScreenModeTest, OpensInTheTextModeAndEntersModeTwelveAfresh) {
  RecordingErrors errors;
  Screen screen(errors);
  // A new screen is in the text mode before any SetMode call; 25 rows of 16 pixels make the height
  // of 400.
  EXPECT_EQ(screen.mode(), kTextMode);
  EXPECT_EQ(screen.height(), 400);
  EXPECT_EQ(screen.text_rows(), 25);
  EXPECT_EQ(screen.color(), 7);

  // A real mode change replaces the defaults as well as the size: colour 7 gives way to 15, and
  // the graphics cursor starts at the centre, 640 / 2 and 480 / 2.
  screen.SetMode(kGraphicsMode);
  EXPECT_EQ(screen.height(), 480);
  EXPECT_EQ(screen.text_rows(), 30);
  EXPECT_EQ(screen.color(), 15);
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.graphics_cursor().x, 320);
  EXPECT_EQ(screen.graphics_cursor().y, 240);
  EXPECT_FALSE(screen.has_window());
  EXPECT_EQ(CountColour(screen, 0), 640 * 480);
  EXPECT_TRUE(errors.codes.empty());
}

TEST(ScreenModeTest, AskingForTheModeInForceChangesNothing) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  // Colour, text cursor, pixels, window and graphics cursor are all moved off their defaults
  // first, so a reset by the second SetMode would show in one of the checks.
  screen.SetColor(11);
  screen.SetTextCursor(3, 5);
  screen.PrintItem("abc");
  screen.SetWindow(-320, 240, 320, -240);
  screen.DrawLine(0, 0, 10, 10, 4);
  const std::vector<uint8_t> before(screen.pixels(), screen.pixels() + 640 * 480);

  screen.SetMode(kGraphicsMode);

  EXPECT_EQ(std::vector<uint8_t>(screen.pixels(), screen.pixels() + 640 * 480), before);
  EXPECT_EQ(screen.color(), 11);
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 8);
  EXPECT_TRUE(screen.has_window());
  // The graphics cursor reads back in window coordinates, as the line's end (10, 10); the pixel
  // there is near (330, 230).
  EXPECT_EQ(screen.graphics_cursor().x, 10);
  EXPECT_EQ(screen.graphics_cursor().y, 10);
}

TEST(ScreenModeTest, ResetToTextModeIsARealChangeEvenFromTheTextMode) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  screen.SetWindow(0, 0, 10, 10);
  screen.PrintItem("x");
  screen.ResetToTextMode();
  EXPECT_EQ(screen.mode(), kTextMode);
  EXPECT_EQ(screen.height(), 400);
  EXPECT_EQ(screen.color(), 7);
  EXPECT_FALSE(screen.has_window());

  // Here the text mode is already in force. Unlike SetMode with the current mode, the reset must
  // still clear the pixels and home the cursor.
  screen.PrintItem("x");
  screen.ResetToTextMode();
  EXPECT_EQ(CountColour(screen, 0), 640 * 400);
  EXPECT_EQ(screen.cursor_column(), 1);

  // Mode 12 after the restart is entered afresh.
  screen.SetColor(3);
  // The 3 set in the text mode must not carry over: entering mode 12 puts the colour back to 15.
  screen.SetMode(kGraphicsMode);
  EXPECT_EQ(screen.color(), 15);
  EXPECT_TRUE(g.errors.codes.empty());
}

TEST(ScreenModeTest, AnUnknownModeIsAnIllegalCallAndChangesNothing) {
  GraphicsScreen g;
  g.screen.SetColor(4);
  // The recording sink stores the code and returns, so the call carries on after Raise. The checks
  // below therefore show that the rest of the call leaves the mode and the colour alone.
  g.screen.SetMode(13);
  EXPECT_EQ(g.errors.codes, std::vector<int>{kErrorIllegalFunctionCall});
  EXPECT_EQ(g.screen.mode(), kGraphicsMode);
  EXPECT_EQ(g.screen.color(), 4);
}

TEST(ScreenModeTest, ClearBlackensAndHomesButKeepsColourMappingAndGraphicsCursor) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  screen.SetColor(12);
  screen.SetWindow(-12.5f, 150, 62.5f, -50);
  screen.SetTextCursor(20, 40);
  screen.PrintItem("text");
  screen.DrawBox(0, 0, 10, 10, 5, true);
  screen.Clear();
  EXPECT_EQ(CountColour(screen, 0), 640 * 480);
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.color(), 12);
  EXPECT_TRUE(screen.has_window());
  // The 10 comes from the second corner of the box, which Clear leaves in place although the box
  // itself is gone.
  EXPECT_EQ(screen.graphics_cursor().x, 10);

  // The mapping still applies: its top-left corner is pixel (0, 0).
  screen.SetPixel(-12.5f, 150, 9);
  EXPECT_EQ(screen.PixelAt(0, 0), 9);
}

TEST(ScreenModeTest, ColourNumbersDrawAnded) {
  GraphicsScreen g;
  // The low four bits decide the colour: 27 is 11011 in binary and keeps 1011, which is 11, while
  // 16 keeps nothing and becomes 0.
  g.screen.SetColor(27);
  EXPECT_EQ(g.screen.color(), 11);
  g.screen.SetColor(16);
  EXPECT_EQ(g.screen.color(), 0);
}

TEST(ScreenRgbaTest, EveryColourConvertsToItsPaletteBytesWithFullAlpha) {
  GraphicsScreen g;
  // Colour n goes to pixel (n, 0), so word n of the output has to hold palette entry n.
  for (int colour = 0; colour < 16; ++colour) g.screen.SetPixel(colour, 0, colour);
  g.screen.SetPixel(639, 479, 9);
  // The filler matches no palette colour, so a pixel that the conversion skips cannot pass for a
  // converted one.
  std::vector<uint32_t> rgba(640 * 480, 0x12345678);
  g.screen.ToRgba(rgba.data());

  const uint8_t expected[16][3] = {
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
  // Reading single bytes checks the memory order red, green, blue, alpha. The whole-word checks
  // further down rely on a little-endian machine: colour 9 is stored as 55 55 FF FF and reads as
  // 0xFFFF5555.
  const auto* bytes = reinterpret_cast<const uint8_t*>(rgba.data());
  for (int colour = 0; colour < 16; ++colour) {
    SCOPED_TRACE(colour);
    EXPECT_EQ(bytes[colour * 4 + 0], expected[colour][0]);
    EXPECT_EQ(bytes[colour * 4 + 1], expected[colour][1]);
    EXPECT_EQ(bytes[colour * 4 + 2], expected[colour][2]);
    EXPECT_EQ(bytes[colour * 4 + 3], 0xFF);
  }
  EXPECT_EQ(rgba[640 * 479 + 639], 0xFFFF5555u);  // the last pixel too
  EXPECT_EQ(rgba[640 * 479 + 638], 0xFF000000u);
}

TEST(ScreenRgbaTest, TheVectorAndPortableConversionsAgreeOnEveryPairOfColours) {
  // All 256 ordered pairs lie side by side, 512 indices in a row, so a conversion that mixes up
  // neighbouring pixels gives itself away.
  std::vector<uint8_t> indices;
  for (int first = 0; first < 16; ++first) {
    for (int second = 0; second < 16; ++second) {
      indices.push_back(static_cast<uint8_t>(first));
      indices.push_back(static_cast<uint8_t>(second));
    }
  }
  std::vector<uint32_t> fast(indices.size());
  std::vector<uint32_t> portable(indices.size());
  IndexedToRgba(indices.data(), indices.size(), fast.data());
  IndexedToRgbaPortable(indices.data(), indices.size(), portable.data());
  EXPECT_EQ(fast, portable);
  // The pair (0, 1) is pushed second, which puts its colour 1 at index 3. A fixed value is needed
  // as well, since both conversions could agree on the same wrong colour.
  EXPECT_EQ(portable[3], 0xFF000000u | 0xAA0000u);  // colour 1: blue AA
}

TEST(ScreenRgbaTest, BothConversionsIgnoreTheHighBitsOfAnIndex) {
  std::vector<uint8_t> indices(256 * 16);
  std::vector<uint8_t> low_bits(indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // Because 37 is odd, 256 steps in a row pass through each byte value once. Adding i / 256
    // shifts each later block by one, so a value turns up at different offsets: i = 0 holds 0 and
    // i = 256 holds 1.
    indices[i] = static_cast<uint8_t>(i * 37 + i / 256);
    low_bits[i] = indices[i] & 15;
  }
  std::vector<uint32_t> expected(indices.size());
  IndexedToRgbaPortable(low_bits.data(), low_bits.size(), expected.data());
  // Both functions are held to the result for the masked indices; byte 37, for example, has to
  // come out as colour 37 & 15 = 5.
  for (auto convert : {&IndexedToRgba, &IndexedToRgbaPortable}) {
    std::vector<uint32_t> rgba(indices.size());
    convert(indices.data(), indices.size(), rgba.data());
    EXPECT_EQ(rgba, expected);
  }
}

TEST(ScreenRgbaTest, TheTextModeConvertsItsSmallerScreen) {
  RecordingErrors errors;
  Screen screen(errors);
  // The buffer has room for 480 rows while the text screen has 400, which leaves filler behind the
  // last pixel to reveal an overrun.
  std::vector<uint32_t> rgba(640 * 480, 0x12345678);
  screen.ToRgba(rgba.data());
  EXPECT_EQ(rgba[640 * 400 - 1], 0xFF000000u);
  EXPECT_EQ(rgba[640 * 400], 0x12345678u);  // nothing written past the screen
}

TEST(ScreenVersionTest, EveryChangeOfPixelsMovesTheVersion) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  struct Step {
    const char* what;
    // A lambda without captures converts to this plain function pointer, so a step reaches the
    // screen through its argument alone.
    void (*run)(Screen&);
  };
  // The steps share one screen and their order matters. The fill starts at the centre of the
  // circle drawn just before it, and the restart returns to the text mode so that the mode step is
  // a real change and not a request for the mode in force.
  const Step steps[] = {
      {"print", [](Screen& s) { s.PrintItem("a"); }},
      {"scroll", [](Screen& s) {
         s.SetTextCursor(29, 1);
         // Read after the cursor is placed, so that EndLine alone has to account for the new
         // version.
         const uint64_t before = s.version();
         s.EndLine();
         EXPECT_NE(s.version(), before);
       }},
      {"clear", [](Screen& s) { s.Clear(); }},
      {"pixel", [](Screen& s) { s.SetPixel(1, 1, 3); }},
      {"another pixel once the version was read", [](Screen& s) { s.SetPixel(2, 1, 3); }},
      {"line", [](Screen& s) { s.DrawLine(1, 1, 9, 9, 3); }},
      {"box", [](Screen& s) { s.DrawBox(1, 1, 9, 9, 3, false); }},
      {"circle", [](Screen& s) { s.DrawCircle(50, 50, 9, 3, std::nullopt, std::nullopt); }},
      {"fill", [](Screen& s) { s.FloodFill(50, 50, 4, 3); }},
      {"restart", [](Screen& s) { s.ResetToTextMode(); }},
      {"mode", [](Screen& s) { s.SetMode(kGraphicsMode); }},
      {"pixel under a mapping", [](Screen& s) {
         s.SetWindow(0, 0, 10, 10);
         // Read after SetWindow, so that a version moved by the mapping could not hide a SetPixel
         // that fails to move it.
         const uint64_t before = s.version();
         s.SetPixel(5, 5, 4);
         EXPECT_NE(s.version(), before);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const uint64_t before = screen.version();
    step.run(screen);
    EXPECT_NE(screen.version(), before);
  }
}

TEST(ScreenTextTest, AGlyphPaintsItsWholeCellInTheColourOverBlack) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  screen.DrawBox(0, 0, 31, 31, 6, true);  // a background that must not show
  screen.SetColor(15);
  screen.SetTextCursor(2, 2);
  screen.PrintItem("A");
  EXPECT_EQ(Cell(screen, 2, 2),
            "........\n"
            "........\n"
            "...f....\n"
            "..fff...\n"
            ".ff.ff..\n"
            "ff...ff.\n"
            "ff...ff.\n"
            "fffffff.\n"
            "ff...ff.\n"
            "ff...ff.\n"
            "ff...ff.\n"
            "ff...ff.\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n");
  EXPECT_EQ(screen.PixelAt(7, 16), 6);   // the cell to the left is untouched
  EXPECT_EQ(screen.PixelAt(16, 15), 6);  // and the one above

  // A blank erases its cell; colour 0 prints black on black.
  screen.SetTextCursor(1, 1);
  screen.PrintItem(" ");
  screen.SetColor(0);
  screen.PrintItem("W");
  // Both cells lay under the box in colour 6, so black here means that the blank and the glyph in
  // colour 0 wrote their background pixels too.
  std::string black_cell;
  for (int y = 0; y < kCellHeight; ++y) black_cell += "........\n";
  EXPECT_EQ(Cell(screen, 1, 1), black_cell);
  EXPECT_EQ(Cell(screen, 1, 2), black_cell);
}

TEST(ScreenTextTest, BytesAbove127ShowTheirCodePageGlyphs) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  screen.SetColor(14);
  // 18 and 1B are control codes in ASCII, but here they act on nothing: they print as an up arrow
  // and a left arrow and take a cell each.
  screen.PrintItem("\xF8\x18\x1B");
  EXPECT_EQ(Cell(screen, 1, 1),
            "........\n"
            "..eee...\n"
            ".ee.ee..\n"
            ".ee.ee..\n"
            "..eee...\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n");
  EXPECT_EQ(Cell(screen, 1, 2),
            "........\n"
            "........\n"
            "...ee...\n"
            "..eeee..\n"
            ".eeeeee.\n"
            "...ee...\n"
            "...ee...\n"
            "...ee...\n"
            "...ee...\n"
            "...ee...\n"
            "...ee...\n"
            "...ee...\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n");
  EXPECT_EQ(Cell(screen, 1, 3),
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "..ee....\n"
            ".ee.....\n"
            "eeeeeee.\n"
            ".ee.....\n"
            "..ee....\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n");

  // The rest of the bytes the programs print, each against its font entry.
  const std::string bytes = "\x89\xF9\x19\x1A";
  screen.SetTextCursor(2, 1);
  screen.PrintItem(bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto code = static_cast<uint8_t>(bytes[i]);
    SCOPED_TRACE(int{code});
    int lit = 0;
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        // A glyph takes 16 bytes, one a pixel row, with the leftmost pixel in the high bit. Code
        // 0x19 thus begins at byte 400, and x = 0 tests bit 0x80.
        const bool on = kFont8x16[code * 16 + y] & (0x80 >> x);
        lit += on;
        EXPECT_EQ(screen.PixelAt(static_cast<int>(i) * 8 + x, 16 + y), on ? 14 : 0);
      }
    }
    // An empty font entry would match an empty cell pixel for pixel, so at least one pixel must be
    // lit.
    EXPECT_GT(lit, 0);
  }
}

// Where an item lands and where the cursor ends, from a cursor and a list of
// prints ("\n" ends the line).
struct PrintCase {
  // Also becomes the test's name, so it must stay unique once its spaces and punctuation have
  // turned into underscores.
  const char* what;
  int row, column;
  std::vector<std::string> items;
  int first_row, first_column;  // where the first character of the last item landed
  int end_row, end_column;
};

class ScreenFitLineTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(ScreenFitLineTest, PlacesTheItemAndTheCursor) {
  const PrintCase& c = GetParam();
  GraphicsScreen g;
  Screen& screen = g.screen;
  screen.SetTextCursor(c.row, c.column);
  std::string last;
  for (const std::string& item : c.items) {
    if (item == "\n") {
      screen.EndLine();
      continue;
    }
    // Picture writes colour 10 as 'a', the letter searched for below. Items are compared by their
    // text, so a case must not use its last item earlier as well, or the earlier copy would be
    // found instead.
    screen.SetColor(item == c.items.back() ? 10 : 7);
    screen.PrintItem(item);
    last = item;
  }
  // The last item is the only one in colour 10; find its first cell.
  int found_row = 0;
  int found_column = 0;
  // The scan runs row by row from the left and both loops stop at the first hit. For an item that
  // wraps this gives its start, not its tail on the next row. If nothing is found, both values
  // stay 0, which no case expects.
  for (int row = 1; row <= 30 && !found_row; ++row) {
    for (int column = 1; column <= 80 && !found_row; ++column) {
      if (Cell(screen, row, column).find('a') != std::string::npos) {
        found_row = row;
        found_column = column;
      }
    }
  }
  EXPECT_EQ(found_row, c.first_row);
  EXPECT_EQ(found_column, c.first_column);
  EXPECT_EQ(screen.cursor_row(), c.end_row);
  EXPECT_EQ(screen.cursor_column(), c.end_column);
  EXPECT_TRUE(g.errors.codes.empty());
}

const std::string k16 = "increment=#####X";    // 16 characters
const std::string k18 = "increment=100000.0";  // 18 characters
const std::string k80(80, 'Z');
const std::string k85(85, 'Z');

// From column 65, 16 characters end at 65 + 15 = 80, while 18 would need column 82 and so move to
// the next row whole. After column 80 the cursor stays there and the wrap is held until another
// character comes, hence the end column 80 in the first case. 85 characters fit no row and are
// split: 80 on row 5, 5 on row 6, cursor at column 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenFitLineTest,
    ::testing::Values(
        PrintCase{"fits exactly to column 80", 1, 65, {k16}, 1, 65, 1, 80},
        PrintCase{"would cross column 80: starts on the next row", 1, 65, {k18}, 2, 1, 2, 19},
        PrintCase{"following items fit on", 4, 1, {"ab", "cd"}, 4, 3, 4, 5},
        PrintCase{"longer than a row from column 1 wraps", 5, 1, {k85}, 5, 1, 6, 6},
        PrintCase{"the held wrap moves on at the next character", 1, 1, {k80, "x"}, 2, 1, 2, 2},
        PrintCase{"a full row then a line end moves one row", 11, 65, {k16, "\n", "x"}, 12, 1,
                  12, 2},
        PrintCase{"a line end alone", 7, 40, {"a", "\n", "b"}, 8, 1, 8, 2},
        PrintCase{"an empty item at a held wrap moves nothing", 3, 1, {k80, "", "\n", "q"}, 4,
                  1, 4, 2}),
    [](const ::testing::TestParamInfo<PrintCase>& info) {
      // GoogleTest accepts letters, digits and underscores in such a name, so "fits exactly to
      // column 80" becomes fits_exactly_to_column_80. The cast is needed because isalnum is
      // undefined for negative char values.
      std::string name;
      for (const char* p = info.param.what; *p; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      }
      return name;
    });

TEST(ScreenTextTest, AFullRowOnRow28ThatEndsItsLineDoesNotScroll) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  MarkCell(screen, 1, 1, 1);
  screen.SetTextCursor(28, 1);
  screen.SetColor(7);
  screen.PrintItem(std::string(80, '\xDB'));
  // The 80th block leaves the wrap held on row 28, and the line end uses it up in a single move to
  // row 29. If wrap and line end each moved a row, the second would scroll and the mark in row 1
  // would be lost.
  screen.EndLine();
  EXPECT_EQ(screen.cursor_row(), 29);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(CellColour(screen, 1, 1), 1);
  EXPECT_EQ(CellColour(screen, 28, 80), 7);
}

TEST(ScreenTextTest, BelowRow29TheRowsAboveScrollUpAndRow30StaysPut) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  // Each marked row gets its own colour, so that after the scroll a colour tells which row it came
  // from.
  MarkCell(screen, 1, 1, 1);
  MarkCell(screen, 2, 1, 2);
  MarkCell(screen, 29, 1, 9);
  MarkCell(screen, 30, 1, 3);
  screen.SetTextCursor(29, 5);
  screen.EndLine();

  EXPECT_EQ(screen.cursor_row(), 29);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(CellColour(screen, 1, 1), 2);   // row 2 moved up, row 1 is gone
  EXPECT_EQ(CellColour(screen, 28, 1), 9);  // row 29 moved to 28
  EXPECT_EQ(CountColour(screen, 1), 0);
  // Picture writes colour 0 as '.', so finding nothing but dots and newlines means that the 16
  // pixel rows from y = 448 are black.
  EXPECT_EQ(Picture(screen, 0, 28 * 16, 640, 16).find_first_not_of(".\n"), std::string::npos)
      << "row 29 becomes black";
  EXPECT_EQ(CellColour(screen, 30, 1), 3);  // row 30 never moves

  // Printing past column 80 on row 29 scrolls once per wrap.
  screen.SetColor(5);
  // The first 80 blocks fill row 29. The 81st carries out the wrap, which scrolls them to row 28,
  // and lands in column 1 of row 29; the mark in colour 9 goes along from row 28 to 27.
  screen.PrintItem(std::string(81, '\xDB'));
  EXPECT_EQ(CellColour(screen, 28, 80), 5);
  EXPECT_EQ(CellColour(screen, 29, 1), 5);
  EXPECT_EQ(CellColour(screen, 27, 1), 9);
  EXPECT_EQ(screen.cursor_row(), 29);
}

TEST(ScreenTextTest, OnRow30ALineEndOrWrapGoesBackToColumn1AndMovesNothing) {
  GraphicsScreen g;
  Screen& screen = g.screen;
  MarkCell(screen, 29, 1, 9);
  // 464 is 29 rows of 16 pixels, everything above row 30, so a stray scroll would show in the
  // comparison at the end.
  const std::vector<uint8_t> above(screen.pixels(), screen.pixels() + 640 * 464);
  screen.SetTextCursor(30, 1);
  screen.SetColor(7);
  screen.PrintItem(std::string(80, '\xDB'));
  screen.SetColor(12);
  // The wrap is still held after 80 blocks. These five return to column 1 and overwrite columns 1
  // to 5, so the cursor ends at 6 and column 6 keeps colour 7.
  screen.PrintItem(std::string(5, '\xDB'));

  EXPECT_EQ(screen.cursor_row(), 30);
  EXPECT_EQ(screen.cursor_column(), 6);
  EXPECT_EQ(CellColour(screen, 30, 5), 12);  // the wrap came back over row 30
  EXPECT_EQ(CellColour(screen, 30, 6), 7);
  screen.EndLine();
  EXPECT_EQ(screen.cursor_row(), 30);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(std::vector<uint8_t>(screen.pixels(), screen.pixels() + 640 * 464), above);
}

TEST(ScreenTextTest, TheTextModeScrollsRows1To24AndKeepsRow25) {
  RecordingErrors errors;
  Screen screen(errors);
  MarkCell(screen, 2, 1, 2);
  MarkCell(screen, 25, 1, 3);
  screen.SetTextCursor(24, 1);
  // The scrolling part ends one row above the last: row 24 of 25 here, row 29 of 30 in mode 12.
  // One line end lifts the mark from row 2 to row 1.
  screen.EndLine();
  EXPECT_EQ(screen.cursor_row(), 24);
  EXPECT_EQ(CellColour(screen, 1, 1), 2);
  EXPECT_EQ(CellColour(screen, 25, 1), 3);
  screen.SetTextCursor(25, 1);
  // On the bottom row a line end must not scroll; another scroll would push the mark out of row 1.
  screen.EndLine();
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(CellColour(screen, 1, 1), 2);
  EXPECT_TRUE(errors.codes.empty());
}

TEST(ScreenTextTest, ACursorOutsideTheGridIsAnIllegalCallAndStays) {
  struct Case {
    int mode, row, column;
  };
  // Row 26 exists in mode 12 but not in the text mode, so the limit has to follow the mode. With
  // both values out of range there is still one report, not two.
  const Case cases[] = {{kGraphicsMode, 0, 1},  {kGraphicsMode, 31, 1}, {kGraphicsMode, 1, 0},
                        {kGraphicsMode, 1, 81}, {kTextMode, 26, 1},     {kTextMode, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << ", " << c.column);
    RecordingErrors errors;
    Screen screen(errors);
    screen.SetMode(c.mode);
    // A legal position away from the corner comes first, so that staying put can be told from a
    // jump to (1, 1).
    screen.SetTextCursor(4, 7);
    screen.SetTextCursor(c.row, c.column);
    EXPECT_EQ(errors.codes, std::vector<int>{kErrorIllegalFunctionCall});
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), 7);
  }
  GraphicsScreen g;
  // The limits are inclusive: the last row and column still belong to the grid.
  g.screen.SetTextCursor(30, 80);
  EXPECT_TRUE(g.errors.codes.empty());
}

}  // namespace
}  // namespace screen
