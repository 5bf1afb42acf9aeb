// What the simulation shows besides the world: the status row, the two help
// pages, the banner and the timed start prompt.
#include <cmath>
#include <vector>

#include "screen/idioms/idioms.h"
#include "two-worms/world.h"

namespace two_worms {
namespace {

constexpr float kStartPromptSeconds = 20;

const std::vector<std::string_view> kStoryLines = {
    "                                   Twee Schermwormpjes dartelen over uw",
    "        monitor, op zoek naar vreten. Dat vinden ze bij eetpunten die",
    "        op willekeurige ogenblikken her en der verschijnen. Wie eerst",
    "        komt, eerst maalt. Het goede eten doet ze verlengen, verdikken,",
    "        of rekken; het slechte verkorten, verdunnen of krimpen.",
    "        Een enkele keer bekruipt er een de paringsdrift: hij gaat dan",
    "        achter de ander aan in zijn strijdkleuren. Bij de paring worden",
    "        genen uitgewisseld, en eigenschappen van lengte, dikte en rek ",
    "        eerlijk verdeeld, onder het zingen van het paringslied.",
    "        Op andere ogenblikken echter laten ze elkaar niet te dicht naderen,",
    "        zo ja, gaan ze gillen en praalkleuren zetten.",
    "        Zodra een eigenschap maximaal of nul wordt (of u ertoe beslist),",
    "        houdt hun wereld op... [wegschrijven naar file Gribs.TXT",
    "        ongedaan gemaakt]",
    "        en Gribhoeven kan opnieuw beginnen...",
};

// An empty entry is a bare line end.
const std::vector<std::string_view> kKeyLines = {
    "     -> Selecteer zare1/zare2/eetpunten.....  '1'/ '2'/ '3'",
    "     -> Verlengen/Verdikken/Rekken..........  '7'/ '8'/ '9'",
    "     -> Verkorten/Verdunnen/Krimpen.........  '4'/ '5'/ '6'",
    "",
    "     -> Koppelen aan andere worm............  '0'",
    "     -> Eetpunten groter/kleiner............  <- / ->",
    "     -> Eettijd langer/korter...............  \x18 / \x19",
    "     -> Geluid Aan/Uit......................  '.'",
    "     -> Versnel/Vertraag....................  '-'/ '+' ",
    "",
    "     -> Omtrent GRIBs (deze info) & verder..  ESCAPE",
    "     -> CLS (scherm wissen).................  SPATIE",
    "     -> STOP................................  ENTER",
};

void PrintLines(const std::vector<std::string_view>& lines) {
  for (std::string_view line : lines) screen::PrintText(line);
}

}  // namespace

void DrawStatusLine(const World& world) {
  const WorldState& state = world.state;
  if (state.StatusHidden == 1) {
    // Only the minutes and values go; the message field keeps what it shows.
    screen::SetTextCursor(1, 35);
    screen::PrintText(std::string(45, ' '));
    return;
  }
  // SecondsSince keeps the minutes counting on across midnight.
  const float elapsed = screen::SecondsSince(state.WorldStart);
  screen::SetTextCursor(1, 1);
  screen::PrintText(state.StatusMessage);
  screen::SetTextCursor(1, 30);
  screen::PrintText(screen::Using("#### min.   ", std::floor(elapsed / 60)), screen::End::Stay);
  screen::SetColor(7);
  screen::PrintText("Len Dik Rek:");
  const Zare& zare1 = world.zare[kZare1];
  const Zare& zare2 = world.zare[kZare2];
  screen::SetTextCursor(1, 57);
  screen::SetColor(11);
  screen::PrintText(screen::Using("## ## ##", zare1.Length, zare1.Thickness, zare1.Stretch));
  screen::SetTextCursor(1, 68);
  screen::SetColor(10);
  screen::PrintText(screen::Using("## ## ##", zare2.Length, zare2.Thickness, zare2.Stretch));
  screen::SetColor(7);
}

void ShowHelp(World& world) {
  screen::ClearScreen();
  world.state.LastKey.clear();
  screen::PlayMusic(kWorldTune);
  screen::SetColor(11);
  screen::SetTextCursor(9, 1);
  screen::PrintText("        Welkom in Gribhaven.");
  screen::SetColor(7);
  PrintLines(kStoryLines);
  ZareBanner();
  StartPrompt(world);

  screen::ClearScreen();
  world.state.LastKey.clear();
  screen::SetColor(7);
  screen::SetTextCursor(10, 1);
  screen::PrintText();
  PrintLines(kKeyLines);
  ZareBanner();
  StartPrompt(world);

  // The world is not redrawn: it comes back as the worms move.
  screen::ClearScreen();
  screen::SetTextCursor(1, 1);
  screen::PrintText(kNeutralMessage);
  world.state.LastKey.clear();
  screen::PlayMusic(kWorldTune);
}

void ZareBanner() {
  screen::SetColor(13);
  screen::SetTextCursor(2, 1);
  screen::PrintText("          GRIBSgribsGRIBSgribsGRIBSgribsGRIBSgribs");
  screen::PrintText();
  // A worm growing down the rows: dots, rings, o's and 0's.
  struct BannerRow {
    int indent;
    char glyph;
    int colour;
  };
  constexpr BannerRow kRows[] = {{10, '\xF9', 11}, {20, '\xF8', 10}, {30, 'o', 11}, {40, '0', 10}};
  for (const BannerRow& row : kRows) {
    screen::SetColor(row.colour);
    screen::PrintText(std::string(row.indent, ' ') + std::string(10, row.glyph));
  }
}

void StartPrompt(World& world) {
  // A key within the time means sound on and status values shown; no key
  // means neither. The prompt counts the seconds left in its field.
  const screen::PromptResult answer = screen::BlinkingKeyPrompt(
      {{26, 20, "-> Druk een toets......... ## s"}}, 11, 5, kStartPromptSeconds);
  world.state.LastKey = answer.key;
  if (!answer.key.empty()) {
    world.state.SoundOn = 1;
    world.state.StatusHidden = 0;
    DrawStatusLine(world);
  } else {
    world.state.SoundOn = 0;
    world.state.StatusHidden = 1;
  }
}

}  // namespace two_worms
