// The celestial sphere and horizon view: the latitude prompt, the phases
// with their pauses and tunes, leaving or resuming through the stop
// question, and the labels at the poles and on the equator.
#include <gtest/gtest.h>

#include <string>

#include "celestial/tests/harness.h"

namespace celestial::testing {
namespace {

const char* const kLatitudePrompt = "     ->   Geef breedtegraad alfa op (-90 -> 90) :";
const char* const kDomePrompt = "     ->   Hemelgewelf tekenen (Y=ja) ";

// The keys that open the view at a latitude with the given dome answer.
std::string Opened(const std::string& latitude, const std::string& dome = "n") {
  return "c " + Typed(latitude) + "Enter " + Typed(dome) + "Enter ";
}

// ---------------------------------------------------------- the prompt ---

struct LatitudeCase {
  const char* name;
  const char* typed;
  bool accepted;
};

class SphereLatitudeTest : public ::testing::TestWithParam<LatitudeCase> {};

TEST_P(SphereLatitudeTest, OutOfRangeIsAskedAgainFromAClearedScreen) {
  const LatitudeCase& c = GetParam();
  const screen::HeadlessResult r = RunOsrinda("c " + Typed(c.typed) + "Enter");
  if (c.accepted) {
    EXPECT_EQ(TextAt(r, 28, 1, kDomePrompt), kDomePrompt);
    EXPECT_EQ(TextAt(r, 19, 19, "Waarnemer..."), "Waarnemer...");
    EXPECT_EQ(r.PixelAt(303, 300), 15);  // the observer's mark
    EXPECT_EQ(TimesPlayed(r, kCue), 2);
  } else {
    EXPECT_EQ(r.TextRow(28), PaddedRow(kLatitudePrompt));
    EXPECT_EQ(r.CellColour(28, 6), 11);
    EXPECT_EQ(r.TextRow(29), PaddedRow(""));
    EXPECT_EQ(TimesPlayed(r, kCue), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SphereLatitudeTest,
    ::testing::Values(LatitudeCase{"Ninety", "90", true}, LatitudeCase{"MinusNinety", "-90", true},
                      LatitudeCase{"EnterAloneIsZero", "", true},
                      LatitudeCase{"LettersRefusedAsTyped", "xyz", true},
                      LatitudeCase{"JustAboveNinety", "90.5", false},
                      LatitudeCase{"BelowMinusNinety", "-91", false},
                      LatitudeCase{"Huge", "3E38", false}),
    CaseName());

// ---------------------------------------------------------- the phases ---

class SpherePhasesTest : public ::testing::Test {
 protected:
  // The whole picture at latitude 45 without the dome, left alone.
  static void SetUpTestSuite() {
    whole_ = new screen::HeadlessResult(RunOsrinda(Opened("45")));
    const std::vector<double> cues = TimesOf(*whole_, kCue);
    ASSERT_EQ(cues.size(), 3u);  // the two prompts and the end of the horizon
    horizon_done_ = cues[2];
  }
  static void TearDownTestSuite() { delete whole_; }

  static screen::HeadlessResult* whole_;
  static double horizon_done_;
};

screen::HeadlessResult* SpherePhasesTest::whole_ = nullptr;
double SpherePhasesTest::horizon_done_ = 0;

TEST_F(SpherePhasesTest, EachPhaseAddsItsPartAfterAThreeSecondPause) {
  struct Moment {
    double after;  // seconds after the horizon's tune
    int row, column;
    const char* shown;    // nullptr: nothing yet
    int next_row, next_column;
    const char* next;     // not yet shown
  };
  const Moment moments[] = {
      {1.5, 0, 0, nullptr, 25, 45, "Noord"},
      {4.5, 25, 45, "Noord", 5, 36, "Zenit"},
      {7.5, 5, 36, "Zenit", 10, 3, "Equatorvlak"},
      {10.5, 21, 8, "Oost", 13, 65, "Poolsteras"},
      {19.5, 13, 65, "Poolsteras", 7, 55, "Uiterste zonnebanen"},
      {22.5, 7, 55, "Uiterste zonnebanen", 28, 11, "Druk tweemaal"},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.after);
    const screen::HeadlessResult r = RunOsrinda(Opened("45"), horizon_done_ + m.after);
    if (m.shown != nullptr) {
      EXPECT_EQ(TextAt(r, m.row, m.column, m.shown), m.shown);
    }
    EXPECT_NE(TextAt(r, m.next_row, m.next_column, m.next), m.next);
  }
}

TEST_F(SpherePhasesTest, EndsWithTheLatitudeAndTwoKeys) {
  const screen::HeadlessResult& r = *whole_;
  // seven pauses of three seconds after the horizon's tune
  const std::vector<double> ends = TimesOf(r, kEndCue);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_GT(ends[0] - horizon_done_, 23.5);
  EXPECT_LT(ends[0] - horizon_done_, 24.5);
  EXPECT_EQ(r.TextRow(28), PaddedRow("     ->   Druk tweemaal een toets..."));
  EXPECT_EQ(r.CellColour(28, 6), 11);
  for (const char* label : {"Noord", "Zenit", "Equatorvlak", "Oost", "West", "Poolsteras",
                            "Uiterste zonnebanen", "Horizon"}) {
    EXPECT_NE(r.Text().find(label), std::string::npos) << label;
  }
  EXPECT_EQ(r.Text().find("Hemelgewelf"), std::string::npos);

  // keys typed during the phases are dropped there: these come afterwards
  const screen::HeadlessResult one_key = RunOsrinda(Opened("45") + "@40 x");
  EXPECT_EQ(one_key.TextRow(2), PaddedRow("                           > Breedtegraad : +45.00° <"));
  EXPECT_EQ(one_key.TextRow(28), PaddedRow(""));
  EXPECT_TRUE(MenuShown(RunOsrinda(Opened("45") + "@40 x Up")));
}

TEST_F(SpherePhasesTest, AnyOtherKeyShortensAPauseOnly) {
  const screen::HeadlessResult r =
      RunOsrinda(Opened("45") + "@" + std::to_string(horizon_done_ + 1) + " x");
  EXPECT_LT(TimesOf(r, kEndCue)[0], TimesOf(*whole_, kEndCue)[0] - 1.5);
  EXPECT_EQ(r.pixels, whole_->pixels);
}

// ------------------------------------------------- the stop question ---

struct StopCase {
  const char* name;
  std::string keys;  // after the view is opened at latitude 45
  const char* last_label;  // the last part drawn before the question
  int row, column;
  bool in_day_paths = false;  // the question comes at the first day path's start
};

// The sun's day paths, below the text rows of their label.
int SunPathPixels(const screen::HeadlessResult& r) {
  return screen::checks::PixelsOfColour(r, 14, 112);
}

class SphereStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(SphereStopTest, SpaceThenYesGoesStraightToTheEnd) {
  const screen::HeadlessResult asked = RunOsrinda(Opened("45") + GetParam().keys);
  EXPECT_EQ(asked.TextRow(28),
            PaddedRow("     ->   Zeker ? (Y = ja, andere toets = doorgaan)"));
  EXPECT_EQ(asked.CellColour(28, 6), 11);
  EXPECT_EQ(TextAt(asked, GetParam().row, GetParam().column, GetParam().last_label),
            GetParam().last_label);

  for (const char* yes : {"Y", "y"}) {
    SCOPED_TRACE(yes);
    const screen::HeadlessResult r = RunOsrinda(Opened("45") + GetParam().keys + " " + yes);
    EXPECT_EQ(r.TextRow(28), PaddedRow("     ->   Druk tweemaal een toets..."));
    EXPECT_EQ(TimesOf(r, kEndCue).size(), 1u);
    if (GetParam().in_day_paths) {
      // the first path's centre mark and first point, nothing more
      EXPECT_LT(SunPathPixels(r), 20);
      EXPECT_GT(SunPathPixels(RunOsrinda(Opened("45"))), 200);
    } else {
      EXPECT_EQ(TextAt(r, 7, 55, "Uiterste zonnebanen"), std::string(19, ' '));
    }
    // the second key after the latitude goes back to the menu
    EXPECT_TRUE(MenuShown(RunOsrinda(Opened("45") + GetParam().keys + " " + yes + " a b")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SphereStopTest,
    ::testing::Values(StopCase{"DuringTheHorizon", "Space", "Horizon", 19, 3},
                      StopCase{"DuringTheNorthSouthPause", "@5 Space", "Noord", 25, 45},
                      StopCase{"DuringTheEquatorLinePause", "@14.5 Space", "Equatorvlak", 10, 3},
                      // no key check follows the equator's last pause: the
                      // polar axis is drawn before the question comes
                      StopCase{"DuringTheEquatorsLastPause", "@18 Space", "Poolsteras", 13, 65},
                      // the first key ends the pauses of the equator and the
                      // axis and is dropped there; SPACE comes at the first
                      // point of the first day path
                      StopCase{"DuringTheDayPaths", "@18 x Space", "Uiterste zonnebanen", 7, 55,
                               true}),
    CaseName());

struct ResumeCase {
  const char* name;
  const char* dome;
  const char* keys;
};

class SphereResumeTest : public ::testing::TestWithParam<ResumeCase> {};

// SPACE and any key but Y resume the loop where it stopped: the picture
// comes out the same as without the question.
TEST_P(SphereResumeTest, SpaceThenAnotherKeyResumesWhereItStopped) {
  const ResumeCase& c = GetParam();
  const screen::HeadlessResult plain = RunOsrinda(Opened("30", c.dome));
  const screen::HeadlessResult r = RunOsrinda(Opened("30", c.dome) + c.keys);
  EXPECT_EQ(r.pixels, plain.pixels);
  EXPECT_EQ(TimesPlayed(r, kCue), TimesPlayed(plain, kCue) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SphereResumeTest,
    ::testing::Values(ResumeCase{"NoInTheHorizon", "n", "Space n"},
                      ResumeCase{"EnterInTheDome", "y", "Space Enter"},
                      ResumeCase{"CursorKeyInAPause", "n", "@6 Space Up"}),
    CaseName());

// ------------------------------------------------------------ the dome ---

struct DomeCase {
  const char* name;
  const char* answer;
  bool dome;
};

class SphereDomeTest : public ::testing::TestWithParam<DomeCase> {};

// The sky dome's arcs: only "Y" or "y" draws them, with its label; any
// other answer leaves the picture exactly as "n" does.
TEST_P(SphereDomeTest, OnlyYesDrawsTheArcsToTheZenith) {
  const DomeCase& c = GetParam();
  const screen::HeadlessResult without = RunOsrinda(Opened("45", "n"));
  const screen::HeadlessResult r = RunOsrinda(Opened("45", c.answer));
  if (!c.dome) {
    EXPECT_EQ(r.pixels, without.pixels);
    return;
  }
  EXPECT_EQ(TextAt(r, 4, 12, "Hemelgewelf"), "Hemelgewelf");
  EXPECT_EQ(r.CellColour(4, 12), 15);
  // above the horizon's top: the dotted back arcs and the four solid ones
  auto above_horizon = [](const screen::HeadlessResult& run, int colour) {
    int count = 0;
    for (int y = 100; y < 228; ++y) {
      for (int x = 100; x <= 500; ++x) count += run.PixelAt(x, y) == colour;
    }
    return count;
  };
  EXPECT_EQ(above_horizon(without, 7), 0);
  EXPECT_GT(above_horizon(r, 7), 200);
  EXPECT_GT(above_horizon(r, 12), above_horizon(without, 12) + 300);
  // the south arc at 30 degrees of elevation, solid in the meridian colour
  EXPECT_EQ(r.PixelAt(241, 143), 12);
  EXPECT_EQ(without.PixelAt(241, 143), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SphereDomeTest,
    ::testing::Values(DomeCase{"UpperY", "Y", true}, DomeCase{"LowerY", "y", true},
                      DomeCase{"EnterAlone", "", false}, DomeCase{"UpperN", "N", false},
                      DomeCase{"WholeWord", "yes", false}, DomeCase{"Digit", "1", false}),
    CaseName());

// ----------------------------------------------- poles and the equator ---

struct LabelCase {
  const char* name;
  const char* latitude;
  const char* north_end;  // row 25, column 45
  const char* east_end;   // row 21, column 8
  const char* west_end;   // row 18, column 67
  int axis_label_colour;  // "Poolsteras"
  bool south_label;       // "(Zuid)"
};

class SphereLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SphereLabelTest, EndsOfTheLinesAndTheAxisAreNamedForTheLatitude) {
  const LabelCase& c = GetParam();
  const screen::HeadlessResult r = RunOsrinda(Opened(c.latitude));
  EXPECT_EQ(TextAt(r, 25, 45, c.north_end), c.north_end);
  EXPECT_EQ(TextAt(r, 21, 8, c.east_end), c.east_end);
  EXPECT_EQ(TextAt(r, 18, 67, c.west_end), c.west_end);
  EXPECT_EQ(r.CellColour(25, 45), 12);
  EXPECT_EQ(r.CellColour(13, 65), c.axis_label_colour);
  EXPECT_EQ(TextAt(r, 14, 69, "(Zuid)"), c.south_label ? "(Zuid)" : "      ");
  if (c.south_label) {
    EXPECT_EQ(r.CellColour(14, 69), 9);
  }
  EXPECT_TRUE(r.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Latitudes, SphereLabelTest,
    ::testing::Values(LabelCase{"NorthPole", "90", "Zuid", "Zuid", "Zuid", 11, false},
                      LabelCase{"SouthPole", "-90", "Noord", "Noord", "Noord", 9, true},
                      LabelCase{"Equator", "0", "Noord", "Oost", "West", 11, true},
                      LabelCase{"Middle", "45", "Noord", "Oost", "West", 11, false},
                      LabelCase{"South", "-30", "Noord", "Oost", "West", 9, true}),
    CaseName());

// How many pixels of a colour lie below the observer on the back half of
// the horizon, leaving out the vertical line through him.
int BackHorizonPixels(const screen::HeadlessResult& r, int colour) {
  int count = 0;
  for (int y = 301; y <= 372; ++y) {
    for (int x = 0; x < 640; ++x) count += (x < 296 || x > 304) && r.PixelAt(x, y) == colour;
  }
  return count;
}

TEST(SpherePoleTest, AtTheNorthPoleTheEquatorIsTheHorizonAndTheAxisTheZenith) {
  const screen::HeadlessResult pole = RunOsrinda(Opened("90"));
  const screen::HeadlessResult middle = RunOsrinda(Opened("45"));
  // the dotted back of the horizon, covered by the equator's dots at the pole
  EXPECT_GT(BackHorizonPixels(middle, 7), 100);
  EXPECT_EQ(BackHorizonPixels(pole, 7), 0);
  EXPECT_GT(BackHorizonPixels(pole, 10), 100);
  // high on the zenith line
  EXPECT_EQ(middle.PixelAt(300, 150), 12);
  EXPECT_EQ(pole.PixelAt(300, 150), 11);
}

// Where the sun rises and sets the observer is joined to the day path by a
// grey line; at the pole the summer sun never sets and the winter sun never
// rises, so there is none.
TEST(SphereDayPathTest, ObserverIsJoinedToEachRisingAndSettingPoint) {
  auto sight_line_pixels = [](const screen::HeadlessResult& r) {
    int count = 0;
    for (int y = 260; y <= 340; ++y) {
      for (int x = 260; x <= 340; ++x) count += r.PixelAt(x, y) == 8;
    }
    return count;
  };
  EXPECT_GT(sight_line_pixels(RunOsrinda(Opened("45"))), 80);
  EXPECT_LE(sight_line_pixels(RunOsrinda(Opened("90"))), 1);
}

// The tilt set in the menu reaches the view: without a tilt both day paths
// run along the celestial equator, over its highest point.
TEST(SphereTiltTest, DayPathsFollowTheMenusTilt) {
  auto sun_near_equator_top = [](const screen::HeadlessResult& r) {
    int sun = 0;
    for (int y = 110; y <= 114; ++y) {
      for (int x = 250; x <= 254; ++x) sun += r.PixelAt(x, y) == 14;
    }
    return sun;
  };
  EXPECT_EQ(sun_near_equator_top(RunOsrinda(Opened("45"))), 0);
  EXPECT_GT(sun_near_equator_top(RunOsrinda("a 0 Enter " + Opened("45"))), 0);
}

}  // namespace
}  // namespace celestial::testing
