/*
 * Runs an endless menu loop: it draws the page, waits for a key that maps to a choice, runs the
 * chosen view or prompt, and draws the page anew when that returns. One settings object, created
 * before the loop, goes by reference to whatever is chosen, so a tilt entered at the prompt
 * reaches the views opened afterwards. The loop has no exit of its own; the quit confirmation
 * leaves it through EndProgram.
 */
#include "celestial/sky_demo.h"

#include <string_view>

#include "celestial/latitude_circle_view.h"
#include "celestial/sky.h"
#include "celestial/sphere_horizon_view.h"
#include "celestial/sun_path_seasons_view.h"
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace celestial {

namespace {

constexpr int kTitleColour = 11;
constexpr int kTextColour = 15;
constexpr int kPromptColour = 11;
constexpr int kBlinkColour = 5;

// The page from row 5 on; an empty line leaves its row blank. Each letter of
// the key prompt covers the first six blanks of its paragraph.
constexpr std::string_view kMenuLines[] = {
    "       = Breedtegraden. Dit programma toont een doorsnede van de",
    "                        aarde en een breedtecirkel voor een bepaalde",
    "                        breedtegraad, met aanduiding van karakteristieke",
    "                        ori\x89ntaties van het hemelgewelf voor een ",
    "                        waarnemer op deze breedtecirkel.",
    "",
    "       = Hemelgewelf en horizon. Een 3D-beeld van het",
    "                        hemelgewelf en de horizon, met de posities ",
    "                        van poolas en equatorvlak, voor een waarnemer",
    "                        op een bepaalde breedtegraad. Tevens uiterste",
    "                        zomer- en winterbaan van de zon.",
    "",
    "       = Dagbanen zon, en hun seizoenevolutie. Een doorsnede van",
    "                        het hemelgewelf voor een bepaalde breedtegraad,",
    "                        en van het seizoensverloop van de dagelijkse",
    "                        zonnebaan...",
    "",
    "       = Andere hellingshoek evenaar-ecliptica.",
    "                        Default=23.5=Aarde. Kies tussen 0 (=geen",
    "                        seizoenen) en 90 (equiv. Uranus=82)",
};

// ----------------------------------------------------------- menu page ---

void ShowMenuPage() {
  screen::ClearScreen();
  PrintAt(1, 25, kTitleColour, "Aarde - Hemel - Zon");
  screen::SetColor(kTextColour);
  // The title's line end leaves the cursor on row 2, and three empty lines bring it to row 5,
  // where the first paragraph must start to line up with the fixed rows in MenuKeyPrompt.
  for (int i = 0; i < 3; ++i) screen::PrintText();
  for (std::string_view line : kMenuLines) screen::PrintText(line);
  screen::PlayMusic("l21o3c<b>cdl12c");
}

screen::KeyCode MenuKeyPrompt() {
  // The rows follow from kMenuLines: its paragraphs start at indexes 0, 6, 12 and 17, which land
  // on rows 5, 11, 17 and 22. Adding or removing a line there means moving the later letters here.
  const std::vector<screen::PromptItem> items = {
      {5, 1, "   T >"},
      {11, 1, "   C >"},
      {17, 1, "   S >"},
      {22, 1, "   A >"},
      {28, 1, "Kies >  (SPATIE = END)"},
  };
  return screen::BlinkingKeyPrompt(items, kPromptColour, kBlinkColour).key;
}

// ---------------------------------------------------------- tilt prompt ---

// Asked again, from a cleared screen, until the tilt lies from 0 to 90.
void AskTilt(SkySettings& settings) {
  // The input goes straight into the shared settings, so the range test must hold before
  // returning: 0 and 90 are accepted, while 90.5 clears the screen and asks again.
  do {
    screen::ClearScreen();
    screen::SetColor(kPromptColour);
    screen::PlayMusic("o4l12d");
    screen::SetTextCursor(10, 10);
    screen::PrintText("-> Hellingshoek evenaar-ecliptica (0-90)? ", screen::End::Stay);
    screen::InputValues(settings.EclipticTilt);
  } while (settings.EclipticTilt < 0 || settings.EclipticTilt > 90);
}

// ------------------------------------------------------- quit confirmation ---

// Only SPACE ends the program; any other key goes back to the menu page.
void QuitConfirm() {
  screen::PlayMusic("l12o4dp12d");
  // Written over the menu's own prompt on row 28; the trailing blanks help cover it. After any
  // other key the caller redraws the whole page, which removes this question.
  PrintAt(28, 1, kPromptColour, "     -> Zeker? (SPATIE=END)         ");
  if (screen::InputChars(1) == screen::kKeySpace) {
    screen::SetColor(kTextColour);
    screen::EndProgram();
  }
}

enum class MenuChoice { kLatitude, kSphere, kSunPaths, kTilt, kQuit, kNone };

MenuChoice ChoiceOf(const screen::KeyCode& key) {
  if (key == "t" || key == "T") return MenuChoice::kLatitude;
  if (key == "c" || key == "C") return MenuChoice::kSphere;
  if (key == "s" || key == "S") return MenuChoice::kSunPaths;
  if (key == "a" || key == "A") return MenuChoice::kTilt;
  if (key == screen::kKeySpace) return MenuChoice::kQuit;
  return MenuChoice::kNone;
}

}  // namespace

// ------------------------------------------------------- main routine ---

void SkyDemoMenu() {
  SkySettings settings;
  screen::SetScreenMode(12);
  screen::ClearScreen();
  for (;;) {
    ShowMenuPage();
    MenuChoice choice = MenuChoice::kNone;
    // A key that chooses nothing only starts the blinking again.
    while (choice == MenuChoice::kNone) choice = ChoiceOf(MenuKeyPrompt());
    switch (choice) {
      case MenuChoice::kLatitude:
        screen::ClearScreen();
        LatitudeCircleView(settings);
        break;
      case MenuChoice::kSphere:
        screen::ClearScreen();
        SphereHorizonView(settings);
        break;
      case MenuChoice::kSunPaths:
        screen::ClearScreen();
        SunPathSeasonsView(settings);
        break;
      case MenuChoice::kTilt:
        AskTilt(settings);
        break;
      case MenuChoice::kQuit:
        QuitConfirm();
        break;
      // Not reached, since the wait loop above ends only on another value; it keeps the switch
      // covering every enumerator.
      case MenuChoice::kNone:
        break;
    }
  }
}

}  // namespace celestial
