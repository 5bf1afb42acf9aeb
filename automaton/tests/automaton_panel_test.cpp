// The automaton's display step and the whole program: the panel, the
// drawing, and what each key does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "automaton/ring_sweep.h"
#include "screen/core/random.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"
#include "screen/screen.h"

namespace automaton {
namespace {

const screen::Program kBistran{"bistran", &RingSweepAutomaton, false};

using screen::checks::CaseName;
using screen::checks::Ended;
using screen::checks::Script;

// The panel's part of a row: columns 1-15.
std::string PanelText(const screen::HeadlessResult& r, int row) {
  return r.TextRow(row).substr(0, 15);
}

// The colour of a cell's centre pixel, by the window mapping: x from -26.667
// to 106.67 over columns 0-639, y from 0 at row 479 to 105 at row 0.
int CellPixel(const screen::HeadlessResult& r, int i, int j) {
  const int x = static_cast<int>(std::lround((i + 0.5 + 26.667) * 639 / (106.67 + 26.667)));
  const int y = static_cast<int>(std::lround(479 - (j + 0.5) * 479 / 105));
  return r.PixelAt(x, y);
}

// Display steps run on an automaton set up by the test, in mode 12 under
// the program's window mapping, without a sweep in between.
struct Steps {
  screen::HeadlessResult result;
  Automaton automaton;
  std::vector<AfterDisplay> after;
};

Steps RunDisplaySteps(const std::function<void(Automaton&)>& setup, int steps,
                      const std::string& keys) {
  Steps run;
  const auto main = [&] {
    Automaton& a = run.automaton;
    StartUp(a);
    a.SeedFraction = 0.5f;
    setup(a);
    RestartGrid(a);
    for (int n = 0; n < steps; ++n) run.after.push_back(ShowAndPoll(a));
  };
  run.result = screen::RunHeadless(main, Script(keys), false);
  return run;
}

// --------------------------------------------------------------- panel ---

TEST(PanelTest, RowsTextsAndColoursAtStart) {
  // At midnight the seed gives a start fraction of 0.764... A pause holds
  // the first display.
  const screen::HeadlessResult r = screen::RunHeadless(kBistran, Script("p"));
  struct Row {
    int row;
    std::string text;
    int colour;  // of the first glyph
  };
  const Row rows[] = {
      {1, "||Wimbertoxal||", 13}, {3, "(Controls)     ", 2},  {5, "* geval :      ", 15},
      {6, "a: b1 + b2     ", 15}, {7, "(azertyui)     ", 2},  {9, "* startvul % : ", 15},
      {10, "  0.76         ", 15}, {11, "(.+-)          ", 2}, {13, "* state # :    ", 15},
      {14, "  0  Off       ", 8},  {15, "  1  Off       ", 8}, {16, "  2   On       ", 3},
      {17, "  3  Off       ", 8},  {18, "  4  Off       ", 8}, {19, "  5  Off       ", 8},
      {20, "  6   On       ", 9},  {21, "  7  Off       ", 8}, {22, "  8  Off       ", 8},
      {23, "(012345678)    ", 2},  {25, "* Pause :(p)   ", 15}, {27, "* End :(SPATIE)", 15},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PanelText(r, row.row), row.text) << "row " << row.row;
    EXPECT_EQ(r.CellColour(row.row, static_cast<int>(row.text.find_first_not_of(' ')) + 1),
              row.colour)
        << "row " << row.row;
  }
  for (int empty : {2, 4, 8, 12, 24, 26, 28}) EXPECT_EQ(PanelText(r, empty), std::string(15, ' '));
  EXPECT_EQ(r.CellColour(25, 10), 2);  // "(p)"
  EXPECT_EQ(r.CellColour(27, 8), 2);   // "(SPATIE)"
}

TEST(PanelTest, EveryRuleLetterHasItsLine) {
  const std::pair<char, const char*> lines[] = {
      {'a', "a: b1 + b2   "}, {'z', "z: b1 * b2   "}, {'e', "e: b1^2-b2^2 "},
      {'r', "r: b1 - b2   "}, {'t', "t: b1        "}, {'y', "y: b2        "},
      {'u', "u: b1 of b2  "}, {'i', "i: b1 of 8-b2"}};
  for (const auto& [letter, line] : lines) {
    const Steps run = RunDisplaySteps(
        [letter](Automaton& a) { a.RuleLetter = letter == 'a' ? 'i' : 'a'; }, 2,
        std::string(1, letter));
    EXPECT_EQ(run.automaton.RuleLetter, letter);
    EXPECT_EQ(PanelText(run.result, 6), std::string(line) + "  ") << letter;
  }
}

// ------------------------------------------------------------- drawing ---

TEST(DrawingTest, FirstFillAndFirstGenerationAsDrawn) {
  // The program at midnight: its first display shows the fill, the second
  // the first generation.
  screen::RandomGenerator random;
  random.Seed(0);
  Automaton expected;
  expected.SeedFraction = random.Next();
  for (auto& column : expected.G) {
    for (int16_t& cell : column) cell = random.Next() < expected.SeedFraction ? 3 : 0;
  }
  expected.S[2] = 3;
  expected.S[6] = 9;

  const auto matches = [](const screen::HeadlessResult& r, const Automaton& a) {
    int wrong = 0;
    for (int i = 1; i <= 100; ++i) {
      for (int j = 1; j <= 100; ++j) wrong += CellPixel(r, i, j) != a.G[i][j];
    }
    return wrong;
  };
  // A pause holds the display it follows.
  const screen::HeadlessResult fill = screen::RunHeadless(kBistran, Script("p"));
  EXPECT_EQ(matches(fill, expected), 0);
  GenerationSweep(expected);
  const screen::HeadlessResult first = screen::RunHeadless(kBistran, Script("x p"));
  EXPECT_EQ(matches(first, expected), 0);
  // Nothing is drawn on the border's place.
  EXPECT_EQ(CellPixel(first, 0, 50), 0);
  EXPECT_EQ(CellPixel(first, 50, 101), 0);
}

TEST(DrawingTest, SpreadsFromTheCentreWithAPauseAfterEverySide) {
  // Half way through the pauses the inner rings show the new colour and the
  // outer ones still the old picture.
  // A full fill (0.1 s of numbers) and its display (0.1 s of boxes, 0.4 s
  // of pauses), then an empty grid drawn over it.
  const auto run = screen::RunHeadless(
      [] {
        Automaton a;
        StartUp(a);
        a.SeedFraction = 1;
        RestartGrid(a);
        ShowAndPoll(a);
        a.G = {};
        ShowAndPoll(a);
      },
      Script("", 0.85), false);
  EXPECT_EQ(CellPixel(run, 50, 50), 0);
  EXPECT_EQ(CellPixel(run, 1, 1), 3);
}

// ---------------------------------------------------------------- keys ---

struct KeyCase {
  std::string name;
  float fraction;     // before the key
  std::string key;    // as the headless script names it
  float after;        // the fraction after it
  AfterDisplay next;  // what the step returns
};

// Failures name the case, not its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

const KeyCase kFractionKeys[] = {
    {"plus_adds_a_tenth", 0.5f, "+", 0.6f, AfterDisplay::kRestart},
    {"plus_just_below_bound", 0.89f, "+", 0.99f, AfterDisplay::kRestart},
    {"plus_at_bound_does_nothing", 0.9f, "+", 0.9f, AfterDisplay::kNextGeneration},
    {"plus_above_bound_does_nothing", 0.95f, "+", 0.95f, AfterDisplay::kNextGeneration},
    {"minus_takes_a_tenth", 0.5f, "-", 0.4f, AfterDisplay::kRestart},
    {"minus_just_above_bound", 0.11f, "-", static_cast<float>(double{0.11f} - 0.1),
     AfterDisplay::kRestart},
    {"minus_at_bound_does_nothing", 0.1f, "-", 0.1f, AfterDisplay::kNextGeneration},
    {"minus_below_bound_does_nothing", 0.05f, "-", 0.05f, AfterDisplay::kNextGeneration},
    {"upper_case_does_nothing", 0.5f, "P", 0.5f, AfterDisplay::kNextGeneration},
    {"upper_rule_letter_does_nothing", 0.5f, "Z", 0.5f, AfterDisplay::kNextGeneration},
    {"nine_does_nothing", 0.5f, "9", 0.5f, AfterDisplay::kNextGeneration},
    {"cursor_key_does_nothing", 0.5f, "Up", 0.5f, AfterDisplay::kNextGeneration},
    {"function_key_does_nothing", 0.5f, "F1", 0.5f, AfterDisplay::kNextGeneration},
    {"enter_does_nothing", 0.5f, "Enter", 0.5f, AfterDisplay::kNextGeneration},
    {"no_key", 0.5f, "", 0.5f, AfterDisplay::kNextGeneration},
};

class FractionKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FractionKeyTest, ChangesTheFractionWithinItsBoundsAndRestarts) {
  const KeyCase& c = GetParam();
  const Steps run = RunDisplaySteps([&c](Automaton& a) { a.SeedFraction = c.fraction; }, 1, c.key);
  ASSERT_EQ(run.after.size(), 1u);
  EXPECT_EQ(run.after[0], c.next);
  EXPECT_EQ(run.automaton.SeedFraction, c.after);
  EXPECT_EQ(run.automaton.RuleLetter, 'a');
  EXPECT_EQ(run.automaton.S[2], 3);
  EXPECT_FALSE(Ended(run.result));
}

INSTANTIATE_TEST_SUITE_P(Keys, FractionKeyTest, ::testing::ValuesIn(kFractionKeys), CaseName());

TEST(StateKeyTest, EachDigitSwitchesItsStateAndShowsAtTheNextDisplay) {
  for (int n = 0; n <= 8; ++n) {
    const Steps run = RunDisplaySteps([](Automaton&) {}, 2, std::to_string(n));
    const bool on_at_start = n == 2 || n == 6;
    const float colour = kStateColour[n];
    EXPECT_EQ(run.automaton.S[n], on_at_start ? 0.0f : colour) << n;
    // The display that takes the key still shows the old state; the next
    // one shows the new.
    const int row = 14 + n;
    EXPECT_EQ(PanelText(run.result, row).substr(0, 8),
              "  " + std::to_string(n) + (on_at_start ? "  Off" : "   On"))
        << n;
    EXPECT_EQ(run.result.CellColour(row, 3), on_at_start ? 8 : colour) << n;
    EXPECT_EQ(run.after, (std::vector{AfterDisplay::kNextGeneration,
                                      AfterDisplay::kNextGeneration}));
  }
}

TEST(StateKeyTest, SwitchingTwiceRestoresTheState) {
  const Steps run = RunDisplaySteps([](Automaton&) {}, 2, "4 4");
  EXPECT_EQ(run.automaton.S, (std::array<float, kStates>{0, 0, 3, 0, 0, 0, 9, 0, 0}));
}

// -------------------------------------------------------- whole program ---

TEST(ProgramKeysTest, SpaceEnds) {
  const screen::HeadlessResult r = screen::RunHeadless(kBistran, Script("Space"));
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_TRUE(Ended(r));
}

TEST(ProgramKeysTest, KeyEndingAPauseIsDropped) {
  // SPACE ends the pause but not the program; the generations go on.
  const screen::HeadlessResult paused = screen::RunHeadless(kBistran, Script("p", 5));
  EXPECT_EQ(paused.OutcomeLine(), "waiting");
  const screen::HeadlessResult r =
      screen::RunHeadless(kBistran, Script("p @3 Space", 6));
  EXPECT_EQ(r.OutcomeLine(), "until");
  EXPECT_FALSE(Ended(r));
}

TEST(ProgramKeysTest, RandomFractionRestartsWithTheNewValueOnThePanel) {
  // At midnight the start takes 0.764...; "." the next number after the fill.
  screen::RandomGenerator random;
  random.Seed(0);
  for (int n = 0; n < 1 + kGridSize * kGridSize; ++n) random.Next();
  const float next = random.Next();
  const screen::HeadlessResult r = screen::RunHeadless(kBistran, Script(". p"));
  EXPECT_EQ(PanelText(r, 10), screen::Using("  #.## ", next) + std::string(8, ' '));
  EXPECT_NE(PanelText(r, 10), "  0.76         ");
}

TEST(ProgramKeysTest, FloodOfKeysIsTakenOneAGeneration) {
  // Twenty keys at once: the queue keeps fifteen, one is taken a display.
  std::string keys = "@0.1";
  for (int n = 0; n < 20; ++n) keys += " 4";
  const screen::HeadlessResult r = screen::RunHeadless(kBistran, Script(keys, 30));
  EXPECT_EQ(r.OutcomeLine(), "until");
  // Fifteen switches of state 4 leave it on.
  EXPECT_EQ(PanelText(r, 18).substr(0, 8), "  4   On");
}

}  // namespace
}  // namespace automaton
