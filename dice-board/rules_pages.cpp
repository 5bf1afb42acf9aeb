// The rules pages shown before the game, and the question whether to stop
// that ESC asks during it.
#include <array>
#include <span>

#include "dice-board/dice_board.h"
#include "screen/idioms/idioms.h"

namespace dice_board {

namespace {

// The same cue sounds when a rules page is finished and when the stop question comes up, so
// changing it here alters both.
constexpr std::string_view kCue = "o4l12d";
// Counts the prompts, not the text arrays: five pages of text plus the closing wish, which has no
// array of its own. The "/6" printed by RulesPagePrompt is a separate literal, so a page added or
// removed means changing both, along with the calls in ShowRulesPages.
constexpr int kPages = 6;
constexpr std::string_view kStopQuestion =
    " ------------------ ? ? ? Stoppen ------- (SPACE = ja) ? ? ? ------------------";

// Page 1, rows 5 to 24: the board and the throw.
constexpr std::string_view kPageOne[] = {
    "FENZ wordt met twee gespeeld. Je ziet een veld van zes",
    "speelvierkanten, genummerd 1 tot 6, met daarnaast twee",
    "spaarvierkanten, genummerd 1 en 2, een per speler. De",
    "vakjes van de speelvierkanten kunnen worden bezet door",
    "'speelstukken', waarvan er een pot beschikbaar is van   ",
    "6 x 6 x 6 = 216, dit is evenveel als er vakjes zijn",
    " over de zes vierkanten.",
    "",
    "Speler 1 werkt kolomgewijs in elk vierkant, van onder",
    "naar boven. Speler twee werkt rijgewijs, van links naar",
    "rechts. Een kolom (speler 1) of een rij (speler 2)",
    "noemen we daarom een spellijn. Welke spellijn en welk",
    "vierkant er elke zet dienen aangespeeld wordt beslecht",
    "door een worp van twee teerlingen. De speler aan zet",
    "kan telkens beslissen welke teerling het vierkant , en",
    "welke de spellijn zal bepalen. Hij kan toggelen tussen",
    "beide mogelijkheden om de beste positie te kiezen.",
    "Geven de beide teerlingen hetzelfde getal dan is er",
    "natuurlijk geen keus mogelijk. De speler krijgt dan wel",
    " een extra beurt, en zijn score er een punt bij.",
};

// Page 2, rows 3 to 21: the move along a line.
constexpr std::string_view kPageTwo[] = {
    "Het is de bedoeling de spellijn te volzetten. Eenmaal",
    "vierkant en spellijn gekozen zoekt FENZ voor de speler",
    "het eerste vrije vakje op de spellijn, en bezet dat",
    "door het groen te kleuren ...tenzij hij moet sparen:",
    "zie verder in deze paragraaf. Vervolgens gaat FENZ na",
    "of op deze wijze geen gevulde kolom en/of rij ontstaat.",
    "Is dit het geval, dan wordt deze rij (en/of kolom)",
    "'geblokt': hij wordt roodgekleurd, en speler 2 (en/of 1)",
    "krijgt er zes punten bij. De zoekbeurt op een",
    "gekozen spellijn verloopt dus als volgt, te beginnen",
    "met het eerste vakje: is het vrij, dan wordt het bezet",
    "volgens de hierboven beschreven procedure en",
    "nacontroles. Is het bezet (groen), dan wordt het",
    "volgende vakje bekeken. Is het geblokt (rood), dan",
    "wordt het spaarsaldo van het betrokken vierkant en de",
    "spelrij vergeleken met het aantal reeds ontmoete",
    "geblokte vakjes: is het spaarsaldo voldoende, dan wordt",
    "het volgende vakje bekeken, zoniet moet er een punt",
    "worden bijgespaard en overgegaan naar de volgende zet.",
};

// Page 3, rows 3 to 23: the savings and the final score.
constexpr std::string_view kPageThree[] = {
    "Het spaarsaldo verschijnt op het spaarvierkant van de",
    "speler. De richting overeenkomend met zijn spellijnen",
    "stelt deze spellijnen voor, de andere richting het",
    "nummer van de speelvierkanten (deze richting is ook",
    "genummerd zoals de speelvierkanten). Heeft speler 1",
    "bijvoorbeeld 2x gespaard voor spellijn 3 van vierkant",
    "6, dan verschijnt er een 2 in kolom 3, rij 6 van",
    "spaarvierkant 1. Hij mag dan 2 geblokte vakjes voorbij",
    "op deze spellijn, alvorens een vrij vakje te vinden, of",
    "alvorens te moeten bijsparen ingeval er een derde",
    "geblokt vakje in zijn weg ligt. Het sparen stopt bij 6",
    "(er zijn 6 vakjes op een spellijn, dus maximum 6",
    "blokkingen mogelijk). Is dit het geval en komt de",
    "speler vervolgens nog op deze spellijn terecht, dan",
    "krijgt hij er eenvoudig een punt bij op zijn score.",
    "Tenslotte, na de laatste zet, wordt de score",
    "vermeerderd met de som van de bijeengespaarde punten op",
    "het spaarvierkant van de tegenstander (!), en levert zo",
    "de eindscore op. Het sparen komt dus de andere speler",
    "ten goede, en dient eigenlijk eerder opgevat als het",
    "betalen van tolgeld.",
};

// Page 4, rows 3 to 15: a word on strategy.
constexpr std::string_view kPageFour[] = {
    "Een punt van strategie: in de keus van spellijn en",
    "vierkant vul je best eerst de linkse kolommen en de",
    "onderste rijen: daar begint de tegenstander zijn",
    "spellijnen, en daar hinderen blokkingen hem het eerst.",
    "Speler 1 zet dus liefst eerst de linkse kolommen vol,",
    "speler 2 de onderste rijen.",
    "Spreid ook je keuzes over de spellijnen, zo dat je",
    "eigen lijnen sneller vol raken dan die van de",
    "tegenstander.",
    "Laat in het spel kan sparen op een spellijn (bv. op je",
    "eigen geblokte rij) beter zijn dan een andere rij",
    "spelen die daardoor volloopt, en zo een lijn van de",
    "tegenstander blokt en hem zes punten bezorgt.",
};

// Page 5, rows 3 to 26: the third man and the pillars.
constexpr std::string_view kPageFive[] = {
    "De derde man. Waarom heet het spel FENZ? Eigenlijk was",
    "het oorspronkelijk bedoeld als een driedimensionaal",
    "spel. De speelstukken zijn dan kleine kubusjes, en de",
    "zes speelvierkanten zijn de zes lagen van een grote",
    "kubus van 6 x 6 x 6 vakjes, die op elkaar liggen.",
    "Hoe dat er in 3D uitziet, laten we aan de verbeelding",
    "van de lezer over. Het spel op het scherm toont die",
    "lagen naast elkaar. Toch bewaart FENZ nog steeds",
    "iets van deze voorstelling: de speelkubus kan in feite",
    "door drie personen worden aangespeeld, een per",
    "richting. Voor de derde speler kunnen lijnen loodrecht",
    "op de speelvierkanten ('zuilen') worden geblokt: dit",
    "komt overeen met 6 bezettingen, op gelijknamige vakjes",
    "(zelfde rij en kolom) van de 6 speelvierkanten. FENZ",
    "houdt hier effectief rekening mee, en doet ook deze",
    "nacontrole tegelijk met die op kolom- en rijblokkingen.",
    "Doet zich zo'n 'zuilblokking' voor, dan worden deze",
    "vakjes effectief roodgekleurd, en gaan er 6 punten naar",
    "de 'bank', dat is, de score voor de 'derde man'. De",
    "score van de bank wordt op het eind vermeld, samen met",
    "de eindscores van beide spelers. Op deze wijze kan FENZ",
    "ook met drie gespeeld worden: telkens rust er een",
    "speler, en die telt op het eind de score van de bank",
    "bij zijn totaal. Speel zo om beurten een partij.",
};

// Printing starts wherever the cursor stands, so the caller has to place it first. The span lets
// one function take arrays of different lengths, and an empty entry still gets its own PrintText
// call, which keeps the paragraph break on page 1.
void PrintLines(std::span<const std::string_view> lines) {
  for (std::string_view line : lines) screen::PrintText(line);
}

// The prompt under a page: its number on row 1 and the blinking key prompt.
// Returns true when ESC leaves the rules at once. Otherwise the screen is
// cleared and, before pages 2 to 6, the heading is printed and the colour
// set for the page's text, which starts on row 3.
bool RulesPagePrompt(float& page) {
  screen::PlayMusic(kCue);
  // The count goes up before it is shown. The caller starts at 0, so the first prompt shows 1, and
  // because page is a reference the next call continues from there.
  page = page + 1;
  screen::SetTextCursor(1, 70);
  screen::SetColor(11);
  screen::PrintText({page, "/6"});
  const screen::KeyCode key =
      screen::BlinkingKeyPrompt({{28, 19, "-> Druk een toets (ESC voor FENZ)..."}}, 11, 5).key;
  // Clearing comes before the key is looked at, so ESC and every other key both leave an empty
  // screen behind. It also takes away the page number and the prompt, which would otherwise stay
  // under the next page.
  screen::ClearScreen();
  if (key == screen::kKeyEscape) {
    // Matches the colour ShowRulesPages sets at its normal end, so the caller gets colour 15
    // whichever way the rules are left.
    screen::SetColor(15);
    return true;
  }
  // By now page is the number of the page just read. After page 5 the test 5 < 6 holds and the
  // heading for page 6 is printed; after page 6 it fails, and the screen stays empty for whatever
  // follows the rules.
  if (page < kPages) {
    screen::SetColor(11);
    screen::PrintText("                ---------FENZ---------");
    // The empty line fills row 2 under the heading, which is what brings the page's text to row 3.
    screen::PrintText();
    screen::SetColor(7);
  }
  return false;
}

}  // namespace

// Each page is printed and then handed to RulesPagePrompt, which waits, clears the screen and
// prepares the next page; a true result ends the rules at once. The first page has no such
// preparation, so its heading is printed here. The screen is not cleared on entry: two empty
// lines, the welcome and another empty line take rows 1 to 4, and the text lands on row 5 only if
// the cursor starts on row 1.
void ShowRulesPages() {
  float page = 0;
  screen::PrintText();
  screen::PrintText();
  screen::SetColor(11);
  screen::PrintText("               Welkom in FENZ !");
  screen::PrintText();
  screen::PlayMusic(kJingle);
  screen::SetColor(7);
  PrintLines(kPageOne);
  if (RulesPagePrompt(page)) return;
  PrintLines(kPageTwo);
  if (RulesPagePrompt(page)) return;
  PrintLines(kPageThree);
  if (RulesPagePrompt(page)) return;
  PrintLines(kPageFour);
  if (RulesPagePrompt(page)) return;
  PrintLines(kPageFive);
  if (RulesPagePrompt(page)) return;
  // The prompt after page 5 has already printed the heading and chosen colour 7. This page moves
  // away from row 3 and replaces that colour, as it holds a single line.
  screen::SetTextCursor(12, 18);
  screen::SetColor(11);
  screen::PrintText("Veel FENZistisch plezier!");
  // The last prompt leads out of the rules either way. ESC has colour 15 set inside the prompt;
  // for other keys the line below does it.
  if (RulesPagePrompt(page)) return;
  screen::SetColor(15);
}

// Only SPACE stops the program. Any other key declines and is returned instead of being swallowed,
// so the caller can treat it as the player's next key: in the tests, ESC then Enter confirms the
// choice, while ESC then a letter swaps the dice. A second ESC is an answer too and swaps, without
// asking again.
screen::KeyCode QuitConfirm() {
  screen::PlayMusic(kCue);
  const screen::KeyCode key =
      screen::BlinkingKeyPrompt({{28, 1, screen::TextValue(kStopQuestion)}}, 9, 7).key;
  if (key == screen::kKeySpace) {
    screen::SetColor(15);
    screen::PlayMusic(kJingle);
    // The code counts on this call not returning; otherwise the key help would be drawn and SPACE
    // handed back as if the stop had been declined.
    screen::EndProgram();
  }
  // The question was written over the key help on row 28, so the help has to be put back before
  // play goes on.
  ShowKeyHelp();
  return key;
}

}  // namespace dice_board
