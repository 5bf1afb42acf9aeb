// Epicycle orbits: the first points for an increment, the same picture for
// the same increment, the key that interrupts and the dialogue.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "angle-stepping/tests/harness.h"
#include "screen/headless/gtest_checks.h"

namespace angle_stepping {
namespace {

using testing::kGorvash;
using testing::PaddedRow;
using testing::PixelsBelowRowOne;
using testing::RunProgram;

// For 90 degrees the phases go from 1, 0 and 2 to 1 + pi/4, 3.123 pi/2 and
// 2 + 10.23 pi/2: the first point lies at (326.46, 253.55), the second at
// (116.04, 278.87).
constexpr int kFirstX = 326, kFirstY = 254;
constexpr int kSecondX = 116, kSecondY = 279;

// The key after the entries is queued during the one-second pause: the
// picture gets its first point and one more, then the cue sounds and the
// program waits for one more key.
constexpr const char* kTwoPointsOf90 = "a 9 0 Enter Enter x";

TEST(GorvashPicture, AKeyInThePauseLeavesTheFirstPointAndOneMore) {
  const auto result = RunProgram(kGorvash, kTwoPointsOf90);
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  EXPECT_EQ(result.PixelAt(kFirstX, kFirstY), 3);
  EXPECT_EQ(result.PixelAt(kSecondX, kSecondY), 11);
  EXPECT_EQ(PixelsBelowRowOne(result, 3), 1);
  EXPECT_EQ(PixelsBelowRowOne(result, 11), 1);
  // The star, and the increment as entered in colour 3.
  EXPECT_EQ(result.PixelAt(324, 240), 14);
  EXPECT_EQ(result.TextRow(1), PaddedRow(" 90"));
  EXPECT_EQ(result.CellColour(1, 2), 3);
  ASSERT_EQ(result.sounds.size(), 2u);
  EXPECT_TRUE(result.sounds[1].ends_with("music \"o4l12d\""));
}

TEST(GorvashPicture, TheSameIncrementGivesTheSamePictureAgain) {
  const auto once = RunProgram(kGorvash, kTwoPointsOf90);
  const auto twice = RunProgram(kGorvash, std::string(kTwoPointsOf90) + " y 9 0 Enter Enter x");
  EXPECT_EQ(twice.OutcomeLine(), "waiting");
  EXPECT_EQ(twice.pixels, once.pixels);
}

TEST(GorvashPicture, ALongerPictureStaysWithinTheReachOfTheThreeArms) {
  // 120 + 91 + 20.46 pixels from the star at most, and a pixel's rounding.
  const auto result = RunProgram(kGorvash, "a 1 . 5 Enter - Enter @20 x", 30);
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  int drawn = 0;
  for (int y = 16; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x) {
      if (result.PixelAt(x, y) != 3) continue;
      ++drawn;
      EXPECT_LE(std::hypot(x - 320, y - 240), 231.46 + 0.71) << x << "," << y;
    }
  }
  EXPECT_GT(drawn, 1000);
}

struct ConnectCase {
  const char* name;
  const char* typed;  // before Enter
  bool connected;
};

void PrintTo(const ConnectCase& c, std::ostream* os) { *os << c.name; }

class GorvashConnect : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(GorvashConnect, OnlyAMinusAloneJoinsThePoints) {
  const ConnectCase& c = GetParam();
  const auto result = RunProgram(kGorvash, std::string("a 9 0 Enter ") + c.typed + " Enter x");
  // The first point is a dot in colour 3 either way; the line from it to the
  // second point is colour 3 too.
  EXPECT_EQ(result.PixelAt(kFirstX, kFirstY), 3);
  EXPECT_EQ(result.PixelAt(kSecondX, kSecondY), c.connected ? 3 : 11);
  EXPECT_EQ(PixelsBelowRowOne(result, 3) > 100, c.connected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, GorvashConnect,
    ::testing::Values(ConnectCase{"Minus", "-", true}, ConnectCase{"Empty", "", false},
                      ConnectCase{"TwoMinus", "- -", false},
                      ConnectCase{"BlankAndMinus", "Space -", false},
                      ConnectCase{"Point", ".", false}),
    screen::checks::CaseName());

// ------------------------------------------------------------ dialogue ---

TEST(GorvashDialogue, TheNextQuestionsStandOverTheOldPicture) {
  const auto result = RunProgram(kGorvash, std::string(kTwoPointsOf90) + " y 4 5 Enter");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  EXPECT_EQ(result.TextRow(1), PaddedRow("-> Hoekincrement (0=END) ? 45"));
  EXPECT_EQ(result.TextRow(3), PaddedRow("-> Punten verbinden ?"));
  EXPECT_EQ(result.TextRow(4), PaddedRow("   (Typ '-' om baanpunten te verbinden)"));
  EXPECT_EQ(result.CellColour(1, 1), 11);
  EXPECT_EQ(result.CellColour(3, 1), 11);
  EXPECT_EQ(result.CellColour(4, 5), 7);
  EXPECT_EQ(result.PixelAt(kSecondX, kSecondY), 11);
}

struct IncrementCase {
  const char* name;
  const char* typed;
  const char* shown;
};

void PrintTo(const IncrementCase& c, std::ostream* os) { *os << c.name; }

class GorvashIncrement : public ::testing::TestWithParam<IncrementCase> {};

TEST_P(GorvashIncrement, ShowsInDegreesAtTheTopLeft) {
  const auto result =
      RunProgram(kGorvash, std::string("a ") + GetParam().typed + " Enter Enter x");
  EXPECT_EQ(result.TextRow(1), PaddedRow(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Typed, GorvashIncrement,
    ::testing::Values(IncrementCase{"Whole", "7 2 1", " 721"},
                      IncrementCase{"Fraction", "3 6 0 0 . 1", " 3600.1"},
                      IncrementCase{"BelowOne", ". 2 5", " .25"},
                      IncrementCase{"Negative", "- 4 5", "-45"},
                      IncrementCase{"Huge", "1 E 3 0 0", " 1D+300"}),
    screen::checks::CaseName());

TEST(GorvashDialogue, ZeroOrNothingEndsAtOnceWithoutACue) {
  for (const char* keys : {"a Enter", "a 0 Enter", "a - 0 Enter"}) {
    SCOPED_TRACE(keys);
    const auto result = RunProgram(kGorvash, keys);
    EXPECT_TRUE(testing::Ended(result));
    ASSERT_EQ(result.sounds.size(), 1u);  // the title's tune only
  }
}

TEST(GorvashTitle, TitleTextAndPrompt) {
  const auto result = RunProgram(kGorvash, "");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  EXPECT_EQ(result.TextRow(3),
            PaddedRow("   Kwindorlap: Baan van satelliet van planeet van ster."));
  EXPECT_EQ(result.CellColour(3, 4), 11);
  EXPECT_EQ(result.TextRow(9), PaddedRow("   hoekincrement van beschrijvend punt."));
  EXPECT_EQ(result.TextRow(13), PaddedRow(""));
  EXPECT_EQ(result.TextRow(16),
            PaddedRow("-> Druk toets om te onderbreken, en weer om nieuwe hoek te geven."));
  EXPECT_EQ(result.CellColour(16, 1), 7);
  EXPECT_EQ(result.TextRow(27), PaddedRow("                 -> Druk een toets..."));
  ASSERT_EQ(result.sounds.size(), 1u);
  EXPECT_TRUE(result.sounds[0].ends_with("music \"l21o3c+ef+g+>c<g+f+e-c\""));
}

}  // namespace
}  // namespace angle_stepping
