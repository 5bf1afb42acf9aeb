// The two runs: random tosses with their histogram, and the spaced fill with
// its row scan and statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "random-fill/tests/harness.h"
#include "screen/core/random.h"

namespace random_fill::testing {
namespace {

// Past the pages, choice 1 or 2 and the entries for its three prompts.
std::string RunKeys(const char* choice, const std::string& first, const std::string& second,
                    const std::string& third) {
  return kPastPages + Entered(choice) + Entered(first) + Entered(second) + Entered(third);
}

// The number a histogram row starts with ("%100.0" reads as 100).
double ShareOf(const std::string& row) {
  return std::atof(row.c_str() + (row[0] == '%' ? 1 : 0));
}

// ------------------------------------------------------ random tosses ---

struct TossEdition {
  const char* name;
  const screen::Program* program;
  const char* status;            // row 1 from column 30 after the default run
  const char* key_prompt;        // row 1 from column 15
  const char* heading;           // of the default run's histogram
  const char* first_row_suffix;  // after the share on row 4
  const char* last_row_suffix;   // after the share on row 24
  const char* overflow;          // row 26 of a capped run
  const char* capped_heading;
  const char* tiny_first_row;    // a run without tosses
  const char* closing_prompt;
};

const TossEdition kTossEditions[] = {
    {"English", &kLutrisk, "dens.=  0.25,   2600 =  65 X  40 positions", "-> Key...",
     "Fill stats. about the  2600 positions (  650 tosses)", " %      0  times selected",
     " %     20  times selected",
     ">>> Overflow >>> taken maximum density  1.07", "Fill stats. about the 30000 positions (32000 tosses)",
     "%100.0 %      0  times selected", " -> Key..."},
    {"Dutch", &kLutriskNl, "dichth= 0.25,   2600 =  65 X  40 posities", "-> Toets...",
     "Vulstatistiek van de  2600 posities (  650 worpen)", " percent    0  maal geselecteerd",
     " percent   20  maal geselecteerd",
     ">>> Overflow >>> maximum dichtheid  1.07 nemen",
     "Vulstatistiek van de 30000 posities (32000 worpen)",
     "%100.0 percent    0  maal geselecteerd", " -> Toets..."},
};

void PrintTo(const TossEdition& e, std::ostream* os) { *os << e.name; }

class TossTest : public ::testing::TestWithParam<TossEdition> {};

TEST_P(TossTest, DefaultRunMatchesItsSquaresWithItsHistogram) {
  const TossEdition& e = GetParam();
  const std::string keys = RunKeys("1", "", "0", "");
  const screen::HeadlessResult tosses = RunProgram(*e.program, keys);
  EXPECT_EQ(tosses.TextRow(1).substr(0, 5), " 650 ");
  EXPECT_EQ(tosses.CellColour(1, 2), 14);
  EXPECT_EQ(tosses.TextRow(1).substr(14, std::string(e.key_prompt).size()), e.key_prompt);
  EXPECT_EQ(tosses.CellColour(1, 16), 11);
  EXPECT_EQ(tosses.TextRow(1).substr(29, std::string(e.status).size()), e.status);
  EXPECT_EQ(tosses.CellColour(1, 30), 12);

  // The empty positions, read from the squares: the window runs from (0, 0)
  // to (66, 42), position (x, y) is the unit square above and right of it.
  int empty = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 65; ++x) {
      const int px = static_cast<int>(std::lround((x + 0.5) * 639 / 66));
      const int py = static_cast<int>(std::lround(479 - (y + 0.5) * 479 / 42));
      empty += tosses.PixelAt(px, py) == 0;
    }
  }
  EXPECT_EQ(tosses.PixelAt(static_cast<int>(std::lround(65.5 * 639 / 66)), 240), 0);

  const screen::HeadlessResult page = RunProgram(*e.program, keys + "k");
  EXPECT_EQ(page.TextRow(1), PaddedRow(e.heading));
  EXPECT_EQ(page.CellColour(1, 1), 11);
  EXPECT_EQ(page.TextRow(4).substr(4), PaddedRow(e.first_row_suffix).substr(0, 76));
  EXPECT_NEAR(ShareOf(page.TextRow(4)), 100.0 * empty / 2600, 0.05);
  double total = 0;
  for (int row = 4; row <= 24; ++row) total += ShareOf(page.TextRow(row));
  EXPECT_NEAR(total, 100, 21 * 0.05);
  EXPECT_EQ(page.TextRow(24).substr(4), PaddedRow(e.last_row_suffix).substr(0, 76));
  EXPECT_EQ(page.TextRow(28), PaddedRow(e.closing_prompt));
  EXPECT_EQ(TimesPlayed(page, "l6d<a"), 1);
}

TEST_P(TossTest, TooManyTossesAreCappedWithAMessage) {
  const TossEdition& e = GetParam();
  const std::string keys = RunKeys("1", "200", "150", "10");
  // While the message stands: the run is cut a second into its wait.
  const screen::HeadlessResult probe = RunProgram(*e.program, keys);
  double cue_at = 0;
  for (const std::string& line : probe.sounds) {
    if (line.ends_with("\"o4l12d\"")) cue_at = std::atof(line.c_str());
  }
  const screen::HeadlessResult message = RunProgram(*e.program, keys, cue_at + 1);
  EXPECT_EQ(message.OutcomeLine(), "until");
  EXPECT_EQ(message.TextRow(26), PaddedRow(e.overflow));
  EXPECT_EQ(message.CellColour(26, 1), 12);

  // A key during that wait ends it and is still there after the tosses.
  const screen::HeadlessResult page = RunProgram(*e.program, keys + "k");
  EXPECT_EQ(page.OutcomeLine(), "waiting");
  EXPECT_EQ(page.TextRow(1), PaddedRow(e.capped_heading));
}

TEST_P(TossTest, NoTossAtAllShowsEveryPositionEmpty) {
  const TossEdition& e = GetParam();
  const screen::HeadlessResult r = RunProgram(*e.program, RunKeys("1", "10", "5", ".005") + "k");
  EXPECT_EQ(r.TextRow(4), PaddedRow(e.tiny_first_row));
  EXPECT_EQ(ShareOf(r.TextRow(5)), 0);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, TossTest, ::testing::ValuesIn(kTossEditions),
                         CaseName());

TEST(TossTallyTest, APositionHitMoreThanFiftyTimesIsCountedWithoutAnError) {
  // One position, sixty tosses: all of them hit it.
  FillParameters p;
  p.Nx = 1;
  p.Ny = 1;
  p.density = 60;
  const FillRun run = RunStage(
      [](RandomFill& fill) {
        SetUpRandomToss(fill);
        RunRandomToss(fill);
      },
      p, "a b");
  EXPECT_TRUE(run.result.errors.empty());
  EXPECT_EQ(run.fill.histogram.hits[0], 60);
  EXPECT_EQ(run.fill.histogram.tally[60], 1);
  EXPECT_EQ(run.result.TextRow(1),
            PaddedRow("Fill stats. about the     1 positions (   60 tosses)"));
  for (int row = 4; row <= 24; ++row) EXPECT_EQ(ShareOf(run.result.TextRow(row)), 0);
}

// --------------------------------------------------------- spaced fill ---

TEST(SpacedCapacityTest, QuotientPlusRemainderRoundedTiesToEven) {
  struct Case {
    int16_t Nx, Ny, D, Nmax;
  };
  const Case cases[] = {{65, 40, 3, 336}, {10, 5, 4, 8}, {10, 10, 10, 1},
                        {10, 5, 1, 50},   {200, 150, 100, 104}, {200, 150, 1, 30000}};
  for (const Case& c : cases) {
    EXPECT_EQ(SpacedCapacity(c.Nx, c.Ny, c.D), c.Nmax) << c.Nx << " x " << c.Ny << ", D " << c.D;
  }
}

struct SpacedCase {
  const char* name;
  int16_t Nx, Ny, D;
};

const SpacedCase kSpacedCases[] = {
    {"DefaultField", 65, 40, 3},
    {"TenByFiveDistanceFour", 10, 5, 4},
    {"DistanceOneFillsEveryPosition", 10, 5, 1},
    {"CapacityOfOne", 10, 10, 10},
    {"LargeFieldDistanceSeven", 200, 150, 7},
    {"NarrowDistanceTwo", 10, 150, 2},
};

void PrintTo(const SpacedCase& c, std::ostream* os) { *os << c.name; }

class SpacedFillTest : public ::testing::TestWithParam<SpacedCase> {};

TEST_P(SpacedFillTest, NoTwoPositionsTooCloseAndTheScanLeavesNoRoom) {
  const SpacedCase& c = GetParam();
  FillParameters p;
  p.Nx = c.Nx;
  p.Ny = c.Ny;
  p.D = c.D;
  const FillRun run = RunStage(
      [](RandomFill& fill) {
        SetUpSpacedFill(fill);
        RunSpacedFill(fill);
      },
      p, "");
  const SpacedFill& s = run.fill.spaced;
  EXPECT_EQ(run.result.OutcomeLine(), "waiting");
  ASSERT_GE(s.tossed, 1);
  ASSERT_LE(s.n, s.Nmax);
  for (int i = 1; i <= s.n; ++i) {
    ASSERT_TRUE(s.X[i] >= 1 && s.X[i] <= c.Nx && s.Y[i] >= 1 && s.Y[i] <= c.Ny) << i;
    for (int j = 1; j < i; ++j) {
      ASSERT_GE(std::max(std::abs(s.X[i] - s.X[j]), std::abs(s.Y[i] - s.Y[j])), c.D)
          << "positions " << j << " and " << i;
    }
  }
  // The scan takes its positions row by row, left to right.
  for (int i = s.tossed + 2; i <= s.n; ++i) {
    EXPECT_TRUE(s.Y[i] > s.Y[i - 1] || (s.Y[i] == s.Y[i - 1] && s.X[i] > s.X[i - 1])) << i;
  }
  // Below the capacity, no free position is left.
  if (s.n < s.Nmax) {
    for (int16_t y = 1; y <= c.Ny; ++y) {
      for (int16_t x = 1; x <= c.Nx; ++x) {
        ASSERT_TRUE(TooClose(s, s.n, x, y, c.D)) << x << "," << y;
      }
    }
  }
  if (c.D == 1) {
    EXPECT_EQ(s.n, c.Nx * c.Ny);
  }
  EXPECT_EQ(TimesPlayed(run.result, "o4l12d"), 1 + s.n - s.tossed);

  // Tossed squares are white, filled-in ones colour 3: the window runs from
  // (1, 1) to (Nx + 1, Ny x 1.05 + 1).
  const double top = static_cast<float>(c.Ny * 1.05 + 1);
  for (int i = 1; i <= s.n; ++i) {
    const int px = static_cast<int>(std::lround((s.X[i] - 0.5) * 639 / c.Nx));
    const int py = static_cast<int>(std::lround(479 - (s.Y[i] - 0.5) * 479 / (top - 1)));
    if (py >= 16) {
      EXPECT_EQ(run.result.PixelAt(px, py), i <= s.tossed ? 15 : 3) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, SpacedFillTest, ::testing::ValuesIn(kSpacedCases),
                         CaseName());

// The toss stage replayed from the same seed: a toss is x = r (Nx - 1) + 1
// and then y alike, in single arithmetic rounded ties to even; it is taken
// when it keeps the distance, and the stage gives up at the 101st vain toss
// in a row, or ends when the capacity is placed.
struct TossReplayCase {
  const char* name;
  int16_t Nx, Ny, D;
  double seed;
  bool ends_by_vain_tosses;
};

const TossReplayCase kTossReplayCases[] = {
    {"DefaultFieldGivesUpOnVainTosses", 65, 40, 3, 1234, true},
    // The last free places come up seldom: a run of exactly 100 vain tosses
    // ends in a hit and tossing goes on; one of 101 ends the tossing, though
    // the next toss would have hit.
    {"HundredVainTossesStillGoOn", 10, 5, 1, 92, false},
    {"HundredAndOneVainTossesGiveUp", 10, 5, 1, 969, true},
    {"CapacityOfOnePlacesOneToss", 10, 10, 10, 5, false},
};

void PrintTo(const TossReplayCase& c, std::ostream* os) { *os << c.name; }

class SpacedTossReplayTest : public ::testing::TestWithParam<TossReplayCase> {};

TEST_P(SpacedTossReplayTest, TossedPositionsFollowTheSeededSequence) {
  const TossReplayCase& c = GetParam();
  screen::RandomGenerator random;
  random.Seed(c.seed);
  const auto toss = [&](int16_t count) {
    float v = random.Next() * static_cast<float>(count - 1);
    v = v + 1.0f;
    return static_cast<int16_t>(std::nearbyint(v));
  };
  const int16_t Nmax = SpacedCapacity(c.Nx, c.Ny, c.D);
  std::vector<std::pair<int16_t, int16_t>> placed;
  int vain = 0;
  bool gave_up = false;
  while (static_cast<int>(placed.size()) < Nmax && !gave_up) {
    const int16_t x = toss(c.Nx);
    const int16_t y = toss(c.Ny);
    bool clash = false;
    for (const auto& [px, py] : placed) clash |= std::abs(x - px) < c.D && std::abs(y - py) < c.D;
    if (!clash) {
      placed.push_back({x, y});
      vain = 0;
    } else {
      gave_up = ++vain > 100;
    }
  }
  ASSERT_EQ(gave_up, c.ends_by_vain_tosses);

  FillParameters p;
  p.Nx = c.Nx;
  p.Ny = c.Ny;
  p.D = c.D;
  const double seed = c.seed;
  const FillRun run = RunStage(
      [seed](RandomFill& fill) {
        screen::SeedRandom(seed);
        SetUpSpacedFill(fill);
        RunSpacedFill(fill);
      },
      p, "");
  const SpacedFill& s = run.fill.spaced;
  ASSERT_EQ(s.tossed, static_cast<int16_t>(placed.size()));
  for (int i = 1; i <= s.tossed; ++i) {
    EXPECT_EQ(s.X[i], placed[i - 1].first) << i;
    EXPECT_EQ(s.Y[i], placed[i - 1].second) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, SpacedTossReplayTest, ::testing::ValuesIn(kTossReplayCases),
                         CaseName());

struct SpacedEdition {
  const char* name;
  const screen::Program* program;
  const char* status;  // the default run's row 1 up to its count
  const char* wide_status;  // a distance of 100, up to where the count is printed
  const char* key_prompt;
  std::vector<std::string> statistics;  // rows 1-14 of a 10 x 10 run at distance 10
};

const SpacedEdition kSpacedEditions[] = {
    {"English", &kLutrisk, "Posns. :  2600 /Dist. :  3 /Max.:  336 /Fill: ",
     "Posns. : 30000 /Dist. : %100 /Max.:  104 /Fi", "-> Key...",
     {"Fill stats. about the     1 occupations:", "", "",
      "             number of positions :  100", "               required distance :  10",
      "                  max. occupancy :  1", "   occupancy achieved by tossing :  1",
      "                   by filling in :  0", "        total occupancy achieved :  1",
      "             equivalent distance :  10.0", "", "", "", " -> Key..."}},
    {"Dutch", &kLutriskNl, "Plaatsen: 2600 /Afstand: 3 /Max.:  336 /Bezet:",
     "Plaatsen:30000 /Afstand:%100 /Max.:  104 /Be", "-> Toets...",
     {"Vulstatistiek van de     1 bezettingen", "", "",
      "                 Aantal posities :  100", "                gewenste afstand :  10",
      "                  max. bezetting :  1", "werkelijke bezetting door worpen :  1",
      "         bezetting door opvullen :  0", "        totaal bekomen bezetting :  1",
      "             equivalente afstand :  10", "", "", "", " -> Toets..."}},
};

void PrintTo(const SpacedEdition& e, std::ostream* os) { *os << e.name; }

class SpacedEditionTest : public ::testing::TestWithParam<SpacedEdition> {};

TEST_P(SpacedEditionTest, StatusRowAndKeyPromptOfTheDefaultRun) {
  const SpacedEdition& e = GetParam();
  const screen::HeadlessResult r = RunProgram(*e.program, RunKeys("2", "", "", ""));
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  const std::string status = e.status;
  EXPECT_EQ(r.TextRow(1).substr(0, status.size()), status);
  EXPECT_EQ(r.CellColour(1, 1), 14);
  EXPECT_EQ(r.TextRow(1).substr(59, 20), PaddedRow(e.key_prompt).substr(0, 20));
  EXPECT_EQ(r.CellColour(1, 61), 11);
}

TEST_P(SpacedEditionTest, ADistanceOfAHundredPushesTheStatusRowRight) {
  const SpacedEdition& e = GetParam();
  const screen::HeadlessResult r = RunProgram(*e.program, RunKeys("2", "200", "150", "100"));
  const std::string status = e.wide_status;
  EXPECT_EQ(r.TextRow(1).substr(0, status.size()), status);
}

TEST_P(SpacedEditionTest, StatisticsOfAFieldWithRoomForOne) {
  const SpacedEdition& e = GetParam();
  const screen::HeadlessResult r =
      RunProgram(*e.program, RunKeys("2", "10", "10", "10") + "@10000 k", 20000);
  for (int row = 1; row <= 14; ++row) {
    EXPECT_EQ(r.TextRow(row), PaddedRow(e.statistics[row - 1])) << row;
  }
  EXPECT_EQ(r.CellColour(1, 1), 11);
  EXPECT_EQ(r.CellColour(4, 37), 15);
  EXPECT_EQ(r.CellColour(14, 5), 11);
}

TEST_P(SpacedEditionTest, AKeyDuringTheTossesStopsTheProgram) {
  const SpacedEdition& e = GetParam();
  const screen::HeadlessResult r = RunProgram(*e.program, RunKeys("2", "", "", "") + "k");
  EXPECT_EQ(r.TextRow(2), PaddedRow("STOP"));
  EXPECT_TRUE(Ended(r));
  EXPECT_EQ(r.TextRow(1).substr(46, 5), "    1");
}

INSTANTIATE_TEST_SUITE_P(BothEditions, SpacedEditionTest, ::testing::ValuesIn(kSpacedEditions),
                         CaseName());

}  // namespace
}  // namespace random_fill::testing
