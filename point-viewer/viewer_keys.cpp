// The viewer's keys, one a frame, and its help page.
#include <string_view>

#include "point-viewer/point_viewer.h"
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace point_viewer {

namespace {

// A double, so the product is formed in double and rounded to single once, when it is stored.
constexpr double kSizeFactor = 1.1;
// Compared with the size before a step, not after it, so the last step may pass it: 313.84 is
// still below 340 and becomes 345.23.
constexpr float kMaxPictureSize = 340;
// Passed in the same way: 10.15 is still above 10 and becomes 9.23.
constexpr float kMinPictureSize = 10;
constexpr float kElevationStep = 5;
// Met exactly as long as the elevation is a multiple of the step; from 30 it takes 30 steps up or
// 42 down.
constexpr float kElevationBound = 180;

// Scan codes, compared with the second character of an extended key.
constexpr int kScanF9 = 67;
constexpr int kScanF10 = 68;

// The size and both scales together, each product in double.
void ScalePicture(Viewer& v, bool larger) {
  // One factor for all three keeps the ratio of the scales, and with it the elevation they stand
  // for, without a new sine or cosine.
  for (float* value : {&v.PictureSize, &v.PlaneYScale, &v.ZScale}) {
    *value = larger ? Single(*value * kSizeFactor) : Single(*value / kSizeFactor);
  }
}

// The scales are worked out anew even when the elevation is at its bound.
void TiltView(Viewer& v, float change) {
  // Only the bound in the direction of the change counts, so at 180 the view can still be tilted
  // back down.
  const bool room = change < 0 ? v.ViewElevation > -kElevationBound
                               : v.ViewElevation < kElevationBound;
  if (room) v.ViewElevation += change;
  SetScalesFromElevation(v);
}

// Choice 0 asks for a random object, 1 to 4 for a preset. LoadPointObject gets nothing but the
// viewer, so the choice has to be stored before the call. It also stays there for the objects that
// ViewerKeyStep loads after a full turn.
void LoadPreset(Viewer& v, int16_t choice) {
  v.PresetChoice = choice;
  LoadPointObject(v);
}

// The key that ends the pause is dropped.
void Pause() {
  // Returns on a key but leaves it in the queue. Without the poll after it the next frame would
  // act on that key, and a Space meant to end the pause would end the program.
  screen::SleepSeconds();
  screen::PollKey();
}

// ------------------------------------------------------------ help page ---

constexpr int kHeading = 10;
constexpr int kKeyLine = 7;

struct HelpLine {
  int colour;
  std::string_view text;
};

// Printed one to a row from row 4 on, so these 24 lines end at row 27 of the 30 that mode 12 has.
// A line more or less moves the rows the tests look at.
constexpr HelpLine kHelpLines[] = {
    {kHeading, "        show/hide-toggle controls:"},
    {kKeyLine, "           -> F1 = polyline of object points x,y,z"},
    {kKeyLine, "           -> F2 = radii 0,0,0-x,y,z"},
    {kKeyLine, "           -> F3 = polyline projection x,y,0"},
    {kKeyLine, "           -> F4 = radii projection 0,0,0-x,y,0"},
    {kKeyLine, "           -> F5 = z-lines x,y,z-x,y,0"},
    {kKeyLine, "           -> 'o' = origin and axes"},
    {kHeading, "        increase & decrease controls:"},
    {kKeyLine, "           -> arrows Rt & Lt = rotation step"},
    {kKeyLine, "           -> arrows Up & Dn = number of object points x,y,z"},
    {kKeyLine, "           -> 'l' 'm' = play speed (fine-tune for stable picture)"},
    {kKeyLine, "           -> '+' '-' = angle of vision toward xy-plane"},
    {kKeyLine, "           -> '*' '/' = picture size"},
    {kKeyLine, "           -> 'x' 'w' = move object along x-axis"},
    {kKeyLine, "           -> 'y' 't' = move object along y-axis"},
    {kKeyLine, "           ->   '.'   = inverse rotation (switch)"},
    {kHeading, "        object generation controls:"},
    {kKeyLine, "           -> '1' thru '4' = preset objects"},
    {kKeyLine, "           -> F9  = new random object"},
    {kKeyLine, "           -> F10 = toggle automatic object generation (on/off)"},
    {kHeading, "        interrupt controls:"},
    {kKeyLine, "           -> 'p'    = PAUSE"},
    {kKeyLine, "           -> ESCAPE = This Help-Intro Screen"},
    {kKeyLine, "           -> SPACE  = END"},
};

}  // namespace

// Takes no Viewer, so it can't change one: after a key the viewer goes on with the same object,
// angle and settings. That key is used up here and never reaches ActOnViewerKey.
void ViewerHelpPage() {
  screen::ClearScreen();
  screen::SetColor(3);
  screen::PrintText("  Rotation in xy-plane around z-axis, of point objects = sets of points x,y,z");
  screen::SetColor(11);
  // The 27 blanks leave room at the left for the prompt, which is drawn later on this same row.
  screen::PrintText("                           Object Rotator       ");
  // Skips row 3, which stays blank between the title and the list.
  screen::SetTextCursor(4, 1);
  for (const HelpLine& line : kHelpLines) {
    screen::SetColor(line.colour);
    screen::PrintText(line.text);
  }
  // Black first: the prompt shows only after half a second, left of the title.
  screen::BlinkingKeyPrompt({{2, 1, "        (push a key)"}}, 0, 10);
  // Leaves an empty screen; the picture comes back with the next DrawViewerFrame.
  screen::ClearScreen();
}

// ------------------------------------------------------------ key table ---

void ActOnViewerKey(Viewer& v, const screen::KeyCode& key) {
  // ViewerKeyStep also calls this in frames without a key, and key[0] must not be taken for one
  // then.
  if (key.empty()) return;
  if (key.size() == 2 && key[0] == '\0') {
    switch (key[1]) {
      case screen::kScanRight:
        // The bounds are tested before the step, and the steps are whole, so the value stays
        // within 1 to 15.
        if (v.RotationStep < kMaxRotationStep) v.RotationStep += 1;
        return;
      case screen::kScanLeft:
        if (v.RotationStep > 1) v.RotationStep -= 1;
        return;
      case kScanF9:
        LoadPreset(v, 0);
        return;
      case kScanF10:
        // Cleared when switching on and off alike, so that automatic generation makes random
        // objects instead of repeating the last preset. The current points stay until the next
        // load.
        v.PresetChoice = 0;
        v.AutoGeneration = !v.AutoGeneration;
        return;
      case screen::kScanUp:
        // Only the count changes. DrawViewerFrame then reaches one point further into coordinates
        // that are already stored.
        if (v.ObjectPointCount < kMaxPointCount) ++v.ObjectPointCount;
        return;
      case screen::kScanDown:
        if (v.ObjectPointCount > kMinPointCount) --v.ObjectPointCount;
        return;
      // F1 to F5 have consecutive scan codes, hence the sums.
      case screen::kScanF1 + 0: v.ShowPolyline = !v.ShowPolyline; return;
      case screen::kScanF1 + 1: v.ShowRadii = !v.ShowRadii; return;
      case screen::kScanF1 + 2: v.ShowPolylineProjection = !v.ShowPolylineProjection; return;
      case screen::kScanF1 + 3: v.ShowRadiiProjection = !v.ShowRadiiProjection; return;
      case screen::kScanF1 + 4: v.ShowZLines = !v.ShowZLines; return;
      default: return;
    }
  }
  // Other lengths are dropped here; what follows looks at the first character alone.
  if (key.size() != 1) return;
  switch (key[0]) {
    case '.': v.RotationDirection = -v.RotationDirection; return;
    case '*':
      if (v.PictureSize < kMaxPictureSize) ScalePicture(v, true);
      return;
    case '/':
      if (v.PictureSize > kMinPictureSize) ScalePicture(v, false);
      return;
    case '-': TiltView(v, -kElevationStep); return;
    case '+': TiltView(v, kElevationStep); return;
    // The digit's character less '0' is its number, so '3' loads preset 3.
    case '1': case '2': case '3': case '4': LoadPreset(v, static_cast<int16_t>(key[0] - '0')); return;
    case 'o': v.ShowOriginAndAxes = !v.ShowOriginAndAxes; return;
    case 'm':
      // From 50000, ten steps of 5000 lead to 100000 here, or to 0 with 'l'.
      if (v.PlayDelayCount < kMaxPlayDelay) v.PlayDelayCount += kPlayDelayStep;
      return;
    case 'l':
      if (v.PlayDelayCount > kMinPlayDelay) v.PlayDelayCount -= kPlayDelayStep;
      return;
    // There is no bound test here, unlike the cases above: ShiftObject has to stop by itself,
    // after 31 presses from the start position.
    case 'x': ShiftObject(v, Axis::kX, +1); return;
    case 'w': ShiftObject(v, Axis::kX, -1); return;
    case 'y': ShiftObject(v, Axis::kY, +1); return;
    case 't': ShiftObject(v, Axis::kY, -1); return;
    case 'p': Pause(); return;
    // 27 is the ASCII code of Escape.
    case 27: ViewerHelpPage(); return;
    case ' ': screen::EndProgram();
    default: return;
  }
}

}  // namespace point_viewer
