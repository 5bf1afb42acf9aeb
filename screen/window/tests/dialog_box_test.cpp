/*
 * Checks the message boxes without a display, through their public functions alone. The drawing
 * test reads the rendered pixels back into text by matching them against the font, so a wrong
 * position, colour or glyph shows up as a wrong string. The other tests ask for the answers to
 * keys, clicks and closing, and compare the Yes/No box with the OK box.
 */
#include "screen/window/dialog_box.h"

#include <gtest/gtest.h>

#include "screen/core/errors.h"
#include "screen/core/raster.h"

namespace screen {
namespace {

DialogBox ErrorBox() {
  return DialogBox::ForError({9, 120, ErrorDialogTitle(9), ErrorDialogText(9, 120)});
}

// The text a box shows in a cell of 8 x 16 pixels at (x, y): the printable
// character whose glyph sets exactly the black pixels there, or '?'.
char GlyphAt(const DialogBox& box, const std::vector<uint32_t>& picture, int x, int y) {
  const uint32_t black = 0xFF000000u;
  // The first match wins, and the search starts at the space, so a cell without black pixels reads
  // as a space.
  for (int code = ' '; code <= '~'; ++code) {
    bool same = true;
    for (int gy = 0; gy < kCellHeight && same; ++gy) {
      for (int gx = 0; gx < kCellWidth && same; ++gx) {
        const bool set = kFont8x16[code * kCellHeight + gy] & (0x80 >> gx);
        // Every pixel has to agree both ways: a stray black pixel spoils the match as much as a
        // missing one. The cell must lie inside the picture, since nothing here checks its bounds.
        same = set == (picture[(y + gy) * box.width() + x + gx] == black);
      }
    }
    if (same) return static_cast<char>(code);
  }
  return '?';
}

std::string TextAt(const DialogBox& box, const std::vector<uint32_t>& picture, int x,
                   int y, size_t length) {
  std::string text;
  for (size_t i = 0; i < length; ++i) text += GlyphAt(box, picture, x + 8 * int(i), y);
  return text;
}

TEST(DialogBoxTest, ErrorBoxShowsTheReportOnThreeLinesWithYesAndNo) {
  const DialogBox box = ErrorBox();
  EXPECT_EQ(box.title(), "Unhandled Error #9");
  ASSERT_EQ(box.lines(), (std::vector<std::string>{"Line: 120 (in main module)",
                                                    "Subscript out of range",
                                                    "Continue?"}));
  // A fatal check, because the lines below index both buttons.
  ASSERT_EQ(box.buttons().size(), 2u);
  EXPECT_EQ(box.buttons()[0].caption, "Yes");
  EXPECT_EQ(box.buttons()[1].caption, "No");

  // Every line and caption is drawn in the 8 x 16 font, black on grey, and
  // the box holds them all.
  const std::vector<uint32_t> picture = box.Render();
  ASSERT_EQ(picture.size(), size_t(box.width()) * box.height());
  for (size_t i = 0; i < box.lines().size(); ++i) {
    EXPECT_EQ(TextAt(box, picture, 16, 16 + 16 * int(i), box.lines()[i].size()),
              box.lines()[i]);
  }
  for (const DialogBox::Button& b : box.buttons()) {
    // Repeats the centring of the drawing code: "Yes" is 24 pixels wide, so it starts (80 - 24) /
    // 2 = 28 pixels into its button. The button's black frame stays outside the caption's cells
    // and cannot disturb the match.
    const int x = b.x + (b.width - 8 * int(b.caption.size())) / 2;
    EXPECT_EQ(TextAt(box, picture, x, b.y + (b.height - 16) / 2, b.caption.size()),
              b.caption);
    EXPECT_LE(b.x + b.width, box.width());
    EXPECT_LE(b.y + b.height, box.height());
  }
  EXPECT_EQ(picture[0], 0xFFAAAAAAu);  // the face is colour 7
}

TEST(DialogBoxTest, CriticalBoxHasOnlyOk) {
  const DialogBox box = DialogBox::ForCriticalError(3);
  EXPECT_EQ(box.title(), "Critical Error #3");
  EXPECT_EQ(box.lines(), std::vector<std::string>{"Out of memory"});
  ASSERT_EQ(box.buttons().size(), 1u);
  EXPECT_EQ(box.buttons()[0].caption, "OK");
  EXPECT_EQ(box.ChoiceOnClose(), DialogChoice::kOk);
}

TEST(DialogBoxTest, KeysAnswerAsTheButtonsDo) {
  const DialogBox error = ErrorBox();
  const DialogBox critical = DialogBox::ForCriticalError(1);
  using C = std::optional<DialogChoice>;
  // Each row holds a key, the answer in the error box and the answer in the critical box; nullopt
  // means that the key leaves the box open.
  const std::tuple<unsigned char, C, C> cases[] = {
      {'y', DialogChoice::kYes, std::nullopt},
      {'Y', DialogChoice::kYes, std::nullopt},
      {'\r', DialogChoice::kYes, DialogChoice::kOk},
      {'n', DialogChoice::kNo, std::nullopt},
      {'N', DialogChoice::kNo, std::nullopt},
      {27, DialogChoice::kNo, DialogChoice::kOk},
      {' ', std::nullopt, std::nullopt},
      {'a', std::nullopt, std::nullopt},
  };
  for (const auto& [key, in_error, in_critical] : cases) {
    EXPECT_EQ(error.ChoiceForKey(key), in_error) << "key " << int(key);
    EXPECT_EQ(critical.ChoiceForKey(key), in_critical) << "key " << int(key);
  }
  EXPECT_EQ(error.ChoiceOnClose(), DialogChoice::kNo);
}

TEST(DialogBoxTest, MouseHitsOnlyInsideAButton) {
  const DialogBox box = ErrorBox();
  const DialogBox::Button& yes = box.buttons()[0];
  const DialogBox::Button& no = box.buttons()[1];
  EXPECT_EQ(box.ChoiceAt(yes.x, yes.y), DialogChoice::kYes);
  // The last pixel inside the button; one further right, at x + width, already belongs to the gap,
  // as tested below.
  EXPECT_EQ(box.ChoiceAt(yes.x + yes.width - 1, yes.y + yes.height - 1), DialogChoice::kYes);
  EXPECT_EQ(box.ChoiceAt(no.x + no.width / 2, no.y + no.height / 2), DialogChoice::kNo);
  EXPECT_EQ(box.ChoiceAt(yes.x + yes.width, yes.y), std::nullopt);  // the gap
  EXPECT_EQ(box.ChoiceAt(yes.x, yes.y - 1), std::nullopt);
  EXPECT_EQ(box.ChoiceAt(16, 16), std::nullopt);  // the text
}

}  // namespace
}  // namespace screen
