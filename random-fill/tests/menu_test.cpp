// The explanation pages, the menu and the number prompts of both editions.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "random-fill/tests/harness.h"

namespace random_fill::testing {
namespace {

// Plays the program with scripted keys on the headless host and compares the rows, colours and
// tunes it leaves with tables of expected values, once in English and once in Dutch. An Edition
// record holds one edition's program and its expected wording; the test bodies work by row and
// index, so one body serves both languages. A key script starts at the first explanation page, so
// tests beyond the pages begin with kPastPages and add their own keys. Entries for the number
// prompts come from a second table, crossed with the editions at the end.
struct Edition {
  const char* name;
  const screen::Program* program;
  std::vector<std::string> page_headings;
  std::string title;
  std::vector<std::string> items;
  std::string choice_prompt;
  std::string column_prompt;
  std::string row_prompt;
  std::string density_prompt;
  std::string distance_prompt;
};

// The wording is written out again rather than read from the editions' FillTexts, so a changed
// text fails until both places agree. Order counts: page_headings[0] belongs to page 1, and
// items[i] is expected on row 5 + i.
const Edition kEditions[] = {
    {"English",
     &kLutrisk,
     {"    RANDOM fill of a space.                    (1/3) -> Key...  ",
      "    RANDOM fill of a space.                    (2/3) -> Key...  ",
      "    RANDOM fill of a space.                    (3/3) -> Key...  "},
     "    RANDOM fill of a space.",
     {"      -> 1 = random distribution", "      -> 2 = homogeneous distribution",
      "      -> 3 = about QUORVAN", "      -> ENTER = Stop"},
     "      -> Choice: ",
     " -> Choose nr. of x-positions (default=65, 10 thru 200) : ",
     " -> Choose nr. of y-positions (default=40, 5 thru 150) : ",
     " -> Choose fill density (default=.25, 0+ thru 10) : ",
     " -> Choose min. distance (default=3, 1 thru Nx or Ny) : "},
    {"Dutch",
     &kLutriskNl,
     {"    RANDOM verdeling binnen een ruimte.        (1/3) -> Toets...",
      "    RANDOM verdeling binnen een ruimte.        (2/3) -> Toets...",
      "    RANDOM verdeling binnen een ruimte.        (3/3) -> Toets..."},
     "    RANDOM verdeling binnen een ruimte.",
     {"      -> 1 = willekeurige verdeling", "      -> 2 = gelijkmatige verdeling",
      "      -> 3 = omtrent QUORVAN", "      -> ENTER = Stoppen"},
     "      -> Keuze : ",
     " -> Kies aantal x-posities (default=65, 10 tot 200) : ",
     " -> Kies aantal y-posities (default=40, 5 tot 150) : ",
     " -> Kies vuldichtheid (default=.25, 0+ tot 10) : ",
     " -> Kies min. afstand (default=3, 1 tot Nx of Ny) : "},
};

// googletest finds this by argument-dependent lookup, so it must stay in Edition's namespace;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const Edition& e, std::ostream* os) { *os << e.name; }

class EditionTest : public ::testing::TestWithParam<Edition> {};

// The menu screen as it stands while the choice is asked.
void ExpectMenu(const Edition& e, const screen::HeadlessResult& r) {
  EXPECT_EQ(r.TextRow(1), PaddedRow(e.title));
  // Rows and columns count from 1. The title has four leading blanks, so column 5 holds its first
  // letter; the items and the choice prompt have six, so column 7 holds the dash of their arrow.
  EXPECT_EQ(r.CellColour(1, 5), 11);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.TextRow(5 + i), PaddedRow(e.items[i]));
    EXPECT_EQ(r.CellColour(5 + i, 7), 15);
  }
  EXPECT_EQ(r.TextRow(12), PaddedRow(e.choice_prompt));
  EXPECT_EQ(r.CellColour(12, 7), 11);
}

// ------------------------------------------------- explanation pages ---

TEST_P(EditionTest, ThreePagesWithTheirTunesComeBeforeTheMenu) {
  const Edition& e = GetParam();
  // The sounds of a run add up from its start, so the list for page 2 still begins with page 1's
  // tune. Tunes() keeps the quotes and puts a blank after each tune.
  const char* tunes[] = {"\"o2l6a>l12fedc+\" ", "\"o2l6a>l12fedc+\" \"l6d\" ",
                         "\"o2l6a>l12fedc+\" \"l6d\" \"<l6a\" "};
  // One key fewer than the page number: with no key page 1 stands, and "a b" brings page 3.
  const char* keys[] = {"", "a", "a b"};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const screen::HeadlessResult r = RunProgram(*e.program, keys[page]);
    EXPECT_EQ(r.OutcomeLine(), "waiting");
    EXPECT_EQ(r.TextRow(1), PaddedRow(e.page_headings[page]));
    EXPECT_EQ(r.CellColour(1, 5), 11);
    EXPECT_EQ(r.TextRow(2), PaddedRow(""));
    EXPECT_NE(r.TextRow(5), PaddedRow(""));
    EXPECT_EQ(r.CellColour(5, 5), 15);
    EXPECT_EQ(Tunes(r), tunes[page]);
  }
  const screen::HeadlessResult menu = RunProgram(*e.program, kPastPages);
  ExpectMenu(e, menu);
  // The menu's own tune sounds once per showing, so later tests count it to tell how often the
  // menu was drawn.
  EXPECT_EQ(TimesPlayed(menu, "l6b-"), 1);
}

// The rows each page's body fills (the others stay empty) and the lines of
// it that every reader of both editions is shown word for word.
struct PageLayout {
  const char* edition;
  int page;  // 1..3
  // Both ends are included, in screen rows: body line i, counted from 0, stands on row 5 + i.
  std::vector<std::pair<int, int>> blocks;  // first and last row of each block
  std::vector<std::pair<int, std::string>> fixed_lines;
};

// The rows follow from the text arrays: "Do N times ..." has index 7 in the English page 2, so it
// is expected on row 5 + 7 = 12. Adding or removing a line there moves the blocks below it, and
// these numbers must move too.
const PageLayout kPageLayouts[] = {
    {"English", 1, {{5, 6}, {8, 11}, {13, 16}, {18, 21}, {23, 25}}, {}},
    {"Dutch", 1, {{5, 6}, {8, 11}, {13, 17}, {19, 21}, {23, 25}}, {}},
    {"English",
     2,
     {{5, 5}, {7, 10}, {12, 13}, {15, 17}, {19, 23}},
     {{5, "    1. Random distribution."},
      {12, "Do N times D tosses: D = fill density (ratio tosses/positions)."}}},
    {"Dutch",
     2,
     {{5, 5}, {7, 10}, {12, 13}, {15, 17}, {19, 24}},
     {{5, "    1. Willekeurige verdeling."},
      {12, "Doe N maal D worpen: D = vuldichtheid (verhouding tussen aantal"}}},
    {"English",
     3,
     {{5, 5}, {7, 10}, {12, 17}, {19, 23}},
     {{5, "    2. Homogeneous distribution."},
      {12, "Once the number of successive 'vain' tosses exceeds a hundred,"},
      {15, "then change strategy. We scan sequentially all positions and check"}}},
    {"Dutch",
     3,
     {{5, 5}, {7, 10}, {12, 17}, {19, 23}},
     {{5, "    2. Gelijkmatige verdeling."},
      {12, "Zodra het aantal 'vergeefse' worpen voor een bezetting boven honderd"},
      {15, "we van strategie. We lopen alle posities systematisch af en checken"}}},
};

TEST_P(EditionTest, PageBodiesFillTheirRowsWithTheirFixedLines) {
  const Edition& e = GetParam();
  const char* keys[] = {"", "a", "a b"};
  for (const PageLayout& layout : kPageLayouts) {
    // Building a std::string makes this compare characters; two plain pointers would compare
    // addresses.
    if (layout.edition != std::string(e.name)) continue;
    SCOPED_TRACE("page " + std::to_string(layout.page));
    const screen::HeadlessResult r = RunProgram(*e.program, keys[layout.page - 1]);
    for (int row = 2; row <= 30; ++row) {
      bool filled = false;
      for (const auto& [first, last] : layout.blocks) filled |= row >= first && row <= last;
      const std::string text = r.TextRow(row);
      // Checks both directions at once: text outside the blocks fails, and so does a blank row
      // inside one.
      EXPECT_EQ(text == PaddedRow(""), !filled) << "row " << row;
      // At most 77 characters, so no line reaches the screen's edge.
      EXPECT_EQ(text.substr(77), "   ") << "row " << row;
      if (filled) {
        // The indent varies, so the column is taken from the text: "    1. Random distribution."
        // starts at index 4, column 5, but "Do N times ..." at index 0, column 1.
        const int first_column = static_cast<int>(text.find_first_not_of(' ')) + 1;
        EXPECT_EQ(r.CellColour(row, first_column), 15) << "row " << row;
      }
    }
    for (const auto& [row, line] : layout.fixed_lines) EXPECT_EQ(r.TextRow(row), PaddedRow(line));
    // The questions of the random tosses' page.
    if (layout.page == 2) {
      for (int row = 15; row <= 17; ++row) EXPECT_TRUE(r.TextRow(row).starts_with(" -> ")) << row;
    }
  }
}

TEST_P(EditionTest, ChoiceThreeShowsThePagesAgainAndReturnsToTheMenu) {
  const Edition& e = GetParam();
  const screen::HeadlessResult pages = RunProgram(*e.program, kPastPages + Entered("3"));
  EXPECT_EQ(pages.TextRow(1), PaddedRow(e.page_headings[0]));
  const screen::HeadlessResult menu = RunProgram(*e.program, kPastPages + Entered("3") + "a b c");
  ExpectMenu(e, menu);
  EXPECT_EQ(TimesPlayed(menu, "l6b-"), 2);
}

// --------------------------------------------------------------- menu ---

TEST_P(EditionTest, OtherChoicesShowTheMenuAgainWithOnlyItsTune) {
  const Edition& e = GetParam();
  // "12" begins with a valid digit and " 1" holds one after a blank, so a choice has to match as a
  // whole, not by its first character or its value.
  for (const char* choice : {"4", "x", "12", "0", " 1"}) {
    SCOPED_TRACE(std::string("choice '") + choice + "'");
    const screen::HeadlessResult r = RunProgram(*e.program, kPastPages + Entered(choice));
    EXPECT_EQ(r.OutcomeLine(), "waiting");
    ExpectMenu(e, r);
    // The page tunes appear once and the menu's twice: the menu was drawn again without a new pass
    // through the pages.
    EXPECT_EQ(Tunes(r), "\"o2l6a>l12fedc+\" \"l6d\" \"<l6a\" \"l6b-\" \"l6b-\" ");
  }
}

TEST_P(EditionTest, EnterAloneEndsWithItsTune) {
  const Edition& e = GetParam();
  const screen::HeadlessResult r = RunProgram(*e.program, kPastPages + "Enter");
  // The program has ended, yet the run still waits: the last screen stays up until the further key
  // in the second script, which turns the outcome into "ended 0".
  EXPECT_TRUE(Ended(r));
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_EQ(TimesPlayed(r, "l12c+egb->d"), 1);
  EXPECT_EQ(r.TextRow(12), PaddedRow(e.choice_prompt));
  const screen::HeadlessResult gone = RunProgram(*e.program, kPastPages + "Enter @100 k");
  EXPECT_EQ(gone.OutcomeLine(), "ended 0");
}

// ----------------------------------------------------- number prompts ---

// An entry at one of the prompts. The earlier prompts get the entries in
// `before`; a refused entry leaves its prompt row showing the prompt alone,
// after the cue has sounded twice more.
struct PromptCase {
  const char* name;
  // Keys from the menu on, beginning with the choice. Digits are separate keys, so 65 is "6 5
  // Enter", and a bare Enter takes the default. The closing blank keeps the last key apart from
  // the entry that follows.
  std::string before;
  int row;
  // Density and distance share row 24, being the third question of choice 1 and of choice 2.
  int prompt;  // 0 x-positions, 1 y-positions, 2 density, 3 distance
  const char* entry;
  bool refused;
  // An empty string differs from null: the entry was accepted, but the row shows the prompt alone.
  const char* echoed = nullptr;  // what stays after the prompt, if not the entry
};

// Entries sit on both sides of a limit: 9 is refused and 10 taken, 200 taken and 201 refused. The
// distance cases first set 10 columns and 5 rows, so 6 is refused although it is below the column
// count, while 5 is taken.
const PromptCase kPromptCases[] = {
    {"ColumnsNine", "1 Enter ", 20, 0, "9", true},
    {"ColumnsTwoHundredAndOne", "1 Enter ", 20, 0, "201", true},
    {"ColumnsNegative", "1 Enter ", 20, 0, "-65", true},
    {"ColumnsTen", "1 Enter ", 20, 0, "10", false},
    {"ColumnsTwoHundred", "1 Enter ", 20, 0, "200", false},
    {"ColumnsLongEntry", "1 Enter ", 20, 0, "1234567", true},
    {"ColumnsLettersGiveTheDefault", "1 Enter ", 20, 0, "abc", false, ""},
    {"RowsFour", "1 Enter 6 5 Enter ", 22, 1, "4", true},
    {"RowsHundredFiftyOne", "1 Enter 6 5 Enter ", 22, 1, "151", true},
    {"RowsFive", "1 Enter 6 5 Enter ", 22, 1, "5", false},
    {"DensityTenAndAHalf", "1 Enter Enter Enter ", 24, 2, "10.5", true},
    {"DensityMinusOne", "1 Enter Enter Enter ", 24, 2, "-1", true},
    {"DensityHugeExponent", "1 Enter Enter Enter ", 24, 2, "1E30", true},
    {"DensityTen", "1 Enter Enter Enter ", 24, 2, "10", false},
    {"DistanceAboveTheRows", "2 Enter 1 0 Enter 5 Enter ", 24, 3, "6", true},
    {"DistanceNegative", "2 Enter 1 0 Enter 5 Enter ", 24, 3, "-2", true},
    {"DistanceEqualToTheRows", "2 Enter 1 0 Enter 5 Enter ", 24, 3, "5", false},
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class PromptTest : public ::testing::TestWithParam<std::tuple<Edition, PromptCase>> {};

TEST_P(PromptTest, EntryOutsideTheRangeIsAskedAgainOnItsRow) {
  const auto& [e, c] = GetParam();
  const std::string prompts[] = {e.column_prompt, e.row_prompt, e.density_prompt,
                                 e.distance_prompt};
  const std::string& prompt = prompts[c.prompt];
  const screen::HeadlessResult r =
      RunProgram(*e.program, kPastPages + c.before + Entered(c.entry), 60);
  // Each prompt sounds the cue once; a refusal twice more.
  const int prompts_shown = c.prompt == 3 ? 3 : c.prompt + 1;
  // The distance has index 3 but is asked third, in place of the density, so refusing it gives 3 +
  // 2 = 5 cues; a refused number of x-positions gives 1 + 2 = 3.
  const int cues = prompts_shown + (c.refused ? 2 : 0);
  if (c.refused) {
    EXPECT_EQ(r.OutcomeLine(), "waiting");
    // The refused entry must be erased and the row below left blank, which shows that the question
    // is put again in place.
    EXPECT_EQ(r.TextRow(c.row), PaddedRow(prompt));
    EXPECT_EQ(r.CellColour(c.row, 2), 11);
    EXPECT_EQ(r.TextRow(c.row + 1), PaddedRow(""));
    EXPECT_EQ(TimesPlayed(r, "o4l12d"), cues);
  } else if (c.prompt < 2) {
    // Accepted: the entry stays and the next prompt follows.
    EXPECT_EQ(r.TextRow(c.row), PaddedRow(prompt + (c.echoed ? c.echoed : c.entry)));
    // Prompts are two rows apart. After the y-positions this expects the density, which holds
    // because those cases use choice 1; a case reached through choice 2 would meet the distance
    // prompt here.
    EXPECT_EQ(r.TextRow(c.row + 2), PaddedRow(prompts[c.prompt + 1]));
    EXPECT_EQ(TimesPlayed(r, "o4l12d"), cues + 1);
  } else {
    // Accepted: the run has cleared the menu away.
    EXPECT_NE(r.TextRow(1), PaddedRow(e.title));
    // The run may draw on this row, so the check is that the prompt is gone, not that the row is
    // blank.
    EXPECT_EQ(r.TextRow(c.row).find(prompt), std::string::npos);
  }
}

// Gives names such as EnglishColumnsNine. googletest needs them unique within the suite and made
// of letters, digits and underscores, which limits what both name fields may hold.
std::string PromptCaseName(const ::testing::TestParamInfo<std::tuple<Edition, PromptCase>>& info) {
  return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(BothEditions, EditionTest, ::testing::ValuesIn(kEditions), CaseName());
INSTANTIATE_TEST_SUITE_P(BothEditions, PromptTest,
                         ::testing::Combine(::testing::ValuesIn(kEditions),
                                            ::testing::ValuesIn(kPromptCases)),
                         PromptCaseName);

}  // namespace
}  // namespace random_fill::testing
