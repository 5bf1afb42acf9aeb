#include "angle-stepping/circle_stepping.h"

#include <cmath>
#include <vector>

#include "angle-stepping/step_pace.h"
#include "screen/idioms/idioms.h"

namespace angle_stepping {

namespace {

constexpr double kCentreX = 300;
constexpr double kCentreY = 240;
constexpr double kRadius = 220;
constexpr int kDotColour = 11;
constexpr int kTextColour = 3;
const screen::TextValue kDrawing = "         ";
const screen::TextValue kErasing = "wissen...";
// The ray colour follows the counter modulo 16; taking whole 2^30s off it
// keeps it inside the range the remainder can take, however long the rays
// go on, without changing a colour.
constexpr double kCounterTurn = 1073741824.0;

}  // namespace

// -------------------------------------------------------- main routine ---

void CircleAngleSteppingMain() {
  CircleStepping s;
  screen::SetScreenMode(12);
  ShowCircleIntro(s);
  while (AskStepAngle(s)) RunStepping(s);
  screen::PlayMusic(kCue);
  screen::EndProgram();
}

// ------------------------------------------------------------- title page ---

void ShowCircleIntro(CircleStepping& s) {
  const std::vector<screen::TextValue> title = {
      "                    Rationale en irrationale getallen",
      "                    als verhoudingen, tussen hoek van",
      "                    beschrijvend punt op cirkel, en 360\xF8.",
  };
  const std::vector<screen::TextValue> keys = {
      "     -> Kies hoekincrement, in graden:",
      "        'rationaal' (= weinig decimalen) om te cycleren;",
      "        'irrationaal' (= met veel decimalen) om niet te cycleren.",
      "     -> Druk SPATIE om te toggelen tussen wissen en tekenen.",
      "        Indien er een cyclus is dan is het wissen (vrij) snel volledig.",
      "        Indien geen cyclus dan blijven er ongewiste resten...",
      "     -> Druk andere toets voor nieuwe keuze hoek.",
      "        Interessante waarden hoeken: dicht rond 5,60,90,180,270, bv 60.5 ...",
      "        Irrationale hoeken: 3.1415927 (pi), 31.62278 (SQR1000)...",
  };
  const screen::PromptResult prompt = screen::IntroScreen(
      title, {}, keys, 12,
      screen::Ring{kCentreX, kCentreY, kRadius, screen::RingPrecision::kDouble},
      "-> Druk een toets...");
  // The rays go on in the colours the blinking prompt would have gone on in.
  s.RayColourCounter = prompt.next_colour;
  screen::ClearScreen();
}

// ------------------------------------------------------- angle dialogue ---

bool AskStepAngle(CircleStepping& s) {
  screen::PlayMusic(kCue);
  screen::SetColor(kTextColour);
  screen::SetTextCursor(1, 1);
  screen::PrintText("-> Kies hoek (0=END) :", screen::End::Stay);
  screen::InputValues(s.StepIncrement);
  if (s.StepIncrement == 0) return false;

  screen::SetTextCursor(1, 1);
  screen::PrintText(screen::TextValue(61, ' '));
  screen::SetTextCursor(1, 1);
  screen::PrintText("-> typ '.' voor punten, zoniet = stralen. Keuze: ", screen::End::Stay);
  screen::TextValue mode;
  screen::InputValues(mode);
  s.StepDrawMode = mode == "." ? 1 : 2;

  s.key.clear();
  s.StepStatusText = kDrawing;
  screen::ClearScreen();
  s.StepEraseFlag = 0;
  screen::SetTextCursor(1, 65);
  screen::PrintText(screen::Using("#####.##########", s.StepIncrement));
  return true;
}

// ------------------------------------------------------------- stepping ---

namespace {

void PlotStepPoint(const CircleStepping& s) {
  screen::SetPixel(static_cast<float>(s.x), static_cast<float>(s.y),
                   s.StepEraseFlag == 1 ? 0 : kDotColour);
}

// Colour 0 never comes up while drawing: a remainder of 0 gives colour 1,
// so colour 1 comes twice in every sixteen rays.
void DrawStepRay(CircleStepping& s) {
  s.RayColourCounter = s.RayColourCounter + 1;
  if (s.RayColourCounter >= kCounterTurn) s.RayColourCounter = s.RayColourCounter - kCounterTurn;
  int colour = screen::IntegerRemainder(s.RayColourCounter, 16);
  if (colour == 0) colour = 1;
  if (s.StepEraseFlag == 1) colour = 0;
  screen::DrawLine(static_cast<float>(kCentreX), static_cast<float>(kCentreY),
                   static_cast<float>(s.x), static_cast<float>(s.y), colour);
}

void ToggleErasing(CircleStepping& s) {
  s.StepStatusText = s.StepStatusText == kDrawing ? kErasing : kDrawing;
  screen::SetTextCursor(1, 1);
  screen::PrintText(s.StepStatusText);
  s.StepEraseFlag = std::fabs(s.StepEraseFlag - 1);
}

}  // namespace

void StepPoint(CircleStepping& s) {
  // Angles grow clockwise on the screen (y grows downwards).
  s.StepAngle = s.StepAngle + s.StepIncrement;
  s.x = kCentreX + kRadius * std::cos(s.StepAngle * screen::kDoublePi / 180);
  s.y = kCentreY + kRadius * std::sin(s.StepAngle * screen::kDoublePi / 180);
  if (s.StepDrawMode == 1) {
    PlotStepPoint(s);
  } else {
    DrawStepRay(s);
  }
}

void RunStepping(CircleStepping& s) {
  do {
    StepPoint(s);
    s.key = PaceStep();
    if (s.key == screen::kKeySpace) ToggleErasing(s);
  } while (s.key.empty() || s.key == screen::kKeySpace);
  // Any other key only brings the angle prompt back.
}

}  // namespace angle_stepping
