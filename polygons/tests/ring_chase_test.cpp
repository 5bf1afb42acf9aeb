// The ring chase run headless: one chase step, the steps and colours of a
// picture, the parameter screen's answers, the keys between pictures and
// the replay of a start ring.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "polygons/ring_chase.h"
#include "screen/headless/checks.h"
#include "screen/headless/headless.h"

namespace polygons {
namespace {

using screen::checks::Ended;
using screen::checks::TrimmedRow;
using screen::checks::TimesPlayed;

const screen::Program kBoravin{"boravin", &RingChaseDemo, true};

struct ChaseRun {
  screen::HeadlessResult result;
  RingChase rc;
};

// The program's start (its intro takes the first key), then `body`.
ChaseRun RunRingChase(const std::string& keys, const std::function<void(RingChase&)>& body) {
  ChaseRun run;
  run.result = screen::RunHeadless(
      [&] {
        StartRingChase(run.rc);
        body(run.rc);
      },
      screen::checks::Script(keys));
  return run;
}

// --------------------------------------------------------------- a step ---

TEST(ChaseStepTest, EachPointMovesTowardsTheNextAndTheLastChasesTheFirst) {
  RingChase rc;
  rc.N = 4;
  rc.alpha = 0.5f;
  CreateChaseRing(rc.ring, 4);
  rc.ring.XS = {0, 0, 100, 100, 0};
  rc.ring.YS = {0, 0, 0, 100, 100};
  ChaseStep(rc);
  EXPECT_EQ(rc.ring.X, (std::vector<float>{0, 50, 100, 50, 0}));
  EXPECT_EQ(rc.ring.Y, (std::vector<float>{0, 0, 50, 100, 50}));
}

TEST(ChaseStepTest, KeptPartIsASingleAndTheRestExtended) {
  // Worked out apart from the program; a step in single precision
  // throughout gives 241.86621 here.
  RingChase rc;
  rc.N = 3;
  rc.alpha = 0.95f;
  CreateChaseRing(rc.ring, 3);
  rc.ring.XS = {0, 239.8099365234375f, 280.9354553222656f, 0};
  rc.ring.YS = {0, 70.07272338867188f, 0, 399.8733215332031f};
  ChaseStep(rc);
  EXPECT_EQ(rc.ring.X[1], 241.86622619628906f);
  // Point 3 chases point 1.
  EXPECT_EQ(rc.ring.Y[3], 0.95f * 399.8733215332031f +
                              static_cast<float>(0.05L * 70.07272338867188L));
}

// ------------------------------------------------------------- pictures ---

TEST(RingChasePictureTest, DefaultPictureStepsAndColours) {
  int steps = 0;
  const ChaseRun run = RunRingChase("x", [&](RingChase& rc) { steps = DrawPicture(rc); });
  EXPECT_EQ(steps, 99);
  // The step colours run from 9 round 1..14 (8 and 12 among them); never
  // white.
  std::set<int> shown(run.result.pixels.begin(), run.result.pixels.end());
  EXPECT_EQ(shown, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(run.rc.c, 12);
  // The final ring drawn last, in colour 12, through every point.
  for (int i = 1; i <= 10; ++i) {
    const int x = static_cast<int>(std::nearbyint(run.rc.ring.X[i]));
    const int y = static_cast<int>(std::nearbyint(run.rc.ring.Y[i]));
    EXPECT_EQ(run.result.PixelAt(x, y), 12) << "point " << i;
  }
}

TEST(RingChasePictureTest, StepsFollowTheCounts) {
  struct Case {
    const char* answers;  // to the parameter screen
    float N;
    float NT;
    int steps;
  };
  const Case cases[] = {
      {"Enter Enter Enter", 10, 1000, 99},
      {"7 Enter 1 0 0 Enter Enter", 7, 98, 13},
      {"1 0 0 Enter 1 5 0 Enter Enter", 100, 100, 0},
      {"3 Enter 1 0 0 0 0 Enter Enter", 3, 9999, 3332},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    int steps = -1;
    const ChaseRun run = RunRingChase(std::string("x ") + c.answers, [&](RingChase& rc) {
      ParameterScreen(rc);
      steps = DrawPicture(rc);
    });
    EXPECT_EQ(run.rc.N, c.N);
    EXPECT_EQ(run.rc.NT, c.NT);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(run.rc.ring.X.size(), static_cast<std::size_t>(c.N) + 1);
  }
}

// Draws a marker in a corner that no ring reaches, then a picture.
void MarkedPicture(RingChase& rc) {
  screen::SetPixel(0, 0, 15);
  DrawPicture(rc);
}

TEST(RingChasePictureTest, RetraceAlternatesReplaysOverThePictureAndFreshRings) {
  std::vector<std::vector<float>> starts;
  std::vector<int> phases;
  const ChaseRun run = RunRingChase("x F4", [&](RingChase& rc) {
    for (int picture = 0; picture < 4; ++picture) {
      MarkedPicture(rc);
      starts.push_back(rc.ring.X0);
      phases.push_back(rc.ReplayPhase);
      PicturePause(rc);
    }
  });
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(starts[1], starts[0]);
  EXPECT_NE(starts[2], starts[1]);
  EXPECT_EQ(starts[3], starts[2]);
}

TEST(RingChasePictureTest, ReplayDrawsOverThePictureBeforeIt) {
  struct Case {
    const char* name;
    int retrace;
    int marker;  // the marker's colour after the picture
  };
  for (const Case& c : {Case{"fresh ring clears", 0, 0}, Case{"replay keeps", 1, 15}}) {
    SCOPED_TRACE(c.name);
    const ChaseRun run = RunRingChase("x", [&](RingChase& rc) {
      DrawPicture(rc);
      rc.RetraceMode = c.retrace;
      MarkedPicture(rc);
    });
    EXPECT_EQ(run.result.PixelAt(0, 0), c.marker);
  }
}

TEST(RingChasePictureTest, ReplayErasesEachRingAndKeepsTheChasePaths) {
  // A square ring replayed on a clear screen: each ring, the start ring in
  // colour 8 first, is erased by the next step, while the chase segments
  // stay.
  const ChaseRun run = RunRingChase("x", [&](RingChase& rc) {
    rc.N = 4;
    CreateChaseRing(rc.ring, 4);
    rc.ring.X0 = {0, 100, 540, 540, 100};
    rc.ring.Y0 = {0, 100, 100, 380, 380};
    rc.RetraceMode = 1;
    rc.ReplayPhase = 0;
    screen::ClearScreen();
    DrawPicture(rc);
  });
  EXPECT_EQ(run.rc.ReplayPhase, 1);
  EXPECT_EQ(run.result.PixelAt(320, 100), 0);  // the start ring's first side
  EXPECT_EQ(run.result.PixelAt(111, 100), 9);  // point 1's first chase segment on it
  EXPECT_EQ(run.result.PixelAt(540, 240), 0);  // the start ring's second side
  EXPECT_EQ(run.result.PixelAt(540, 111), 9);  // point 2's first chase segment
}

// ----------------------------------------------------- parameter screen ---

TEST(ParameterScreenTest, RefusedAnswersAreAskedAgain) {
  struct Case {
    const char* name;
    const char* answers;
    int cues;  // how often the cue "o4l32d" sounded
    float N, NT, alpha;
  };
  const Case cases[] = {
      {"AllDefaults", "Enter Enter Enter", 1, 10, 1000, 0.95f},
      {"TwoPointsAskedAgainFromTheTop", "2 Enter 5 Enter Enter Enter", 2, 5, 1000, 0.95f},
      {"HundredAndOnePointsAskedAgain", "1 0 1 Enter 1 0 0 Enter Enter Enter", 2, 100, 1000, 0.95f},
      {"NegativePointsAskedAgain", "- 4 Enter 4 Enter Enter Enter", 2, 4, 1000, 0.95f},
      {"FractionalPointsAskedAgain", "3 . 5 Enter 4 Enter Enter Enter", 2, 4, 1000, 0.95f},
      {"LettersAreRefusedAsTyped", "a b c 6 Enter Enter Enter", 1, 6, 996, 0.95f},
      {"TracePointsOutOfRangeAskedAgain", "Enter 9 9 Enter 1 0 0 0 1 Enter 2 5 0 Enter Enter", 3,
       10, 250, 0.95f},
      {"AlphaOneAndNegativeAskedAgain", "Enter Enter 1 Enter - . 5 Enter . 5 Enter", 3, 10, 1000,
       0.5f},
      {"HugeAlphaAskedAgain", "Enter Enter 9 E 3 0 Enter . 2 5 Enter", 2, 10, 1000, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChaseRun run = RunRingChase(std::string("x ") + c.answers,
                                      [](RingChase& rc) { ParameterScreen(rc); });
    EXPECT_EQ(run.result.OutcomeLine(), "ended 0");
    EXPECT_EQ(TimesPlayed(run.result, "o4l32d"), c.cues);
    EXPECT_EQ(run.rc.N, c.N);
    EXPECT_EQ(run.rc.NT, c.NT);
    EXPECT_EQ(run.rc.alpha, c.alpha);
    EXPECT_EQ(run.rc.ReplayPhase, 1);
    // The screen is cleared for the picture.
    EXPECT_EQ(TrimmedRow(run.result, 1), "");
  }
}

TEST(ParameterScreenTest, QuestionsStandOneUnderTheOther) {
  // Stopped at the third question, after a refused trace count.
  const ChaseRun run =
      RunRingChase("x 2 Enter 7 Enter 5 0 Enter 1 0 0", [](RingChase& rc) {
        DrawPicture(rc);
        ParameterScreen(rc);
      });
  EXPECT_EQ(run.result.OutcomeLine(), "waiting");
  EXPECT_EQ(TrimmedRow(run.result, 1), "Number of chasing points (3 thru 100, Default=10): 7");
  EXPECT_EQ(TrimmedRow(run.result, 2), "Number of trace points (100 thru 10000, Default=1000): 50");
  EXPECT_EQ(TrimmedRow(run.result, 3),
            "Number of trace points (100 thru 10000, Default=1000): 100");
  EXPECT_EQ(run.result.CellColour(1, 1), 15);
  EXPECT_EQ(TrimmedRow(run.result, 4), "");
}

// ----------------------------------------------------------------- keys ---

TEST(PictureKeysTest, KeysInThePauseSwitchTheFlags) {
  struct Case {
    const char* name;
    const char* keys;
    int wait_before;
    std::vector<int> flags;  // initial, rings, chase paths, final, retrace, wait
  };
  const Case cases[] = {
      {"NoKey", "", 0, {1, 1, 0, 1, 0, 0}},
      {"F1", "F1", 0, {0, 1, 0, 1, 0, 0}},
      {"F2", "F2", 0, {1, 0, 1, 1, 0, 0}},
      {"F3", "F3", 0, {1, 1, 0, 0, 0, 0}},
      {"F4", "F4", 0, {1, 1, 0, 1, 1, 0}},
      {"SpaceTurnsWaitOn", "Space", 0, {1, 1, 0, 1, 0, 1}},
      {"OtherKeyTurnsWaitOn", "a", 0, {1, 1, 0, 1, 0, 1}},
      {"CursorKeyTurnsWaitOn", "Up", 0, {1, 1, 0, 1, 0, 1}},
      // Waiting: the key that ends the wait, then a key already queued.
      {"WaitingSpaceTurnsWaitOff", "Space", 1, {1, 1, 0, 1, 0, 0}},
      {"WaitingOtherKeyKeepsWaitOn", "a", 1, {1, 1, 0, 1, 0, 1}},
      {"WaitingTwoKeys", "F2 F3", 1, {1, 0, 1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChaseRun run = RunRingChase(std::string("x ") + c.keys, [&](RingChase& rc) {
      rc.WaitAfterPicture = c.wait_before;
      PicturePause(rc);
    });
    const RingChase& rc = run.rc;
    EXPECT_EQ((std::vector<int>{rc.ShowInitialRing, rc.ShowRings, rc.ShowChasePaths,
                                rc.ShowFinalRing, rc.RetraceMode, rc.WaitAfterPicture}),
              c.flags);
    EXPECT_EQ(TimesPlayed(run.result, "o4l32d"), c.wait_before);
  }
}

TEST(PictureKeysTest, EnterOpensTheParametersAndTheNextPictureFollowsAtOnce) {
  // Waiting: ENTER ends the wait, and F1 behind it is left for later.
  const ChaseRun run = RunRingChase("x Enter 5 Enter Enter Enter F1", [](RingChase& rc) {
    rc.WaitAfterPicture = 1;
    PicturePause(rc);
  });
  EXPECT_EQ(run.rc.N, 5);
  EXPECT_EQ(run.rc.ShowInitialRing, 1);
  EXPECT_EQ(run.rc.ReplayPhase, 1);
}

TEST(PictureKeysTest, EscapeEndsInThePauseAndOnTheIntro) {
  for (const char* keys : {"x Esc", "Esc"}) {
    SCOPED_TRACE(keys);
    const screen::HeadlessResult r = screen::checks::RunProgram(kBoravin, keys, 10);
    EXPECT_TRUE(Ended(r));
  }
}

TEST(RingChaseIntroTest, IntroScreenTexts) {
  const screen::HeadlessResult r = screen::checks::RunProgram(kBoravin, "", 1);
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_EQ(r.CellColour(6, 31), 11);
  EXPECT_EQ(r.CellColour(8, 4), 3);
  EXPECT_EQ(r.CellColour(15, 6), 7);
  EXPECT_EQ(TrimmedRow(r, 15), "     -> SPACE  = Wait On/Off (when On: push key after each image)");
  EXPECT_EQ(r.TextRow(27).substr(27, 16), "-> Push a key...");
  EXPECT_EQ(r.CellColour(27, 28), 11);
  EXPECT_EQ(TimesPlayed(r, "l21o3cc+dd+ee-dd-c"), 1);
}

}  // namespace
}  // namespace polygons
