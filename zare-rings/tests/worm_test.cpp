// The worm itself: the calibrated delay, the chain's steps at the edges of
// the field, its trail and colours, and the two editions' info screens.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "screen/headless/gtest_checks.h"
#include "screen/idioms/idioms.h"
#include "zare-rings/tests/harness.h"

namespace zare_rings {
namespace {

using testing::PaddedRow;
using testing::RunOnWorm;

// ---------------------------------------------------------- calibration ---

struct FactorCase {
  const char* name;
  float count;
  float factor;
};

// Cases show by their names.
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }

class ZareSpeedFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(ZareSpeedFactor, IsOnePer500PassesAndAtLeastOne) {
  EXPECT_EQ(screen::CalibrationFactorFor(GetParam().count), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(
    FromTheCount, ZareSpeedFactor,
    ::testing::Values(FactorCase{"NoPass", 0, 1}, FactorCase{"Pass499", 499, 1},
                      FactorCase{"Pass1499", 1499, 2}, FactorCase{"Pass1500", 1500, 3},
                      FactorCase{"SingleCounterCap", 16777216, 33554}),
    screen::checks::CaseName());

TEST(ZareCalibration, TheFactorComesFromThePassesOfOneSecond) {
  float factor = 0;
  const auto result = screen::RunHeadless([&] { factor = screen::LoopCalibrationFactor(); },
                                          screen::checks::Script("", 3600, "10:00:00"));
  // On the virtual clock every look at the timer is one statement, so the
  // second holds its seconds' worth of statements.
  const double passes = result.seconds / screen::kStatementSeconds;
  EXPECT_GE(result.seconds, 1.0);
  EXPECT_NEAR(factor, std::floor(passes / 500), 1);
}

TEST(ZareCalibration, ASecondAcrossMidnightEndsAfterASecond) {
  // The calibration second starts at about 23:59:59.9.
  float factor = 0;
  const auto result = screen::RunHeadless([&] { factor = screen::LoopCalibrationFactor(); },
                                          screen::checks::Script("", 60, "23:59:59"), false);
  EXPECT_EQ(result.OutcomeLine(), "ended 0");
  EXPECT_LT(result.seconds, 2.5);
  EXPECT_GT(factor, 1);
}

// ---------------------------------------------------------------- steps ---

// A worm set up to run straight on: no turns, the newest position at (x, y).
void StraightFrom(ZareRings& z, int16_t x, int16_t y, float heading) {
  z.TurnLimit = 0;
  z.Heading = heading;
  z.X[kNewest] = x;
  z.Y[kNewest] = y;
}

struct StepCase {
  const char* name;
  int16_t spacing;
  int16_t x, y;
  float heading;
  int16_t expected_x, expected_y;
};

// Cases show by their names.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class ZareNewestStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ZareNewestStep, GoesOneSpacingOnAndKeepsRoomForTheHead) {
  const StepCase& c = GetParam();
  const auto run = RunOnWorm([&](ZareRings& z) {
    z.HeadFactor = 1.1f;  // a head radius of 5.5
    z.RingSpacing = c.spacing;
    StraightFrom(z, c.x, c.y, c.heading);
    StepZare(z);
  });
  EXPECT_EQ(run.z.X[kNewest], c.expected_x);
  EXPECT_EQ(run.z.Y[kNewest], c.expected_y);
  EXPECT_EQ(run.z.Heading, c.heading);  // it slides along an edge
}

constexpr float kPi = std::numbers::pi_v<float>;

INSTANTIATE_TEST_SUITE_P(
    FieldEdges, ZareNewestStep,
    ::testing::Values(StepCase{"Inside", 8, 300, 240, 0, 308, 240},
                      StepCase{"RightEdge", 8, 630, 240, 0, 634, 240},
                      StepCase{"LeftEdge", 8, 10, 240, kPi, 6, 240},
                      StepCase{"BelowTextRowOne", 8, 320, 25, -kPi / 2, 320, 22},
                      StepCase{"BottomEdge", 8, 320, 470, kPi / 2, 320, 474}),
    screen::checks::CaseName());

// Steps whose exact sum lies just off a half pixel: rounded to a single once,
// it stays on the side of the exact value; a product rounded to a single
// first would land on the half and then on the even pixel.
INSTANTIATE_TEST_SUITE_P(
    NearAHalfPixel, ZareNewestStep,
    ::testing::Values(StepCase{"XJustAboveAHalf", 11, 5, 240, 5.0362f, 9, 230},  // 8.5000010
                      StepCase{"YJustAboveAHalf", 13, 320, 136, 18.2346f, 331, 129},  // 128.50002
                      StepCase{"YJustBelowAHalf", 14, 320, 248, 7.029f, 330, 257}),  // 257.49997
    screen::checks::CaseName());

TEST(ZareChain, ATurnAddsItsRandomPartToTheSingleStartOfItsRangeExactly) {
  // A turn limit of 0.9 (one "-" from the default) and the first draw after
  // seeding with 0, 0.76414126: the heading is kept as a single once, from
  // -0.9 + 2 x 0.76414126 x 0.9 worked out exactly. A product kept as a
  // single first would give 0x1.e6dd78p-2.
  const auto run = RunOnWorm([](ZareRings& z) {
    z.TurnLimit = 0.899999976f;
    screen::SeedRandom(0);
    StepZare(z);
  });
  EXPECT_EQ(run.z.Heading, 0x1.e6dd7cp-2f);
}

TEST(ZareChain, StartsAt440By240AndTakesOneTurnPerPosition) {
  // Fifty draws build the chain: the fifty-first is the first step's.
  float next = 0;
  RunOnWorm([&](ZareRings&) {
    screen::SeedRandom(0);
    for (int i = 0; i < kNewest; ++i) screen::NextRandom();
    next = screen::NextRandom();
  });
  RunOnWorm([&](ZareRings& z) {
    screen::SeedRandom(0);
    BuildInitialChain(z);
    EXPECT_EQ(z.X[0], 440);
    EXPECT_EQ(z.Y[0], 240);
    // Each position is one spacing from the one before it.
    for (int i = 1; i <= kNewest; ++i) {
      const double step = std::hypot(z.X[i] - z.X[i - 1], z.Y[i] - z.Y[i - 1]);
      EXPECT_NEAR(step, 8, 1) << "position " << i;
    }
    const float heading = z.Heading;
    StepZare(z);
    EXPECT_EQ(z.Heading, (heading - 1.0f) + (next + next) * 1.0f);
  });
}

struct TrailCase {
  const char* name;
  int16_t keep_rings, hide_trail;
  int tail_colour;    // where the never-drawn position 0 was erased
  int second_colour;  // where the first drawn ring was
};

// Cases show by their names.
void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.name; }

class ZareTrail : public ::testing::TestWithParam<TrailCase> {};

TEST_P(ZareTrail, TheTailIsErasedInBlackInTheFieldOrNotAtAll) {
  const TrailCase& c = GetParam();
  const auto run = RunOnWorm([&](ZareRings& z) {
    ResetZareParameters(z);
    z.TurnLimit = 0;  // positions i at (440 + 8 i, 240)
    BuildInitialChain(z);
    z.KeepRings = c.keep_rings;
    z.HideTrail = c.hide_trail;
    OpenZareField(z);
    StepZare(z);
    StepZare(z);
  });
  EXPECT_EQ(run.result.PixelAt(440, 240 - 5), c.tail_colour);
  EXPECT_EQ(run.result.PixelAt(448, 240 - 5), c.second_colour);
  EXPECT_EQ(run.result.PixelAt(448, 240), c.keep_rings ? 13 : c.tail_colour);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ZareTrail,
    ::testing::Values(TrailCase{"BlackTrail", 0, 0, 0, 0}, TrailCase{"HiddenTrail", 0, 1, 4, 4},
                      TrailCase{"KeptRings", 1, 0, 4, 11}),
    screen::checks::CaseName());

TEST(ZareColours, CyclingRunsFromElevenPastBlackGreyAndWhite) {
  std::vector<int> seen;
  RunOnWorm([&](ZareRings& z) {
    z.CycleColours = 1;
    for (int i = 0; i < 16; ++i) {
      StepZare(z);
      seen.push_back(z.RingColour);
    }
    z.RingColour = 15;
    StepZare(z);
    seen.push_back(z.RingColour);
  });
  EXPECT_EQ(seen, (std::vector<int>{12, 13, 14, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 1}));
}

TEST(ZareHead, ARingMoreMovesTheHeadTwoAheadAndLeavesTheOldHeadCircle) {
  const auto run = RunOnWorm([](ZareRings& z) {
    ResetZareParameters(z);
    z.TurnLimit = 0;
    z.HeadFactor = 2;  // head radius 10
    BuildInitialChain(z);
    OpenZareField(z);
    StepZare(z);  // head at position 10, x = 440 + 8 * 11
    z.RingCount = 11;
    StepZare(z);  // head at position 11, x = 440 + 8 * 13
  });
  // The old head's circle, never wiped, above its position.
  EXPECT_EQ(run.result.PixelAt(440 + 8 * 11, 240 - 10), 13);
  EXPECT_EQ(run.result.PixelAt(440 + 8 * 13, 240 - 10), 13);
  EXPECT_EQ(run.result.PixelAt(440 + 8 * 13, 240), 13);
}

// ------------------------------------------------------------ the texts ---

struct EditionCase {
  const char* name;
  const screen::Program* program;
  std::vector<std::pair<int, std::string>> rows;
};

// Cases show by their names.
void PrintTo(const EditionCase& c, std::ostream* os) { *os << c.name; }

class ZareEditions : public ::testing::TestWithParam<EditionCase> {};

TEST_P(ZareEditions, ShowTheirInfoScreenAndPrompt) {
  const EditionCase& c = GetParam();
  const auto result = testing::RunProgram(*c.program, "");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  // The banner is the same in both.
  EXPECT_EQ(result.TextRow(2), PaddedRow("          WORMwormWORMwormWORMwormWORMwormWORMworm"));
  EXPECT_EQ(result.TextRow(3), PaddedRow(""));
  EXPECT_EQ(result.TextRow(4), PaddedRow("          ∙∙∙∙∙∙∙∙∙∙"));
  EXPECT_EQ(result.TextRow(5), PaddedRow("                    °°°°°°°°°°"));
  EXPECT_EQ(result.TextRow(6), PaddedRow("                              oooooooooo"));
  EXPECT_EQ(result.TextRow(7), PaddedRow("                                        0000000000"));
  EXPECT_EQ(result.CellColour(2, 11), 13);
  EXPECT_EQ(result.CellColour(4, 11), 11);
  EXPECT_EQ(result.CellColour(5, 21), 10);
  for (const auto& [row, text] : c.rows) {
    EXPECT_EQ(result.TextRow(row), PaddedRow(text)) << "row " << row;
    EXPECT_EQ(result.CellColour(row, 6), row == 28 ? 0 : 7) << "row " << row;
  }
  EXPECT_EQ(result.CellColour(28, 20), 11);
  EXPECT_EQ(result.sounds.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EnglishAndDutch, ZareEditions,
    ::testing::Values(
        EditionCase{"Pemilo",
                    &testing::kPemilo,
                    {{10, "     -> this Info and reset.................       ESC"},
                     {11, "     -> number of worm rings................    <- & ->"},
                     {12, "     -> size of worm rings..................     ↑ & ↓"},
                     {13, "     -> distance between worm rings.........   '1' & '3'"},
                     {14, "     -> size of worm head...................   '2' & '5'"},
                     {15, "     -> speed of worm.......................   '*' & '/'"},
                     {16, "     -> 'flexibility' of worm...............   '+' & '-'"},
                     {17, "     -> change colour of worm rings & head..   '0' & '.'"},
                     {18, "     -> cycle worm colours..................   'i' (toggle)"},
                     {19, "     -> show/hide worm trail................   'o' (toggle)"},
                     {20, "     -> erase/leave worm rings..............   'p' (toggle)"},
                     {21, "     -> new screen..........................       SPACE"},
                     {22, "     -> STOP................................       ENTER"},
                     {28, "                  -> Push a key ..."}}},
        EditionCase{"PemiloNl",
                    &testing::kPemiloNl,
                    {{10, "     -> deze INFO en reset..................       ESC"},
                     {11, "     -> aantal wormringen...................    <- & ->"},
                     {12, "     -> grootte wormringen..................     ↑ & ↓"},
                     {13, "     -> afstand tussen wormringen...........   '1' & '3'"},
                     {14, "     -> grootte wormkop.....................   '2' & '5'"},
                     {15, "     -> snelheid worm.......................   '*' & '/'"},
                     {16, "     -> wendbaarheid worm...................   '+' & '-'"},
                     {17, "     -> andere kleur wormringen & -kop......   '0' & '.'"},
                     {18, "     -> cyclen wormkleur of niet............   'i' (toggle)"},
                     {19, "     -> wormpad tonen of niet...............   'o' (toggle)"},
                     {20, "     -> wormringen wissen of niet...........   'p' (toggle)"},
                     {21, "     -> nieuw scherm........................       SPACE"},
                     {22, "     -> STOP................................       ENTER"},
                     {28, "                  -> Druk een toets ..."}}}),
    screen::checks::CaseName());

}  // namespace
}  // namespace zare_rings
