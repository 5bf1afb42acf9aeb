// What the two paintings' title pages show, checked row by row.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/headless/checks.h"
#include "screen/headless/headless.h"

namespace paintings::testing {

struct TitleRow {
  int row;
  std::string text;  // as TextRow reads it back, in UTF-8
  int colour;        // of its first glyph
};

// The screen holds exactly these rows, every other row blank, each row's
// first glyph in its colour.
inline void ExpectTitlePage(const screen::HeadlessResult& r, const std::vector<TitleRow>& rows) {
  std::string expected_text;
  for (int row = 1; row <= 30; ++row) {
    std::string text;
    for (const TitleRow& line : rows) {
      if (line.row == row) text = line.text;
    }
    expected_text += screen::checks::PaddedRow(text) + "\n";
  }
  EXPECT_EQ(r.Text(), expected_text);
  for (const TitleRow& line : rows) {
    const int first = static_cast<int>(line.text.find_first_not_of(' ')) + 1;
    EXPECT_EQ(r.CellColour(line.row, first), line.colour) << "row " << line.row;
  }
}

}  // namespace paintings::testing
