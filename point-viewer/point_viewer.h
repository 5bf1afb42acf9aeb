// vantrel: a small three-dimensional point object, up to 13 points, turning
// about the vertical z axis and drawn in parallel projection from an
// adjustable elevation, with switches for a polyline through the points,
// radii from the origin, their projections on the xy-plane, vertical lines
// and the axes. The object is one of four presets or a random one. It plays
// no sound.
#pragma once

#include <array>
#include <cstdint>

#include "screen/core/data.h"
#include "screen/screen.h"

namespace point_viewer {

inline constexpr int kLastPoint = 13;  // points 1..13; point 0 the reference

// Bounds of the keys.
inline constexpr float kMaxRotationStep = 15;
inline constexpr int16_t kMinPointCount = 3;
inline constexpr int16_t kMaxPointCount = 13;
inline constexpr float kMaxPlayDelay = 100000;
inline constexpr float kMinPlayDelay = 0;
inline constexpr float kPlayDelayStep = 5000;
inline constexpr float kShiftBound = 3;

// The presets: four data lines of 13 points (x, y, z each); the first item
// of each data line in the list, by preset key 1-4.
extern const char kPresetObjectsText[];
inline constexpr std::array<std::size_t, 5> kPresetFirstItem = {0, 78, 39, 0, 117};

struct Viewer {
  // Numbers in single precision, as drawn.
  float pi = screen::kSinglePi;

  // ObjectPoints: point 0 moves with every shift and is never drawn.
  std::array<float, kLastPoint + 1> x{}, y{}, z{};
  int16_t ObjectPointCount = 6;
  int16_t PresetChoice = 0;  // 0 random, 1-4 a preset
  screen::DataList PresetObjects{kPresetObjectsText};

  // The view.
  float RotationAngle = 0;  // whole degrees, -1079..1079
  float RotationStep = 1;
  float RotationDirection = 1;
  float WrapTurns = 3;
  float ViewElevation = 30;
  float PictureSize = 100;
  float PlaneYScale = 50;
  float ZScale = 86.60254f;
  float PlayDelayCount = 50000;
  bool AutoGeneration = false;

  // ShowToggles.
  bool ShowPolyline = true;
  bool ShowRadii = true;
  bool ShowPolylineProjection = false;
  bool ShowRadiiProjection = false;
  bool ShowZLines = false;
  bool ShowOriginAndAxes = true;
};

// A product or sum worked out in double or extended precision, stored.
inline float Single(double v) { return static_cast<float>(v); }
inline float Single(long double v) { return static_cast<float>(v); }

// ------------------------------------------------- objects (point_objects.cpp)

// Builds ObjectPoints for PresetChoice from the origin: 39 random numbers,
// x then y then z of each point in [-2, 2), or the preset's data line.
void LoadPointObject(Viewer& v);

enum class Axis { kX, kY };
// Moves all 14 points by 0.1 along the axis in the sign's direction, while
// point 0 lies within the shift bound on that side; otherwise nothing.
void ShiftObject(Viewer& v, Axis axis, int sign);

// ------------------------------------------------ frame (viewer_frame.cpp)

// PlaneYScale and ZScale for PictureSize and ViewElevation.
void SetScalesFromElevation(Viewer& v);

struct ScreenPoint {
  float x, y;
};

// The images of the object's unit vectors at the current angle.
struct Projection {
  float ex, ey;  // the x axis
  float fx, fy;  // the y axis
  float sz;      // the z axis, (0, sz)

  // A point as drawn, and its projection on the xy-plane.
  ScreenPoint S(float x, float y, float z) const;
  ScreenPoint P(float x, float y) const;
};
Projection ProjectionAt(const Viewer& v);

// Clears the screen, draws the axes and the object at the current angle,
// then pauses.
void DrawViewerFrame(const Viewer& v);

// Takes at most one key: without one the angle steps on and the play delay
// runs; the automatic renewal may replace the object (and drop the key);
// otherwise the key acts.
void ViewerKeyStep(Viewer& v);

// ---------------------------------------------------- keys (viewer_keys.cpp)

// The key table; SPACE ends the program.
void ActOnViewerKey(Viewer& v, const screen::KeyCode& key);
// The help page: shown at start and on ESC; its key is dropped.
void ViewerHelpPage();

// The main routine of vantrel.
void PointObjectViewer();

}  // namespace point_viewer
