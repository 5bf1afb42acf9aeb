// The sun's day paths through the seasons: the latitude prompt, the frame
// for each kind of latitude, the sweep and its chords, and the way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "celestial/sun_path_seasons_view.h"
#include "celestial/tests/harness.h"

namespace celestial::testing {
namespace {

const char* const kEntryPrompt = "  ->   Nieuwe waarde  ? ";
const char* const kEndHint = "    (Kies alfa > +/-90° voor END)";

std::string Entered(const std::string& latitude) { return "s " + Typed(latitude) + "Enter "; }

// ------------------------------------------------------- first picture ---

TEST(SunPathViewTest, FirstPictureIsTheFrameForLatitudeZeroWithThePrompt) {
  const screen::HeadlessResult r = RunOsrinda("s");
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_EQ(TextAt(r, 24, 45, "Breedtegraad alfa : +0.00"), "Breedtegraad alfa : +0.00");
  EXPECT_EQ(TextAt(r, 25, 41, kEntryPrompt), kEntryPrompt);
  EXPECT_EQ(r.CellColour(25, 43), 11);
  EXPECT_EQ(TextAt(r, 27, 41, kEndHint), kEndHint);
  EXPECT_EQ(r.CellColour(27, 46), 3);
  EXPECT_EQ(r.TextRow(26), PaddedRow("Hemelpoolas noord, zuid"));
  EXPECT_EQ(r.CellColour(26, 1), 15);
  EXPECT_EQ(r.CellColour(26, 13), 9);
  EXPECT_EQ(r.CellColour(26, 20), 10);
  // the axis and the equator shrink to the centre; the horizon's halves
  // show both poles
  EXPECT_EQ(r.PixelAt(200, 300), 10);
  EXPECT_EQ(r.PixelAt(400, 300), 9);
  EXPECT_EQ(r.PixelAt(320, 290), 0);
  EXPECT_EQ(r.PixelAt(320, 150), 15);  // the top of the sky's half circle
  EXPECT_EQ(TimesPlayed(r, kCue), 1);
}

// ------------------------------------------------------------- entries ---

struct EntryCase {
  const char* name;
  const char* typed;
  const char* field;  // nullptr: the view ends
};

class SunPathEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SunPathEntryTest, LatitudeBeyondNinetyEndsTheView) {
  const EntryCase& c = GetParam();
  const screen::HeadlessResult r = RunOsrinda(Entered(c.typed), 5);
  if (c.field != nullptr) {
    // a cleared screen with the new frame, and the sweep running
    EXPECT_EQ(r.OutcomeLine(), "until");
    EXPECT_EQ(TextAt(r, 24, 45, c.field), c.field);
    EXPECT_EQ(TextAt(r, 25, 41, kEntryPrompt), std::string(24, ' '));
    return;
  }
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_EQ(r.TextRow(28), PaddedRow("     ->   Druk een toets..."));
  EXPECT_EQ(r.CellColour(28, 6), 11);
  for (int row = 24; row <= 27; ++row) {
    EXPECT_EQ(TextAt(r, row, 1, std::string(27, ' ')), std::string(27, ' ')) << row;
  }
  EXPECT_EQ(TimesOf(r, kEndCue).size(), 1u);
  EXPECT_TRUE(MenuShown(RunOsrinda(Entered(c.typed) + "x")));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SunPathEntryTest,
    ::testing::Values(EntryCase{"Ninety", "90", "Breedtegraad alfa :+90.00"},
                      EntryCase{"MinusNinety", "-90", "Breedtegraad alfa :-90.00"},
                      EntryCase{"EnterAloneIsZero", "", "Breedtegraad alfa : +0.00"},
                      EntryCase{"LettersRefusedAsTyped", "abc", "Breedtegraad alfa : +0.00"},
                      EntryCase{"JustAboveNinety", "90.5", nullptr},
                      EntryCase{"MinusHundred", "-100", nullptr},
                      EntryCase{"Huge", "1E30", nullptr}),
    CaseName());

// --------------------------------------------------------------- frames ---

struct FrameCase {
  const char* name;
  const char* latitude;
  const char* south_label;  // row 19, column 15
  const char* north_label;  // row 19, column 62
  int label_colour;
  int horizon_left, horizon_right;
  const char* axis_legend;
  int axis_legend_colour;
};

class SunPathFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SunPathFrameTest, HorizonAndLabelsFollowTheLatitude) {
  const FrameCase& c = GetParam();
  const screen::HeadlessResult r = RunOsrinda(Entered(c.latitude), 5);
  EXPECT_EQ(TextAt(r, 19, 15, c.south_label), c.south_label);
  EXPECT_EQ(TextAt(r, 19, 62, c.north_label), c.north_label);
  EXPECT_EQ(r.CellColour(19, 15), c.label_colour);
  EXPECT_EQ(r.CellColour(19, 62), c.label_colour);
  EXPECT_EQ(r.PixelAt(172, 300), c.horizon_left);
  EXPECT_EQ(r.PixelAt(468, 300), c.horizon_right);
  EXPECT_EQ(r.TextRow(26), PaddedRow(c.axis_legend));
  EXPECT_EQ(r.CellColour(26, 1), c.axis_legend_colour);
  EXPECT_EQ(TextAt(r, 24, 1, "Zomer noord, winter zuid"), "Zomer noord, winter zuid");
  EXPECT_EQ(r.CellColour(24, 1), 3);
  EXPECT_EQ(r.CellColour(25, 1), 2);
  EXPECT_EQ(r.CellColour(27, 1), 14);
  EXPECT_TRUE(r.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Latitudes, SunPathFrameTest,
    ::testing::Values(
        FrameCase{"NorthPole", "90", "Zuid", "Zuid", 9, 14, 14, "Hemelpoolas noord", 9},
        FrameCase{"SouthPole", "-90", "Noord", "Noord", 10, 14, 14, "Hemelpoolas zuid", 10},
        FrameCase{"Equator", "0", "Zuid", "Noord", 15, 10, 9, "Hemelpoolas noord, zuid", 15},
        FrameCase{"North", "50", "Zuid", "Noord", 15, 15, 15, "Hemelpoolas noord", 9},
        FrameCase{"South", "-35", "Zuid", "Noord", 15, 15, 15, "Hemelpoolas zuid", 10}),
    CaseName());

// ---------------------------------------------------------- the sweep ---

struct SweepRun {
  screen::HeadlessResult screen;
  SweepResult sweep;
  int chord_colour = -1;  // the colour of the last chord drawn
};

// One sweep on an empty screen, the section set to a latitude.
SweepRun RunSweep(float latitude, SweepDirection direction, float tilt = 23.5f) {
  SweepRun run;
  run.screen = screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        SkySettings settings;
        settings.EclipticTilt = tilt;
        SunPathView v(settings);
        SetSectionLatitude(v, latitude);
        run.sweep = Sweep(v, direction);
        run.chord_colour = v.chord_colour;
      },
      {}, false);
  return run;
}

struct SweepCase {
  const char* name;
  float latitude;
  SweepDirection direction;
  int drawn;  // of the 235 steps, those not wholly below the horizon
};

class SunPathSweepTest : public ::testing::TestWithParam<SweepCase> {};

// With the earth's tilt the sun's declination runs from +23.5 to -23.3 and
// back; a day path wholly below the horizon is skipped. At 80 degrees north
// the sun stays down below declination -10, at the pole below 0.
TEST_P(SunPathSweepTest, ChordsBelowTheHorizonAreSkipped) {
  const SweepCase& c = GetParam();
  const SweepRun run = RunSweep(c.latitude, c.direction);
  EXPECT_TRUE(run.screen.errors.empty());
  EXPECT_FALSE(run.sweep.key_taken);
  EXPECT_EQ(run.sweep.steps, 235);
  EXPECT_EQ(run.sweep.drawn, c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Latitudes, SunPathSweepTest,
    ::testing::Values(
        SweepCase{"NorthPoleTowardsWinter", 90, SweepDirection::kTowardsNorthernWinter, 118},
        SweepCase{"NorthPoleTowardsSummer", 90, SweepDirection::kTowardsNorthernSummer, 117},
        SweepCase{"HighNorthTowardsWinter", 80, SweepDirection::kTowardsNorthernWinter, 168},
        SweepCase{"HighNorthTowardsSummer", 80, SweepDirection::kTowardsNorthernSummer, 167},
        SweepCase{"HighSouthTowardsWinter", -80, SweepDirection::kTowardsNorthernWinter, 167},
        SweepCase{"SouthPoleTowardsWinter", -90, SweepDirection::kTowardsNorthernWinter, 117},
        SweepCase{"Equator", 0, SweepDirection::kTowardsNorthernWinter, 235}),
    CaseName());

// Each chord erases the one before: after a sweep only the last one shows,
// in the colour of its half of the year.
TEST(SunPathChordTest, OnlyTheLastChordStaysInItsSeasonsColour) {
  auto count = [](const screen::HeadlessResult& r, int colour) {
    int n = 0;
    for (uint8_t p : r.pixels) n += p == colour;
    return n;
  };
  for (SweepDirection direction :
       {SweepDirection::kTowardsNorthernWinter, SweepDirection::kTowardsNorthernSummer}) {
    const bool to_winter = direction == SweepDirection::kTowardsNorthernWinter;
    SCOPED_TRACE(to_winter ? "towards winter" : "towards summer");
    const screen::HeadlessResult r = RunSweep(45, direction).screen;
    const int last = to_winter ? 2 : 3;
    const int earlier = to_winter ? 3 : 2;
    EXPECT_GT(count(r, last), 20);
    EXPECT_EQ(count(r, earlier), 0);
  }
}

// Where the last chord of a sweep lies: the sweep towards the northern winter
// ends at d = 23.3, the one towards the summer at d = -23.3. On the equator
// the day path stands upright, R sin 23.3 = 59.3 pixels south of the centre;
// at a pole it lies level, 59.3 pixels above the horizon, R cos 23.3 = 137.8
// to each side. The chord's ends lie under the sky's circle and the horizon,
// which are drawn again after it.
struct ChordPlaceCase {
  const char* name;
  float latitude;
  SweepDirection direction;
  int colour;
  int left, right, top, bottom;
};

class SunPathChordPlaceTest : public ::testing::TestWithParam<ChordPlaceCase> {};

TEST_P(SunPathChordPlaceTest, LastChordStandsWhereTheSunsDayPathIs) {
  const ChordPlaceCase& c = GetParam();
  const screen::HeadlessResult r = RunSweep(c.latitude, c.direction).screen;
  int left = 640, right = -1, top = 480, bottom = -1;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (r.PixelAt(x, y) != c.colour) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(right, c.right);
  EXPECT_EQ(top, c.top);
  EXPECT_EQ(bottom, c.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Latitudes, SunPathChordPlaceTest,
    ::testing::Values(
        ChordPlaceCase{"EquatorInTheNorthernWinter", 0, SweepDirection::kTowardsNorthernWinter,
                       2, 261, 261, 163, 299},
        ChordPlaceCase{"EquatorInTheNorthernSummer", 0, SweepDirection::kTowardsNorthernSummer,
                       3, 379, 379, 163, 299},
        ChordPlaceCase{"NorthPoleInItsSummer", 90, SweepDirection::kTowardsNorthernSummer, 3,
                       183, 457, 241, 241},
        ChordPlaceCase{"SouthPoleInItsSummer", -90, SweepDirection::kTowardsNorthernWinter, 2,
                       183, 457, 241, 241}),
    CaseName());

// Without any tilt the day path is the celestial equator all year: it is
// drawn in the equator's colour, never in black.
TEST(SunPathChordTest, WithoutTiltTheDayPathTakesTheEquatorsColour) {
  const SweepRun run = RunSweep(30, SweepDirection::kTowardsNorthernWinter, 0);
  EXPECT_EQ(run.sweep.steps, 1);
  EXPECT_EQ(run.sweep.drawn, 1);
  EXPECT_EQ(run.chord_colour, 14);
}

// --------------------------------------------------- keys in the sweep ---

TEST(SunPathViewTest, KeyDuringTheSweepAsksForANewLatitudeOverThePicture) {
  const screen::HeadlessResult r = RunOsrinda(Entered("45") + "@3 x");
  EXPECT_EQ(TextAt(r, 25, 41, kEntryPrompt), kEntryPrompt);
  EXPECT_EQ(TextAt(r, 27, 41, kEndHint), kEndHint);
  EXPECT_EQ(TextAt(r, 24, 45, "Breedtegraad alfa :+45.00"), "Breedtegraad alfa :+45.00");
  EXPECT_EQ(TimesPlayed(r, kCue), 2);
  // the key itself was consumed: nothing is typed yet
  EXPECT_EQ(TextAt(r, 25, 65, " "), " ");

  const screen::HeadlessResult next = RunOsrinda(Entered("45") + "@3 x - 3 0 Enter", 10);
  EXPECT_EQ(TextAt(next, 24, 45, "Breedtegraad alfa :-30.00"), "Breedtegraad alfa :-30.00");
  EXPECT_EQ(TextAt(next, 25, 41, kEntryPrompt), std::string(24, ' '));

  const screen::HeadlessResult out = RunOsrinda(Entered("45") + "@3 x 9 9 Enter y");
  EXPECT_TRUE(MenuShown(out));
}

}  // namespace
}  // namespace celestial::testing
