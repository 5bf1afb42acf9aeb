// The collision screen run headless: the status rows of a seeded start, the
// key table's bounds, the steps of each half of the animation and the
// introduction page.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "collision/disc_collision.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"
#include "screen/screen.h"

namespace disc_collision {
namespace {

const screen::Program kFemorla{"femorla", &DiscCollisionMain, false};

using screen::checks::Presses;

// Runs the whole program, introduction included, so a key string has to begin with a key that
// dismisses the page before any key can reach the animation; the tests use x for this. until is
// the time at which the run is cut off.
screen::HeadlessResult RunFemorla(const std::string& keys, double until = 3600) {
  // Noon seeds the random start values.
  return screen::checks::RunProgram(kFemorla, keys, until, "12:00:00");
}

const screen::KeyCode kLeft = screen::ExtendedKey(screen::kScanLeft);
const screen::KeyCode kRight = screen::ExtendedKey(screen::kScanRight);
const screen::KeyCode kUp = screen::ExtendedKey(screen::kScanUp);
const screen::KeyCode kDown = screen::ExtendedKey(screen::kScanDown);

// --------------------------------------------------------- status rows ---

TEST(CollisionScreen, StatusRowsOfTheSeededStart) {
  // At 12:00:00 disc 2 starts at direction 3.4591, speed 1.4718, mass 2.3187.
  const screen::HeadlessResult r = RunFemorla("x", 2);
  // The animation goes on until a key comes, and none follows the x, so the run ends at its time
  // limit.
  ASSERT_EQ(r.OutcomeLine(), "until");
  EXPECT_EQ(r.TextRow(1),
            "(vx1,vy1),m1 : (  1.0000,  0.0000),  1.0000   [SPATIE=Intro; ESC=End]"
            "           ");
  // The velocity follows from the speed and the direction: 1.4718 cos 3.4591 = -1.3982 and 1.4718
  // sin 3.4591 = -0.4595.
  EXPECT_EQ(r.TextRow(2),
            "(vx2,vy2),m2 : ( -1.3982, -0.4595),  2.3187   [LT,RT,UP,DN;1,3]"
            "                 ");
  EXPECT_EQ(r.TextRow(28),
            "botsingscoeff. : 1.0000   [2,5]         afspeelsnelheid: x 1.00   [+,-]"
            "         ");
  struct Cell {
    int row, column, colour;
  };
  // The formatted part of rows 1 and 2 fills 46 columns, so column 48 is the second character of
  // the key hint. In row 28 the columns 27, 41 and 67 are where the later texts begin.
  for (const Cell& c : {Cell{1, 1, 7}, Cell{1, 48, 10}, Cell{2, 1, 13}, Cell{2, 48, 10},
                        Cell{28, 1, 6}, Cell{28, 27, 10}, Cell{28, 41, 7}, Cell{28, 67, 10}}) {
    EXPECT_EQ(r.CellColour(c.row, c.column), c.colour) << c.row << "," << c.column;
  }
  EXPECT_TRUE(r.errors.empty());
}

TEST(CollisionScreen, KeysPrintTheirNewValuesOnANewCycle) {
  struct Case {
    std::string keys;
    int row;
    std::string shown;
  };
  // Some cases press once more than the bound allows, which must leave the value alone: of 17
  // presses of + 16 count, and 0.001 / 0.0002 shows as 5.00; of 4 presses of - three count, and
  // 0.00005 / 0.0002 shows as 0.25.
  const Case cases[] = {
      // Twenty steps down reach 0 exactly: no minus sign.
      {"x " + Presses("2", 20), 28, "botsingscoeff. : 0.0000   [2,5]"},
      {"x " + Presses("2", 21), 28, "botsingscoeff. : 0.0000   [2,5]"},
      {"x " + Presses("2", 20) + Presses("5", 20), 28, "botsingscoeff. : 1.0000   [2,5]"},
      {"x 2 2 2", 28, "botsingscoeff. : 0.8500   [2,5]"},
      {"x " + Presses("+", 17), 28,
       "botsingscoeff. : 1.0000   [2,5]         afspeelsnelheid: x 5.00   [+,-]"},
      {"x " + Presses("-", 4), 28,
       "botsingscoeff. : 1.0000   [2,5]         afspeelsnelheid: x 0.25   [+,-]"},
      {"x 3", 2, "(vx2,vy2),m2 : ( -1.3982, -0.4595),  2.4347"},
      {"x Right", 2, "(vx2,vy2),m2 : ( -1.5381, -0.5055),  2.3187"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const screen::HeadlessResult r = RunFemorla(c.keys, 30);
    EXPECT_EQ(r.TextRow(c.row).substr(0, c.shown.size()), c.shown);
  }
}

// ---------------------------------------------------------- key bounds ---

struct BoundCase {
  const char* name;
  screen::KeyCode key;
  std::function<void(CollisionState&)> start;
  int accepted;  // presses acted on before the key is refused
  std::function<float(const CollisionState&)> value;
  float last;  // the value after the last accepted press
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class KeyBounds : public ::testing::TestWithParam<BoundCase> {};

// Calls CollisionKeys directly, without a screen, and counts the presses that report a new cycle;
// the first refusal ends the count. The loop's limit of about a thousand lets a key without a
// bound fail instead of hanging.
TEST_P(KeyBounds, AcceptUpToTheirBoundThenOnlyRestartTheAnimation) {
  const BoundCase& c = GetParam();
  CollisionState s;
  s.s2 = 2;
  s.m2 = 2;
  SetVelocity2(s);
  c.start(s);
  int accepted = 0;
  while (accepted <= 1000 && CollisionKeys(s, c.key) == AfterKey::kNewCycle) ++accepted;
  EXPECT_EQ(accepted, c.accepted);
  // The tolerance is a thousandth of the expected value, so for an expected 0 the result must be
  // exactly 0.
  EXPECT_NEAR(c.value(s), c.last, std::fabs(c.last) * 1e-3);
}

auto Nothing = [](CollisionState&) {};

// The bound is tested before the step, so the last value can lie beyond it. After 47 presses of 1
// km is about 0.1009, still above 0.1, and the 48th takes it to 0.0961; for 3 it goes from about
// 9.91 to 10.40.
INSTANTIATE_TEST_SUITE_P(
    FromTheStartValues, KeyBounds,
    ::testing::Values(
        BoundCase{"LeftEighteenSlowerSpeeds", kLeft, Nothing, 18,
                  [](const CollisionState& s) { return s.s2; }, 2 / std::pow(1.1f, 18.0f)},
        BoundCase{"RightHundredEightyFasterSpeeds", kRight, Nothing, 180,
                  [](const CollisionState& s) { return s.kv; }, 10.0f},
        BoundCase{"OneFortyEightLighterMasses", "1", Nothing, 48,
                  [](const CollisionState& s) { return s.km; }, 0.0961f},
        BoundCase{"ThreeFortyEightHeavierMasses", "3", Nothing, 48,
                  [](const CollisionState& s) { return s.km; }, 10.40f},
        BoundCase{"TwoTwentyStepsToExactlyZero", "2", Nothing, 20,
                  [](const CollisionState& s) { return s.e; }, 0},
        BoundCase{"FiveTwentyStepsBackToExactlyOne", "5",
                  [](CollisionState& s) {
                    // The key table tests the count, not e; with the default count of 20 the first
                    // 5 would be refused.
                    s.RestitutionTwentieths = 0;
                    s.e = 0;
                  },
                  20, [](const CollisionState& s) { return s.e; }, 1},
        BoundCase{"PlusSixteenLargerPlaybackSteps", "+", Nothing, 16,
                  [](const CollisionState& s) { return s.dt; }, 0.001f},
        BoundCase{"MinusThreeSmallerPlaybackSteps", "-", Nothing, 3,
                  [](const CollisionState& s) { return s.dt; }, 0.00005f},
        BoundCase{"UnlistedKeyOnlyRestarts", "x", Nothing, 0,
                  [](const CollisionState& s) { return s.m2; }, 2}),
    screen::checks::CaseName());

TEST(KeyBoundsExact, RestitutionZeroAndOneAreExact) {
  CollisionState s;
  for (int i = 0; i < 20; ++i) CollisionKeys(s, "2");
  EXPECT_EQ(s.e, 0.0f);
  // Negative zero compares equal to 0, so the sign needs its own check.
  EXPECT_FALSE(std::signbit(s.e));
  for (int i = 0; i < 20; ++i) CollisionKeys(s, "5");
  EXPECT_EQ(s.e, 1.0f);
}

TEST(DirectionKeys, TurnFiveDegreesAndWrapRoundTwoPi) {
  const float step = pi / 36;
  CollisionState s;
  s.s2 = 1;
  s.a = 0;
  // From 0 one step up gives a negative angle, which is wrapped to 355 degrees; there the cosine
  // equals that of 5 degrees and the sine has the opposite sign.
  ASSERT_EQ(CollisionKeys(s, kUp), AfterKey::kNewCycle);
  EXPECT_NEAR(s.a, 2 * M_PI - M_PI / 36, 1e-6);
  EXPECT_NEAR(s.V2x, std::cos(M_PI / 36), 1e-6);
  EXPECT_NEAR(s.V2y, -std::sin(M_PI / 36), 1e-6);
  // Close enough below 2 pi for a single step of about 0.0873 to cross it, leaving 0.0773.
  s.a = kTwoPi - 0.01f;
  ASSERT_EQ(CollisionKeys(s, kDown), AfterKey::kNewCycle);
  EXPECT_NEAR(s.a, step - 0.01f, 1e-6);
  // Seventy-two steps go once round.
  s.a = 1;
  // 72 steps of pi / 36 make 2 pi. The tolerance is wider than for one step because each addition
  // rounds to a single.
  for (int i = 0; i < 72; ++i) CollisionKeys(s, kDown);
  EXPECT_NEAR(s.a, 1, 1e-4);
}

// ----------------------------------------------------------- animation ---

int StepsPerHalf(float dt) {
  int steps = 0;
  float t = 0;
  float last = -1;
  for (screen::SingleLoop loop = AnimationSteps(dt); loop.Next(t);) {
    if (steps == 0) {
      EXPECT_EQ(t, 0.0f);
    }
    last = t;
    ++steps;
  }
  // The last value must not pass 1, or the discs would be drawn beyond U1 and U2.
  EXPECT_LE(last, 1.0f);
  return steps;
}

TEST(CollisionAnimation, StepsPerHalfFollowThePlaybackStep) {
  CollisionState fastest;
  for (int i = 0; i < 16; ++i) CollisionKeys(fastest, "+");
  CollisionState slowest;
  for (int i = 0; i < 3; ++i) CollisionKeys(slowest, "-");
  // One step for t = 0 and 5000 more of 0.0002 up to 1.
  EXPECT_EQ(StepsPerHalf(kStartPlaybackStep), 5001);
  // t is kept as a single, so over many steps it drifts from k dt by a few
  // steps' worth.
  EXPECT_NEAR(StepsPerHalf(fastest.dt), 1000, 5);
  EXPECT_NEAR(StepsPerHalf(slowest.dt), 20000, 5);
}

// The pixels of `colour` in rows 40-439 (between the status rows) that
// `with` shows and `without` does not.
std::vector<int> OnlyIn(const screen::HeadlessResult& with, const screen::HeadlessResult& without,
                        int colour) {
  std::vector<int> pixels;
  for (int y = 40; y < 440; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (with.PixelAt(x, y) == colour && without.PixelAt(x, y) != colour) {
        // A pixel is kept as one number, row times 640 plus column, which ShowingColour takes
        // apart again with / and %.
        pixels.push_back(y * 640 + x);
      }
    }
  }
  return pixels;
}

int ShowingColour(const screen::HeadlessResult& r, const std::vector<int>& pixels, int colour) {
  int count = 0;
  for (int at : pixels) count += r.PixelAt(at % 640, at / 640) == colour;
  return count;
}

TEST(CollisionAnimation, AnUnlistedKeyRestartsWithoutClearingAndANewCycleClears) {
  // Disc 1's outline partway in: what shows then and is gone once the disc
  // has moved on (the paths and the diagram stay).
  const screen::HeadlessResult partway = RunFemorla("x", 0.7);
  const screen::HeadlessResult moved_on = RunFemorla("x", 1.0);
  const std::vector<int> outline = OnlyIn(partway, moved_on, 15);
  // Guards the shares tested further on: with an almost empty outline they would hold or fail by a
  // pixel or two.
  ASSERT_GE(outline.size(), 8u);
  const int whole = static_cast<int>(outline.size());
  // A key taken there leaves the outline on the screen while the animation
  // starts again from the start points; a refused key does the same.
  for (const char* key : {"q", "5"}) {
    SCOPED_TRACE(key);
    const screen::HeadlessResult restarted =
        RunFemorla(std::string("x @0.7 ") + key, 0.75);
    // At least 80 % of the outline must remain, worked out in whole numbers: of 8 pixels, 7. The
    // restarted animation may draw over the others.
    EXPECT_GE(ShowingColour(restarted, outline, 15) * 10, whole * 8);
    EXPECT_EQ(restarted.TextRow(28).substr(0, 23), "botsingscoeff. : 1.0000");
  }
  // A key that changes a value clears the screen for a new cycle.
  const screen::HeadlessResult cycled = RunFemorla("x @0.7 2", 0.75);
  EXPECT_EQ(cycled.TextRow(28).substr(0, 23), "botsingscoeff. : 0.9500");
  // At most 20 % may remain: of 8 pixels, one. Lines and discs of the new picture may happen to
  // cross the old outline.
  EXPECT_LE(ShowingColour(cycled, outline, 15) * 10, whole * 2);
}

// -------------------------------------------------------- introduction ---

TEST(CollisionIntro, PageTextsAndColours) {
  const screen::HeadlessResult r = RunFemorla("");
  // Without keys the run stops at the page's prompt, where it waits for input.
  ASSERT_EQ(r.OutcomeLine(), "waiting");
  struct Line {
    int row;
    const char* text;
    int colour;
  };
  const Line lines[] = {
      {6, "                             Botsing", 11},
      {8, "   Twee botsende deeltjes. ", 3},
      {9, "   Snelheid en massa van tweede deeltje regelbaar (beginwaarden random).", 3},
      {10, "   Van volledig elastische botsing tot volledige adsorptie.", 3},
      {11, "   De parallellogrammen tonen de impulsen en het behoud van totale impuls.", 3},
      {13, "   CONTROLS :", 10},
      {15, "           SPATIE = deze Intro", 10},
      {16, "   Pijltjes LT,RT = grootte snelheid deeltje 2", 10},
      {17, "   Pijltjes UP,DN = richting snelheid deeltje 2", 10},
      {18, "              1,3 = massa deeltje 2", 10},
      {19, "              2,5 = elasticiteit van de botsing", 10},
      {20, "              +,- = afspeelsnelheid", 10},
      {21, "              ESC = End", 10},
  };
  for (const Line& l : lines) {
    const std::string text = l.text;
    // Padding to the full 80 columns also checks that nothing else stands on the row.
    EXPECT_EQ(r.TextRow(l.row), text + std::string(80 - text.size(), ' '));
    // The colour is read at the first visible character; the index counts from 0 and the columns
    // from 1.
    const int first = static_cast<int>(text.find_first_not_of(' ')) + 1;
    EXPECT_EQ(r.CellColour(l.row, first), l.colour) << l.row;
  }
  EXPECT_EQ(r.TextRow(27).substr(27, 20), "-> Druk een toets...");
  EXPECT_TRUE(r.TextRow(7).find_first_not_of(' ') == std::string::npos);
}

TEST(CollisionIntro, EscapeEndsBothOnThePageAndInTheAnimation) {
  // Escape on the first page, during the animation, and on the page reopened with the space bar.
  for (const char* keys : {"Esc", "x Esc", "x Space Esc"}) {
    SCOPED_TRACE(keys);
    const screen::HeadlessResult r = RunFemorla(keys);
    ASSERT_EQ(r.OutcomeLine(), "waiting");
    EXPECT_EQ(r.TextRow(30).substr(0, 25), "Press any key to continue");
  }
}

// The mass is raised first, so 2.4347 in place of 2.3187 afterwards shows that leaving the page
// keeps the state and does not draw new start values.
TEST(CollisionIntro, SpaceShowsThePageAndAnyKeyThereRedrawsTheSameValues) {
  const screen::HeadlessResult page = RunFemorla("x 3 Space", 30);
  EXPECT_EQ(page.TextRow(6).substr(0, 36), "                             Botsing");
  const screen::HeadlessResult back = RunFemorla("x 3 Space y", 30);
  EXPECT_EQ(back.TextRow(2).substr(0, 46), "(vx2,vy2),m2 : ( -1.3982, -0.4595),  2.4347   ");
}

}  // namespace
}  // namespace disc_collision
