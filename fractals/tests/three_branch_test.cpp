// The three-branch fractal run headless: the number of figures a tree
// draws, where the first figures stand, the status rows after keys, each
// key's bound and the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fractals/three_branch.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"

namespace fractals {
namespace {

using screen::checks::Ended;
using screen::checks::TrimmedRow;

const screen::Program kKopelin{"kopelin", &FractalMain, false};

// Runs `body` on a fractal with its start values, in mode 12.
screen::HeadlessResult RunOnFractal(const std::function<void(Fractal&)>& body) {
  return screen::RunHeadless(
      [&] {
        Fractal f;
        screen::SetScreenMode(12);
        SetUpFractal(f);
        body(f);
      },
      {}, false);
}

// The program itself. Its key routine polls without end, so the run is
// stopped a virtual minute after the keys.
screen::HeadlessResult RunKopelin(const std::string& keys) {
  return screen::checks::RunProgram(kKopelin, keys, 60);
}

// ----------------------------------------------------------------- tree ---

TEST(ThreeBranchTreeTest, FiguresDrawnByDepth) {
  struct Depth {
    float niv;
    int64_t figures;
  };
  // (3^(depth+1) - 1) / 2: the root and three children of every figure.
  for (const Depth d : {Depth{1, 4}, Depth{2, 13}, Depth{6, 1093}, Depth{10, 88573}}) {
    SCOPED_TRACE("depth " + std::to_string(d.niv));
    int64_t figures = 0;
    bool counters_back_at_zero = false;
    RunOnFractal([&](Fractal& f) {
      f.NIV = d.niv;
      figures = DrawTree(f);
      counters_back_at_zero = f.K == decltype(f.K){};
    });
    EXPECT_EQ(figures, d.figures);
    EXPECT_TRUE(counters_back_at_zero);
  }
}

TEST(ThreeBranchTreeTest, StopReachesADeepTreePartWay) {
  // Depth 15 draws over twenty million figures and reads no key; the
  // runtime's stop (the close button, here the end of the run) still ends it.
  screen::HeadlessOptions options;
  options.until = 1;
  bool drawn = false;
  const screen::HeadlessResult r = screen::RunHeadless(
      [&] {
        Fractal f;
        screen::SetScreenMode(12);
        SetUpFractal(f);
        f.NIV = 15;
        DrawTree(f);
        drawn = true;
      },
      options, false);
  EXPECT_EQ(r.OutcomeLine(), "until");
  EXPECT_FALSE(drawn);
}

TEST(ThreeBranchTreeTest, DefaultTreeGrowsUpWithBranchOneRightAndThreeLeft) {
  const screen::HeadlessResult r = RunOnFractal([](Fractal& f) { DrawTree(f); });
  // The window runs from (-400, -300) to (400, 300); a child stands 150
  // units from the root, a grandchild 75 from its parent.
  // Straight up, x comes out a hair below 0 (the cosine of a single pi/2),
  // which puts it in pixel column 319 rather than the root's 320.
  EXPECT_EQ(r.PixelAt(320, 240), 11);  // the root
  EXPECT_EQ(r.PixelAt(319, 120), 15);  // branch 2, straight up
  EXPECT_EQ(r.PixelAt(439, 240), 10);  // branch 1, turned clockwise
  EXPECT_EQ(r.PixelAt(200, 240), 12);  // branch 3, turned counter-clockwise
  EXPECT_EQ(r.PixelAt(319, 60), 15);   // branch 2's own branch 2
  EXPECT_EQ(r.PixelAt(439, 180), 10);  // branch 1's branch 3 turns back up
}

TEST(ThreeBranchTreeTest, EveryFigureKindDrawsTheRootAtTheCentre) {
  // Pixels some kinds draw, at depth 1: the corner (-100, 100) of the root's
  // square, (-50, 50) on the root's diamond (and the downward triangle's top),
  // (0, -100) at the bottom of the root's circle, square and downward
  // triangle, and (100, 0) where the root's circle touches its right child's.
  struct Pixel {
    int x, y;
  };
  const Pixel kCorner{240, 160}, kDiamondSide{280, 200}, kBottom{320, 319}, kRight{400, 240};
  struct Kind {
    FigureKind kind;
    Pixel drawn;  // a pixel of the root's figure, size 100
    int colour;   // 11 for the root, or the figure drawn over it
    Pixel blank;  // a pixel another kind draws and this one leaves black
  };
  const Kind kinds[] = {
      {kCircle, kRight, 11, kCorner},
      {kTriangleUp, {320, 160}, 11, kBottom},
      {kSquare, kBottom, 11, kDiamondSide},
      {kTriangleDown, kBottom, 11, kCorner},
      {kCross, {300, 240}, 11, kDiamondSide},
      // The root's branch is one pixel, which branch 3's line crosses.
      {kBranch, {320, 240}, 12, kDiamondSide},
      {kPoint, {320, 240}, 11, kRight},
      {kDiamond, kDiamondSide, 11, kCorner},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE("kind " + std::to_string(k.kind));
    const screen::HeadlessResult r = RunOnFractal([&](Fractal& f) {
      f.NIV = 1;
      f.FIG = static_cast<float>(k.kind);
      DrawTree(f);
    });
    EXPECT_EQ(r.PixelAt(k.drawn.x, k.drawn.y), k.colour);
    EXPECT_EQ(r.PixelAt(k.blank.x, k.blank.y), 0);
  }
}

// ----------------------------------------------------------------- keys ---

struct KeyBound {
  const char* name;
  const char* key;
  int presses;
  std::function<float(Fractal&)> value;
  float reached;
};

const float kDegrees = 180 / (4 * std::atan(1.0f));

// From the start values, each key pressed more often than its range allows.
const KeyBound kKeyBounds[] = {
    {"UpStopsAtDepth15", "\0H", 12, [](Fractal& f) { return f.NIV; }, 15},
    {"DownStopsAtDepth1", "\0P", 8, [](Fractal& f) { return f.NIV; }, 1},
    {"RightStopsAtContraction1", "\0M", 13, [](Fractal& f) { return f.CONTR; }, 1.0000001f},
    {"LeftStopsAtContraction025", "\0K", 8, [](Fractal& f) { return f.CONTR; }, 0.24999996f},
    {"PlusStopsAtScale2", "+", 13, [](Fractal& f) { return f.SCALE; }, 2.0000002f},
    {"MinusStopsAtScale05", "-", 8, [](Fractal& f) { return f.SCALE; }, 0.49999991f},
    {"ThreeTurnsBranch1To360", "3", 30,
     [](Fractal& f) { return std::round(f.HOEK1() * kDegrees); }, -360},
    {"OneTurnsBranch1BackToAbout0", "1", 12,
     [](Fractal& f) { return std::round(f.HOEK1() * kDegrees); }, 0},
    {"TwoTurnsBranch3To360", "2", 30,
     [](Fractal& f) { return std::round(f.HOEK3() * kDegrees); }, 360},
    {"FiveTurnsBranch3BackToAbout0", "5", 12,
     [](Fractal& f) { return std::round(f.HOEK3() * kDegrees); }, 0},
};

void PrintTo(const KeyBound& b, std::ostream* os) { *os << b.name; }

class KeyBoundTest : public testing::TestWithParam<KeyBound> {};

TEST_P(KeyBoundTest, KeyStopsAtItsBound) {
  const KeyBound& b = GetParam();
  Fractal f;
  RunOnFractal([&](Fractal& set_up) { f = set_up; });
  const screen::KeyCode key(b.key, b.key[0] == '\0' ? 2 : 1);
  for (int i = 0; i < b.presses; ++i) EXPECT_EQ(ApplyKey(f, key), KeyEffect::kRedraw);
  EXPECT_EQ(b.value(f), b.reached);
  // Level radii follow the contraction.
  EXPECT_EQ(f.R[1], 100 * f.CONTR);
  EXPECT_EQ(f.L[1], 100 + 100 * f.CONTR);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyBoundTest, testing::ValuesIn(kKeyBounds),
                         screen::checks::CaseName());

TEST(ThreeBranchKeysTest, EnterCyclesTheKindAndResetsTheScale) {
  Fractal f;
  RunOnFractal([&](Fractal& set_up) { f = set_up; });
  ApplyKey(f, "+");
  const std::vector<std::pair<float, float>> kinds_and_scales = {
      {7, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 1.5f}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
  for (const auto& [kind, scale] : kinds_and_scales) {
    EXPECT_EQ(ApplyKey(f, screen::kKeyEnter), KeyEffect::kRedraw);
    EXPECT_EQ(f.FIG, kind);
    EXPECT_EQ(f.SCALE, scale);
  }
}

TEST(ThreeBranchKeysTest, SpaceEndsEscapeShowsTheMenuOthersChangeNothing) {
  Fractal f;
  RunOnFractal([&](Fractal& set_up) { f = set_up; });
  const Fractal before = f;
  EXPECT_EQ(ApplyKey(f, screen::kKeySpace), KeyEffect::kEnd);
  EXPECT_EQ(ApplyKey(f, screen::kKeyEscape), KeyEffect::kMenu);
  for (const screen::KeyCode& key : {screen::KeyCode("a"), screen::KeyCode("4"),
                                     screen::ExtendedKey(59), screen::KeyCode("\t")}) {
    EXPECT_EQ(ApplyKey(f, key), KeyEffect::kRedraw);
  }
  EXPECT_EQ(f.NIV, before.NIV);
  EXPECT_EQ(f.FIG, before.FIG);
  EXPECT_EQ(f.CONTR, before.CONTR);
  EXPECT_EQ(f.SCALE, before.SCALE);
  EXPECT_EQ(f.BranchAngles, before.BranchAngles);
}

// ---------------------------------------------------------- status rows ---

TEST(ThreeBranchStatusTest, StatusRowsAfterKeys) {
  struct Case {
    const char* keys;
    const char* hoek3;
    const char* hoek1;
    const char* values;
  };
  const Case cases[] = {
      {"x", "*HOEK3   90\xC2\xB0", "*HOEK1  -90\xC2\xB0",
       "*NIV:  6   *FIG: 6   *CONTR: 0.50   *SCALE: 1.00"},
      {"x Down Down Enter Enter Enter Enter + +", "*HOEK3   90\xC2\xB0", "*HOEK1  -90\xC2\xB0",
       "*NIV:  4   *FIG: 2   *CONTR: 0.50   *SCALE: 1.20"},
      {"x Enter Enter Enter Enter Enter", "*HOEK3   90\xC2\xB0", "*HOEK1  -90\xC2\xB0",
       "*NIV:  6   *FIG: 3   *CONTR: 0.50   *SCALE: 1.50"},
      {"x Right Right Right Right Right Right Right Right Right Right Right Right",
       "*HOEK3   90\xC2\xB0", "*HOEK1  -90\xC2\xB0",
       "*NIV:  6   *FIG: 6   *CONTR: 1.00   *SCALE: 1.00"},
      {"x Left Left Left Left Left Left - - - - - - -", "*HOEK3   90\xC2\xB0",
       "*HOEK1  -90\xC2\xB0", "*NIV:  6   *FIG: 6   *CONTR: 0.25   *SCALE: 0.50"},
      {"x 2 2 2 3 3 3", "*HOEK3  120\xC2\xB0", "*HOEK1 -120\xC2\xB0",
       "*NIV:  6   *FIG: 6   *CONTR: 0.50   *SCALE: 1.00"},
      {"x 1 1 1 1 1 1 1 1 1 1 5 5 5 5 5 5 5 5 5 5", "*HOEK3    0\xC2\xB0", "*HOEK1    0\xC2\xB0",
       "*NIV:  6   *FIG: 6   *CONTR: 0.50   *SCALE: 1.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("keys '") + c.keys + "'");
    Fractal f;
    const screen::HeadlessResult r = RunKopelin(c.keys);
    const std::string row27 = r.TextRow(27);
    const std::string row28 = r.TextRow(28);
    EXPECT_TRUE(row27.starts_with(c.hoek3)) << row27;
    EXPECT_EQ(row27.substr(row27.find("*HOEK1")).substr(0, std::string(c.hoek1).size()), c.hoek1);
    EXPECT_EQ(TrimmedRow(r, 28), std::string(c.values) + "   *menu=ESC   *end=SPACE");
    EXPECT_EQ(r.CellColour(27, 1), 12);
    EXPECT_EQ(r.CellColour(27, 64), 10);
    EXPECT_EQ(r.CellColour(28, 1), 11);
  }
}

TEST(ThreeBranchStatusTest, SpaceEndsTheProgram) {
  const screen::HeadlessResult r = RunKopelin("x Space");
  EXPECT_TRUE(Ended(r));
  EXPECT_EQ(r.OutcomeLine(), "waiting");
}

// ----------------------------------------------------------------- menu ---

TEST(ThreeBranchMenuTest, MenuAtStartAndByEscape) {
  struct Case {
    const char* name;
    const char* keys;
    int text_colour;  // the colour in force when the menu opens
  };
  for (const Case& c : {Case{"at start", "", 15}, Case{"by escape", "x Esc", 11}}) {
    SCOPED_TRACE(c.name);
    const screen::HeadlessResult r = RunKopelin(c.keys);
    EXPECT_EQ(TrimmedRow(r, 1), "FRACTALEN");
    EXPECT_EQ(r.CellColour(1, 1), c.text_colour);
    EXPECT_EQ(TrimmedRow(r, 3), "met drie takken");
    EXPECT_EQ(TrimmedRow(r, 6), "met een schaalfactor voor de figuren");
    EXPECT_EQ(r.CellColour(6, 1), c.text_colour);
    EXPECT_EQ(TrimmedRow(r, 9), "CONTROLS:                                  TOETSEN:");
    EXPECT_EQ(r.CellColour(9, 1), 10);
    EXPECT_EQ(TrimmedRow(r, 11), "FIG   (figuur, 0 tot  7) :                 ENTER");
    EXPECT_EQ(TrimmedRow(r, 15), "HOEK1 (hoek tak 1, 0\xC2\xB0 tot -360\xC2\xB0) :         1 en 3");
    EXPECT_EQ(TrimmedRow(r, 16), "HOEK3 (hoek tak 3, 0\xC2\xB0 tot +360\xC2\xB0) :         2 en 5");
    EXPECT_EQ(TrimmedRow(r, 18), "END :                                      SPATIE");
    EXPECT_EQ(r.CellColour(18, 1), 10);
    EXPECT_EQ(TrimmedRow(r, 21), "Tip:");
    EXPECT_EQ(r.CellColour(21, 1), 11);
    EXPECT_EQ(TrimmedRow(r, 22),
              "Sierpinsky = HOEK3 120\xC2\xB0 en HOEK1 -120\xC2\xB0 (de 'echte' met FIG 3, SCALE 1.5)");
    EXPECT_EQ(TrimmedRow(r, 25), "Druk een toets...");
    EXPECT_EQ(r.TextRow(27), std::string(80, ' '));
  }
}

TEST(ThreeBranchMenuTest, PromptBlinksInColoursFourAndTen) {
  // Each showing lasts ten clock ticks, about 0.55 s.
  for (const auto& [seconds, colour] : {std::pair{0.3, 4}, std::pair{0.8, 10}, std::pair{1.3, 4}}) {
    SCOPED_TRACE(seconds);
    const screen::HeadlessResult r = screen::checks::RunProgram(kKopelin, "", seconds);
    EXPECT_EQ(r.CellColour(25, 1), colour);
  }
}

TEST(ThreeBranchMenuTest, PromptBlinksOnAcrossMidnight) {
  const screen::HeadlessResult r = screen::checks::RunProgram(kKopelin, "@2 x", 10, "23:59:59");
  EXPECT_TRUE(r.TextRow(28).starts_with("*NIV:  6"));
}

// The menu takes a key only before each showing of its prompt: a key
// pressed during a showing waits in the queue for the end of its half second,
// and keys behind it stay queued.
TEST(ThreeBranchMenuTest, KeysAreTakenOnlyBetweenShowings) {
  struct Case {
    const char* name;
    const char* keys;
    double left_after;  // the virtual seconds at which the menu is left
    int prompt_colour;  // 0: the prompt never showed
    const char* left_queued;
  };
  const Case cases[] = {
      {"key already queued leaves before the prompt shows", "a b", 0, 0, "b"},
      {"key in the first showing leaves after it", "@0.2 a b", 0.55, 4, "b"},
      {"key in the second showing leaves after it", "@0.7 a", 1.1, 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen::KeyCode left_queued;
    screen::HeadlessOptions options;
    options.keys = c.keys;
    const screen::HeadlessResult r = screen::RunHeadless(
        [&] {
          Fractal f;
          screen::SetScreenMode(12);
          SetUpFractal(f);
          ShowMenu(f);
          left_queued = screen::PollKey();
        },
        options, false);
    EXPECT_NEAR(r.seconds, c.left_after, 0.05);
    EXPECT_EQ(r.CellColour(25, 1), c.prompt_colour);
    EXPECT_EQ(left_queued, c.left_queued);
  }
}

TEST(ThreeBranchMenuTest, KeyLeavingTheMenuHasNoOtherEffect) {
  // SPACE leaves the menu without ending the program, then draws the tree.
  const screen::HeadlessResult space = RunKopelin("Space");
  EXPECT_FALSE(Ended(space));
  EXPECT_EQ(space.PixelAt(320, 240), 11);
  EXPECT_TRUE(space.TextRow(28).starts_with("*NIV:  6"));
  // So does ESC, and Up is not taken as a depth change.
  const screen::HeadlessResult escape = RunKopelin("x Esc Up");
  EXPECT_TRUE(escape.TextRow(28).starts_with("*NIV:  6"));
}

}  // namespace
}  // namespace fractals
