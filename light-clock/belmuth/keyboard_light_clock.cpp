// The keyboard light clock's main routine: start-up, then redraw, pass and
// pass end without end. The program ends only through ESC or the window.
#include "light-clock/belmuth/keyboard_light_clock.h"

#include "screen/screen.h"

namespace belmuth {

using light_clock::MarkerGroup;
using light_clock::PrimitiveKind;
using light_clock::SceneElement;
using light_clock::Standpoint;
using light_clock::ViewMode;

namespace {

const char* const kStandpointNames[] = {"ruststelsel", "bew.stelsel"};
const char* const kViewNames[] = {"xyt", "xy "};
const char* const kOnOffNames[] = {"Off", "On "};

constexpr int kFrontColour = 14;
constexpr int kMovingTAxisColour = 3;

const char* OnOff(bool flag) { return kOnOffNames[flag ? 1 : 0]; }

// The standpoint's own colour: its field on status row 1, the time-range
// line and, through the colour that line leaves in force, the centre dot.
int StandpointColour(const Model& model) {
  return model.standpoint == Standpoint::Rest ? 15 : 11;
}

void StatusRows(const LightClock& clock) {
  using screen::End;
  using screen::PrintText;
  using screen::SetColor;
  using screen::Using;
  const Model& model = clock.model;

  screen::SetTextCursor(1, 1);
  SetColor(StandpointColour(model));
  PrintText(Using("standpunt: & [SPATIE]  ", kStandpointNames[int(model.standpoint)]), End::Stay);
  SetColor(11);
  PrintText(Using("v/c: #.## [+,-]  ", model.Beta()), End::Stay);
  SetColor(10);
  PrintText(Using("view: & [0] ", kViewNames[int(model.view)]), End::Stay);
  SetColor(7);
  PrintText(Using("spoor: & [.]", OnOff(model.trace)));

  screen::SetTextCursor(28, 1);
  SetColor(1);
  PrintText(Using("Lorentz: & [ENTER]  ", OnOff(model.lorentz)), End::Stay);
  SetColor(14);
  PrintText(Using("Tardivex:##### [*,/]  ", clock.SlowFactor), End::Stay);
  SetColor(15);
  PrintText(Using("y-as: ####\xF8 [Lt,Rt], ##.## [Up,Dn]", model.Projection().angle,
                  model.Projection().length));
}

int SceneColour(const light_clock::ScenePrimitive<float>& primitive) {
  switch (primitive.element) {
    case SceneElement::XAxis:
    case SceneElement::TAxis:
      return 7;
    case SceneElement::RadiusTicks:
      return screen::kColorInForce;
    case SceneElement::ClockEndWorldLines:
      return 8;
    case SceneElement::MovingXAxis:
      return 3;
    case SceneElement::YAxis:
      return primitive.item == 1 ? 7 : 15;  // the negative half first
    case SceneElement::LorentzMarkers:
      switch (primitive.group) {
        case MarkerGroup::MovingUnitMarks:
          return 11;
        case MarkerGroup::RestUnitMarks:
          return 15;
        default:
          return 1;
      }
    case SceneElement::SimultaneityRectangle:
      return primitive.item == 2 ? 13 : 5;  // the side at y = +R stands out
    default:
      return 5;
  }
}

void AxisLabels(const Model& model) {
  using screen::PrintText;
  using screen::SetColor;
  using screen::SetTextCursor;
  SetTextCursor(16, 72);
  SetColor(7);
  PrintText("x");
  SetTextCursor(14, 72);
  SetColor(11);
  PrintText("x'");
  if (model.view == ViewMode::Xyt) {
    SetTextCursor(5, 40);
    SetColor(7);
    PrintText("t  ", screen::End::Stay);
    SetColor(11);
    PrintText("t'");
  }
  SetTextCursor(25, 72);
  SetColor(15);
  PrintText("y, y'");
}

void DrawScene(const Model& model) {
  for (const auto& primitive : model.SceneElements()) {
    const int colour = SceneColour(primitive);
    switch (primitive.kind) {
      case PrimitiveKind::Segment:
        screen::DrawLine(primitive.from.u, primitive.from.v, primitive.to.u, primitive.to.v,
                         colour);
        break;
      case PrimitiveKind::Circle:
        screen::DrawCircle(primitive.from.u, primitive.from.v, primitive.radius, colour);
        break;
      case PrimitiveKind::Place:
        AxisLabels(model);
        break;
    }
  }
}

// The pass's time range, in the colour that stays in force for the pass.
void TimeRangeLine(const Model& model) {
  screen::SetTextCursor(5, 1);
  screen::SetColor(StandpointColour(model));
  if (model.standpoint == Standpoint::Rest) {
    const float half_tick = model.HalfTick();
    screen::PrintText(
        screen::Using("t : +#.## tot +#.##", -half_tick / Model::kRadius, half_tick / Model::kRadius));
  } else {
    screen::PrintText("t': -1.00 tot +1.00");
  }
}

// One step: each ray's old point in the trace colour, then its new point;
// then the centre's old dot erased, its axis and its new dot.
void DrawStep(Model& model, float t, int trace_colour) {
  for (const auto& move : model.AdvanceFronts(t)) {
    screen::SetPixel(move.old_point.u, move.old_point.v, trace_colour);
    screen::SetPixel(move.new_point.u, move.new_point.v, kFrontColour);
  }
  const auto centre = model.AdvanceCentre(t);
  screen::SetPixel(centre.previous.u, centre.previous.v, 0);
  screen::DrawLine(centre.axis_from.u, centre.axis_from.v, centre.axis_to.u, centre.axis_to.v,
                   kMovingTAxisColour);
  screen::SetPixel(centre.centre.u, centre.centre.v);
}

}  // namespace

void KeyboardLightClock() {
  LightClock clock;
  screen::SetScreenMode(12);
  const float S = Model::kRadius * 100 / 95;
  // 1.33333 as written, not 4/3: the x range is 266.666 either side.
  screen::SetWindowCoordinates(-S * 2 * 1.33333f, -S * 2, S * 2 * 1.33333f, S * 2);
  clock.current_key = kKeyF1;
  StartScreen(clock);
  KeyHelpScreen(clock);
  clock.current_key.clear();
  for (;;) {
    Redraw(clock);
    AnimationPass(clock);
    PassEnd(clock);
  }
}

// The screen is not cleared here: the keys that change the picture clear it
// themselves, so a pass ended otherwise is drawn over.
void Redraw(LightClock& clock) {
  StatusRows(clock);
  clock.model.PrepareScene();
  DrawScene(clock.model);
  TimeRangeLine(clock.model);
}

void AnimationPass(LightClock& clock) {
  Model& model = clock.model;
  const float half_tick = model.HalfTick();
  const int trace_colour =
      static_cast<int>(screen::RoundHalfEven(static_cast<double>(clock.TraceColour)));
  const double step = light_clock::PassStep(0.1, half_tick, clock.SlowFactor);
  float t = 0;
  for (screen::SingleLoop pass(-static_cast<double>(half_tick),
                                static_cast<double>(half_tick), step);
       pass.Next(t);) {
    DrawStep(model, t, trace_colour);
    clock.current_key = screen::PollKey();
    if (clock.current_key.empty()) continue;
    HandleLightClockKey(clock);
    if (clock.current_key != clock.StepKey) {
      clock.StepKey.clear();
      return;
    }
    // One step per press of the step key; the press stays queued for the
    // poll after the step it releases.
    screen::SleepSeconds();
  }
}

// Traced passes cycle grey, black, a random colour, black: a black pass
// erases the trail of the pass before it point for point.
void PassEnd(LightClock& clock) {
  if (!clock.model.trace) {
    clock.TraceColour = 0;
    return;
  }
  clock.TracePhase = static_cast<float>(
      screen::IntegerRemainder(static_cast<double>(clock.TracePhase + 1), 4));
  switch (static_cast<int>(clock.TracePhase)) {
    case 1:
      clock.TraceColour = 8;
      break;
    case 3:
      clock.TraceColour = screen::NextRandom() * 7 + 1;
      break;
    default:
      clock.TraceColour = 0;
      break;
  }
}

}  // namespace belmuth
