/*
 * Draws the path of a point at the end of three rotating arms chained from a fixed star. One
 * EpicycleOrbits carries everything between the steps: the title step loads radii, rate factors
 * and phases, the dialogue sets the increment, and the picture step converts it to radians and
 * rewinds the phases before the loop plots. That order matters, because the loop expects radians
 * and continues from the phases and first point left for it. An increment of 0 ends the program.
 */
#include "angle-stepping/epicycle_orbits.h"

#include <cmath>

#include "angle-stepping/step_pace.h"
#include "screen/idioms/idioms.h"

namespace angle_stepping {

namespace {

constexpr double kStarX = 320;
constexpr double kStarY = 240;
// Counted from zero: three radii and three rate factors come before the phases.
constexpr int kFirstPhaseItem = 6;  // the data line of the start phases
constexpr int kPathColour = 3;
constexpr int kDotColour = 11;

void ReadPhases(EpicycleOrbits& e) {
  for (int k = 1; k <= 3; ++k) screen::ReadDataValue(e.data, e.table.TK[k]);
}

}  // namespace

// -------------------------------------------------------- main routine ---

void EpicycleOrbitPlotter() {
  EpicycleOrbits e;
  ShowOrbitIntro(e);
  while (AskOrbitIncrement(e)) {
    StartOrbitPicture(e);
    RunOrbit(e);
  }
  screen::EndProgram();
}

// ------------------------------------------------------------- title page ---

void ShowOrbitIntro(EpicycleOrbits& e) {
  EpicycleTable& t = e.table;
  // The list is read in sequence, so radii, rate factors and phases must be taken in the order the
  // data string holds them.
  for (int k = 1; k <= 3; ++k) screen::ReadDataValue(e.data, t.RK[k]);
  for (int k = 1; k <= 3; ++k) screen::ReadDataValue(e.data, t.WK[k]);
  ReadPhases(e);
  screen::SetScreenMode(12);

  screen::SetTextCursor(3, 1);
  screen::SetColor(11);
  screen::PrintText("   Kwindorlap: Baan van satelliet van planeet van ster.");
  screen::SetTextCursor(7, 1);
  screen::SetColor(7);
  for (const char* line : {
           "   MetaBaan van beschrijvend punt op die baan.",
           "   Attractorachtige baanvulling naargelang",
           "   hoekincrement van beschrijvend punt. ",
           "   De satellietbaan is zelf niet periodiek (niet gesloten:",
           "   te zien met kleine hoekincrementen)",
           "   Sommige metabanen (met grote hoeken) blijken dat wel te zijn",
           "",
           "-> Probeer kleine en grote hoeken, ook veelvouden van",
           "   90 en 360 graden, en kleine afwijkers bv 720 en 721, 3600 en 3600.1 ...",
           "-> Druk toets om te onderbreken, en weer om nieuwe hoek te geven.",
       }) {
    screen::PrintText(line);
  }
  screen::PlayMusic("l21o3c+ef+g+>c<g+f+e-c");
  screen::BlinkingKeyPrompt({{27, 18, "-> Druk een toets..."}}, 11, 5);
  screen::ClearScreen();
}

// ----------------------------------------------------- picture dialogue ---

bool AskOrbitIncrement(EpicycleOrbits& e) {
  // The previous picture stays under the questions until the next one.
  screen::SetTextCursor(1, 1);
  screen::SetColor(11);
  screen::PrintText("-> Hoekincrement (0=END) ? ", screen::End::Stay);
  screen::InputValues(e.OrbitIncrement);
  if (e.OrbitIncrement == 0) return false;

  screen::PrintText();
  screen::PrintText();
  screen::SetColor(7);
  screen::PrintText("   (Typ '-' om baanpunten te verbinden)");
  screen::SetColor(11);
  // The hint was printed first, on row 4, leaving the cursor on row 5; two rows up puts the
  // question on row 3, above it.
  screen::SetTextCursor(screen::CursorRow() - 2, 1);
  screen::PrintText("-> Punten verbinden ? ", screen::End::Stay);
  screen::InputValues(e.OrbitConnectMode);
  return true;
}

void StartOrbitPicture(EpicycleOrbits& e) {
  screen::ClearScreen();
  // Stays the current colour for the printed increment and for the first point, which is set
  // without a colour of its own.
  screen::SetColor(kPathColour);
  screen::SetTextCursor(1, 1);
  screen::PrintText(e.OrbitIncrement);
  // Converted only after printing, so the screen shows degrees; 90 becomes pi/2.
  e.OrbitIncrement = screen::kDoublePi * e.OrbitIncrement / 180;

  screen::DrawCircle(static_cast<float>(kStarX), static_cast<float>(kStarY), 4, 14);
  screen::SleepSeconds(1);  // a key ends it early and stays queued

  // Every picture starts from the same phases, so an increment always gives
  // the same picture.
  e.data.RestoreToItem(kFirstPhaseItem);
  ReadPhases(e);
  e.x = kStarX;
  e.y = kStarY;
  AdvanceEpicycles(e);
  // The first point is where the first connecting line starts.
  screen::SetPixel(static_cast<float>(e.x), static_cast<float>(e.y));
}

// -------------------------------------------------------------- drawing ---

void AdvanceEpicycles(EpicycleOrbits& e) {
  EpicycleTable& t = e.table;
  for (int k = 1; k <= 3; ++k) {
    // Phases accumulate from step to step: with 90 degrees the first arm gains 0.5 * pi/2, going
    // from 1 to 1 + pi/4.
    t.TK[k] = t.TK[k] + t.WK[k] * e.OrbitIncrement;
    // Doubled radii give arms of 120, 91 and 20.46 pixels, so the point stays within 231.46 of the
    // star.
    e.x = e.x + 2 * t.RK[k] * std::cos(t.TK[k]);
    e.y = e.y + 2 * t.RK[k] * std::sin(t.TK[k]);
  }
}

void RunOrbit(EpicycleOrbits& e) {
  const bool connect = e.OrbitConnectMode == "-";
  for (;;) {
    // The arms are added onto x and y, so without this return to the star each point would start
    // from the last one.
    e.x = kStarX;
    e.y = kStarY;
    AdvanceEpicycles(e);
    if (connect) {
      screen::DrawLineTo(static_cast<float>(e.x), static_cast<float>(e.y), kPathColour);
    } else {
      screen::SetPixel(static_cast<float>(e.x), static_cast<float>(e.y), kDotColour);
    }
    // Checked after plotting, so a key queued during the opening pause still lets one more point
    // appear.
    if (!PaceStep().empty()) break;
  }
  screen::PlayMusic(kCue);
  screen::InputChars(1);
}

}  // namespace angle_stepping
