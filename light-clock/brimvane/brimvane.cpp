/*
 * Turns the settings of scroll bars, option buttons and check boxes into parameters of a light
 * clock model and draws that model, one tick of the clock after another. Control handlers write to
 * the model and raise a redraw flag; a timer tick then prepares the scene, places the axis labels,
 * draws lines and circles and runs a pass of moving ray fronts. The pass lets pending events run
 * after each step, so handlers can change the shared state while it is in progress, and the flag
 * is how they end it early. Drawing relies on the coordinate scale set by the resize handler.
 */
#include "light-clock/brimvane/brimvane.h"

#include <cmath>
#include <iterator>

namespace brimvane {

namespace {

using forms::Colour;
using forms::Rgb;
using forms::TableColour;
using light_clock::MarkerGroup;
using light_clock::PrimitiveKind;
using light_clock::SceneElement;
using light_clock::Standpoint;
using light_clock::ViewMode;

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kYellow = Rgb(255, 255, 0);
constexpr Colour kCyan = Rgb(0, 255, 255);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kMagenta = Rgb(255, 0, 255);
constexpr Colour kLightYellow = Rgb(255, 255, 192);

// The front colour of the ray fronts.
constexpr Colour kFrontColour = kYellow;

// Designed sizes, in twips.
constexpr int kInnerWidth = 9975;
constexpr int kInnerHeight = 6600;
constexpr int kPanelWidth = 1212;
// The sum is 6612 twips, which at 15 twips to the pixel is 441 pixels, rounded from 440.8; the
// height of 5880 is 392.
constexpr int kMinimumOuterWidth = kPanelWidth + 5400;
constexpr int kMinimumOuterHeight = 5880;
constexpr int kInfoInnerWidth = 10545;
constexpr int kInfoInnerHeight = 7950;

const forms::Font kPanelFont{forms::Font::Family::SansSerif, 8.25};
const forms::Font kAxisLabelFont{forms::Font::Family::SansSerif, 8.25, true};
const forms::Font kInfoFont{forms::Font::Family::FixedPitch, 9.75, false,
                            "Courier New"};

// Start values of the projection's scroll bars: degrees and hundredths.
constexpr int kAngleStart = 300;
constexpr int kLengthStart = 45;

// The slider values behind the model's parameters.
double VelocityOf(int value) { return value * 0.05; }
// One notch multiplies the number of steps in a pass by 1.5: -6 gives about 87.8, 0 gives 1000 and
// 6 gives 11390.6, so a higher value plays slower.
double SlowFactorOf(int value) { return 1000 * std::pow(1.5, value); }
double LengthOf(int value) { return value * 0.01; }

// The nine-pass trace-colour cycle: two passes blue, one black, two green,
// one black, two red, one black.
Colour TraceColourOfPhase(int phase) {
  // The phase indexes this table without a check, so it must lie in 0 to 8. Black at 0, 3 and 6
  // paints over the trail left by the two coloured passes before it.
  static const Colour kCycle[9] = {
      kBlack,         kBlue,          kBlue,
      kBlack,         TableColour(2), TableColour(2),
      kBlack,         TableColour(4), TableColour(4)};
  return kCycle[phase];
}

Colour ElementColour(const light_clock::ScenePrimitive<double>& primitive) {
  switch (primitive.element) {
    case SceneElement::RadiusTicks:
      return kWhite;
    case SceneElement::ClockEndWorldLines:
    case SceneElement::MovingXAxis:
      return TableColour(3);
    case SceneElement::YAxis:
      return primitive.item == 1 ? TableColour(7) : kWhite;
    case SceneElement::LorentzMarkers:
      // Tested before the group, so item 3 is cyan whichever group it belongs to.
      if (primitive.item == 3) return kCyan;  // the rest unit on x
      if (primitive.group == MarkerGroup::RestUnitMarks) return kWhite;
      if (primitive.group == MarkerGroup::LorentzLinks) return kBlue;
      return kCyan;
    case SceneElement::MirrorCurve:
      return TableColour(5);
    case SceneElement::SimultaneityRectangle:
      return primitive.item == 2 ? kMagenta : TableColour(5);
    // These cases share the return below in place of a default label, so a compiler can still warn
    // when a new element has no case.
    case SceneElement::XAxis:
    case SceneElement::TAxis:
    case SceneElement::AxisLabels:
      break;
  }
  return TableColour(7);
}

}  // namespace

// A hex escape takes in all hex digits that follow it, so the character after a \xB0 in these
// lines must not be 0-9 or a-f.
std::string BuildInfoText() {
  static const char* const kLines[] = {
      "LIGHT CLOCKS AND -CONES 2D/3D:",
      "******************************",
      "Looking at cones of light: light clocks ticking 'together' in two dimensions x,y.",
      "Figure choices: 2D space (x,y), and 3D spacetime or Minkowsky-space (x,y,t).",
      "Screen plane (u,v): By default, u = x, v = t; y-axis projection therein.",
      "Rest System = x,y,t. Moving system = x',y,t' (y'= y).",
      "",
      "Lorentz effects:",
      "Time dilation t'/t (longer clock 'path' at right angles to direction of movement)",
      "Length contraction x'/x (equal clock times in all directions: isotropy!)",
      "",
      "CONTROLS:",
      "*********",
      " speed moving system beta = v/c:   -.9 -> +.9",
      "        playback speed 'SloDwn':   ~'speed' of light rays",
      "projection angle y-axis 'arg y':   0\xB0 -> 360\xB0",
      " projection size y-axis 'mod y':   0.10 -> 1.20",
      "                    toggle View:   2D(x,y)/3D(x,t,y)",
      "              toggle Standpoint:   rest system/moving system (rel. simultaneity)",
      "                   flag Lorentz:   show L. distortions On/Off",
      "                   flag Tracing:   trace light rays (show light cone) On/Off",
      "",
      "TIP: make the x,y-plane the screen plane u,v and see the light clocks",
      "evolving 'in their space' -> View 2D; arg y=270\xB0; mod y=1.00",
      "",
      "TIP: Once clicked, the scroll controls can be operated with",
      "arrow keys and page up/down keys.",
  };
  std::string text = kLines[0];
  // Each later line brings its own separator, so the text does not end in a line break.
  for (size_t i = 1; i < std::size(kLines); ++i) {
    text += "\r\n";
    text += kLines[i];
  }
  return text;
}

// ---------------------------------------------------------------- FormHlp

FormHlp::FormHlp()
    : form("Brimvane Info", kInfoInnerWidth, kInfoInnerHeight),
      Text1(form, {0, 0, kInfoInnerWidth, kInfoInnerHeight}) {
  form.SetBackColour(kBlack);
  form.SetMaximizeButton(false);
  Text1.SetFont(kInfoFont);
  Text1.SetForeColour(kBlue);
  Text1.SetBackColour(kLightYellow);
  // The handlers hold this, so the object must stay at its address for as long as the form can
  // raise events.
  form.on_load = [this] { Form_Load(); };
  form.on_resize = [this] { Form_Resize(); };
}

void FormHlp::Form_Load() { form.MoveTo(0, 0); }

void FormHlp::Form_Resize() {
  Text1.Move({0, 0, form.ScaleWidth(), form.ScaleHeight()});
}

// ------------------------------------------------------------------ Form2

Form2::Form2()
    : model(kAngleStart, LengthOf(kLengthStart)),
      form("Brimvane", kInnerWidth, kInnerHeight),
      Timer1(1),
      drawing(form),
      Picture1(form, kPanelWidth),
      HScroll1(Picture1, {120, 120, 972, 252}, {-18, 18, 1, 1, 0}),
      Label1(Picture1, "v/c : 0", {120, 360, 972, 252}),
      HScroll2(Picture1, {120, 600, 972, 252}, {-6, 6, 1, 1, 0}),
      Label2(Picture1, "SloDwn : 0", {120, 840, 975, 255}),
      HScroll3(Picture1, {120, 1080, 972, 252}, {0, 360, 2, 10, kAngleStart}),
      Label3(Picture1, "arg y : 300", {120, 1320, 1215, 255}),
      HScroll4(Picture1, {120, 1560, 972, 252}, {10, 120, 1, 10, kLengthStart}),
      Label4(Picture1, "mod y : .45", {120, 1800, 975, 255}),
      Frame1(Picture1, "Standpoint", {0, 2040, 1212, 855}),
      Option1(Frame1, "Rest system", {0, 240, 1212, 252}, true),
      Option2(Frame1, "Mov. system", {0, 480, 1212, 252}, false),
      Frame2(Picture1, "View 3D/2D", {0, 2880, 1212, 855}),
      Option3(Frame2, "3D = xyt", {0, 240, 1212, 252}, true),
      Option4(Frame2, "2D = xy", {0, 480, 1212, 252}, false),
      Check3(Picture1, "&Lorentz", {0, 3720, 1212, 372}),
      Check4(Picture1, "&Tracing", {0, 4080, 1212, 372}),
      Command2(Picture1, "show Info", {120, 4560, 975, 372}),
      Command1(Picture1, "&End", {120, 5040, 975, 375}),
      x_as(drawing, "x", {0, 0, 100, 200}),
      x_mov_as(drawing, "x'", {0, 0, 150, 200}),
      t_as(drawing, "t", {0, 0, 100, 200}),
      t_mov_as(drawing, "t'", {0, 0, 100, 200}),
      y_as(drawing, "y=y'", {0, 0, 345, 195}) {
  form.SetBackColour(kBlack);
  Picture1.SetFont(kPanelFont);
  Command2.SetToolTip("read info");
  Command2.SetBackColour(kLightYellow);
  Command1.SetBackColour(kLightYellow);
  const Colour highlight_text =
      forms::SystemColourOf(forms::SystemColour::HighlightText);
  for (forms::Label* label : {&x_as, &x_mov_as, &t_as, &t_mov_as, &y_as}) {
    label->SetFont(kAxisLabelFont);
    label->SetForeColour(highlight_text);
  }
  // Set after the loop, which gives all five labels the system colour; the moving system's two are
  // then overridden.
  x_mov_as.SetForeColour(kCyan);
  t_mov_as.SetForeColour(kCyan);

  form.on_load = [this] { Form_Load(); };
  form.on_resize = [this] { Form_Resize(); };
  form.on_unload = [] { forms::EndProgram(); };
  // Closing the information window by its frame bypasses Command2_Click, so the button is put
  // right from here.
  formHlp.form.on_unload = [this] { ShowInfoClosed(); };
  Timer1.on_tick = [this] { DrawClockScene(); };

  // The caption reads the speed back from the model, so the velocity is set first: value 7 gives
  // 0.35 and the caption "v/c : .35".
  HScroll1.on_change = [this] {
    model.SetVelocity(VelocityOf(HScroll1.Value()));
    Label1.SetCaption("v/c : " + forms::NumberText(model.Beta()));
    state.RedrawFlag = true;
  };
  // The playback speed changes the step of the running pass, not the picture.
  HScroll2.on_change = [this] {
    // AnimateRayFronts reads this factor at each step, so a running pass takes up the new speed
    // without a redraw.
    state.SlowFactor = SlowFactorOf(HScroll2.Value());
    Label2.SetCaption("SloDwn : " + forms::NumberText(HScroll2.Value()));
  };
  HScroll3.on_change = [this] {
    model.SetProjection(HScroll3.Value(), model.Projection().length);
    Label3.SetCaption("arg y : " + forms::NumberText(HScroll3.Value()));
    state.RedrawFlag = true;
  };
  HScroll4.on_change = [this] {
    model.SetProjection(model.Projection().angle, LengthOf(HScroll4.Value()));
    Label4.SetCaption("mod y : " +
                      forms::NumberText(model.Projection().length));
    state.RedrawFlag = true;
  };
  // Wraps a setting so that the handler applies it and then raises the redraw flag, which makes a
  // running pass end at its next check.
  auto option = [this](auto apply) {
    return [this, apply] {
      apply();
      state.RedrawFlag = true;
    };
  };
  Option1.on_click = option([this] { model.standpoint = Standpoint::Rest; });
  Option2.on_click = option([this] { model.standpoint = Standpoint::Moving; });
  Option3.on_click = option([this] { model.view = ViewMode::Xyt; });
  Option4.on_click = option([this] { model.view = ViewMode::Xy; });
  // The check boxes toggle their flags without reading their own state.
  Check3.on_click = option([this] { model.lorentz = !model.lorentz; });
  Check4.on_click = option([this] { model.trace = !model.trace; });
  Command2.on_click = [this] { Command2_Click(); };
  Command1.on_click = [] { forms::EndProgram(); };
}

void Form2::Show() { form.Show(); }

void Form2::Form_Load() {
  form.MoveTo(forms::ScreenWidth() / 5, forms::ScreenHeight() / 10);
  formHlp.form.Load();
  // The toolkit keeps the form at least this large in every window state.
  form.SetMinimumSize(kMinimumOuterWidth, kMinimumOuterHeight);

  model.SetProjection(HScroll3.Value(), LengthOf(HScroll4.Value()));
  model.SetVelocity(0);
  state.SlowFactor = 1000;
  model.view = ViewMode::Xyt;
  model.standpoint = Standpoint::Rest;
  // Both flags start false like the unchecked boxes. The click handlers merely flip them, so a
  // different start would leave box and flag opposed.
  model.trace = false;
  model.lorentz = false;
  state.InfoText = BuildInfoText();
  Timer1.SetEnabled(true);
}

void Form2::Form_Resize() {
  // A minimised form keeps its scale and picture, and a running pass is not cut short.
  if (form.State() == forms::WindowState::Minimized) return;
  Picture1.SetVisible(false);
  const double SW = form.ScaleWidth();
  const double SH = form.ScaleHeight();
  const double Pw = Picture1.Width();
  // Keeps the divisor SW - Pw positive below; with no room left of the panel the old scale stays.
  if (SW <= Pw) return;
  // One y unit is 1/576 of the width left of the panel; the x axis runs on
  // under the panel to the form's right edge.
  const double a = 640 * Pw / (SW - Pw);
  const double H = std::abs(320 * SH / (SW - Pw));
  drawing.SetScale(-288, 0.9 * H, 288 + a, -0.9 * H);
  drawing.Clear();
  // The flag also ends a pass that is running when the resize arrives, since its points belong to
  // the old scale.
  state.RedrawFlag = true;
}

// Asks the window itself whether it is open rather than keeping a flag, so the toggle stays right
// after the window was closed by its frame.
void Form2::Command2_Click() {
  if (formHlp.form.Visible()) {
    formHlp.form.Hide();
    Command2.SetCaption("show Info");
    Command2.SetToolTip("read info");
  } else {
    formHlp.form.Show();
    formHlp.Text1.SetText(state.InfoText);
    Command2.SetCaption("hide Info");
    Command2.SetToolTip("close info");
  }
}

void Form2::ShowInfoClosed() {
  Command2.SetCaption("show Info");
  Command2.SetToolTip("read info");
}

void Form2::DrawClockScene() {
  // Form_Resize hides the panel; it comes back with the next scene.
  Picture1.SetVisible(true);
  // A control changed between two passes: the old scene must not stay
  // under the new one.
  if (state.RedrawFlag) drawing.Clear();
  // Lowered before the pass, not after it, so that a change made during the pass still reaches the
  // next scene.
  state.RedrawFlag = false;
  // Comes before the labels and elements, which are read from the scene it prepares.
  model.PrepareScene();
  PlaceAxisLabels();
  DrawSceneElements();
  ChooseTraceColour();
  AnimateRayFronts();
}

void Form2::PlaceAxisLabels() {
  const double R = Model::kRadius;
  const double T = model.HalfTick();
  const double D = model.CentreShift();
  const auto& projection = model.Projection();
  const bool spacetime = model.view == ViewMode::Xyt;
  drawing.PlaceAt(x_as, 1.8 * R, -0.01 * R);
  // With v/c = 0.9 seen from the rest system, T = 217.94 and D = 196.15, so x' goes to about
  // (250.6, 195.2) and t' to (196.2, 250.6). In the flat view x' sits beside the x axis instead.
  drawing.PlaceAt(x_mov_as, 1.15 * T, spacetime ? D - 0.01 * R : -0.01 * R);
  drawing.PlaceAt(t_as, 0, 1.25 * R);
  drawing.PlaceAt(t_mov_as, D, 1.15 * T);
  // Two radii along the projected y axis: with R = 95 and the start projection this is about
  // (42.8, -74.0).
  drawing.PlaceAt(y_as, 2 * projection.px * R, 2 * projection.py * R);
  t_as.SetVisible(spacetime);
  t_mov_as.SetVisible(spacetime);
}

void Form2::DrawSceneElements() {
  for (const auto& primitive : model.SceneElements()) {
    if (primitive.kind == PrimitiveKind::Place) continue;  // the axis labels
    const Colour colour = ElementColour(primitive);
    if (primitive.kind == PrimitiveKind::Circle) {
      drawing.DrawCircle(primitive.from.u, primitive.from.v, primitive.radius,
                         colour);
    } else {
      drawing.DrawLine(primitive.from.u, primitive.from.v, primitive.to.u,
                       primitive.to.v, colour);
    }
  }
}

void Form2::ChooseTraceColour() {
  // Without tracing, old front points are painted black, which wipes them. The phase is left
  // alone, so the cycle resumes where it stood.
  if (!model.trace) {
    state.TraceColour = kBlack;
    return;
  }
  // Advanced before the lookup, so the first traced pass uses phase 1, which is blue; after phase
  // 8 comes 0.
  state.TracePhase = (state.TracePhase + 1) % 9;
  state.TraceColour = TraceColourOfPhase(state.TracePhase);
}

void Form2::AnimateRayFronts() {
  const double T = model.HalfTick();
  // A copy, as handlers run by DoEvents may change the model during the pass. The first scene
  // element has to be the x axis.
  const auto x_axis = model.SceneElements().front();
  double t = -T;
  state.pass_running = true;
  for (;;) {
    // At rest with factor 1000 the step is 95 / 1000 = 0.095: the first time is -94.905, and a
    // pass has about 2000 steps.
    t = t + light_clock::PassStep(1.0, T, state.SlowFactor);
    // Tested before the time is stored, so pass_time keeps the last step that was drawn.
    if (t > T) break;
    state.pass_time = t;
    for (const auto& move : model.AdvanceFronts(t)) {
      drawing.DrawPoint(move.old_point.u, move.old_point.v, state.TraceColour);
      drawing.DrawPoint(move.new_point.u, move.new_point.v, kFrontColour);
    }
    const auto centre = model.AdvanceCentre(t);
    // Black wipes the centre dot of the step before. The wiping can cut into the two x axes, so
    // both are drawn again before the new dot goes on top.
    drawing.SetPenWidth(3);
    drawing.DrawPoint(centre.previous.u, centre.previous.v, kBlack);
    drawing.SetPenWidth(1);
    drawing.DrawLine(x_axis.from.u, x_axis.from.v, x_axis.to.u, x_axis.to.v,
                     TableColour(7));
    drawing.DrawLine(centre.axis_from.u, centre.axis_from.v, centre.axis_to.u,
                     centre.axis_to.v, TableColour(3));
    drawing.SetPenWidth(3);
    drawing.DrawPoint(centre.centre.u, centre.centre.v, kCyan);
    // Back to the thin pen before the exits below, since the fronts and the next scene's lines are
    // drawn with it.
    drawing.SetPenWidth(1);
    // The program may end while its events run: then nothing more is drawn.
    if (!forms::DoEvents()) break;
    if (state.RedrawFlag) {
      // The flag stays raised here; DrawClockScene lowers it when it starts the next scene.
      drawing.Clear();
      break;
    }
  }
  state.pass_running = false;
}

}  // namespace brimvane
