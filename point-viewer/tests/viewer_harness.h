// Runs the viewer, or a piece of it, on the headless host.
#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "point-viewer/point_viewer.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"

namespace point_viewer::testing {

inline const screen::Program kVantrel{"vantrel", &PointObjectViewer, false};

using screen::checks::CaseName;
using screen::checks::Ended;
using screen::checks::Script;

struct ViewerRun {
  screen::HeadlessResult result;
  Viewer viewer;  // as the body left it
};

// Runs `body` as the main routine on a viewer with the start values, in
// mode 12 under the program's window mapping, with a random object from the
// seed of midnight: the state after the help page, without it.
inline ViewerRun RunOnViewer(const std::function<void(Viewer&)>& body,
                             const std::string& keys = "") {
  ViewerRun run;
  const auto main = [&] {
    Viewer& v = run.viewer;
    screen::SetScreenMode(12);
    screen::SetWindowCoordinates(-320, 240, 320, -240);
    screen::SeedRandom(screen::TimerSeconds());
    LoadPointObject(v);
    body(v);
  };
  run.result = screen::RunHeadless(main, Script(keys), false);
  return run;
}

// Everything the keys can change, as one text to compare.
inline std::string Describe(const Viewer& v) {
  std::ostringstream out;
  out.precision(9);
  out << "angle " << v.RotationAngle << " step " << v.RotationStep << " dir "
      << v.RotationDirection << " elevation " << v.ViewElevation << " size " << v.PictureSize
      << " sy " << v.PlaneYScale << " sz " << v.ZScale << " delay " << v.PlayDelayCount
      << " auto " << v.AutoGeneration << " n " << v.ObjectPointCount << " preset "
      << v.PresetChoice << " toggles " << v.ShowPolyline << v.ShowRadii
      << v.ShowPolylineProjection << v.ShowRadiiProjection << v.ShowZLines
      << v.ShowOriginAndAxes << " points";
  for (int i = 0; i <= kLastPoint; ++i) out << " " << v.x[i] << "," << v.y[i] << "," << v.z[i];
  return out.str();
}

}  // namespace point_viewer::testing
