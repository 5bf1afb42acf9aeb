// The rules pages before the game and the stop question during it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice-board/tests/harness.h"
#include "screen/headless/gtest_checks.h"

namespace dice_board {
namespace {

using testing::Ended;
using testing::RunOnGame;
using testing::RunZandrok;
using testing::TextAt;
using testing::Tunes;

const std::string kHeading = "                ---------FENZ---------";

// Row 1 of a page: the heading (from page 2 on) and the page number.
std::string FirstRow(bool heading, int page) {
  // The parts add up to a full row: 69 cells, a blank, one digit, three cells for " /6" and six
  // blanks make 80. The digit therefore stands at column 71, where the test reads its colour.
  std::string row = heading ? kHeading : "";
  row.resize(69, ' ');
  return row + " " + std::to_string(page) + " /6" + std::string(6, ' ');
}

struct PageCase {
  const char* name;
  // Key names with blanks between them, each turning one page: "" stays on page 1 and "a b c"
  // reaches page 4.
  const char* keys;
  int page;
  int row;  // a line of the page's text
  const char* text;
  int colour;
};

class DiceRulesPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(DiceRulesPages, ShowTheirNumberTextAndKeyPrompt) {
  const PageCase& c = GetParam();
  const screen::HeadlessResult r = RunZandrok(c.keys);
  // An assertion and not an expectation, because the checks that follow make sense only on a page
  // that is still waiting for a key.
  ASSERT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_EQ(r.TextRow(1), FirstRow(c.page > 1, c.page));
  EXPECT_EQ(r.CellColour(1, 71), 11);
  // The text is padded with blanks and cut to 80 cells, so the whole row is compared and leftovers
  // of an earlier page after the text would fail.
  EXPECT_EQ(TextAt(r, c.row, 1, 80), (c.text + std::string(80, ' ')).substr(0, 80));
  // The colour is read at the first character that is not a blank. The search counts from 0 and
  // screen columns from 1, so a text with one leading blank is checked at column 2.
  EXPECT_EQ(r.CellColour(c.row, static_cast<int>(std::string(c.text).find_first_not_of(' ')) + 1),
            c.colour);
  const std::string prompt = "-> Druk een toets (ESC voor FENZ)...";
  EXPECT_EQ(TextAt(r, 28, 19, prompt), prompt);
  EXPECT_EQ(r.CellColour(28, 19), 11);
}

INSTANTIATE_TEST_SUITE_P(
    OneToSix, DiceRulesPages,
    ::testing::Values(PageCase{"PageOneWelcomes", "", 1, 3, "               Welkom in FENZ !", 11},
                      PageCase{"PageOneEndsOnRow24", "", 1, 24,
                               " een extra beurt, en zijn score er een punt bij.", 7},
                      PageCase{"PageTwoStartsOnRow3", "a", 2, 3,
                               "Het is de bedoeling de spellijn te volzetten. Eenmaal", 7},
                      PageCase{"CursorKeyTurnsThePage", "Up", 2, 21,
                               "worden bijgespaard en overgegaan naar de volgende zet.", 7},
                      PageCase{"PageThreeEndsWithToll", "a F1", 3, 23, "betalen van tolgeld.", 7},
                      PageCase{"PageFourOnStrategy", "a b c", 4, 3,
                               "Een punt van strategie: in de keus van spellijn en", 7},
                      PageCase{"PageFiveOnTheThirdMan", "a b c d", 5, 11,
                               "iets van deze voorstelling: de speelkubus kan in feite", 7},
                      PageCase{"PageSixWishesFun", "a b c d e", 6, 12,
                               "                 Veel FENZistisch plezier!", 11}),
    screen::checks::CaseName());

struct LeaveCase {
  const char* name;
  const char* keys;
  // Includes the page on which the rules are left: "a b Esc" turns two pages and leaves on the
  // third, so 3.
  int pages;  // the page prompts shown
};

class DiceLeavingTheRules : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(DiceLeavingTheRules, StartsTheGameOnAClearedScreen) {
  const screen::HeadlessResult r = RunZandrok(GetParam().keys);
  ASSERT_EQ(r.OutcomeLine(), "waiting");
  // The count still reads 216 and player 1 is to move, so the program is waiting within the very
  // first turn.
  EXPECT_EQ(TextAt(r, 22, 1, "         Zet    :           216 "),
            "         Zet    :           216 ");
  EXPECT_EQ(TextAt(r, 24, 1, "      Speler    :           1 "), "      Speler    :           1 ");
  // Nothing of the pages is left between the squares and the panel.
  EXPECT_EQ(r.TextRow(20), std::string(80, ' '));
  EXPECT_EQ(r.TextRow(29), std::string(80, ' '));
  // No heading is left on row 1 between squares 1 and 2.
  EXPECT_EQ(TextAt(r, 1, 15, 5), "     ");
  // The board is drawn in white, whichever colour the prompt blinked in.
  EXPECT_EQ(r.PixelAt(10, 15), 15);
  EXPECT_EQ(r.PixelAt(413, 287), 15);
  // The welcome jingle, the cue of each page prompt, then the first throw.
  std::vector<std::string> tunes = Tunes(r);
  // Entry 0 is the jingle, entries 1 to `pages` are the cues and entry pages + 1 is the throw.
  // With 3 pages that is entry 4, so at least 5 tunes must exist before the indexing below.
  ASSERT_GT(tunes.size(), static_cast<std::size_t>(GetParam().pages + 1));
  EXPECT_EQ(tunes[0], "l21o3cdefgfedc<bagfgab>c");
  for (int page = 1; page <= GetParam().pages; ++page) EXPECT_EQ(tunes[page], "o4l12d");
  // Just the start of the tune is compared: this run does not skip any draws, and an ordinary
  // throw and doubles go on differently after these characters.
  EXPECT_TRUE(tunes[GetParam().pages + 1].starts_with("p8o3l")) << tunes[GetParam().pages + 1];
}

INSTANTIATE_TEST_SUITE_P(EscOrTheLastPage, DiceLeavingTheRules,
                         ::testing::Values(LeaveCase{"EscOnPageOne", "Esc", 1},
                                           LeaveCase{"EscOnPageThree", "a b Esc", 3},
                                           LeaveCase{"EscOnPageSix", "a b c d e Esc", 6},
                                           LeaveCase{"AnyKeyOnPageSix", "a b c d e f", 6}),
                         screen::checks::CaseName());

// ----------------------------------------------------- stop question ---

constexpr char kQuestion[] =
    " ------------------ ? ? ? Stoppen ------- (SPACE = ja) ? ? ? ------------------";

struct StopCase {
  const char* name;
  const char* keys;
  bool ended;
  const char* row_28;  // nullptr: not looked at
  int colour_28;
};

class DiceStopQuestion : public ::testing::TestWithParam<StopCase> {};

TEST_P(DiceStopQuestion, SpaceEndsAnyOtherKeyGoesOn) {
  const StopCase& c = GetParam();
  // Made outside the body, since it looks up the draws on a headless run of its own. For player 1
  // it skips draws until the next throw is not doubles, which fixes the throw's tune expected
  // below.
  const auto up_to_the_turn = testing::UpToAnOrdinaryTurnOf(1);
  const auto run = RunOnGame(
      [&](Game& game) {
        // Must come before PlayTurn, which takes the next pair of draws for its throw.
        up_to_the_turn(game);
        PlayTurn(game);
      },
      c.keys);
  // This holds for the case that ends the program too; whether it ended is read from Ended on the
  // next line.
  ASSERT_EQ(run.result.OutcomeLine(), "waiting");
  EXPECT_EQ(Ended(run.result), c.ended);
  // The totals belong to a game played to its end, so a stopped one must not show them.
  EXPECT_EQ(run.result.Text().find("Tot."), std::string::npos);
  if (c.row_28 != nullptr) {
    EXPECT_EQ(TextAt(run.result, 28, 1, c.row_28), c.row_28);
    // The question begins with a blank, so column 2 is the first cell that holds a character in
    // both the question and the key help.
    EXPECT_EQ(run.result.CellColour(28, 2), c.colour_28);
  }
  // One tune for the throw and one cue for the question. Going on adds no tune, while ending adds
  // the closing one.
  std::vector<std::string> tunes = {"p8o3l32c", "o4l12d"};
  if (c.ended) tunes.push_back("l21o3cdefgfedc<bagfgab>c");
  EXPECT_EQ(Tunes(run.result), tunes);
}

INSTANTIATE_TEST_SUITE_P(
    BothWays, DiceStopQuestion,
    ::testing::Values(
        StopCase{"EscAsksOnTheKeyHelpRow", "Esc", false, kQuestion, 9},
        StopCase{"SpaceEndsTheProgram", "Esc Space", true, nullptr, 0},
        StopCase{"OtherKeyRestoresTheKeyHelp", "Esc x", false,
                 "Bevestig met RETURN (sp. 1) of TAB (sp. 2); toggel met andere toets (ESC = END)",
                 7},
        StopCase{"OtherPlayersKeyGoesOnToo", "Esc Tab", false,
                 "Bevestig met RETURN (sp. 1) of TAB (sp. 2); toggel met andere toets (ESC = END)",
                 7}),
    screen::checks::CaseName());

}  // namespace
}  // namespace dice_board
