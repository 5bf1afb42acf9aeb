// The Dutch edition's texts.
#include "random-fill/fill_texts.h"

namespace random_fill {

namespace {

// Supplies the Dutch wording as constant data, gathered in kDutchTexts, the one name here that
// other files can use. The arrays come first because kPages refers to the page bodies, and
// kDutchTexts to kPages and the remaining lists. Nothing is computed; the views point to string
// literals, which last for the whole run. Layout is part of the data: leading blanks, empty
// entries and # fields decide what lands where on the screen.
constexpr std::string_view kMenuItems[] = {
    "      -> 1 = willekeurige verdeling",
    "      -> 2 = gelijkmatige verdeling",
    "      -> 3 = omtrent QUORVAN",
    "      -> ENTER = Stoppen",
};

// The body starts on screen row 5 with one row per entry, so these 21 entries reach row 25, and an
// empty string keeps a row blank between paragraphs. Lines must stay within 77 characters, and the
// menu test expects the blank rows exactly where they stand.
constexpr std::string_view kPageOne[] = {
    "    Is een WILLEKEURIGE verdeling van materie in de ruimte ook GELIJKMATIG?",
    "    En is een gelijkmatige verdeling van materie willekeurig?",
    "",
    "    Dit programma toont beide begrippen op een veld van Nx bij Ny posities",
    "    (x,y). Een positie wordt gekozen door een volledig willekeurige worp:",
    "    x en y worden onafhankelijk van elkaar getrokken, elke positie met",
    "    dezelfde kans. Met zulke worpen bouwen we twee soorten verdeling:",
    "",
    "    1. WILLEKEURIG: elke worp wordt aanvaard. Sommige posities worden",
    "       meer dan eens gekozen, andere blijven leeg. Het resultaat hangt",
    "       alleen af van de verhouding tussen het aantal worpen en het",
    "       aantal posities (de vuldichtheid), en is bij elke nieuwe run",
    "       anders.",
    "",
    "    2. GELIJKMATIG: een worp wordt enkel aanvaard als zijn positie een",
    "       minimale afstand houdt tot alle eerder bezette posities; de",
    "       andere worpen worden genegeerd.",
    "",
    "    Welke soort past bij de materie in de ruimte: sterren, sterrenstelsels?",
    "    En wat betekent het zoeken naar STRUCTUUR in het heelal, als het",
    "    toeval alleen al klonters en gaten maakt?",
};

// "Doe N maal ..." lands on row 12, where the menu test compares it word for word, and the three
// questions must begin with " -> " on rows 15 to 17. The last paragraph fills rows 19 to 24, one
// more than in English, so the two editions have layouts of their own in that test.
constexpr std::string_view kPageTwo[] = {
    "    1. Willekeurige verdeling.",
    "",
    "    Elke worp kiest een willekeurige positie (x,y), en elke worp wordt",
    "    aanvaard: een positie kan meermaals gekozen worden, of helemaal niet.",
    "    Elke worp wordt getekend als een klein wit vierkantje; een positie",
    "    die opnieuw gekozen wordt, blijft wit. Met N = Nx x Ny posities:",
    "",
    "Doe N maal D worpen: D = vuldichtheid (verhouding tussen aantal",
    "worpen en aantal posities). Daarna volgt een tabel van de resultaten.",
    "",
    " -> Welk percentage van de posities wordt 1, 2, 3 ... maal gekozen?",
    " -> Welk percentage van de posities blijft leeg?",
    " -> Vanaf welke vuldichtheid is het veld bijna volledig gevuld?",
    "",
    "    Bij kleine dichtheden lijken de vierkantjes klonters te vormen, bij",
    "    grote dichtheden lijken de lege plaatsen gaten te vormen: pseudo-",
    "    structuren die het toeval alleen maakt. Ze komen voor op elke schaal",
    "    van de materie, van atomen tot sterrenstelsels, en ze bewijzen geen",
    "    structuur die door iets anders werd opgelegd. Kijk er dus goed naar",
    "    voor u besluit dat er een patroon is.",
};

// Rows 12 and 15 hold fixed text without an indent. The second opens in the middle of a sentence:
// the line above ends in "Dan veranderen" and it goes on with "we van strategie", so a rewording
// of the neighbour must still lead into it.
constexpr std::string_view kPageThree[] = {
    "    2. Gelijkmatige verdeling.",
    "",
    "    Ook nu kiest elke worp een willekeurige positie (x,y), maar een worp",
    "    wordt alleen aanvaard als zijn positie de gekozen minimale afstand",
    "    houdt tot alle eerder bezette posities. Anders wordt de worp",
    "    genegeerd en wordt er opnieuw geworpen voor hetzelfde nummer.",
    "",
    "Zodra het aantal 'vergeefse' worpen voor een bezetting boven honderd",
    "    stijgt (honderd worpen na elkaar die te dicht bij een bezette",
    "    positie vallen), zijn de vrije plaatsen moeilijk te raken. Dan veranderen",
    "we van strategie. We lopen alle posities systematisch af en checken",
    "    elke positie: wie de minimale afstand houdt, wordt opgevuld en in",
    "    een andere kleur getekend.",
    "",
    "    Het resultaat is meestal niet de dichtst mogelijke bezetting, het",
    "    regelmatige rooster met de minimale afstand als maaswijdte. De",
    "    statistiek vergelijkt de gewenste en de bekomen afstanden en",
    "    aantallen posities: door worpen, door opvullen en in totaal, met de",
    "    maximale bezetting en een equivalente afstand.",
};

// The pages in the order they are shown. The page number is typed into the heading, so moving an
// entry means changing its (1/3), (2/3) or (3/3) as well.
constexpr ExplanationPage kPages[] = {
    {"    RANDOM verdeling binnen een ruimte.        (1/3) -> Toets...", "o2l6a>l12fedc+",
     kPageOne},
    {"    RANDOM verdeling binnen een ruimte.        (2/3) -> Toets...", "l6d", kPageTwo},
    {"    RANDOM verdeling binnen een ruimte.        (3/3) -> Toets...", "<l6a", kPageThree},
};

// Padded on the left to 35 characters, so the colons stand in one column and values printed after
// them line up. A label is known by its place in the list, so the order must match the English
// one.
constexpr std::string_view kStatisticsLabels[] = {
    "                 Aantal posities : ",
    "                gewenste afstand : ",
    "                  max. bezetting : ",
    "werkelijke bezetting door worpen : ",
    "         bezetting door opvullen : ",
    "        totaal bekomen bezetting : ",
    "             equivalente afstand : ",
};

}  // namespace

// The designators must follow the order in which FillTexts declares its members, or this does not
// compile. The # marks reserve places for numbers: in the toss status the largest field, 200 x 150
// = 30000 positions, just fills its five. Defaults and ranges in the prompts are wording, and
// changing them here does not move the limits. plain_equivalent_distance is a switch rather than a
// text, and the English edition sets it the other way.
const FillTexts kDutchTexts = {
    .title = "    RANDOM verdeling binnen een ruimte.",
    .menu_items = kMenuItems,
    .choice_prompt = "      -> Keuze : ",
    .column_prompt = " -> Kies aantal x-posities (default=65, 10 tot 200) : ",
    .row_prompt = " -> Kies aantal y-posities (default=40, 5 tot 150) : ",
    .density_prompt = " -> Kies vuldichtheid (default=.25, 0+ tot 10) : ",
    .distance_prompt = " -> Kies min. afstand (default=3, 1 tot Nx of Ny) : ",
    .pages = kPages,
    .overflow_template = ">>> Overflow >>> maximum dichtheid ##.## nemen",
    .toss_status_template = "dichth=##.##,  ##### = ### X ### posities",
    .toss_key_prompt = "-> Toets...",
    .toss_heading_template = "Vulstatistiek van de ##### posities (##### worpen)",
    .toss_row_template = "##.# percent ####  maal geselecteerd",
    .spaced_status_template = "Plaatsen:##### /Afstand:## /Max.:##### /Bezet:#####",
    .scan_label = "Opvullen...",
    .fill_template = "Opvullen: ####",
    .spaced_key_prompt = "-> Toets...     ",
    .spaced_heading_template = "Vulstatistiek van de ##### bezettingen",
    .statistics_labels = kStatisticsLabels,
    .plain_equivalent_distance = true,
    .closing_key_prompt = " -> Toets...",
};

}  // namespace random_fill
