// The windowed light clock: a form whose right-hand panel of scroll bars,
// option buttons and check boxes sets the light clock, and whose timer
// draws the scene and animates one tick of the clock after the other; a
// second form shows an information text.
#pragma once

#include <string>

#include "forms/forms.h"
#include "light-clock/model.h"

namespace brimvane {

using Model = light_clock::LightClockModel<double>;

// The information form.
class FormHlp {
 public:
  FormHlp();

  forms::Form form;
  forms::TextBox Text1;

 private:
  void Form_Load();
  void Form_Resize();
};

// The main form's own state beyond the model's parameters.
struct MainState {
  // A step of a pass advances the pass time by T / SlowFactor.
  double SlowFactor = 1000;
  // A control or a resize asks for the picture to be drawn anew.
  bool RedrawFlag = false;
  // Position in the nine-pass trace-colour cycle; never reset.
  int TracePhase = 0;
  forms::Colour TraceColour = forms::Rgb(0, 0, 0);
  std::string InfoText;
  // The running pass: whether one runs, and its time.
  bool pass_running = false;
  double pass_time = 0;
};

// The main form.
class Form2 {
 public:
  Form2();
  void Show();

  Model model;
  MainState state;
  FormHlp formHlp;

  forms::Form form;
  forms::Timer Timer1;
  forms::DrawingArea drawing;
  forms::Panel Picture1;
  forms::ScrollBar HScroll1;
  forms::Label Label1;
  forms::ScrollBar HScroll2;
  forms::Label Label2;
  forms::ScrollBar HScroll3;
  forms::Label Label3;
  forms::ScrollBar HScroll4;
  forms::Label Label4;
  forms::Frame Frame1;
  forms::OptionButton Option1;
  forms::OptionButton Option2;
  forms::Frame Frame2;
  forms::OptionButton Option3;
  forms::OptionButton Option4;
  forms::CheckBox Check3;
  forms::CheckBox Check4;
  forms::CommandButton Command2;
  forms::CommandButton Command1;
  forms::Label x_as;
  forms::Label x_mov_as;
  forms::Label t_as;
  forms::Label t_mov_as;
  forms::Label y_as;

  // Draws the scene and runs one pass of the ray fronts (a timer tick).
  void DrawClockScene();
  // One pass from -T to T; ends early when a control asks for a redraw.
  void AnimateRayFronts();

 private:
  void Form_Load();
  void Form_Resize();
  void Command2_Click();
  void ShowInfoClosed();
  void DrawSceneElements();
  void ChooseTraceColour();
  void PlaceAxisLabels();
};

// The lines of the information text.
std::string BuildInfoText();

}  // namespace brimvane
