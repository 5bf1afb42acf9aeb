// The title pages of both aggregates and what their key leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "growth/tests/harness.h"

namespace growth::testing {
namespace {

struct TitleCase {
  const char* name;
  // Lets one test body drive both programs: each lambda keeps the screen result of its run and
  // drops the model.
  std::function<screen::HeadlessResult(const screen::HeadlessOptions&)> run;
  // Rows from row 1; nullptr where the wording is the page's own.
  std::vector<const char*> lines;
  // Also bounds the blank gap: the rows after the last of the lines up to this one must be empty.
  int prompt_row;
  int seed_x, seed_y;  // a pixel of the seed, drawn after the key
};

// Found by argument-dependent lookup, so it has to stay in the namespace of TitleCase; failures
// then show the name instead of raw bytes.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

const TitleCase kTitleCases[] = {
    {"Caspero",
     [](const screen::HeadlessOptions& o) { return RunCaspero(o).result; },
     {"Trage-Groei Fractal Tavrel", "Slow growth fractal", nullptr, nullptr,
      "******************************************", "",
      "Druk toets om te stoppen/Press a key to stop",
      "********************************************"},
     16,
     320,
     240},
    {"Sokrell",
     [](const screen::HeadlessOptions& o) { return RunSokrell(o).result; },
     {"Groeifractal met impact, afgeleid van Tavrel", "Impact growth fractal, derived from Tavrel",
      "********************************************", "",
      "Druk toets om te stoppen/Press Key to stop", "******************************************"},
     14,
     325,
     228},
};

class GrowthTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(GrowthTitleTest, TitleLinesInWhiteThenTheKeyPromptAndItsCue) {
  const TitleCase& c = GetParam();
  // With no key in the script the program is still at its title when the run stops, hence the
  // outcome "waiting".
  const screen::HeadlessResult title = c.run(Script("", 60));
  EXPECT_EQ(title.OutcomeLine(), "waiting");
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const std::string text = title.TextRow(row);
    if (c.lines[i] == nullptr) {
      // A null entry demands some text on the row but leaves its wording open.
      EXPECT_NE(text, PaddedRow("")) << "row " << row;
    } else {
      EXPECT_EQ(text, PaddedRow(c.lines[i])) << "row " << row;
    }
    // A blank row has no character in column 1 whose colour could be checked.
    if (text != PaddedRow("")) {
      EXPECT_EQ(title.CellColour(row, 1), 15) << "row " << row;
    }
  }
  // For Caspero, eight lines and a prompt on row 16 make this rows 9 to 15.
  for (int row = static_cast<int>(c.lines.size()) + 1; row < c.prompt_row; ++row) {
    EXPECT_EQ(title.TextRow(row), PaddedRow("")) << "row " << row;
  }
  EXPECT_EQ(title.TextRow(c.prompt_row), PaddedRow("     -> Toets/Key..."));
  // Five spaces lead the prompt, so column 6 holds the dash of the arrow.
  EXPECT_EQ(title.CellColour(c.prompt_row, 6), 3);
  // Fatal on a mismatch, since the next line reads element 0.
  ASSERT_EQ(title.sounds.size(), 1u);
  EXPECT_TRUE(title.sounds[0].ends_with("music \"o4l24d\""));

  // The key clears the page; the seed stands in colour 3.
  const screen::HeadlessResult growth = c.run(Script("t", 0.5));
  // The asterisk rules stand for the whole title here: one left uncleared would show up within
  // these rows.
  for (int row = 1; row <= 16; ++row) EXPECT_EQ(growth.TextRow(row).find('*'), std::string::npos);
  EXPECT_EQ(growth.PixelAt(c.seed_x, c.seed_y), 3);
}

INSTANTIATE_TEST_SUITE_P(BothAggregates, GrowthTitleTest, ::testing::ValuesIn(kTitleCases),
                         CaseName());

}  // namespace
}  // namespace growth::testing
