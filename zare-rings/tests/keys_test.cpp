// The keys of the running worm: each change stays within its bounds and
// shows a six-character echo on text row 1, which gives way to "ZARE" after
// two seconds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/headless/gtest_checks.h"
#include "zare-rings/tests/harness.h"

namespace zare_rings {
namespace {

using testing::Press;
using testing::PaddedRow;
using testing::RunOnWorm;

// Cursor keys are extended codes, which HandleZareKey compares whole, so they are kept as KeyCode
// values rather than one-character strings.
const screen::KeyCode kLeft = screen::ExtendedKey(screen::kScanLeft);
const screen::KeyCode kRight = screen::ExtendedKey(screen::kScanRight);
const screen::KeyCode kUp = screen::ExtendedKey(screen::kScanUp);
const screen::KeyCode kDown = screen::ExtendedKey(screen::kScanDown);

// One row of the key table. `set_up` may be null, which leaves the worm at its defaults; otherwise
// it puts a parameter next to its bound, so that one or two keys reach it.
struct KeyCase {
  const char* name;
  std::function<void(ZareRings&)> set_up;
  std::vector<screen::KeyCode> keys;
  std::function<double(const ZareRings&)> value;  // the parameter the keys change
  // Compared exactly. Single-precision parameters widen to double without loss, so a figure such
  // as 2.0000002 has to be cast to float in the table before it is stored here.
  double expected;
  const char* echo;  // the last echo, or "" for none
  // Not looked at when `echo` is empty.
  int echo_colour;
};

// Cases show by their names.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ZareWormKeys : public ::testing::TestWithParam<KeyCase> {};

// The keys go straight to HandleZareKey, with no worm steps between them. No empty key is sent, so
// RestoreEcho never runs and the last echo is still on row 1 at the end.
TEST_P(ZareWormKeys, KeepTheirBoundsAndEchoTheValue) {
  const KeyCase& c = GetParam();
  const auto run = RunOnWorm([&](ZareRings& z) {
    if (c.set_up) c.set_up(z);
    // Each key must let the run go on, so ESC and ENTER have no place in this table and are tested
    // further down.
    for (const screen::KeyCode& key : c.keys) EXPECT_EQ(Press(z, key), KeyOutcome::kGoOn);
  });
  EXPECT_EQ(c.value(run.z), c.expected);
  EXPECT_EQ(run.result.TextRow(1), PaddedRow(c.echo));
  // RunOnWorm does not open the field, so no "ZARE" is printed and row 1 stays blank unless a key
  // echoes.
  if (*c.echo != '\0') {
    EXPECT_EQ(run.z.EchoPending, 1);
    // Echoes can start with blanks, whose cells do not show the text colour, so the first visible
    // character is looked at: for " 16384" that is column 2.
    EXPECT_EQ(run.result.CellColour(1, 1 + std::string(c.echo).find_first_not_of(' ')),
              c.echo_colour);
  } else {
    EXPECT_EQ(run.z.EchoPending, 0);
  }
}

std::vector<screen::KeyCode> Times(int n, const screen::KeyCode& key) {
  return std::vector<screen::KeyCode>(n, key);
}

// Whole figures first, so that 2.0000002 compares as the single it is.
double Count(const ZareRings& z) { return z.RingCount; }
double Delay(const ZareRings& z) { return z.DelayCount; }
double Radius(const ZareRings& z) { return z.RingRadius; }
double Spacing(const ZareRings& z) { return z.RingSpacing; }
// The head factor and the turn limit are singles built up in tenths, so their expected figures
// carry the rounding of every step.
double Head(const ZareRings& z) { return z.HeadFactor; }
double Turn(const ZareRings& z) { return z.TurnLimit; }
double Rings(const ZareRings& z) { return z.RingColour; }
double HeadCol(const ZareRings& z) { return z.HeadColour; }
double Keep(const ZareRings& z) { return z.KeepRings; }
double Cycle(const ZareRings& z) { return z.CycleColours; }
double Hide(const ZareRings& z) { return z.HideTrail; }

// Most rows press once more than needed, to show that the bound holds. Doubling 8192 gives 16384,
// which is no longer below 10000, so the second "/" changes nothing; another doubling would not
// fit in 16 bits. Ten "5" keys take the head factor from 1 to 2.0000002, which is not below 2, so
// the eleventh is refused. Five "-" keys take the turn limit to 0.49999991, already under 0.5, so
// the sixth is refused. A refused key still echoes the value it leaves.
INSTANTIATE_TEST_SUITE_P(
    KeyTable, ZareWormKeys,
    ::testing::Values(
        KeyCase{"LeftAtOneStaysOne", [](ZareRings& z) { z.RingCount = 1; }, {kLeft}, Count, 1,
                "L =  1", 11},
        KeyCase{"RightStopsAtFifty", [](ZareRings& z) { z.RingCount = 49; }, Times(2, kRight),
                Count, 50, "L = 50", 11},
        KeyCase{"RingCountEchoInBlackRingColourShowsWhite",
                [](ZareRings& z) { z.RingColour = 0; }, {kRight}, Count, 11, "L = 11", 15},
        KeyCase{"SlowerDoublesTo16384ThenStays", [](ZareRings& z) { z.DelayCount = 8192; },
                Times(2, "/"), Delay, 16384, " 16384", 7},
        KeyCase{"FasterHalves", nullptr, {"*"}, Delay, 256, "   256", 7},
        KeyCase{"FasterAtOneStaysOne", [](ZareRings& z) { z.DelayCount = 1; }, {"*"}, Delay, 1,
                "     1", 7},
        KeyCase{"UpStopsAtTwenty", [](ZareRings& z) { z.RingRadius = 19; }, Times(2, kUp),
                Radius, 20, "r = 20", 11},
        KeyCase{"DownStopsAtOne", [](ZareRings& z) { z.RingRadius = 2; }, Times(2, kDown),
                Radius, 1, "r =  1", 11},
        KeyCase{"ThreeStopsAtForty", [](ZareRings& z) { z.RingSpacing = 39; }, Times(2, "3"),
                Spacing, 40, " 40", 11},
        KeyCase{"OneStopsAtOne", [](ZareRings& z) { z.RingSpacing = 2; }, Times(2, "1"),
                Spacing, 1, "  1", 11},
        KeyCase{"FiveElevenTimesStopsAt200Percent", nullptr, Times(11, "5"), Head,
                static_cast<float>(2.0000002), "200%", 13},
        KeyCase{"FiveTenTimesThenTwoTenTimesComesBackToOne", nullptr,
                [] {
                  // Twenty keys in order: ten steps up to the upper bound, then ten down, which
                  // must land on exactly 1 in spite of the rounding.
                  auto keys = Times(10, "5");
                  keys.insert(keys.end(), 10, "2");
                  return keys;
                }(),
                Head, 1, "100%", 13},
        KeyCase{"TwoAtTheDefaultShows100AndStays", nullptr, {"2"}, Head, 1, "100%", 13},
        KeyCase{"MinusSixTimesStopsAt50Percent", nullptr, Times(6, "-"), Turn,
                static_cast<float>(0.49999991), " 50%", 11},
        KeyCase{"PlusElevenTimesStopsAt200Percent", nullptr, Times(11, "+"), Turn,
                static_cast<float>(2.0000002), "200%", 11},
        KeyCase{"ZeroAfterFifteenGivesBlackRingsEchoedInWhite",
                [](ZareRings& z) { z.RingColour = 15; }, {"0"}, Rings, 0, " 0", 15},
        KeyCase{"ZeroEchoesTheNewRingColourInIt", nullptr, {"0"}, Rings, 12, "12", 12},
        KeyCase{"PointEchoesTheNewHeadColourInIt", nullptr, {"."}, HeadCol, 14, "14", 14},
        KeyCase{"PTogglesKeepingTheRings", nullptr, {"p"}, Keep, 1, "wissen", 7},
        KeyCase{"PTwiceErasesAgain", nullptr, Times(2, "p"), Keep, 0, "wissen", 7},
        KeyCase{"ITogglesColourCycling", nullptr, {"i"}, Cycle, 1, "cyclen", 7},
        KeyCase{"OTogglesTheHiddenTrail", nullptr, {"o"}, Hide, 1, "wrmpad", 7},
        KeyCase{"CapitalPDoesNothing", nullptr, {"P"}, Keep, 0, "", 0},
        KeyCase{"CapitalIDoesNothing", nullptr, {"I"}, Cycle, 0, "", 0},
        KeyCase{"CapitalODoesNothing", nullptr, {"O"}, Hide, 0, "", 0},
        KeyCase{"FunctionKeyDoesNothing", nullptr, {screen::ExtendedKey(screen::kScanF1)}, Count,
                10, "", 0}),
    screen::checks::CaseName());

// ------------------------------------------------------------- the echo ---

struct RestoreCase {
  const char* name;
  const char* time;       // when the echo shows
  double wait;            // seconds until the next step
  // Empty stands for a frame without a key, the one case in which HandleZareKey calls RestoreEcho.
  const char* next_key;   // the key of that step
  const char* row;        // row 1 after it
};

// Cases show by their names.
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class ZareEchoRestore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(ZareEchoRestore, GivesWayToZareAfterTwoSecondsWithoutAKey) {
  const RestoreCase& c = GetParam();
  const auto run = RunOnWorm(
      [&](ZareRings& z) {
        // "ZARE" first appears in the ring colour, 11, while the "/" echo uses 7, so the colour of
        // column 1 tells a restored "ZARE" from the first one.
        screen::SetColor(z.RingColour);
        screen::PrintText("ZARE");
        // Doubles the default delay of 512, hence the "  1024" in the table, and notes the time of
        // the echo.
        Press(z, "/");
        screen::SleepSeconds(c.wait);
        Press(z, c.next_key);
      },
      c.time);
  EXPECT_EQ(run.result.TextRow(1), PaddedRow(c.row));
  // The restore sets no colour: it shows in the colour of the last echo.
  EXPECT_EQ(run.result.CellColour(1, 1), std::string(c.row).starts_with("ZARE") ? 7 : 0);
}

// The waits lie on either side of the two-second limit. The midnight row starts one second before
// the timer wraps to zero, where a plain subtraction would give a negative age and the echo would
// stay.
INSTANTIATE_TEST_SUITE_P(
    AfterTwoSeconds, ZareEchoRestore,
    ::testing::Values(RestoreCase{"StaysWithinTwoSeconds", "10:00:00", 1.5, "", "  1024"},
                      RestoreCase{"GoesAfterTwoSeconds", "10:00:00", 2.5, "", "ZARE      "},
                      RestoreCase{"StaysWhileAnUnknownKeyIsHeld", "10:00:00", 2.5, "x",
                                  "  1024"},
                      RestoreCase{"GoesAcrossMidnight", "23:59:59", 2.5, "", "ZARE      "}),
    screen::checks::CaseName());

// -------------------------------------------- a new field and the way out ---

TEST(ZareNewField, SpaceClearsTheRingsAndTheTrailShowsWhereTheyWere) {
  const auto run = RunOnWorm([](ZareRings& z) {
    ResetZareParameters(z);
    // Must come after the reset, which sets the limit to 1, and before the chain is built, which
    // turns at each position. With no turns, position i lies at (440 + 8 i, 240).
    z.TurnLimit = 0;  // straight to the right from (440, 240)
    BuildInitialChain(z);
    OpenZareField(z);
    // The field goes from its default colour 4 to 5. NewField redraws no rings; the chain's
    // positions are kept, so the next step still wipes the tail at position 0.
    Press(z, " ");
    EXPECT_EQ(z.FieldColour, 5);
    StepZare(z);
  });
  EXPECT_EQ(run.result.TextRow(1), PaddedRow(" 5"));
  EXPECT_EQ(run.result.CellColour(1, 2), 5);
  // The rings drawn before are gone; the first step's tail ring is black on
  // the new field where the old ring used to be.
  EXPECT_EQ(run.result.PixelAt(480, 240 - 5), 5);
  // The tops of two rings of radius 5: x = 480 is position 5, cleared with the old field, and x =
  // 440 is position 0, wiped in black because the trail is not hidden.
  EXPECT_EQ(run.result.PixelAt(440, 240 - 5), 0);
}

TEST(ZareNewField, SpaceAfterYellowGivesABlackFieldEchoedInWhite) {
  const auto run = RunOnWorm([](ZareRings& z) {
    // Field colours run modulo 15, so 14 is followed by 0 and white never becomes a field.
    z.FieldColour = 14;
    Press(z, " ");
  });
  EXPECT_EQ(run.z.FieldColour, 0);
  EXPECT_EQ(run.result.TextRow(1), PaddedRow(" 0"));
  EXPECT_EQ(run.result.CellColour(1, 2), 15);
  // The white pixels of the echo are the only ones that are not black, which also shows that no
  // ring outlived the new field.
  EXPECT_EQ(testing::PixelsOfColour(run.result, 0),
            640 * 480 - testing::PixelsOfColour(run.result, 15));
}

TEST(ZareWayOut, EscapeOrEnterAtTheStartPromptOnlyStartsTheRun) {
  for (const char* key : {"Esc", "Enter"}) {
    SCOPED_TRACE(key);
    // The key answers the start prompt, where WaitStartKey only stores it; OpenZareField then
    // clears it, so the main loop does not act on it.
    const auto result = testing::RunProgram(testing::kPemilo, key, 5);
    EXPECT_EQ(result.OutcomeLine(), "until");
    EXPECT_EQ(result.TextRow(1), PaddedRow("ZARE"));
    EXPECT_EQ(result.CellColour(1, 1), 11);
  }
}

TEST(ZareWayOut, EscapeLeavesTheRunWithTheKeyCleared) {
  const auto run = RunOnWorm([](ZareRings& z) {
    EXPECT_EQ(Press(z, "\x1b"), KeyOutcome::kBackToInfo);
  });
  // HandleZareKey empties LastKey before it returns, so the ESC is not left behind for the next
  // run.
  EXPECT_TRUE(run.z.LastKey.empty());
}

TEST(ZareWayOut, EnterPlaysTheTuneAndEndsTheProgram) {
  // "a" passes the start prompt, so the ENTER at 3 seconds reaches the running worm.
  const auto result = testing::RunProgram(testing::kPemilo, "a @3 Enter @5 x");
  EXPECT_EQ(result.OutcomeLine(), "ended 0");
  ASSERT_EQ(result.sounds.size(), 3u);  // info screen, field, end
  EXPECT_TRUE(result.sounds[2].ends_with("music \"l21o4c+<b-a>ga-cd\"")) << result.sounds[2];
  EXPECT_TRUE(result.TextRow(30).starts_with("Press any key to continue"));
}

TEST(ZareWayOut, EscapeShowsTheInfoAgainAndTheWormStartsWithTheDefaults) {
  // The head is made larger before ESC; after the new start prompt "5" takes
  // it from the default again.
  const auto back = testing::RunProgram(testing::kPemilo, "a @3 5 5 5 @4 Esc", 10);
  EXPECT_EQ(back.OutcomeLine(), "waiting");
  EXPECT_EQ(back.TextRow(2), PaddedRow("          WORMwormWORMwormWORMwormWORMwormWORMworm"));
  EXPECT_EQ(back.TextRow(28), PaddedRow("                  -> Push a key ..."));
  // No new calibration: the info screen's tune follows ESC at once.
  ASSERT_EQ(back.sounds.size(), 3u);
  // A sound's entry starts with its time. ESC comes at 4 seconds, so a second calibration, which
  // takes a full second, would push the tune past 4.1.
  EXPECT_LT(std::stod(back.sounds[2]), 4.1);

  const auto again = testing::RunProgram(testing::kPemilo, "a @3 5 5 5 @4 Esc b @8 5", 9);
  // One "5" from the default 1 gives 110%; a factor kept across ESC would give 140%. The run stops
  // a second after the key, before "ZARE" could replace the echo.
  EXPECT_EQ(again.TextRow(1), PaddedRow("110%"));
}

}  // namespace
}  // namespace zare_rings
