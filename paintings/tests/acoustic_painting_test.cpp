// The acoustic rectangle painting run headless: its title page, the first
// rectangle and its tone from a known seed, the tone-range keys up to their
// bounds, the sound and interval switches, the siren by key and by chance,
// and SPACE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "paintings/acoustic_painting.h"
#include "paintings/tests/title_page.h"
#include "screen/core/random.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"
#include "screen/screen.h"

namespace paintings {
namespace {

const screen::Program kYelprin{"yelprin", &AcousticPaintingMain, true};

using screen::checks::CaseName;
using screen::checks::Ended;
using screen::checks::PixelsOfColour;
using screen::checks::Script;

screen::HeadlessResult RunYelprin(const std::string& keys, double until,
                                  const std::string& time = "00:00:00") {
  return screen::checks::RunProgram(kYelprin, keys, until, time);
}

// Runs `body` as the main routine, in mode 12 with sound.
screen::HeadlessResult RunInMode12(const std::function<void()>& body, double until = 3600) {
  return screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        body();
      },
      Script("", until));
}

struct Tone {
  double start;  // when it starts to sound
  double frequency;
};

// The tones of the sound log, in order.
std::vector<Tone> Tones(const screen::HeadlessResult& r) {
  std::vector<Tone> tones;
  for (const std::string& line : r.sounds) {
    std::istringstream in(line);
    double start = 0;
    std::string kind;
    in >> start >> kind;
    if (kind != "tone") continue;
    double frequency = 0;
    double ticks = 0;
    in >> frequency >> ticks;
    EXPECT_EQ(ticks, 1) << line;
    tones.push_back({start, frequency});
  }
  return tones;
}

constexpr int kAllPixels = 640 * 480;

const screen::KeyCode kLeft = screen::ExtendedKey(screen::kScanLeft);
const screen::KeyCode kRight = screen::ExtendedKey(screen::kScanRight);
const screen::KeyCode kUp = screen::ExtendedKey(screen::kScanUp);
const screen::KeyCode kDown = screen::ExtendedKey(screen::kScanDown);

// ---------------------------------------------------------- title page ---

TEST(AcousticTitleTest, DutchAndEnglishLinesWithTheKeysAndThePrompt) {
  const std::vector<testing::TitleRow> rows = {
      {2, "                Pelkorvits akoestisch tableau", 11},
      {3, "                Pelkorvit acoustic painting", 11},
      {4, "                *****************************", 11},
      {6, "   Elk geluid is proportioneel aan kleur, positie en grootte rechthoek", 15},
      {7, "   Each sound is proportional to colour, position and size rectangle", 15},
      {9, "       Press a key for changing SOUND properties:", 15},
      {11, "         \u2192   : double lowest frequency", 15},
      {12, "         \u2190   : halve lowest frequency", 15},
      {13, "         \u2191   : increase highest frequency by 10%", 15},
      {14, "         \u2193   : decrease highest frequency by 10%", 15},
      {15, "        '.'  : toggle SOUND ON/OFF", 15},
      {16, "       ENTER : interval switch", 15},
      {17, "        '0'  : CLSireene", 15},
      {18, "       SPACE : END", 15},
      {20, "      *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  * ", 15},
      {28, "             -> Toets/Key...", 3},
  };
  const screen::HeadlessResult r = RunYelprin("", 60);
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  testing::ExpectTitlePage(r, rows);
  ASSERT_FALSE(r.sounds.empty());
  EXPECT_TRUE(r.sounds[0].ends_with("music \"o4l24d\""));
}

// ------------------------------------------------------ first rectangle ---

// At 06:00:40 the timer stands exactly on a tick, so the key that ends the
// title page seeds the generator with 21640.
TEST(AcousticRectangleTest, SeededFirstRectangleAndItsTone) {
  screen::RandomGenerator g;
  g.Seed(21640.0);
  const float u = g.Next();
  const float u_again = g.Next();
  ASSERT_GE(std::fabs(u - u_again), 0.00005f) << "the fixture must not start with a siren";
  AcousticPainting p;
  p.u1 = g.Next();
  p.u2 = g.Next();
  p.u3 = g.Next();
  p.u4 = g.Next();
  const auto c = static_cast<int>(std::floor(16 * g.Next()));
  ASSERT_NE(c, 0) << "the fixture needs a rectangle that shows";
  const float x = 640 * p.u1;
  const float y = 480 * p.u2;
  const float far_x = x + p.u3 * (640 - x);
  const float far_y = y + p.u4 * (480 - y);
  const int left = static_cast<int>(screen::RoundHalfEven(x));
  const int top = static_cast<int>(screen::RoundHalfEven(y));
  const int right = std::min(639, static_cast<int>(screen::RoundHalfEven(far_x)));
  const int bottom = std::min(479, static_cast<int>(screen::RoundHalfEven(far_y)));
  const long double root =
      std::sqrt(static_cast<long double>(p.u1) * p.u2 * p.u3 * p.u4);
  const auto frequency = static_cast<double>(640 + root * c * 1200 / 16);

  // Stopped while the first rectangle waits for the next clock tick.
  const screen::HeadlessResult r = RunYelprin("a", 0.03, "06:00:40");
  EXPECT_EQ(r.OutcomeLine(), "until");
  int inside = 0;
  for (int py = 0; py < 480; ++py) {
    for (int px = 0; px < 640; ++px) {
      const bool in_box = px >= left && px <= right && py >= top && py <= bottom;
      inside += in_box;
      ASSERT_EQ(r.PixelAt(px, py), in_box ? c : 0) << "at " << px << "," << py;
    }
  }
  EXPECT_GT(inside, 0);
  const std::vector<Tone> tones = Tones(r);
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].frequency, frequency);
}

TEST(AcousticRectangleTest, ColourZeroSoundsTheLowestFrequencyItself) {
  AcousticPainting p;
  p.FLO = 160;
  p.FHI = 4000;
  p.u1 = 0.9f;
  p.u2 = 0.8f;
  p.u3 = 0.7f;
  p.u4 = 0.6f;
  p.c = 0;
  EXPECT_EQ(ToneFrequency(p), 160.0);
  p.c = 15;
  EXPECT_GT(ToneFrequency(p), 160.0 + 0.5 * 15 * 4000 / 16);
}

// A rectangle about every two clock ticks, every five with the interval on.
TEST(AcousticRectangleTest, EnterSlowsThePaceAndDotSilencesTheTones) {
  const auto tones_between = [](const std::vector<Tone>& tones, double from, double to) {
    int count = 0;
    for (const Tone& t : tones) count += t.start >= from && t.start < to;
    return count;
  };
  const std::vector<Tone> plain = Tones(RunYelprin("a", 10));
  EXPECT_EQ(tones_between(plain, 1, 10), 82);  // 9 s at 18.2 / 2 a second
  const std::vector<Tone> slow = Tones(RunYelprin("a Enter", 10));
  EXPECT_EQ(tones_between(slow, 1, 10), 33);  // 9 s at 18.2 / 5 a second
  // "." after the first rectangle, again at second 3: silent in between.
  const std::vector<Tone> toggled = Tones(RunYelprin("a . @3 .", 5));
  EXPECT_EQ(tones_between(toggled, 0, 0.1), 1);
  EXPECT_EQ(tones_between(toggled, 0.1, 3), 0);
  EXPECT_GT(tones_between(toggled, 3, 5), 15);
}

// The timer starts again at 0 at midnight; the key poll, the waits and the
// siren's pace go on across it.
TEST(AcousticRectangleTest, KeepsItsPaceAcrossMidnight) {
  const std::vector<Tone> rectangles = Tones(RunYelprin("a", 6, "23:59:57"));
  ASSERT_FALSE(rectangles.empty());
  EXPECT_GT(rectangles.back().start, 5.8);
  EXPECT_NEAR(static_cast<double>(rectangles.size()), 6 * 18.2 / 2, 2);

  const std::vector<Tone> siren = Tones(RunYelprin("a 0", 9.5, "23:59:55"));
  EXPECT_GE(siren.size(), 1u + 160u + 1u);
}

TEST(AcousticRectangleTest, SpaceEndsTheProgram) {
  const screen::HeadlessResult r = RunYelprin("a Space", 60);
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_TRUE(Ended(r));
}

// ----------------------------------------------------------- tone range ---

struct RangeCase {
  const char* name;
  float FLO;
  float FHI;
  screen::KeyCode key;
  std::vector<float> accepted;  // FLO or FHI after each accepted press
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class ToneRangeKeys : public ::testing::TestWithParam<RangeCase> {};

// Each key moves its frequency until its bound; one press more changes
// nothing, and the other frequency never moves.
TEST_P(ToneRangeKeys, MoveTheirFrequencyUpToTheBound) {
  const RangeCase& c = GetParam();
  AcousticPainting p;
  p.FLO = c.FLO;
  p.FHI = c.FHI;
  const bool moves_FLO = c.key == kLeft || c.key == kRight;
  std::vector<float> values;
  for (std::size_t i = 0; i <= c.accepted.size(); ++i) {
    EXPECT_EQ(ActOnKey(p, c.key), AfterKey::kWait);
    values.push_back(moves_FLO ? p.FLO : p.FHI);
    EXPECT_EQ(moves_FLO ? p.FHI : p.FLO, moves_FLO ? c.FHI : c.FLO);
  }
  std::vector<float> expected = c.accepted;
  expected.push_back(c.accepted.empty() ? (moves_FLO ? c.FLO : c.FHI) : c.accepted.back());
  ASSERT_EQ(values.size(), expected.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_NEAR(values[i], expected[i], 0.05) << "press " << i + 1;
  }
  EXPECT_GT(p.FHI, p.FLO + 50);
}

INSTANTIATE_TEST_SUITE_P(
    FromTheStartValues, ToneRangeKeys,
    ::testing::Values(
        RangeCase{"LeftHalvesTheLowestDownTo80", 640, 1200, kLeft, {320, 160, 80}},
        RangeCase{"RightRefusedWhileTwiceTheLowestIsNotBelowHighestLess50", 640, 1200, kRight,
                  {}},
        RangeCase{"RightDoublesFrom80To640", 80, 1200, kRight, {160, 320, 640}},
        RangeCase{"UpRaisesTheHighestFifteenTimesToAbout5013",
                  640,
                  1200,
                  kUp,
                  {1320, 1452, 1597.2f, 1756.92f, 1932.612f, 2125.873f, 2338.461f, 2572.307f,
                   2829.537f, 3112.491f, 3423.740f, 3766.114f, 4142.725f, 4556.998f, 5012.698f}},
        RangeCase{"DownLowersTheHighestWhileAboveLowestPlus50",
                  640,
                  1200,
                  kDown,
                  {1090.909f, 991.7355f, 901.5778f, 819.6161f, 745.1056f}}),
    CaseName());

TEST(AcousticKeyTest, DotAndEnterToggleTheirSwitchesAndOtherKeysDoNothing) {
  AcousticPainting p;
  ActOnKey(p, ".");
  EXPECT_EQ(p.SoundSwitch, 0);
  ActOnKey(p, ".");
  EXPECT_EQ(p.SoundSwitch, 1);
  ActOnKey(p, screen::kKeyEnter);
  EXPECT_EQ(p.IntervalSwitch, 1);
  ActOnKey(p, screen::kKeyEnter);
  EXPECT_EQ(p.IntervalSwitch, 0);
  for (const screen::KeyCode& key : {screen::KeyCode("a"), screen::KeyCode("1"),
                                     screen::ExtendedKey(screen::kScanF1), screen::KeyCode()}) {
    EXPECT_EQ(ActOnKey(p, key), AfterKey::kWait);
  }
  EXPECT_EQ(p.SoundSwitch, 1);
  EXPECT_EQ(p.IntervalSwitch, 0);
  EXPECT_EQ(p.FLO, 640);
  EXPECT_EQ(p.FHI, 1200);
}

// --------------------------------------------------------------- siren ---

// The rising pass: 321 outlines from the centre out to the edges in the
// current colour, so nothing of the picture is left; a tone every fourth
// step, FLO + 3 steps first.
TEST(SirenTest, RisingPassCoversTheScreenInTheCurrentColour) {
  AcousticPainting p;
  p.c = 9;
  Siren s;
  const screen::HeadlessResult r = RunInMode12([&] {
    screen::DrawFilledBox(10, 10, 300, 200, 4);
    s = StartSiren(p);
    SirenPass(p, s);
  });
  EXPECT_EQ(PixelsOfColour(r, 9), kAllPixels);
  EXPECT_EQ(s.n, 321);
  const std::vector<Tone> tones = Tones(r);
  ASSERT_EQ(tones.size(), 80u);
  EXPECT_EQ(tones.front().frequency, 640 + 3 * 1.75);
  EXPECT_EQ(tones.back().frequency, 640 + 319 * 1.75);
  // 72 steps a second on the virtual clock.
  EXPECT_NEAR(r.seconds, 321.0 / 72, 0.06);
}

// The pass counts its frequency on in double precision from the single step
// D / 320: whether the last step lands on FHI, and the outermost outline on
// the screen's edge, depends on the range the keys have set.
struct SirenRangeCase {
  std::string name;
  int lefts;  // FLO halved this many times from 640
  int ups;    // FHI times 1.1 this many times from 1200
  int downs;  // then FHI divided by 1.1 this many times
  int steps;
  bool reaches_edge;
};

void PrintTo(const SirenRangeCase& c, std::ostream* out) { *out << c.name; }

const SirenRangeCase kSirenRanges[] = {
    {"start_range_exact_steps", 0, 0, 0, 321, true},
    {"one_down_lands_on_the_highest", 0, 0, 1, 321, true},
    {"eleven_up_lands_on_the_highest", 0, 11, 0, 321, true},
    {"three_up_from_80_stops_a_step_short", 3, 3, 0, 320, false},
    {"twelve_up_stops_a_step_short", 0, 12, 0, 320, false},
};

class SirenRangeTest : public ::testing::TestWithParam<SirenRangeCase> {};

TEST_P(SirenRangeTest, RisingPassStepsFromTheLowestToTheHighest) {
  const SirenRangeCase& c = GetParam();
  AcousticPainting p;
  p.c = 9;
  Siren s;
  const screen::HeadlessResult r = RunInMode12([&] {
    for (int i = 0; i < c.lefts; ++i) ActOnKey(p, kLeft);
    for (int i = 0; i < c.ups; ++i) ActOnKey(p, kUp);
    for (int i = 0; i < c.downs; ++i) ActOnKey(p, kDown);
    s = StartSiren(p);
    SirenPass(p, s);
  });
  EXPECT_EQ(s.n, c.steps);
  EXPECT_EQ(r.PixelAt(0, 0) == 9, c.reaches_edge);
  EXPECT_EQ(PixelsOfColour(r, 9) == kAllPixels, c.reaches_edge);
  EXPECT_EQ(Tones(r).size(), 80u);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SirenRangeTest, ::testing::ValuesIn(kSirenRanges), CaseName());

TEST(SirenTest, BothPassesLeaveABlackScreenAndColourZero) {
  for (const float sound : {1.0f, 0.0f}) {
    SCOPED_TRACE(sound != 0 ? "sound on" : "sound off");
    AcousticPainting p;
    p.c = 12;
    p.SoundSwitch = sound;
    p.FLO = 160;
    p.FHI = 3000;
    const screen::HeadlessResult r = RunInMode12([&] {
      screen::DrawFilledBox(0, 0, 639, 479, 5);
      RunSiren(p);
    });
    EXPECT_EQ(PixelsOfColour(r, 0), kAllPixels);
    EXPECT_EQ(p.c, 0);
    const std::vector<Tone> tones = Tones(r);
    if (sound == 0) {
      EXPECT_TRUE(tones.empty());
      continue;
    }
    ASSERT_EQ(tones.size(), 160u);
    for (std::size_t i = 1; i < tones.size(); ++i) {
      if (i < 80) {
        EXPECT_GT(tones[i].frequency, tones[i - 1].frequency) << i;
      } else if (i > 80) {
        EXPECT_LT(tones[i].frequency, tones[i - 1].frequency) << i;
      }
    }
    EXPECT_GT(tones[80].frequency, 2900);
    EXPECT_LT(tones.back().frequency, 200);
  }
}

// After a siren from "0" the next rectangle follows at once: its tone is
// queued right behind the siren's last one instead of a clock tick later.
TEST(SirenTest, ZeroKeyRunsTheSirenAndTheNextRectangleFollowsAtOnce) {
  const screen::HeadlessResult r = RunYelprin("a 0", 9.5);
  const std::vector<Tone> tones = Tones(r);
  // The first rectangle, the siren's 160 tones, then the rectangles after.
  ASSERT_GE(tones.size(), 1u + 160u + 1u);
  const double after_siren = tones[161].start - tones[160].start;
  EXPECT_NEAR(after_siren, screen::kClockTick, 0.002);
}

// Seeded with 3586 the generator's first two numbers lie 73 / 2^24 apart:
// the siren comes before the first rectangle, in colour 0, and wipes
// nothing that shows.
TEST(SirenTest, ByChanceBeforeTheFirstRectangleInColourZero) {
  screen::RandomGenerator g;
  g.Seed(3586.0);
  const float u = g.Next();
  ASSERT_LT(std::fabs(u - g.Next()), 0.00005f);
  const screen::HeadlessResult r = RunInMode12(
      [] {
        screen::SeedRandom(3586.0);
        AcousticPainting p;
        PaintRectangles(p);
      },
      9.2);
  const std::vector<Tone> tones = Tones(r);
  ASSERT_GE(tones.size(), 161u);
  EXPECT_EQ(tones[0].frequency, 640 + 3 * 1.75);
  EXPECT_EQ(tones[80].frequency, 1200 - 3 * 1.75);
  EXPECT_EQ(tones[159].frequency, 1200 - 319 * 1.75);
  // The first rectangle, after the siren.
  EXPECT_GT(tones[160].start, 8.8);
}

}  // namespace
}  // namespace paintings
