// The viewer's keys, their bounds, the help page, pause and end.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "point-viewer/tests/viewer_harness.h"

namespace point_viewer {
namespace {

using testing::Describe;
using testing::Ended;
using testing::kVantrel;
using testing::RunOnViewer;
using testing::Script;

// An extended key is two characters, a zero and then the scan code, the form that ActOnViewerKey
// takes apart.
const screen::KeyCode kRight = screen::ExtendedKey(screen::kScanRight);
const screen::KeyCode kLeft = screen::ExtendedKey(screen::kScanLeft);
const screen::KeyCode kUp = screen::ExtendedKey(screen::kScanUp);
const screen::KeyCode kDown = screen::ExtendedKey(screen::kScanDown);
// n counts from 1: F(1) is the first code itself and F(5) lies four above it, the last of the
// toggles on the F keys.
screen::KeyCode F(int n) { return screen::ExtendedKey(screen::kScanF1 + n - 1); }
// The constants for these two keys sit in the unnamed namespace of viewer_keys.cpp and can't be
// reached from here, so the numbers in both places have to agree.
const screen::KeyCode kF9 = screen::ExtendedKey(67);
const screen::KeyCode kF10 = screen::ExtendedKey(68);

// -------------------------------------------------------------- bounds ---

struct BoundCase {
  std::string name;
  screen::KeyCode key;
  int presses;  // taken from the start values; one more changes nothing
  // The readers below return float, so that counts, sizes and coordinates fit one table.
  std::function<float(const Viewer&)> value;
  float expected;
  // At 0, EXPECT_NEAR accepts nothing but the exact value.
  float tolerance = 0;
};

// Failures name the case, not its bytes.
void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

float Step(const Viewer& v) { return v.RotationStep; }
float Count(const Viewer& v) { return v.ObjectPointCount; }
float Size(const Viewer& v) { return v.PictureSize; }
float Elevation(const Viewer& v) { return v.ViewElevation; }
float Delay(const Viewer& v) { return v.PlayDelayCount; }
float X0(const Viewer& v) { return v.x[0]; }
float Y0(const Viewer& v) { return v.y[0]; }

// The press counts follow from the start values. Elevation starts at 30 and moves by 5, so 30
// presses reach 180 and 42 reach -180. Size starts at 100 and is tested before it is scaled:
// twelve presses of '*' give about 313.84, still under 340, so a thirteenth goes through and ends
// at 345.23. The shifts add up about 0.1 in single precision, which is why 31 of them give
// 3.0999992 and not 3.1.
const BoundCase kBounds[] = {
    {"right_to_step_15", kRight, 14, Step, 15},
    {"left_stays_at_step_1", kLeft, 0, Step, 1},
    {"up_to_13_points", kUp, 7, Count, 13},
    {"down_to_3_points", kDown, 3, Count, 3},
    {"star_13_times_past_340", "*", 13, Size, 345.23f, 0.01f},
    {"slash_25_times_past_10", "/", 25, Size, 9.23f, 0.01f},
    {"plus_to_elevation_180", "+", 30, Elevation, 180},
    {"minus_to_elevation_minus_180", "-", 42, Elevation, -180},
    {"m_to_delay_100000", "m", 10, Delay, 100000},
    {"l_to_delay_0", "l", 10, Delay, 0},
    {"x_31_times", "x", 31, X0, 3.0999992f},
    {"w_31_times", "w", 31, X0, -3.0999992f},
    {"y_31_times", "y", 31, Y0, 3.0999992f},
    {"t_31_times", "t", 31, Y0, -3.0999992f},
};

class BoundTest : public ::testing::TestWithParam<BoundCase> {};

// The viewer is written out as text at the bound and again after one more press. Comparing the
// whole text also catches a key that stops its own field but still moves another, such as a scale
// that drifts when the elevation is already at 180.
TEST_P(BoundTest, TakesItsPressesThenNothingChanges) {
  const BoundCase& c = GetParam();
  std::string at_bound, after_one_more;
  const auto run = RunOnViewer([&](Viewer& v) {
    for (int n = 0; n < c.presses; ++n) ActOnViewerKey(v, c.key);
    at_bound = Describe(v);
    ActOnViewerKey(v, c.key);
    after_one_more = Describe(v);
  });
  // Read after the extra press, so the bound has to hold through it.
  EXPECT_NEAR(c.value(run.viewer), c.expected, c.tolerance);
  EXPECT_EQ(after_one_more, at_bound);
}

INSTANTIATE_TEST_SUITE_P(Keys, BoundTest, ::testing::ValuesIn(kBounds), testing::CaseName());

// A viewer with its start values is enough here, since these keys draw nothing and need no
// headless host. All three values grow by 1.1, 100 to 110, 50 to 55 and 86.60254 to 95.26279, and
// '/' brings them back but for the rounding.
TEST(SizeKeyTest, SizeAndBothScalesTogether) {
  Viewer v;
  ActOnViewerKey(v, "*");
  EXPECT_NEAR(v.PictureSize, 110, 1e-4);
  EXPECT_NEAR(v.PlaneYScale, 55, 1e-4);
  EXPECT_NEAR(v.ZScale, 95.26279, 1e-4);
  ActOnViewerKey(v, "/");
  EXPECT_NEAR(v.PictureSize, 100, 1e-4);
  EXPECT_NEAR(v.ZScale, 86.60254, 1e-4);
}

// PlaneYScale is the size times the sine of the elevation, ZScale the size times the cosine. From
// 30, twelve steps of 5 lead to 90, and eighteen back down lead to 0.
TEST(ElevationKeyTest, ScalesFollowTheElevation) {
  Viewer v;
  for (int n = 0; n < 12; ++n) ActOnViewerKey(v, "+");
  EXPECT_EQ(v.ViewElevation, 90);  // seen from above: z shrinks to nothing
  EXPECT_EQ(v.PlaneYScale, 100);
  // The right angle is rounded in radians, so its cosine comes out tiny but not exactly 0.
  EXPECT_NEAR(v.ZScale, 0, 1e-4);
  for (int n = 0; n < 18; ++n) ActOnViewerKey(v, "-");
  EXPECT_EQ(v.ViewElevation, 0);  // edge on: the xy-plane a line
  EXPECT_EQ(v.PlaneYScale, 0);
  // Exact, because the cosine of 0 is 1 without rounding.
  EXPECT_EQ(v.ZScale, 100);
  // One step further is -5, where the sine turns negative and the y direction flips on the screen.
  ActOnViewerKey(v, "-");
  EXPECT_LT(v.PlaneYScale, 0);  // from below
}

// ------------------------------------------------------------- toggles ---

struct ToggleCase {
  std::string name;
  screen::KeyCode key;
  // A pointer to member, so that one test body can read and set whichever flag the case names.
  bool Viewer::*toggle;
};

// Failures name the case, not its bytes.
void PrintTo(const ToggleCase& c, std::ostream* out) { *out << c.name; }

class ToggleTest : public ::testing::TestWithParam<ToggleCase> {};

// After the first press the flag is put back by hand; if the rest still equals a fresh viewer, the
// key touched nothing else. The flag is then set to its switched value again, so the second press
// has to bring it back by itself.
TEST_P(ToggleTest, SwitchesItsLinesOnlyAndBack) {
  const ToggleCase& c = GetParam();
  Viewer v;
  const bool at_start = v.*c.toggle;
  ActOnViewerKey(v, c.key);
  EXPECT_EQ(v.*c.toggle, !at_start);
  v.*c.toggle = at_start;
  EXPECT_EQ(Describe(v), Describe(Viewer{}));
  v.*c.toggle = !at_start;
  ActOnViewerKey(v, c.key);
  EXPECT_EQ(Describe(v), Describe(Viewer{}));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ToggleTest,
    ::testing::Values(ToggleCase{"f1_polyline", F(1), &Viewer::ShowPolyline},
                      ToggleCase{"f2_radii", F(2), &Viewer::ShowRadii},
                      ToggleCase{"f3_polyline_projection", F(3), &Viewer::ShowPolylineProjection},
                      ToggleCase{"f4_radii_projection", F(4), &Viewer::ShowRadiiProjection},
                      ToggleCase{"f5_z_lines", F(5), &Viewer::ShowZLines},
                      ToggleCase{"o_origin_and_axes", "o", &Viewer::ShowOriginAndAxes}),
    testing::CaseName());

// ------------------------------------------------------- keys that do nothing

TEST(IgnoredKeyTest, UpperCaseAndOtherKeysChangeNothing) {
  // Upper case forms of working letters, digits just outside 1 to 4, and extended codes that no
  // case of the key table takes.
  const std::vector<screen::KeyCode> keys = {
      "X", "W", "Y", "T", "O", "L", "M", "P", "a", "0", "5", "9", "\r", "\t",
      screen::ExtendedKey(64), screen::ExtendedKey(71), screen::ExtendedKey(83), ""};
  std::vector<std::string> changed;
  RunOnViewer([&](Viewer& v) {
    const std::string before = Describe(v);
    for (const screen::KeyCode& key : keys) {
      ActOnViewerKey(v, key);
      // The text is compared with the state before the first key, so after one key has an effect
      // the later ones are listed too, unless they undo it. The first entry is the one to look at.
      if (Describe(v) != before) changed.push_back(key);
    }
  });
  EXPECT_TRUE(changed.empty());
}

// ------------------------------------------------------ object keys ---

TEST(ObjectKeyTest, DirectionPresetsAndRandomObjects) {
  RunOnViewer([](Viewer& v) {
    ActOnViewerKey(v, ".");
    EXPECT_EQ(v.RotationDirection, -1);
    ActOnViewerKey(v, "3");
    EXPECT_EQ(v.PresetChoice, 3);
    EXPECT_EQ(v.x[2], -2);
    // Preset 0 stands for a random object. The seed is fixed by the harness, so the inequality
    // below comes out the same in each run.
    ActOnViewerKey(v, kF9);
    EXPECT_EQ(v.PresetChoice, 0);
    EXPECT_NE(v.x[2], -2);
    // F10 builds nothing and leaves the presets also when it switches off.
    ActOnViewerKey(v, "2");
    ActOnViewerKey(v, kF10);
    EXPECT_TRUE(v.AutoGeneration);
    EXPECT_EQ(v.PresetChoice, 0);
    // Still the second point of preset 2: F10 cleared the choice but left the points alone.
    EXPECT_EQ(v.x[1], 2);
    // Sets the choice to 2 again, as otherwise the 0 expected after switching off would already be
    // there.
    ActOnViewerKey(v, "2");
    ActOnViewerKey(v, kF10);
    EXPECT_FALSE(v.AutoGeneration);
    EXPECT_EQ(v.PresetChoice, 0);
  });
}

// ------------------------------------------------------------ help page ---

TEST(HelpPageTest, RowsAndColours) {
  // At 0.8 seconds the prompt is in its visible half second and the key at 2 has not yet ended the
  // page.
  const screen::HeadlessResult r = screen::RunHeadless(kVantrel, Script("@2 a", 0.8));
  const auto row = [&r](int n) {
    // On a blank row find_last_not_of gives npos, and adding 1 wraps it to 0, so the row becomes
    // an empty string.
    std::string text = r.TextRow(n);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(row(1), "  Rotation in xy-plane around z-axis, of point objects = sets of points x,y,z");
  // Rows and columns count from 1: two blanks come before this heading, so its first letter is in
  // column 3.
  EXPECT_EQ(r.CellColour(1, 3), 3);
  EXPECT_EQ(row(2), "        (push a key)       Object Rotator");
  EXPECT_EQ(r.CellColour(2, 28), 11);
  EXPECT_EQ(r.CellColour(2, 9), 10);
  EXPECT_EQ(row(3), "");
  // A sample of the 24 help lines, which fill rows 4 to 27: each heading, and lines from each
  // group.
  const std::pair<int, std::string> lines[] = {
      {4, "        show/hide-toggle controls:"},
      {5, "           -> F1 = polyline of object points x,y,z"},
      {10, "           -> 'o' = origin and axes"},
      {11, "        increase & decrease controls:"},
      {14, "           -> 'l' 'm' = play speed (fine-tune for stable picture)"},
      {19, "           ->   '.'   = inverse rotation (switch)"},
      {20, "        object generation controls:"},
      {23, "           -> F10 = toggle automatic object generation (on/off)"},
      {24, "        interrupt controls:"},
      {27, "           -> SPACE  = END"},
  };
  for (const auto& [n, text] : lines) {
    EXPECT_EQ(row(n), text) << "row " << n;
    const int colour = text.starts_with("           ->") ? 7 : 10;
    // The first character that isn't blank is the one looked at. In a key line it has index 11,
    // hence column 12.
    EXPECT_EQ(r.CellColour(n, static_cast<int>(text.find_first_not_of(' ')) + 1), colour)
        << "row " << n;
  }
  EXPECT_EQ(row(28), "");
}

// Black from 0 to 0.5 seconds, visible to 1.0, then black again, looked at in the middle of each
// part. The prompt takes columns 1 to 20 and the title starts at 28, so neither overwrites the
// other.
TEST(HelpPageTest, PromptIsInvisibleForItsFirstHalfSecond) {
  const screen::HeadlessResult first = screen::RunHeadless(kVantrel, Script("@2 a", 0.3));
  EXPECT_EQ(first.TextRow(2).substr(0, 27), std::string(27, ' '));
  EXPECT_EQ(first.TextRow(2).substr(27, 14), "Object Rotator");
  const screen::HeadlessResult second = screen::RunHeadless(kVantrel, Script("@2 a", 0.8));
  EXPECT_EQ(second.TextRow(2).substr(0, 20), "        (push a key)");
  const screen::HeadlessResult third = screen::RunHeadless(kVantrel, Script("@2 a", 1.3));
  EXPECT_EQ(third.TextRow(2).substr(0, 27), std::string(27, ' '));
}

// -------------------------------------------------------- whole program ---

TEST(ProgramTest, EscapeShowsHelpAndResumesWithEverythingKept) {
  // The key that leaves the help page ("o") is not acted on: the axes stay.
  const screen::HeadlessResult plain = screen::RunHeadless(kVantrel, Script("a Right . 2 x p"));
  // ViewerKeyStep turns the object only in a frame without a key, so the detour through the help
  // page adds no turn and the pictures can be compared pixel by pixel.
  const screen::HeadlessResult helped =
      screen::RunHeadless(kVantrel, Script("a Right . 2 x Esc o p"));
  EXPECT_EQ(helped.OutcomeLine(), "waiting");
  EXPECT_EQ(helped.pixels, plain.pixels);
  // With no key after Esc the run stops on the help page, which proves that Esc really opened it
  // above.
  const screen::HeadlessResult help = screen::RunHeadless(kVantrel, Script("a Right . Esc"));
  EXPECT_EQ(help.TextRow(4).substr(0, 34), "        show/hide-toggle controls:");
}

// Space would end the program and Esc would open the help page if either were acted on, so these
// two show best whether the key was dropped.
TEST(ProgramTest, KeyEndingAPauseIsDropped) {
  for (const char* key : {"Space", "Esc"}) {
    const screen::HeadlessResult r =
        screen::RunHeadless(kVantrel, Script(std::string("a p @5 ") + key, 8));
    EXPECT_EQ(r.OutcomeLine(), "until") << key;
    EXPECT_FALSE(Ended(r)) << key;
    EXPECT_EQ(r.TextRow(4).find("show/hide"), std::string::npos) << key;
  }
}

TEST(ProgramTest, SpaceEnds) {
  const screen::HeadlessResult r = screen::RunHeadless(kVantrel, Script("a Space"));
  // A paused viewer gives the same outcome, so it is Ended that tells the end from a pause.
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_TRUE(Ended(r));
  EXPECT_TRUE(r.sounds.empty());
}

TEST(ProgramTest, FloodOfKeysIsTakenOneAFrame) {
  // Thirty presses of Up at once: fifteen are queued, seven reach the bound.
  std::string keys = "a @1";
  for (int n = 0; n < 30; ++n) keys += " Up";
  // Space comes later than the flood, when the queue has been worked off and has room for it.
  keys += " @3 Space";
  const screen::HeadlessResult r = screen::RunHeadless(kVantrel, Script(keys));
  EXPECT_TRUE(Ended(r));
  EXPECT_TRUE(r.errors.empty());
}

}  // namespace
}  // namespace point_viewer
