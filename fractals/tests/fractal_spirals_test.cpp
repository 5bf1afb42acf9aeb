// The fractal spirals run headless: the numbers of seeded pictures and the
// steps per arm of single draws, the colours a finished picture shows, and
// the keys while drawing and after the end of a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "fractals/fractal_spirals.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"

namespace fractals {
namespace {

using screen::checks::Ended;
using screen::checks::TimesPlayed;

// ------------------------------------------------------ seeded pictures ---

struct SeededPicture {
  const char* name;
  double seed;
  int16_t arms;
  int16_t steps;
  std::vector<int16_t> colours;
  int16_t profile_start;
  int16_t profile_end;
  bool forward;
  bool drawn;
};

// The pictures' numbers were worked out by hand from the generator's rule,
// apart from the program.
const SeededPicture kSeededPictures[] = {
    {"TwoArmsForward", 36000, 2, 145, {2, 7}, 222, 194, true, true},
    {"FourArmsBackward", 400, 4, 181, {12, 2, 9, 14}, 140, 371, false, true},
    {"FifteenArmsTakeEveryColour", 120, 15, 50,
     {5, 7, 6, 1, 15, 9, 8, 14, 2, 12, 11, 13, 10, 3, 4}, 289, 261, true, true},
    {"BackwardRatioAbove095IsDropped", 100, 10, 72, {7, 11, 3, 1, 10, 9, 5, 12, 8, 4}, 329, 341,
     false, false},
    {"ForwardRatioAbove095IsDropped", 900, 13, 46, {6, 2, 11, 8, 12, 5, 14, 10, 7, 9, 3, 4, 13},
     498, 491, true, false},
};

void PrintTo(const SeededPicture& p, std::ostream* os) { *os << p.name; }

class SeededPictureTest : public testing::TestWithParam<SeededPicture> {};

TEST_P(SeededPictureTest, ArmsStepsColoursAndDirection) {
  const SeededPicture& p = GetParam();
  Spirals s;
  bool drawn = false;
  screen::RunHeadless(
      [&] {
        s.pi = 4 * std::atan(1.0f);
        screen::SetScreenMode(12);
        screen::SeedRandom(p.seed);
        drawn = NewPicture(s);
      },
      {}, false);
  EXPECT_EQ(s.NA, p.arms);
  EXPECT_EQ(s.NS, p.steps);
  ASSERT_EQ(s.ArmColours.size(), p.colours.size() + 1);
  EXPECT_EQ(std::vector<int16_t>(s.ArmColours.begin(), s.ArmColours.end() - 1), p.colours);
  EXPECT_EQ(s.ArmColours.back(), 0);
  ASSERT_EQ(s.RadiusProfile.size(), static_cast<std::size_t>(p.steps) + 1);
  EXPECT_EQ(s.RadiusProfile.front(), p.profile_start);
  EXPECT_EQ(s.RadiusProfile.back(), p.profile_end);
  for (int16_t r : s.RadiusProfile) {
    EXPECT_GE(r, 50);
    EXPECT_LE(r, 500);
  }
  EXPECT_EQ(s.Forward(), p.forward);
  EXPECT_EQ(s.DT, p.forward ? s.DTH : -s.DTH);
  EXPECT_EQ(s.FirstIndex, p.forward ? 0 : p.steps);
  EXPECT_LT(s.Q, 1);
  EXPECT_EQ(drawn, p.drawn);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededPictureTest, testing::ValuesIn(kSeededPictures),
                         screen::checks::CaseName());

// The steps per arm are formed at extended precision and rounded once. Most
// of these draws land within a rounding step of a half, where rounding every
// operation to a single tips the value to the neighbouring whole number.
TEST(SpiralsStepsPerArmTest, FormedOnceThenRoundedTiesToEven) {
  struct Case {
    uint32_t k;  // the draw u = k / 2^24
    int16_t NA;
    int16_t NS;
  };
  const Case cases[] = {
      {642091, 2, 60},      // 60.5000004: the single 60.5, a tie down to even
      {849217, 2, 66},      // 65.4999974: the single 65.5, a tie up to even
      {10977684, 8, 78},    // 77.4999967: the single 77.5, a tie up to even
      {973493, 2, 69},      // 68.5000053
      {2920478, 2, 115},    // 115.4999918
      {8233263, 5, 97},     // 97.4999961
      {14695597, 13, 61},   // 61.4999946
      {14519542, 14, 57},   // 56.5000026
      {8388608, 2, 248},    // u = 0.5: exactly 247.5, a tie up to even
      {0, 15, 6},           // the fewest steps
      {16777215, 2, 450},   // the most
  };
  for (const Case& c : cases) {
    const float u = static_cast<float>(c.k) / 16777216.0f;
    EXPECT_EQ(StepsPerArm(u, c.NA), c.NS) << "k " << c.k << ", NA " << c.NA;
  }
}

// A finished picture shows its arms' colours and no other.
TEST(SpiralsPictureTest, FinishedPictureShowsExactlyTheArmColours) {
  for (double seed : {36000.0, 120.0, 400.0}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Spirals s;
    PictureEnd end = PictureEnd::kDropped;
    const screen::HeadlessResult r = screen::RunHeadless(
        [&] {
          s.pi = 4 * std::atan(1.0f);
          screen::SetScreenMode(12);
          screen::SetWindowCoordinates(-320, -240, 320, 240);
          screen::SeedRandom(seed);
          if (NewPicture(s)) end = RunPicture(s);
        },
        {}, false);
    EXPECT_EQ(end, PictureEnd::kComplete);
    std::set<int> shown(r.pixels.begin(), r.pixels.end());
    shown.erase(0);
    EXPECT_EQ(shown, std::set<int>(s.ArmColours.begin(), s.ArmColours.end() - 1));
    // The pass shift moved on, and the radii shrank to where rounding stops
    // the shrinking.
    EXPECT_GT(s.SH, 0);
    EXPECT_LT(s.RadiusProfile[s.FirstIndex], 0.6f / (1 - s.Q) + 1);
  }
}

// A picture of three arms over a flat profile of radius 200, shrinking by
// half: the first pass draws a ring of radius 100, the second one of 50, each
// arm over its third of the turn clockwise from the top (arm 0 from 0 to 120
// degrees). Every spiral keeps its colour as it runs on into the neighbouring
// arm, so the colours turn by one arm a pass: one way forward, the other way
// backward.
struct TurningColours {
  const char* name;
  bool forward;
  // Arms 0, 1 and 2 in the first pass, then in the second.
  std::vector<int> first_pass, second_pass;
};

void PrintTo(const TurningColours& c, std::ostream* os) { *os << c.name; }

class TurningColoursTest : public testing::TestWithParam<TurningColours> {};

Spirals FlatThreeArmPicture(bool forward) {
  Spirals s;
  s.pi = 4 * std::atan(1.0f);
  s.NA = 3;
  s.DA = (s.pi + s.pi) / s.NA;
  s.NS = 6;
  s.DTH = s.DA / s.NS;
  s.ArmColours = {9, 10, 12, 0};
  s.RadiusProfile.assign(s.NS + 1, 200);
  s.Q = 0.5f;
  if (forward) {
    s.FirstStep = 1, s.LastStep = 6, s.StepIncrement = 1;
    s.FirstArm = 0, s.LastArm = 2, s.ArmIncrement = 1;
    s.DT = s.DTH;
    s.FirstIndex = 0;
  } else {
    s.FirstStep = 5, s.LastStep = 0, s.StepIncrement = -1;
    s.FirstArm = 2, s.LastArm = 0, s.ArmIncrement = -1;
    s.DT = -s.DTH;
    s.FirstIndex = 6;
  }
  return s;
}

TEST_P(TurningColoursTest, ArmColoursTurnOnePerPass) {
  const TurningColours& c = GetParam();
  Spirals s = FlatThreeArmPicture(c.forward);
  PictureEnd end = PictureEnd::kDropped;
  const screen::HeadlessResult r = screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        screen::SetWindowCoordinates(-320, -240, 320, 240);
        end = RunPicture(s);
      },
      {}, false);
  EXPECT_EQ(end, PictureEnd::kComplete);
  // The pixels of the step points at 60, 160 and 300 degrees, one on each
  // arm, on the rings of radius 100 and 50.
  EXPECT_EQ((std::vector<int>{r.PixelAt(406, 190), r.PixelAt(354, 333), r.PixelAt(233, 190)}),
            c.first_pass);
  EXPECT_EQ((std::vector<int>{r.PixelAt(363, 215), r.PixelAt(337, 286), r.PixelAt(276, 215)}),
            c.second_pass);
}

INSTANTIATE_TEST_SUITE_P(Directions, TurningColoursTest,
                         testing::Values(TurningColours{"Forward", true, {9, 12, 10}, {10, 9, 12}},
                                         TurningColours{"Backward", false, {9, 10, 12},
                                                        {10, 12, 9}}),
                         screen::checks::CaseName());

// ----------------------------------------------------------------- keys ---

struct SpiralsRun {
  screen::HeadlessResult result;
  Spirals s;
  std::vector<PictureEnd> ends;  // one per picture, dropped ones included
};

// The program from its title page, at 10:00:00: its first picture has two
// arms and completes, its second is dropped, its third has two arms again.
SpiralsRun RunSpirals(const std::string& keys, int pictures) {
  SpiralsRun run;
  run.result = screen::RunHeadless(
      [&] {
        StartSpirals(run.s);
        for (int i = 0; i < pictures; ++i) {
          run.ends.push_back(NewPicture(run.s) ? RunPicture(run.s) : PictureEnd::kDropped);
        }
      },
      screen::checks::Script(keys, 3600, "10:00:00"));
  return run;
}

// Whether the row shows `text` from `column` on; a cell that a dot of the
// title ring crosses shows no single glyph and passes for any character.
bool ShowsText(const screen::HeadlessResult& r, int row, int column, const std::string& text) {
  const std::string cells = screen::checks::Cells(r, row, 1, 80, "\x01");
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char shown = cells.at(column - 1 + i);
    if (shown != text[i] && shown != '\x01') return false;
  }
  return cells.substr(column - 1 + text.size()).find_first_not_of(" \x01") == std::string::npos;
}

TEST(SpiralsKeysTest, TitlePageAndItsKeyWhateverItIs) {
  const SpiralsRun run = RunSpirals("Esc", 1);
  EXPECT_EQ(run.ends, std::vector<PictureEnd>{PictureEnd::kComplete});
  EXPECT_FALSE(Ended(run.result));
  EXPECT_EQ(TimesPlayed(run.result, "l21o3cc+dd+ee-dd-c"), 1);

  const SpiralsRun title = RunSpirals("", 1);
  const screen::HeadlessResult& r = title.result;
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_TRUE(ShowsText(r, 6, 1, "                    Tolvimar Fractal Spirals"));
  EXPECT_EQ(r.CellColour(6, 21), 11);
  EXPECT_TRUE(ShowsText(r, 9, 1, "                    hence fractally, down its neighbour-successor"));
  EXPECT_EQ(r.CellColour(9, 21), 3);
  EXPECT_TRUE(ShowsText(r, 15, 1, "                 (If Wait On, push a key to Continue)"));
  EXPECT_TRUE(ShowsText(r, 20, 1, "     -> Other key = interrupt, and New Tolvimar"));
  EXPECT_EQ(r.CellColour(20, 6), 7);
  // The dot ring in pixels round the centre: the dot at 360 degrees (colour
  // 9) lies on the first one, the next one is at 5 degrees.
  EXPECT_EQ(r.PixelAt(520, 240), 9);
  EXPECT_EQ(r.PixelAt(519, 257), 13);
  EXPECT_TRUE(ShowsText(r, 27, 28, "-> Druk een toets..."));
  EXPECT_EQ(r.CellColour(27, 28), 11);
}

TEST(SpiralsKeysTest, KeysWhileDrawing) {
  struct Case {
    const char* keys;
    PictureEnd end;
    float slow;
    const char* wait;
  };
  const Case cases[] = {
      // SPACE switches the speed and starts a new picture.
      {"x Space", PictureEnd::kKey, 1, ""},
      // Any other key starts a new picture, a cursor key too.
      {"x a", PictureEnd::kKey, 0, ""},
      {"x F5", PictureEnd::kKey, 0, ""},
      // ENTER switches the wait and lets the picture go on.
      {"x Enter Enter", PictureEnd::kComplete, 0, ""},
      {"x Enter a", PictureEnd::kKey, 0, "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("keys '") + c.keys + "'");
    const SpiralsRun run = RunSpirals(c.keys, 1);
    ASSERT_EQ(run.ends.size(), 1u);
    EXPECT_EQ(run.ends[0], c.end);
    EXPECT_EQ(run.s.SlowMode, c.slow);
    EXPECT_EQ(run.s.WaitMode, c.wait);
  }
}

TEST(SpiralsKeysTest, SlowModeDrawsTheNextPicturesWithTheDelay) {
  const SpiralsRun quick = RunSpirals("x", 3);
  const SpiralsRun slow = RunSpirals("x Space", 3);
  EXPECT_EQ(slow.ends, (std::vector<PictureEnd>{PictureEnd::kKey, PictureEnd::kDropped,
                                                PictureEnd::kComplete}));
  // The same third picture of the seed, quick and slow: the delay after each
  // step is all that differs.
  EXPECT_EQ(quick.ends, (std::vector<PictureEnd>{PictureEnd::kComplete, PictureEnd::kDropped,
                                                 PictureEnd::kComplete}));
  EXPECT_GT(slow.result.seconds - quick.result.seconds, 1.0);
}

TEST(SpiralsKeysTest, WaitOnPlaysTheCueAndWaitsAfterThePicture) {
  const SpiralsRun run = RunSpirals("x Enter", 1);
  EXPECT_EQ(run.result.OutcomeLine(), "waiting");
  EXPECT_TRUE(run.ends.empty());
  EXPECT_EQ(run.s.WaitMode, "y");
  EXPECT_EQ(TimesPlayed(run.result, "o4l42a"), 1);
}

TEST(SpiralsKeysTest, KeyEndingTheWait) {
  // ENTER switches the wait off and the picture goes on from where it
  // stopped: the next end test pauses one second and ends it.
  const SpiralsRun enter = RunSpirals("x Enter @1000 Enter", 1);
  EXPECT_EQ(enter.ends, std::vector<PictureEnd>{PictureEnd::kComplete});
  EXPECT_EQ(enter.s.WaitMode, "");
  EXPECT_EQ(TimesPlayed(enter.result, "o4l42a"), 1);

  // Any other key starts a new picture, the wait staying on.
  const SpiralsRun other = RunSpirals("x Enter @1000 b", 1);
  EXPECT_EQ(other.ends, std::vector<PictureEnd>{PictureEnd::kKey});
  EXPECT_EQ(other.s.WaitMode, "y");

  // ESC ends the program.
  const SpiralsRun escape = RunSpirals("x Enter @1000 Esc", 1);
  EXPECT_TRUE(Ended(escape.result));
}

TEST(SpiralsKeysTest, KeyDuringThePauseIsTakenByTheNextPicture) {
  // The first picture's pause is its last second.
  const double pause_start = RunSpirals("x", 1).result.seconds - 1;
  const SpiralsRun run = RunSpirals("x @" + std::to_string(pause_start + 0.5) + " Space", 3);
  // The second picture is dropped; the third takes the SPACE at its first
  // step, switching to slow drawing and starting yet another picture.
  EXPECT_EQ(run.ends, (std::vector<PictureEnd>{PictureEnd::kComplete, PictureEnd::kDropped,
                                               PictureEnd::kKey}));
  EXPECT_EQ(run.s.SlowMode, 1);
  // The key ended the pause half-way.
  EXPECT_LT(run.result.seconds, pause_start + 0.6);
}

TEST(SpiralsKeysTest, EscapeWhileDrawingEndsTheProgram) {
  const SpiralsRun run = RunSpirals("x Esc", 3);
  EXPECT_TRUE(run.ends.empty());
  EXPECT_TRUE(Ended(run.result));
  EXPECT_EQ(run.result.OutcomeLine(), "waiting");
}

}  // namespace
}  // namespace fractals
