// Whole worlds: start-up, the keys through the frame loop, the end of a world
// and the next one.
#include <gtest/gtest.h>

#include <string>

#include "two-worms/tests/harness.h"

namespace two_worms {
namespace {

using testing::PaddedRow;
using testing::StatusRow;
using testing::RunKelvaro;
using testing::TimesPlayed;

screen::HeadlessResult RunKeys(const std::string& keys, double until = 3600,
                           const std::string& time = "10:00:00") {
  return RunKelvaro(screen::checks::Script(keys, until, time));
}

// "a" and "b" answer the two start prompts: sound on, values shown. Every
// key after them is taken by a frame of its own, so no idle frame and no
// random event comes between them.
TEST(Keys, NumberKeysChangeTheChosenWormAndEnterEndsThroughTheEndPrompt) {
  const auto result = RunKeys("a b 1 7 8 9 5 2 4 Enter");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  EXPECT_EQ(result.TextRow(1), StatusRow("GRIBs", "18  7  9", " 7 13  6"));
  EXPECT_EQ(result.TextRow(30).substr(0, 25), "Press any key to continue");
  EXPECT_EQ(TimesPlayed(result, std::string(kWorldTune)), 3);  // two help tunes, ENTER
}

TEST(Keys, EnterEndsTheProgramWithExitCodeZeroAfterTheEndPrompt) {
  const auto result = RunKeys("a b Enter @30 z");
  EXPECT_EQ(result.OutcomeLine(), "ended 0");
  EXPECT_EQ(result.exit_code, 0);
}

TEST(Keys, EscapeShowsTheHelpAndTheWorldGoesOnWhereItStood) {
  // "1" shows the status row; ESC clears it for the help pages, which "c"
  // and "d" answer; "9" then shows worm 1's values unchanged but its stretch.
  const auto result = RunKeys("a b 1 Esc c d 9 Enter");
  EXPECT_EQ(result.TextRow(1), StatusRow("GRIBs", "17  7  9", " 8 13  6"));
  EXPECT_EQ(TimesPlayed(result, std::string(kWorldTune)), 5);
}

TEST(Mating, TheKeyZeroSendsWorm1AfterWorm2AndTheyShareTheirGenes) {
  // The chase takes until about 6.4 s, the nine steps a quarter second each.
  const auto result = RunKeys("a b 1 0", 10);
  EXPECT_EQ(TimesPlayed(result, "l24o3cdefg"), 1);
  EXPECT_EQ(TimesPlayed(result, "l24o3efg"), 9);
  EXPECT_EQ(result.TextRow(1).substr(56, 19), "12 10  7   13 10  7");
}

// A world that ends over a food point. Both worms are stretched to the bound
// and a stretching food point is made; worm 1 gets to it first and is sated
// at about 5.4 s, so the next world starts at about 10.4 s.
const std::string kSatedWorld = "a b 1 9 9 9 9 9 9 9 2 9 9 9 9 9 9 9 9 9 3 9";

TEST(EndOfWorld, APropertyPastItsBoundEndsTheWorldWithTheEndTune) {
  const auto result = RunKeys(kSatedWorld, 8);
  EXPECT_EQ(result.TextRow(1), StatusRow("zare 1 verzadigd: rek  15", "17  7 15", " 8 13 15"));
  EXPECT_EQ(result.CellColour(1, 1), 3);
  EXPECT_EQ(TimesPlayed(result, std::string(kWorldTune)), 3);  // two help tunes, the end
}

TEST(EndOfWorld, TheNextWorldStartsAfreshWithTheSetUpValues) {
  // The help pages come back; "c" and "d" answer them, and ENTER in the new
  // world's first frame shows its values.
  const auto result = RunKeys(kSatedWorld + " @15 c d Enter");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
  EXPECT_EQ(result.TextRow(1), StatusRow("GRIBs", "17  7  8", " 8 13  6"));
}

TEST(EndOfWorld, AKeyDuringTheWaitShortensItAndAnswersTheNextHelpPage) {
  // Without the key the first help page would come at about 10.4 s.
  const auto result = RunKeys(kSatedWorld + " @7 c", 9);
  EXPECT_EQ(result.TextRow(11),
            PaddedRow("     -> Selecteer zare1/zare2/eetpunten.....  '1'/ '2'/ '3'"));
}

// The end of a world looks at the key the last frame took: ENTER there ends
// the program, anything else starts a new world.
TEST(EndOfWorld, EndsTheProgramOnlyAfterEnter) {
  for (const char* last_key : {"\r", "", "7"}) {
    bool restarts = false;
    const auto run = testing::RunOnWorld([&](World& world) {
      world.state.LastKey = last_key;
      world.zare[kZare1].Thickness = 20;
      try {
        ApplyFood(world, kZare1, FoodKind::Thicken);
      } catch (const WorldEnded&) {
        restarts = true;
      }
    });
    const bool ends = std::string(last_key) == "\r";
    EXPECT_EQ(restarts, !ends) << "last key " << last_key;
    EXPECT_EQ(run.result.OutcomeLine(), ends ? "waiting" : "ended 0");
    EXPECT_GE(run.result.seconds, 5);
  }
}

// The frame loop takes one key a frame and drops it while a worm eats; the
// exchange of genes takes none, so keys typed meanwhile wait and are handled
// in the frames after it. "1" and "." arrive half a second into a meal or an
// exchange, both of which last about two seconds.
TEST(FrameLoop, KeysDuringAMealAreLostAndKeysDuringMatingWait) {
  for (const bool mating : {false, true}) {
    SCOPED_TRACE(mating ? "mating" : "meal");
    const auto run = testing::RunOnWorld(
        [&](World& world) {
          BodySetUp(world);
          if (mating) {
            world.zare[kZare1].MatingState = kMating;
            world.state.BusyState = BusyState::Busy;
          } else {
            // Zare 1 coiled up next to the point touches it in the first frame.
            world.zare[kZare1].X.fill(370);
            world.zare[kZare1].Y.fill(300);
            testing::PendingFood(world, FoodKind::Thicken, 400, 300);
          }
          FrameLoop(world);
        },
        screen::checks::Script("@0.5 1 .", 4));
    EXPECT_EQ(run.result.OutcomeLine(), "until");
    EXPECT_EQ(run.world.state.Selection, mating ? 1 : 0);
    EXPECT_EQ(run.world.state.SoundOn, mating ? 0 : 1);
    // The meal or the exchange did take place.
    EXPECT_EQ(run.world.zare[kZare1].Thickness, mating ? 10 : 8);
  }
}

TEST(Calibration, ASecondAcrossMidnightEndsAfterASecond) {
  // The calibration second starts at about 23:59:59.9.
  const auto result = RunKeys("a b Enter", 60, "23:59:58");
  EXPECT_EQ(result.OutcomeLine(), "waiting");
}

}  // namespace
}  // namespace two_worms
