// The two twin demonstrations run headless: help pages, the velocity prompt,
// one cycle of both observations and the keys at the decision points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/headless/checks.h"
#include "screen/headless/headless.h"
#include "twin-paradox/light_delay_twin.h"
#include "twin-paradox/measured_twin.h"

namespace twin_paradox {
namespace {

const screen::Program kHeltrav{"heltrav", &MeasuredTwinDemo, false};
const screen::Program kDrisomb{"drisomb", &LightDelayTwinDemo, false};

using screen::checks::Ended;
using screen::checks::RunProgram;

// Text from `column` on, as long as `expected`. A cell crossed by a drawing
// reads as "?", so that each cell is one character.
std::string TextAt(const screen::HeadlessResult& r, int row, int column, const std::string& expected) {
  return screen::checks::Cells(r, row, column, static_cast<int>(expected.size()), "?");
}

// The colour of a text's first glyph.
int TextColour(const screen::HeadlessResult& r, int row, int column, const std::string& text) {
  return r.CellColour(row, column + static_cast<int>(text.find_first_not_of(' ')));
}

// ------------------------------------------------------------ help pages ---

TEST(TwinHelpTest, TwoPagesWithTitleNumberBodyAndKeyPrompt) {
  struct Page {
    const screen::Program* program;
    const char* keys;
    const char* title;
    const char* number;
    int body_row;
    const char* body;
    const char* key_prompt;
  };
  const Page pages[] = {
      {&kHeltrav, "", "Mirvathane: the TWIN PARADOX", "1/2", 7,
       "    This 'Zorkel Simulator' shows how the Paradox Twins measure up",
       "              -> PRESS KEY..."},
      {&kHeltrav, "a", "Mirvathane: the TWIN PARADOX", "2/2", 26,
       "    > Choose velocity v, or rather, beta=v/c...", "              -> PRESS KEY..."},
      {&kDrisomb, "", "Sperrivandolexa: the TWIN PARADOX", "1/2", 20,
       "    left side: HomeTwin's data, right side:TravTwin's data.",
       "              > PRESS KEY..."},
      {&kDrisomb, "Left", "Sperrivandolexa: the TWIN PARADOX", "2/2", 18,
       "    -> Choose velocity v, or rather, beta=v/c...", "              > PRESS KEY..."},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(std::string(p.program->name) + " keys '" + p.keys + "'");
    const screen::HeadlessResult r = RunProgram(*p.program, p.keys);
    EXPECT_EQ(r.OutcomeLine(), "waiting");
    EXPECT_EQ(TextAt(r, 3, 15, p.title), p.title);
    EXPECT_EQ(r.CellColour(3, 15), 11);
    EXPECT_EQ(r.TextRow(6), std::string(64, ' ') + p.number + std::string(13, ' '));
    EXPECT_EQ(r.CellColour(6, 65), 2);
    EXPECT_EQ(r.TextRow(p.body_row).substr(0, 80), (p.body + std::string(80, ' ')).substr(0, 80));
    EXPECT_EQ(r.CellColour(p.body_row, 5), 2);
    EXPECT_EQ(TextAt(r, 28, 1, p.key_prompt), p.key_prompt);
    EXPECT_EQ(r.CellColour(28, 15), 11);
  }
}

TEST(TwinHelpTest, MeasuredDemoTakesASecondQuickKeyOnItsLastPage) {
  // Three keys typed at once: both programs take two for their pages; only
  // the measured one drops the third, so the other finds it in its entry.
  const screen::HeadlessResult heltrav = RunProgram(kHeltrav, "a b 5");
  const screen::HeadlessResult drisomb = RunProgram(kDrisomb, "a b 5");
  const std::string prompt = "           -> velocity beta (=v/c, between +.1 and +.9999, 0=END) : ";
  EXPECT_EQ(heltrav.TextRow(8), prompt + std::string(80 - prompt.size(), ' '));
  EXPECT_EQ(TextAt(drisomb, 8, 1, "           -> velocity beta (=v/c, between +.1 and +.99, 0=END) : 5"),
            "           -> velocity beta (=v/c, between +.1 and +.99, 0=END) : 5");
  EXPECT_EQ(drisomb.CellColour(8, 12), 11);
}

// ------------------------------------------------------- velocity prompt ---

TEST(TwinVelocityTest, EntriesOutsideTheRangeEndTheProgram) {
  // An accepted entry shows in the observation's header, rounded to two
  // decimals; any other ends the program.
  struct Entry {
    const screen::Program* program;
    const char* typed;
    const char* header;  // nullptr: the program ends
  };
  const Entry entries[] = {
      {&kHeltrav, "0.1", "(v = 0.10c)"},  {&kHeltrav, ".9999", "(v = 1.00c)"},
      {&kHeltrav, "0.0999", nullptr},     {&kHeltrav, "0.99995", nullptr},
      {&kHeltrav, "1", nullptr},          {&kHeltrav, "0", nullptr},
      {&kHeltrav, "-0.5", nullptr},       {&kHeltrav, "", nullptr},
      {&kDrisomb, "0.1", "(v = 0.10c)"},  {&kDrisomb, "0.99", "(v = 0.99c)"},
      {&kDrisomb, "0.991", nullptr},      {&kDrisomb, "0.9999", nullptr},
      {&kDrisomb, "0", nullptr},          {&kDrisomb, "", nullptr},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(std::string(e.program->name) + " '" + e.typed + "'");
    const screen::HeadlessResult r =
        RunProgram(*e.program, "a b @1 " + screen::checks::Entered(e.typed), 5);
    EXPECT_EQ(Ended(r), e.header == nullptr);
    if (e.header != nullptr) {
      EXPECT_EQ(TextAt(r, 3, 35, e.header), e.header);
      EXPECT_EQ(r.TextRow(8).find("velocity beta"), std::string::npos);
    } else {
      EXPECT_EQ(r.OutcomeLine(), "waiting");
    }
  }
}

// ------------------------------------------------------------ one cycle ---

// Through the help pages, then, once they are gone, the velocity 0.6 and the
// keys for the decision points, queued while the animation runs.
std::string CycleKeys(const std::string& later) { return "a b @1 0 . 6 Enter " + later; }

struct Cell {
  int row;
  int column;
  std::string text;
  int colour;
};

TEST(TwinCycleTest, OneCycleEndsAtTheEndPromptWithBothTwinsHome) {
  struct Case {
    const screen::Program* program;
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {&kHeltrav,
       {{1, 1, "-> PRESS KEY (SPACE=End, ENTER=New velocity, Else=Repeat)", 11},
        {3, 8, "(corresp. data HomeTwin)", 7},
        {3, 35, "(v =-0.60c)", 11},
        {3, 55, "2: OBSERVATION TRAVTWIN", 2},
        {7, 8, "  time: 100.00 Ys", 7},
        {22, 8, "  time: 100.00 Ys", 7},
        {20, 8, "< dist:   0.00 LYs", 7},
        {7, 55, "  time':  80.00 Ys", 2},
        {22, 55, "  time':  80.00 Ys", 2}}},
      {&kDrisomb,
       {{1, 6, "-> PRESS KEY...(SPACE=End, ENTER=New v/c, Other=Repeat)", 11},
        {3, 6, "(data acc. to HomeTwin)", 7},
        {3, 35, "(v =-0.60c)", 11},
        {3, 55, "2: OBSERVATION TRAVTWIN", 2},
        {7, 8, "t trav: 100.0 Ys", 7},
        {23, 8, "t home: 100.0 Ys", 7},
        {20, 8, "< dist:   0.0 LYs", 7},
        {7, 55, "  t'trav:  80.0 Ys", 2},
        // The home twin approaches: blue.
        {23, 55, "  t'home:  80.0 Ys", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program->name);
    const screen::HeadlessResult r = RunProgram(*c.program, CycleKeys(""));
    EXPECT_EQ(r.OutcomeLine(), "waiting");
    EXPECT_TRUE(r.errors.empty());
    for (const Cell& cell : c.cells) {
      EXPECT_EQ(TextAt(r, cell.row, cell.column, cell.text), cell.text);
      EXPECT_EQ(TextColour(r, cell.row, cell.column, cell.text), cell.colour) << cell.text;
    }
    // The twins meet at home: the home square's bottom edge in green.
    EXPECT_EQ(r.PixelAt(320, 419), 2);
  }
}

TEST(TwinCycleTest, KeysAtTheDecisionPoints) {
  // Keys typed during the animation wait in the queue: the first is taken
  // when the home twin's observation is over (SPACE ends there), the next at
  // the end prompt (SPACE ends, Enter asks for a new velocity, any other key
  // repeats from the home twin's observation).
  struct Case {
    const screen::Program* program;
    const char* later;
    Cell shown;
  };
  const Cell heltrav_observation_one{3, 8, "1: OBSERVATION HOMETWIN", 7};
  const Cell drisomb_observation_one{3, 6, "1: OBSERVATION HOMETWIN", 7};
  const Case cases[] = {
      {&kHeltrav, "Space", heltrav_observation_one},
      {&kHeltrav, "a Space", {1, 1, "-> PRESS KEY (SPACE=End", 11}},
      {&kHeltrav, "a x Space", heltrav_observation_one},
      {&kHeltrav, "a F1 Space", heltrav_observation_one},
      {&kHeltrav, "a Enter 0 Enter", {8, 12, "-> velocity beta (=v/c, between +.1 and +.9999, 0=END) : 0", 11}},
      {&kDrisomb, "Space", drisomb_observation_one},
      {&kDrisomb, "a Space", {1, 6, "-> PRESS KEY...(SPACE=End", 11}},
      {&kDrisomb, "a Esc Space", drisomb_observation_one},
      {&kDrisomb, "a Enter 0 Enter", {8, 12, "-> velocity beta (=v/c, between +.1 and +.99, 0=END) : 0", 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program->name) + " '" + c.later + "'");
    const screen::HeadlessResult r = RunProgram(*c.program, CycleKeys(c.later));
    EXPECT_TRUE(Ended(r));
    EXPECT_EQ(TextAt(r, c.shown.row, c.shown.column, c.shown.text), c.shown.text);
    EXPECT_EQ(TextColour(r, c.shown.row, c.shown.column, c.shown.text), c.shown.colour);
  }
  // The measured demonstration says that it waits before its second
  // observation.
  const screen::HeadlessResult r = RunProgram(kHeltrav, CycleKeys("Space"));
  EXPECT_EQ(TextAt(r, 1, 1, "(Wait a sec...)"), "(Wait a sec...)");
}

}  // namespace
}  // namespace twin_paradox
