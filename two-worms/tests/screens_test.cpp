// The help pages, the start prompt and the status row, as a user sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/headless/gtest_checks.h"
#include "two-worms/tests/harness.h"

namespace two_worms {
namespace {

using screen::checks::ExpectRows;
using testing::PaddedRow;
using testing::RunKelvaro;
using testing::RunOnWorld;
using testing::TimesPlayed;

// The clock starts at 10:00:00, so these countdowns meet no change of day; midnight has tests of
// its own. Without keys both prompts run to their end.
screen::HeadlessResult RunUntil(double seconds, const std::string& keys = "") {
  return RunKelvaro(screen::checks::Script(keys, seconds, "10:00:00"));
}

// The banner and the growing worm above both pages.
void ExpectBanner(const screen::HeadlessResult& result) {
  ExpectRows(result, 2,
             {"          GRIBSgribsGRIBSgribsGRIBSgribsGRIBSgribs", "",
              "          ∙∙∙∙∙∙∙∙∙∙", "                    °°°°°°°°°°",
              "                              oooooooooo", "                                        0000000000"});
  // Columns count from 1, so 11 is the first character after ten blanks. The worm's four rows each
  // begin ten columns further right, at 11, 21, 31 and 41, in colours 11 and 10 by turns.
  EXPECT_EQ(result.CellColour(2, 11), 13);
  EXPECT_EQ(result.CellColour(4, 11), 11);
  EXPECT_EQ(result.CellColour(5, 21), 10);
  EXPECT_EQ(result.CellColour(6, 31), 11);
  EXPECT_EQ(result.CellColour(7, 41), 10);
}

TEST(HelpScreen, FirstPageTellsTheStoryAndOffersTwentySeconds) {
  // 0.6 s lies in the countdown's first second, so the prompt still says 20 s; the 1.2 s of the
  // next test lie past it.
  const auto result = RunUntil(0.6);
  EXPECT_EQ(result.OutcomeLine(), "until");
  ExpectBanner(result);
  ExpectRows(result, 9,
             {"        Welkom in Gribhaven.",
              "                                   Twee Schermwormpjes dartelen over uw",
              "        monitor, op zoek naar vreten. Dat vinden ze bij eetpunten die"});
  EXPECT_EQ(result.CellColour(9, 9), 11);
  EXPECT_EQ(result.CellColour(10, 36), 7);
  ExpectRows(result, 23, {"        ongedaan gemaakt]", "        en Gribhoeven kan opnieuw beginnen...", ""});
  EXPECT_EQ(result.TextRow(26), PaddedRow("                   -> Druk een toets......... 20 s"));
  EXPECT_EQ(result.CellColour(26, 20), 11);
  // Each help page plays the tune, so a count of 2 would mean that the second page had already
  // come.
  EXPECT_EQ(TimesPlayed(result, std::string(kWorldTune)), 1);
}

TEST(HelpScreen, ThePromptCountsDownInTurnsOfColour) {
  const auto result = RunUntil(1.2);
  EXPECT_EQ(result.TextRow(26), PaddedRow("                   -> Druk een toets......... 19 s"));
  EXPECT_EQ(result.CellColour(26, 20), 5);
}

TEST(HelpScreen, SecondPageListsTheKeysAfterTheFirstPromptRunsOut) {
  // The first prompt takes its 20 s, so at 21.2 s the second page is in the first second of its
  // own countdown, which starts again at 20.
  const auto result = RunUntil(21.2);
  ExpectBanner(result);
  ExpectRows(result, 9,
             {"", "",
              "     -> Selecteer zare1/zare2/eetpunten.....  '1'/ '2'/ '3'",
              "     -> Verlengen/Verdikken/Rekken..........  '7'/ '8'/ '9'",
              "     -> Verkorten/Verdunnen/Krimpen.........  '4'/ '5'/ '6'",
              "",
              "     -> Koppelen aan andere worm............  '0'",
              "     -> Eetpunten groter/kleiner............  <- / ->",
              "     -> Eettijd langer/korter...............  ↑ / ↓",
              "     -> Geluid Aan/Uit......................  '.'",
              "     -> Versnel/Vertraag....................  '-'/ '+'",
              "",
              "     -> Omtrent GRIBs (deze info) & verder..  ESCAPE",
              "     -> CLS (scherm wissen).................  SPATIE",
              "     -> STOP................................  ENTER"});
  EXPECT_EQ(result.CellColour(11, 6), 7);
  EXPECT_EQ(result.TextRow(26), PaddedRow("                   -> Druk een toets......... 20 s"));
}

TEST(StartPrompt, RunsOutAcrossMidnight) {
  // The first prompt spans midnight and the second ends at about 00:00:30, so 45 s reach into the
  // world. With a bare clock difference the fall from 86400 to 0 would make the elapsed time
  // negative and keep a page standing.
  const auto result = RunKelvaro(screen::checks::Script("", 45, "23:59:50"));
  // Both pages ran out and the world runs on a cleared screen.
  EXPECT_EQ(result.TextRow(11).find("->"), std::string::npos);
  EXPECT_EQ(result.TextRow(26).find("Druk"), std::string::npos);
}

// Only the second prompt's answer counts: a key there means sound on and
// the values shown, no key means neither, whatever the first prompt got.
TEST(StartPrompt, TheSecondAnswerDecidesSoundAndStatusValues) {
  struct Case {
    const char* keys;
    bool sound_on;
  };
  // With 'a b' both prompts are answered; 'a' leaves the second to run out; '@21 b' comes after
  // the first has run out at about 20 s and so answers the second.
  for (const Case& c : {Case{"a b", true}, Case{"a", false}, Case{"@21 b", true}}) {
    SCOPED_TRACE(c.keys);
    // 80 s outlast the prompts in each case and leave the world well over half a minute in which
    // food can come.
    const auto result = RunUntil(80, c.keys);
    // Food points come by chance in the first seconds of a world; only with
    // the sound on do they announce themselves.
    EXPECT_EQ(TimesPlayed(result, "l24o4a-") > 0, c.sound_on);
  }
}

TEST(StartPrompt, TheHelpLeavesAClearedScreenWithTheNeutralMessage) {
  // Both keys answer at once, and 1.75 s falls after the help but before the worms have drawn
  // anything; a later moment could find them on the screen.
  const auto result = RunUntil(1.75, "a b");
  EXPECT_EQ(result.TextRow(1), PaddedRow("GRIBs"));
  for (int row = 2; row <= 30; ++row) EXPECT_EQ(result.TextRow(row), PaddedRow("")) << row;
}

TEST(StatusRow, HiddenValuesBlankOnlyColumns35To79) {
  const auto run = RunOnWorld([](World& world) {
    world.state.StatusMessage = "GRIBs 1...          ";
    DrawStatusLine(world);
    world.state.StatusHidden = 1;
    // The row still says GRIBs 1 afterwards, so a drawing with hidden values does not write the
    // message. The minutes' digit in column 33 stays too, while the word behind it, from column
    // 35, goes.
    world.state.StatusMessage = "GRIBs 2...          ";
    DrawStatusLine(world);
  });
  // The message and the minutes' digits of the first drawing stay; from
  // column 35 on everything goes.
  EXPECT_EQ(run.result.TextRow(1), PaddedRow("GRIBs 1...                      0"));
}

TEST(StatusRow, CountsWholeMinutesSinceTheWorldStarted) {
  const auto run = RunOnWorld(
      [](World& world) {
        world.state.WorldStart = screen::TimerSeconds();
        // 119 / 60 is 1.98: cut to whole minutes it gives 1, where rounding would give 2.
        screen::SleepSeconds(119);
        DrawStatusLine(world);
      },
      screen::checks::Script("", 3600, "10:00:00"));
  EXPECT_EQ(run.result.TextRow(1).substr(29, 12), "   1 min.   ");
}

TEST(StatusRow, MinutesGoOnAcrossMidnight) {
  const auto run = RunOnWorld(
      [](World& world) {
        world.state.WorldStart = screen::TimerSeconds();
        // The clock goes from 86340 s to 90 s, a difference of -86250; with a day's 86400 added it
        // is 150 s, or 2 whole minutes.
        screen::SleepSeconds(150);
        DrawStatusLine(world);
      },
      screen::checks::Script("", 3600, "23:59:00"));
  EXPECT_EQ(run.result.TextRow(1).substr(29, 12), "   2 min.   ");
}

}  // namespace
}  // namespace two_worms
