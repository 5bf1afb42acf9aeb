// The travelling waves run headless: the beam width and wave length keys up
// to their refusals, the band colours, the first frame in dots and SPACE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"
#include "screen/screen.h"
#include "waves/travelling_waves.h"

namespace waves {
namespace {

const screen::Program kNesqual{"nesqual", &TravellingWavesGame, true};

using screen::checks::CaseName;

screen::HeadlessResult RunNesqual(const std::string& keys, double until = 3600) {
  return screen::checks::RunProgram(kNesqual, keys, until);
}

int Refusals(const screen::HeadlessResult& r) {
  return screen::checks::TimesPlayed(r, kRefusalTune);
}

// Runs `body` on the waves as start-up leaves them, in mode 12 with sound.
struct WavesRun {
  screen::HeadlessResult result;
  TravellingWaves waves;
};
WavesRun OnDefaultWaves(const std::function<void(TravellingWaves&)>& body) {
  WavesRun run;
  run.result = screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        SetWaveDefaults(run.waves);
        BuildWaveTables(run.waves);
        BuildBandColours(run.waves);
        body(run.waves);
      },
      {});
  return run;
}

const screen::KeyCode kLeft = screen::ExtendedKey(screen::kScanLeft);
const screen::KeyCode kRight = screen::ExtendedKey(screen::kScanRight);
const screen::KeyCode kUp = screen::ExtendedKey(screen::kScanUp);
const screen::KeyCode kDown = screen::ExtendedKey(screen::kScanDown);

// ---------------------------------------------------------- beam width ---

struct BeamCase {
  const char* name;
  int16_t start;
  const char* key;
  std::vector<int> widths;  // after each accepted press; one more press is refused
};

void PrintTo(const BeamCase& c, std::ostream* os) { *os << c.name; }

class BeamWidthKeys : public ::testing::TestWithParam<BeamCase> {};

TEST_P(BeamWidthKeys, StepTenPercentUntilTheRefusalTune) {
  const BeamCase& c = GetParam();
  std::vector<int> widths;
  const WavesRun run = OnDefaultWaves([&](TravellingWaves& w) {
    w.BW = c.start;
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
      ActOnKey(w, c.key);
      widths.push_back(w.BW);
    }
    EXPECT_EQ(screen::CurrentColor(), 15);
    ActOnKey(w, c.key);
  });
  EXPECT_EQ(widths, c.widths);
  EXPECT_EQ(run.waves.BW, c.widths.back());
  EXPECT_EQ(Refusals(run.result), 1);
}

INSTANTIATE_TEST_SUITE_P(
    FromTheDefaultAndFrom50, BeamWidthKeys,
    ::testing::Values(
        BeamCase{"WiderFromTenTo51",
                 10,
                 "+",
                 {11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 29, 32, 35, 38, 42, 46, 51}},
        BeamCase{"NarrowerFromTenTo5", 10, "-", {9, 8, 7, 6, 5}},
        BeamCase{"WiderFrom50To55", 50, "+", {55}}),
    CaseName());

// ---------------------------------------------------------- wave lengths ---

struct LengthCase {
  const char* name;
  screen::KeyCode key;
  bool wave_1;          // which wave length the key moves
  int accepted;         // presses before the refusal tune
  float last;           // the value after the last accepted press
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class WaveLengthKeys : public ::testing::TestWithParam<LengthCase> {};

TEST_P(WaveLengthKeys, StayWithinTheBeamWidthAndTheScreen) {
  const LengthCase& c = GetParam();
  float other = 0;
  const WavesRun run = OnDefaultWaves([&](TravellingWaves& w) {
    for (int i = 0; i < c.accepted; ++i) ActOnKey(w, c.key);
    other = c.wave_1 ? w.L2 : w.L1;
    ActOnKey(w, c.key);
  });
  const float moved = c.wave_1 ? run.waves.L1 : run.waves.L2;
  EXPECT_NEAR(moved, c.last, 0.005);
  EXPECT_EQ(other, c.wave_1 ? kDefaultL2 : kDefaultL1);
  EXPECT_EQ(Refusals(run.result), 1);
}

INSTANTIATE_TEST_SUITE_P(
    FromTheDefaults, WaveLengthKeys,
    ::testing::Values(
        // 185 x 1.1^13 and 150.9135 x 1.1^15 stay within 640; 185 / 1.1^30 and
        // 150.9135 / 1.1^28 are the last quotients not below the beam width 10.
        LengthCase{"RightLengthensWave1ThirteenTimes", kRight, true, 13, 638.67f},
        LengthCase{"LeftShortensWave1ToTheBeamWidth", kLeft, true, 30, 10.60f},
        LengthCase{"UpLengthensWave2FifteenTimes", kUp, false, 15, 630.40f},
        LengthCase{"DownShortensWave2ToTheBeamWidth", kDown, false, 28, 10.46f}),
    CaseName());

TEST(WaveKeys, EnterRestoresTheDefaultsAndDots) {
  const WavesRun run = OnDefaultWaves([](TravellingWaves& w) {
    for (const screen::KeyCode& key : {kRight, kDown, screen::KeyCode("+"), screen::KeyCode("3")}) {
      ActOnKey(w, key);
    }
    EXPECT_EQ(w.DrawMode, "3");
    ActOnKey(w, screen::kKeyEnter);
  });
  EXPECT_EQ(run.waves.L1, 185.0f);
  EXPECT_EQ(run.waves.L2, 150.9135f);
  EXPECT_EQ(run.waves.BW, 10);
  EXPECT_EQ(run.waves.DrawMode, "");
  EXPECT_EQ(Refusals(run.result), 0);
}

TEST(WaveKeys, AnyOtherKeyDrawsDotsOnAClearedScreen) {
  for (const screen::KeyCode& key :
       {screen::KeyCode("x"), screen::KeyCode("0"), screen::ExtendedKey(screen::kScanF1),
        screen::kKeyEscape}) {
    SCOPED_TRACE(static_cast<int>(key.back()));
    const WavesRun run = OnDefaultWaves([&](TravellingWaves& w) {
      ActOnKey(w, "3");
      DrawWaveFrame(w);
      ActOnKey(w, key);
    });
    EXPECT_EQ(run.waves.DrawMode, key);
    int lit = 0;
    for (uint8_t pixel : run.result.pixels) lit += pixel != 0;
    EXPECT_EQ(lit, 0);
  }
}

// --------------------------------------------------------- the screen ---

// The one lit pixel of column x in rows 0-463 (above the end message), or
// -1 when the column has none or more than one.
int LitRow(const screen::HeadlessResult& r, int x) {
  int found = -1;
  for (int y = 0; y < 464; ++y) {
    if (r.PixelAt(x, y) == 0) continue;
    if (found >= 0) return -1;
    found = y;
  }
  return found;
}

// 100 sine(2 x pi x / length) worked out here on its own, in single
// precision, rounded ties to even.
int Expected(int x, float length) {
  const float argument = static_cast<float>(2.0 * x * double(screen::kSinglePi) / length);
  return static_cast<int>(std::nearbyint(100.0f * std::sin(argument)));
}

TEST(WaveScreen, FirstFrameIsDotsOfTheSumOneColumnOnInBandColours) {
  // The first key leaves the introduction; SPACE is read in the first frame.
  const screen::HeadlessResult r = RunNesqual("x Space");
  ASSERT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_EQ(r.TextRow(30).substr(0, 25), "Press any key to continue");
  for (int x = 1; x < 640; ++x) {
    SCOPED_TRACE("column " + std::to_string(x));
    const int row = 240 + Expected(x - 1, 185.0f) + Expected(x - 1, 150.9135f);
    ASSERT_EQ(LitRow(r, x), row);
    const int band = static_cast<int>(std::nearbyint(x / 10.0)) % 6;
    EXPECT_EQ(r.PixelAt(x, row), 9 + band);
  }
  // Column 0 is never drawn.
  EXPECT_EQ(LitRow(r, 0), -1);
}

TEST(WaveScreen, BandsChangeEveryBeamWidthRoundedTiesToEven) {
  struct Band {
    int first;
    int last;
    int colour;
  };
  struct Case {
    const char* keys;
    std::vector<Band> bands;
  };
  const Case cases[] = {
      // BW 10: x / 10 ties at 5, 15, 25, ... go to the even band, so the
      // bands alternate between 9 and 11 columns; after six the colours repeat.
      {"x Space",
       {{1, 5, 9}, {6, 14, 10}, {15, 25, 11}, {26, 34, 12}, {35, 45, 13}, {46, 54, 14},
        {55, 65, 9}}},
      // BW 11 after "+": no ties; band 57 (colour 12) ends at 632.
      {"x + Space", {{1, 5, 9}, {6, 16, 10}, {17, 27, 11}, {622, 632, 12}, {633, 639, 13}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const screen::HeadlessResult r = RunNesqual(c.keys);
    ASSERT_EQ(r.OutcomeLine(), "waiting");
    for (const Band& b : c.bands) {
      for (int x = b.first; x <= b.last; ++x) {
        const int row = LitRow(r, x);
        ASSERT_GE(row, 0) << x;
        EXPECT_EQ(r.PixelAt(x, row), b.colour) << x;
      }
    }
  }
}

// ------------------------------------------------------------ travelling ---

TEST(WaveTravel, EachFrameShiftsRightAndTakesInTheSampleOneWaveLengthOn) {
  struct Case {
    const char* name;
    float L1, L2;
    int entering_1, entering_2;  // the columns whose samples enter at 0
  };
  // The column is the wave length less one, rounded ties to even.
  const Case cases[] = {
      {"Defaults", 185.0f, 150.9135f, 184, 150},
      {"HalfwayTiesGoToEven", 151.5f, 150.5f, 150, 150},
      {"LongestAndShortest", 638.67f, 10.46f, 638, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnDefaultWaves([&](TravellingWaves& w) {
      w.L1 = c.L1;
      w.L2 = c.L2;
      BuildWaveTables(w);
      const WaveBuffer before_1 = w.wave1;
      const WaveBuffer before_2 = w.wave2;
      ShiftWaves(w);
      EXPECT_EQ(w.wave1.W[0], before_1.W[c.entering_1]);
      EXPECT_EQ(w.wave2.W[0], before_2.W[c.entering_2]);
      for (int x = 1; x <= kLastColumn; ++x) {
        ASSERT_EQ(w.wave1.W[x], before_1.W[x - 1]) << x;
        ASSERT_EQ(w.wave2.W[x], before_2.W[x - 1]) << x;
      }
      // The frame last drawn stays for the erase.
      EXPECT_EQ(w.wave1.OLD, before_1.OLD);
    });
  }
}

// One frame drawn on the start-up waves in each mode; every column is
// looked at through the sums at the ends of its piece.
struct ModeCase {
  const char* name;
  const char* mode;
  // For column c (1 .. 639): rows that must show `colour`, and rows just
  // beyond the piece that must stay black.
  std::function<void(const TravellingWaves&, int c, std::vector<int>& lit, int& colour,
                     std::vector<int>& black)>
      expect;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class DrawModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DrawModes, DrawEachPieceInTheColourOfItsRightEnd) {
  const ModeCase& c = GetParam();
  const WavesRun run = OnDefaultWaves([&](TravellingWaves& w) {
    w.DrawMode = c.mode;
    DrawWaveFrame(w);
  });
  for (int x = 1; x < kLastColumn; ++x) {
    std::vector<int> lit;
    std::vector<int> black;
    int colour = -1;
    c.expect(run.waves, x, lit, colour, black);
    for (int y : lit) ASSERT_EQ(run.result.PixelAt(x, y), colour) << "column " << x << " row " << y;
    for (int y : black) ASSERT_EQ(run.result.PixelAt(x, y), 0) << "column " << x << " row " << y;
  }
}

// The right edge of the beam that column c lies inside (a shared edge
// column shows the later beam on top).
int BeamEnd(const TravellingWaves& w, int c) { return (c / w.BW + 1) * w.BW; }

INSTANTIATE_TEST_SUITE_P(
    AllFour, DrawModes,
    ::testing::Values(
        ModeCase{"Dots", "",
                 [](const TravellingWaves& w, int c, std::vector<int>& lit, int& colour,
                    std::vector<int>& black) {
                   lit = {NewRow(w, c)};
                   colour = w.COL[c];
                   black = {NewRow(w, c) - 1, NewRow(w, c) + 1};
                 }},
        // The line into column c + 1 starts at (c, s(c)) and is drawn after
        // the one ending there.
        ModeCase{"Lines", "1",
                 [](const TravellingWaves& w, int c, std::vector<int>& lit, int& colour,
                    std::vector<int>&) {
                   lit = {NewRow(w, c)};
                   colour = w.COL[c + 1];
                 }},
        ModeCase{"ChainedBeams", "2",
                 [](const TravellingWaves& w, int c, std::vector<int>& lit, int& colour,
                    std::vector<int>& black) {
                   const int end = BeamEnd(w, c);
                   const int a = NewRow(w, end - w.BW);
                   const int b = NewRow(w, end);
                   lit = {a, b, (a + b) / 2};
                   colour = w.COL[end];
                   // A shared edge column may show more of the earlier beam.
                   if (c % w.BW != 0) black = {std::min(a, b) - 1, std::max(a, b) + 1};
                 }},
        ModeCase{"ZeroBasedBeams", "3",
                 [](const TravellingWaves& w, int c, std::vector<int>& lit, int& colour,
                    std::vector<int>& black) {
                   const int end = BeamEnd(w, c);
                   const int b = NewRow(w, end);
                   lit = {kZeroRow, b};
                   colour = w.COL[end];
                   if (c % w.BW != 0) {
                     black = {std::min(kZeroRow, b) - 1, std::max(kZeroRow, b) + 1};
                   }
                 }}),
    CaseName());

TEST(WaveScreen, ChainedBeamsEndAtTheLastWholeBeam) {
  // BW 11: the last beam spans columns 627-638; column 639 stays black.
  const screen::HeadlessResult r = RunNesqual("x + 2", 2);
  ASSERT_EQ(r.OutcomeLine(), "until");
  int lit_638 = 0;
  int lit_639 = 0;
  for (int y = 0; y < 480; ++y) {
    lit_638 += r.PixelAt(638, y) != 0;
    lit_639 += r.PixelAt(639, y) != 0;
  }
  EXPECT_GT(lit_638, 0);
  EXPECT_EQ(lit_639, 0);
}

TEST(WaveScreen, SpaceClearsOtherModesAndEndsAfterOneFrameOfDots) {
  for (const char* mode : {"1", "2", "3"}) {
    SCOPED_TRACE(mode);
    const screen::HeadlessResult r =
        RunNesqual(std::string("x ") + mode + " " + mode + " " + mode + " Space");
    ASSERT_EQ(r.OutcomeLine(), "waiting");
    for (int x = 1; x < 640; ++x) ASSERT_GE(LitRow(r, x), 0) << x;
  }
}

// Row `row` shows `text` from column 1 where no dot of the title ring
// crosses a cell (such a cell reads as U+FFFD).
::testing::AssertionResult ShowsAroundTheRing(const screen::HeadlessResult& r, int row,
                                              const std::string& text) {
  std::string shown = r.TextRow(row);
  for (std::size_t at; (at = shown.find("\xEF\xBF\xBD")) != std::string::npos;) {
    shown.replace(at, 3, "?");
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (shown[i] != '?' && shown[i] != text[i]) {
      return ::testing::AssertionFailure() << "row " << row << " shows \"" << shown << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(WaveScreen, IntroductionPage) {
  const screen::HeadlessResult r = RunNesqual("");
  ASSERT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_TRUE(ShowsAroundTheRing(r, 6, "        ZOEEEEEEEEEF           a wave game"));
  EXPECT_EQ(r.CellColour(6, 9), 11);
  EXPECT_TRUE(ShowsAroundTheRing(
      r, 8, "        two compound waves and their interaction: experiment with"));
  EXPECT_TRUE(
      ShowsAroundTheRing(r, 9, "        lengths and beams to see wave packages floating by"));
  EXPECT_EQ(r.CellColour(8, 9), 3);
  const char* keys[] = {
      "     -> '0'                  = draw dots",
      "     -> '1'                  = draw lines",
      "     -> '2'                  = draw chained beams",
      "     -> '3'                  = draw zero based beams",
      "     -> arrows Up or Dn      = + or - 10% wave length 1",
      "     -> arrows Lt or Rt      = + or - 10% wave length 2",
      "     -> '+' or '-'           = + or - 10% beam widths",
      "     -> SPACE                = END",
  };
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(ShowsAroundTheRing(r, 12 + i, keys[i]));
    EXPECT_EQ(r.CellColour(12 + i, 6), 7);
  }
  EXPECT_EQ(r.TextRow(27).substr(27, 16), "-> Push a key...");
}

}  // namespace
}  // namespace waves
