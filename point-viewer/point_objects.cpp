// The viewer's start, its main loop and the point objects.
#include <cmath>

#include "point-viewer/point_viewer.h"
#include "screen/screen.h"

namespace point_viewer {

// Four data lines of 13 points, x, y, z each, for the keys 3, 2, 1 and 4 in
// this order.
const char kPresetObjectsText[] =
    "0,1,-1,-2,-1,0,0,1,1,0,-2,1,-2,-1,0,0,-2,-1,0,-2,1,2,0,0,0,-2,-1,0,1,-1,2,0,0,0,1,1,0,1,-1,"
    "2,1,0,1,2,-1,0,2,-.5,-1,2,-1,-2,1,0,-2,0,.5,-2,-1,0,-1,-2,1,0,-2,.5,1,-2,1,2,-1,0,2,0,-.5,"
    "2,1,0,"
    "-1,-1,-1,-1,-1,1,-1,1,1,-1,1,-1,0,0,1,0,0,-1,1,1,1,1,1,-1,1,-1,-1,1,-1,1,1,0,1,0,-1,0,0,-1,"
    "-1,"
    "1,0,0,1,0,.6,1,-.5,.6,1,0,.6,1,0,0,1,1,0,1,1.3,1,1,1,0,1,.6,.6,1,.3,0,1,0,1,1,-1,1,1,-1,0,";

namespace {

// ----------------------------------------------------------- start-up ---

void Start(Viewer& v) {
  screen::SetScreenMode(12);
  v.pi = Single(4 * std::atan(1.0));
  ViewerHelpPage();
  v.ViewElevation = 30;
  v.PictureSize = 100;
  SetScalesFromElevation(v);
  // The origin in the middle of the screen, about one unit a pixel.
  screen::SetWindowCoordinates(-320, 240, 320, -240);
  screen::SeedRandom(screen::TimerSeconds());
  LoadPointObject(v);
}

}  // namespace

// ------------------------------------------------------- main routine ---

void PointObjectViewer() {
  Viewer v;
  Start(v);
  for (;;) {
    DrawViewerFrame(v);
    ViewerKeyStep(v);
  }
}

// ------------------------------------------------------------ objects ---

void LoadPointObject(Viewer& v) {
  const bool preset = v.PresetChoice >= 1 && v.PresetChoice <= 4;
  if (preset) v.PresetObjects.RestoreToItem(kPresetFirstItem[v.PresetChoice]);
  v.x[0] = v.y[0] = v.z[0] = 0;
  for (int i = 1; i <= kLastPoint; ++i) {
    if (preset) {
      screen::ReadDataValue(v.PresetObjects, v.x[i]);
      screen::ReadDataValue(v.PresetObjects, v.y[i]);
      screen::ReadDataValue(v.PresetObjects, v.z[i]);
    } else {
      v.x[i] = screen::NextRandom() * 4 - 2;
      v.y[i] = screen::NextRandom() * 4 - 2;
      v.z[i] = screen::NextRandom() * 4 - 2;
    }
  }
}

void ShiftObject(Viewer& v, Axis axis, int sign) {
  auto& coordinates = axis == Axis::kX ? v.x : v.y;
  const bool room = sign > 0 ? coordinates[0] < kShiftBound : coordinates[0] > -kShiftBound;
  if (!room) return;
  const long double step = sign > 0 ? 0.1 : -0.1;
  for (float& c : coordinates) c = Single(c + step);
}

}  // namespace point_viewer
