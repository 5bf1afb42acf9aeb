/*
 * Draws the twin scene from the values in a TwinScene and answers the key at the end of a run.
 * SetUpScene has to run first, for pi and the window; the dials are then drawn beneath the moving
 * parts, and ShowFrame paints hands, bars and panel for one set of values. Hands are painted over
 * what is there, so the caller wipes them with EraseClockHands before it changes the clock values.
 * The bars instead clear their own remainder on each draw. The demo field picks the colours, the
 * dots, the right bar and the panel table.
 */
#include "twin-paradox/twin_scene.h"

#include <cmath>
#include <span>
#include <string_view>

#include "screen/idioms/idioms.h"

namespace twin_paradox {

namespace {

// The dials reach from 160 to 240 on either side, so the bars at 280 stand clear of them. A hand
// of 30 inside a radius of 40 leaves a band of 10 for the dots.
constexpr float kDialX = 200;
constexpr float kDialRadius = 40;
constexpr float kHandLength = 30;
constexpr float kBarX = 280;
constexpr int kBlack = 0;
constexpr int kTurnColour = 13;

struct HandVector {
  float dx;
  float dy;
};

// Time 0 points right, HalfTrip straight up, the whole trip to the left.
HandVector Hand(const TwinScene& scene, float t) {
  // A half trip is a quarter turn: with HalfTrip 50, time 25 gives 45 degrees and a hand of about
  // (21.2, 21.2). HalfTrip must not be 0.
  const float a = t * scene.pi * 0.5f / scene.HalfTrip;
  return {kHandLength * std::cos(a), kHandLength * std::sin(a)};
}

void DrawHand(const TwinScene& scene, float cx, float cy, float t, int colour) {
  const HandVector h = Hand(scene, t);
  screen::DrawLine(cx, cy, cx + h.dx, cy + h.dy, colour);
}

// A dot just beyond the hand tip; the dots are never erased, so the frames
// of an observation leave a coloured trail.
void DrawHandWithDot(const TwinScene& scene, float cx, float cy, float t, int hand_colour,
                     float dot_factor, int dot_colour) {
  const HandVector h = Hand(scene, t);
  screen::DrawLine(cx, cy, cx + h.dx, cy + h.dy, hand_colour);
  screen::SetPixel(cx + dot_factor * h.dx, cy + dot_factor * h.dy, dot_colour);
}

// The lower-right dot stands on one of three rings by the traveller's data
// colour, so the receding, turning and approaching phases stay apart.
float LowerRightDotFactor(int trav_data_colour) {
  // Times the hand length of 30 the rings lie at 36, 39.9 and 33, all beyond the tip and within
  // the dial's radius of 40.
  switch (trav_data_colour) {
    case 13:
      return 1.2f;
    case 1:
      return 1.33f;
    default:
      return 1.1f;
  }
}

// Maps a distance linearly to a row: 0 gives NearRow and TurnDistance gives FarRow. With rows -180
// and 20, half the turn distance gives -80. The sign of the distance is ignored, and TurnDistance
// must be set, because it is the divisor.
float BarTip(const TwinScene& scene, float distance) {
  const float span = scene.FarRow - scene.NearRow;
  return scene.NearRow + std::fabs(distance) / scene.TurnDistance * span;
}

// The home twin's bar, cleared above its tip of what a longer bar left.
void DrawLeftBar(const TwinScene& scene) {
  const float tip = BarTip(scene, scene.dist);
  screen::DrawLine(-kBarX, scene.NearRow, -kBarX, tip, scene.HomeDataColour);
  screen::DrawLine(-kBarX, tip, -kBarX, scene.FarRow, kBlack);
}

// While the traveller's data colour differs from his colour (the turnaround)
// the top of the bar, its contracted length, keeps his colour.
void DrawMeasuredRightBar(const TwinScene& scene) {
  const float span = scene.FarRow - scene.NearRow;
  const float tip = BarTip(scene, scene.distPrime);
  // Drawn downwards so that it ends at the tip, where the coloured part below has to begin.
  screen::DrawLine(kBarX, scene.FarRow, kBarX, tip, kBlack);
  if (scene.TravDataColour != scene.TravColour) {
    // With gamma 1.25 and a span of 200 this part is 160 long: from a tip at row 20 it reaches
    // down to -140.
    screen::DrawLine(kBarX, tip, kBarX, tip - span / scene.gamma, scene.TravColour);
  }
  // Continues from the end of the line before it: the tip, or the lower end of the contracted part
  // when that was drawn. Another drawing call put in between could move the starting point.
  screen::DrawLineTo(kBarX, scene.NearRow, scene.TravDataColour);
  // Comes after the line, which ends on this pixel and would paint it over.
  screen::SetPixel(kBarX, scene.NearRow, kBlack);
}

void DrawLightDelayRightBar(const TwinScene& scene) {
  const float tip = BarTip(scene, scene.distPrime);
  screen::DrawLine(kBarX, scene.NearRow, kBarX, tip, scene.TravDataColour);
  // The clearing goes up to row 0 at least, so that what a longer bar left above a low FarRow
  // disappears too. With FarRow -20 it runs from the tip to 0.
  const float top = scene.FarRow > 0 ? scene.FarRow : 0;
  // A tip above that row leaves nothing to clear, and a line back down to it would blacken part of
  // the bar just drawn.
  if (tip > top) {
    screen::SetPixel(kBarX, tip, kBlack);
  } else {
    screen::DrawLine(kBarX, tip, kBarX, top, kBlack);
  }
}

// One item of the data panel: a heading, or a value in its template.
struct PanelItem {
  // Pointers to members let one constant table serve every frame: each print reads the scene's
  // current values. Exactly one of value and heading is set, and ShowTwinData tells the two kinds
  // apart by heading.
  int TwinScene::*colour;
  int row;
  int column;
  std::string_view pattern;  // empty for a heading
  float TwinScene::*value;
  screen::TextValue TwinScene::*heading;
};

constexpr PanelItem Heading(int TwinScene::*colour, int row, int column,
                            screen::TextValue TwinScene::*heading) {
  return {colour, row, column, {}, nullptr, heading};
}
constexpr PanelItem Value(int TwinScene::*colour, int row, int column, std::string_view pattern,
                          float TwinScene::*value) {
  return {colour, row, column, pattern, value, nullptr};
}

using S = TwinScene;

// The items print in this order. The last one leaves its colour and cursor position in force, so
// an item in TravDataColour has to stay at the end.
const PanelItem kMeasuredPanel[] = {
    Heading(&S::HomeColour, 3, 8, &S::LeftHeading),
    Value(&S::HomeColour, 7, 8, "  time:####.## Ys", &S::tTrav),
    Value(&S::HomeColour, 20, 8, "< dist:####.## LYs", &S::dist),
    Value(&S::HomeDataColour, 22, 8, "  time:####.## Ys", &S::tHome),
    Heading(&S::TravColour, 3, 55, &S::RightHeading),
    Value(&S::TravColour, 7, 55, "  time':####.## Ys", &S::tTravPrime),
    Value(&S::TravDataColour, 22, 55, "  time':####.## Ys", &S::tHomePrime),
    Value(&S::TravDataColour, 20, 55, "  dist':####.## LYs>", &S::distPrime),
};

// On the left the colours are swapped against the measured panel: here the traveller's time and
// distance take the data colour and the home twin's own time takes HomeColour.
const PanelItem kLightDelayPanel[] = {
    Value(&S::HomeDataColour, 7, 8, "t trav:####.# Ys", &S::tTrav),
    Value(&S::HomeDataColour, 20, 8, "< dist:####.# LYs", &S::dist),
    Heading(&S::HomeColour, 3, 6, &S::LeftHeading),
    Value(&S::HomeColour, 23, 8, "t home:####.# Ys", &S::tHome),
    Heading(&S::TravColour, 3, 55, &S::RightHeading),
    Value(&S::TravColour, 7, 55, "  t'trav:####.# Ys", &S::tTravPrime),
    Value(&S::TravDataColour, 23, 55, "  t'home:####.# Ys", &S::tHomePrime),
    Value(&S::TravDataColour, 20, 55, "  dist': ####.# LYs>", &S::distPrime),
};

}  // namespace

void SetUpScene(TwinScene& scene) {
  // Until this runs pi is 0, and Hand would point right for every time.
  scene.pi = 4 * std::atan(1.0f);
  screen::SetWindowCoordinates(-320, 240, 320, -240);
}

void DrawSquare(float bottom_row, float side, int colour) {
  // The top is bottom_row plus side because y grows upwards in this window.
  screen::DrawBox(-side / 2, bottom_row, side / 2, bottom_row + side, colour);
}

// ----------------------------------------------------- scene procedures ---

void DrawClockDials(const TwinScene& scene) {
  const float pi = scene.pi;
  const bool measured = scene.demo == TwinDemo::kMeasured;
  // The magenta arc spans the home times that the traveller's turnaround
  // leaves out of both his inertial frames.
  const float p = pi * 0.5f * scene.beta * scene.beta;
  // The right dials cover only the traveller's own time. With beta 0.6 and gamma 1.25 a leg of 50
  // years takes him 40, so the first arc ends at 72 degrees and the second at 144.
  const float half_proper = pi * 0.5f / scene.gamma;
  const float whole_proper = pi / scene.gamma;
  screen::DrawArc(-kDialX, scene.FarRow, kDialRadius, measured ? scene.HomeColour : 7, 0, pi);
  screen::DrawArc(-kDialX, scene.NearRow, kDialRadius, measured ? scene.HomeDataColour : 7, 0, pi);
  // Lies on the same circle as the arc before it, so it has to be drawn later to show. With beta
  // 0.6 it runs from 57.6 to 122.4 degrees, which is home time 32 to 68 of 100 years.
  screen::DrawArc(-kDialX, scene.NearRow, kDialRadius, kTurnColour, pi * 0.5f - p, pi * 0.5f + p);
  screen::DrawArc(kDialX, scene.FarRow, kDialRadius, 6, 0, half_proper);
  screen::DrawArc(kDialX, scene.FarRow, kDialRadius, 2, half_proper, whole_proper);
  screen::DrawArc(kDialX, scene.NearRow, kDialRadius, 6, 0, half_proper);
  screen::DrawArc(kDialX, scene.NearRow, kDialRadius, 2, half_proper, whole_proper);
}

void DrawClockHands(const TwinScene& scene) {
  if (scene.demo == TwinDemo::kMeasured) {
    DrawHand(scene, -kDialX, scene.FarRow, scene.tTrav, scene.HomeColour);
    DrawHand(scene, -kDialX, scene.NearRow, scene.tHome, scene.HomeDataColour);
    DrawHand(scene, kDialX, scene.FarRow, scene.tTravPrime, scene.TravColour);
    DrawHand(scene, kDialX, scene.NearRow, scene.tHomePrime, scene.TravDataColour);
    DrawLeftBar(scene);
    DrawMeasuredRightBar(scene);
    return;
  }
  // Here both hands of a twin keep his own colour, and the dots carry the data colour that the
  // measured branch gives to the lower hands.
  DrawHandWithDot(scene, -kDialX, scene.FarRow, scene.tTrav, scene.HomeColour, 1.1f,
                  scene.HomeDataColour);
  DrawHandWithDot(scene, -kDialX, scene.NearRow, scene.tHome, scene.HomeColour, 1.1f,
                  scene.HomeDataColour);
  DrawHandWithDot(scene, kDialX, scene.FarRow, scene.tTravPrime, scene.TravColour, 1.1f,
                  scene.TravDataColour);
  DrawHandWithDot(scene, kDialX, scene.NearRow, scene.tHomePrime, scene.TravColour,
                  LowerRightDotFactor(scene.TravDataColour), scene.TravDataColour);
  DrawLeftBar(scene);
  DrawLightDelayRightBar(scene);
}

void ShowTwinData(const TwinScene& scene) {
  const bool measured = scene.demo == TwinDemo::kMeasured;
  const std::span<const PanelItem> panel(measured ? std::span<const PanelItem>(kMeasuredPanel)
                                                  : std::span<const PanelItem>(kLightDelayPanel));
  for (const PanelItem& item : panel) {
    screen::SetTextCursor(item.row, item.column);
    // The member pointer is taken from the item first and then applied to the scene, so this reads
    // as scene.*(item.colour).
    screen::SetColor(scene.*item.colour);
    if (item.heading != nullptr) {
      screen::PrintText(scene.*item.heading);
    } else {
      screen::PrintText(screen::Using(item.pattern, scene.*item.value));
    }
  }
}

// Repeats the geometry of the drawn hands, so pi, HalfTrip and the two rows must be unchanged as
// well as the clock values. The dots lie beyond the tips and stay.
void EraseClockHands(const TwinScene& scene) {
  DrawHand(scene, -kDialX, scene.FarRow, scene.tTrav, kBlack);
  DrawHand(scene, -kDialX, scene.NearRow, scene.tHome, kBlack);
  DrawHand(scene, kDialX, scene.FarRow, scene.tTravPrime, kBlack);
  DrawHand(scene, kDialX, scene.NearRow, scene.tHomePrime, kBlack);
}

void ShowVelocityHeader(const TwinScene& scene, std::string_view pattern) {
  // Wipes the whole picture, so squares, dials and hands have to be drawn after the header.
  screen::ClearScreen();
  screen::SetTextCursor(3, 35);
  screen::SetColor(11);
  screen::PrintText(screen::Using(pattern, scene.beta));
}

NextRun AnswerEndPrompt(const TwinScene& scene, const screen::KeyCode& key) {
  if (key == screen::kKeySpace) screen::EndProgram();
  // Relies on the scene still holding the values of the last frame; a caller resets them for the
  // next run only after this call.
  EraseClockHands(scene);
  return key == screen::kKeyEnter ? NextRun::kNewVelocity : NextRun::kRepeat;
}

// Leaves the hands on the screen when it returns. The caller erases them and only then moves the
// clock values on.
void ShowFrame(const TwinScene& scene) {
  DrawClockHands(scene);
  ShowTwinData(scene);
  screen::BusyDelay(10000, 200);
}

// Counting from 0 to pause_count with both ends included takes one pass more than the count: 500
// gives 501.
void PauseLoop(float pause_count) { screen::BusyDelay(1, pause_count + 1); }

}  // namespace twin_paradox
