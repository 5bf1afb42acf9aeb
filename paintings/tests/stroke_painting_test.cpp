// The stroke painting run headless: its title page, a picture's frame and
// 1000 strokes in their colours, scales far beyond the screen and down to
// nothing, and the pause after a picture with its keys and wait mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "paintings/stroke_painting.h"
#include "paintings/tests/title_page.h"
#include "screen/core/random.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"
#include "screen/screen.h"

namespace paintings {
namespace {

const screen::Program kParnibo{"parnibo", &StrokePaintingMain, true};

using screen::checks::CaseName;
using screen::checks::Ended;
using screen::checks::Script;
using screen::checks::TimesPlayed;

screen::HeadlessResult RunParnibo(const std::string& keys, double until) {
  return screen::checks::RunProgram(kParnibo, keys, until);
}

// Runs `body` on a painting as start-up leaves it (mode 12, colour 11, the
// generator seeded with `seed`).
struct PaintingRun {
  screen::HeadlessResult result;
  StrokePainting painting;
};
PaintingRun OnPainting(const std::function<void(StrokePainting&)>& body, double seed = 1234,
                       const std::string& keys = "") {
  PaintingRun run;
  run.result = screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        screen::SetColor(11);
        screen::SeedRandom(seed);
        body(run.painting);
      },
      Script(keys));
  return run;
}

// The frame alone: pixel rows 1 and 479 from column 1 to 639 and the columns
// 1 and 639 between them, in colour 11.
std::vector<uint8_t> FrameOnly() {
  std::vector<uint8_t> pixels(640 * 480, 0);
  for (int x = 1; x <= 639; ++x) pixels[1 * 640 + x] = pixels[479 * 640 + x] = 11;
  for (int y = 1; y <= 479; ++y) pixels[y * 640 + 1] = pixels[y * 640 + 639] = 11;
  return pixels;
}

// ---------------------------------------------------------- title page ---

TEST(StrokeTitleTest, LinesFromRowSevenAndThePromptOnRow25) {
  const std::vector<testing::TitleRow> rows = {
      {7, "                      Pelkorvits tableau", 11},
      {8, "                      Pelkorvit painting", 11},
      {9, "                      ******************", 11},
      {11, "                      Active keys:", 15},
      {12, "           >    '+' = double lines", 15},
      {13, "           >    '-' = halve lines", 15},
      {14, "           >  ENTER = default", 15},
      {15, "           >  SPACE = Wait after pictures On (other key = Off)", 15},
      {16, "           > ESCAPE = END", 15},
      {17, "           ***************************************************", 15},
      {25, "                   -> Toets/Key...", 3},
  };
  const screen::HeadlessResult r = RunParnibo("", 60);
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  testing::ExpectTitlePage(r, rows);
}

// ------------------------------------------------------------- picture ---

// At scale 0 every stroke is the single pixel at its centre, so the picture
// shows each of the 1000 strokes where the generator puts it, in colour
// (k MOD 15) + 1 (a later stroke on the same pixel wins), over the frame,
// and the picture has taken exactly six numbers a stroke.
TEST(StrokePictureTest, ThousandStrokesInCyclingColoursOverTheFrame) {
  screen::RandomGenerator g;
  g.Seed(1234.0);
  std::vector<uint8_t> expected = FrameOnly();
  for (int k = 1; k <= 1000; ++k) {
    const float a = g.Next();
    g.Next();
    const float c = g.Next();
    for (int i = 0; i < 3; ++i) g.Next();
    const float x = 1 + 639 * a;
    const float y = 1 + 479 * c;
    const auto px = static_cast<int>(screen::RoundHalfEven(x));
    const auto py = static_cast<int>(screen::RoundHalfEven(y));
    if (px < 640 && py < 480) expected[py * 640 + px] = static_cast<uint8_t>(k % 15 + 1);
  }
  const float next_after_picture = g.Next();

  float next = 0;
  const PaintingRun run = OnPainting([&](StrokePainting& p) {
    p.StrokeScale = 0;
    DrawPicture(p);
    next = screen::NextRandom();
  });
  EXPECT_EQ(run.result.pixels, expected);
  EXPECT_EQ(next, next_after_picture);
  EXPECT_EQ(run.painting.k, 1000);
}

TEST(StrokePictureTest, AtTheStartScaleStrokesAreShortHorizontalAndVerticalLines) {
  const PaintingRun run = OnPainting([](StrokePainting& p) { DrawPicture(p); });
  const screen::HeadlessResult& r = run.result;
  // Strokes of up to 0.1 of the canvas: no run of one colour along a row is
  // longer than 64 pixels, and the longest come near it.
  int lit = 0;
  for (int y = 2; y < 479; ++y) {
    for (int x = 2; x < 639; ++x) lit += r.PixelAt(x, y) != 0;
  }
  EXPECT_GT(lit, 10000);
  EXPECT_LT(lit, 40000);
  int longest_run = 0;
  for (int y = 2; y < 479; ++y) {
    int length = 0;
    for (int x = 2; x < 639; ++x) {
      length = r.PixelAt(x, y) != 0 && r.PixelAt(x, y) == r.PixelAt(x - 1, y) ? length + 1 : 0;
      longest_run = std::max(longest_run, length);
    }
  }
  EXPECT_GT(longest_run, 30);
  EXPECT_LE(longest_run, 64);
}

struct ScaleCase {
  const char* name;
  float scale;
  bool strokes_show;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class FarScales : public ::testing::TestWithParam<ScaleCase> {};

// Scales far beyond any that fits raise no error and draw nothing outside
// the screen; strokes whose ends are no longer finite are left out. ENTER
// then brings the start scale back.
TEST_P(FarScales, DrawWithoutErrorsAndEnterRestoresTheStartScale) {
  const ScaleCase& c = GetParam();
  const PaintingRun run = OnPainting(
      [&](StrokePainting& p) {
        p.StrokeScale = c.scale;
        DrawPicture(p);
        PicturePause(p);
      },
      1234, "Enter");
  EXPECT_TRUE(run.result.errors.empty());
  EXPECT_EQ(run.result.OutcomeLine(), "ended 0");
  EXPECT_EQ(run.result.pixels != FrameOnly(), c.strokes_show);
  EXPECT_EQ(run.painting.StrokeScale, kDefaultStrokeScale);
}

INSTANTIATE_TEST_SUITE_P(
    FarScales, FarScales,
    ::testing::Values(
        ScaleCase{"DoubledFiveTimesLongAndClipped", kDefaultStrokeScale * 32, true},
        ScaleCase{"DoubledThirtyTimesPastThe32BitRange", kDefaultStrokeScale * 1073741824.0f,
                  false},
        ScaleCase{"DoubledPastTheSingleRange", std::numeric_limits<float>::infinity(), false},
        ScaleCase{"BiggestFiniteScale", std::numeric_limits<float>::max(), false},
        ScaleCase{"HalvedToTheSmallestSingle", std::numeric_limits<float>::denorm_min(), true}),
    CaseName());

// --------------------------------------------------------------- pause ---

struct PauseCase {
  const char* name;
  const char* keys;  // the keys the pauses find, in order
  int pauses;
  float scale;            // the stroke scale after them
  int tunes;              // waits started
  screen::KeyCode key;    // the last key kept
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PictureKeys : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PictureKeys, ChangeTheScaleOrWaitAfterThePicture) {
  const PauseCase& c = GetParam();
  const PaintingRun run = OnPainting(
      [&](StrokePainting& p) {
        for (int i = 0; i < c.pauses; ++i) PicturePause(p);
      },
      1234, c.keys);
  EXPECT_EQ(run.result.OutcomeLine(), "ended 0");
  EXPECT_EQ(run.painting.StrokeScale, c.scale);
  EXPECT_EQ(TimesPlayed(run.result, kWaitTune), c.tunes);
  EXPECT_EQ(run.painting.Key, c.key);
}

INSTANTIATE_TEST_SUITE_P(
    PicturePauses, PictureKeys,
    ::testing::Values(
        PauseCase{"NoKeyChangesNothing", "", 1, 0.05f, 0, ""},
        PauseCase{"PlusDoubles", "+ +", 2, 0.2f, 0, "+"},
        PauseCase{"MinusHalves", "-", 1, 0.025f, 0, "-"},
        PauseCase{"EnterRestoresAfterPlusAndMinus", "+ + - + Enter", 5, 0.05f, 0, "\r"},
        PauseCase{"OtherKeyChangesNothing", "x", 1, 0.05f, 0, "x"},
        PauseCase{"SpaceWaitsForAKeyAtOnce", "Space a", 1, 0.05f, 1, "a"},
        PauseCase{"SpaceInTheWaitWaitsAgain", "Space Space Space b", 3, 0.05f, 3, "b"},
        PauseCase{"KeyOfTheWaitIsNoCommand", "Space +", 2, 0.05f, 1, ""},
        PauseCase{"ArrowInTheWaitGivesItsZeroAndEndsTheWaitMode", "Space Up", 2, 0.05f, 1,
                  ""}),
    CaseName());

TEST(StrokeProgramTest, SpaceDuringThePauseWaitsAfterEachPictureUntilAnotherKey) {
  // The first pause ends at about 1 s; SPACE comes in the second.
  const screen::HeadlessResult waiting = RunParnibo("a @1.5 Space", 60);
  EXPECT_EQ(waiting.OutcomeLine(), "waiting");
  EXPECT_EQ(TimesPlayed(waiting, kWaitTune), 1);
  EXPECT_EQ(waiting.PixelAt(1, 1), 11);

  const screen::HeadlessResult again = RunParnibo("a @1.5 Space Space", 60);
  EXPECT_EQ(again.OutcomeLine(), "waiting");
  EXPECT_EQ(TimesPlayed(again, kWaitTune), 2);

  // A key other than SPACE in the wait: pictures follow a second apart.
  const screen::HeadlessResult resumed = RunParnibo("a @1.5 Space x", 10);
  EXPECT_EQ(resumed.OutcomeLine(), "until");
  EXPECT_EQ(TimesPlayed(resumed, kWaitTune), 1);
}

TEST(StrokeProgramTest, EscapeAtThePauseEndsTheProgram) {
  const screen::HeadlessResult r = RunParnibo("a Esc", 60);
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_TRUE(Ended(r));
}

}  // namespace
}  // namespace paintings
