// The English edition's texts.
#include "random-fill/fill_texts.h"

namespace random_fill {

namespace {

// Holds what the English edition shows and plays, built from small arrays upward: the page bodies
// go into kPages, which joins the menu items, labels, prompts and templates in kEnglishTexts. A
// RandomFill receives the address of that record as its texts, so the code that draws can stay
// free of wording. The Dutch record fills the same members, and a change in the number or order of
// entries here has to be weighed against it.
constexpr std::string_view kMenuItems[] = {
    "      -> 1 = random distribution",
    "      -> 2 = homogeneous distribution",
    "      -> 3 = about QUORVAN",
    "      -> ENTER = Stop",
};

// These 21 entries fill rows 5 to 25, but the paragraphs do not break where the Dutch ones do: the
// first kind of distribution takes rows 13 to 16 here and 13 to 17 there. A line added here shifts
// what follows and has to be matched in the menu test's layout table.
constexpr std::string_view kPageOne[] = {
    "    Is a RANDOM distribution of matter in space also a HOMOGENEOUS one?",
    "    And is a homogeneous distribution of matter a random one?",
    "",
    "    This program shows both notions on a field of Nx by Ny positions (x,y).",
    "    A position is chosen by a fully random toss: x and y are drawn",
    "    independently of each other, every position with the same chance.",
    "    Two kinds of distribution are built from such tosses:",
    "",
    "    1. RANDOM: every toss is accepted. Some positions are taken more than",
    "       once, others stay empty. The result depends only on the ratio of",
    "       the number of tosses to the number of positions (the fill",
    "       density).",
    "",
    "    2. HOMOGENEOUS: a toss is accepted only when its position keeps a",
    "       minimum distance to all positions taken before; the other tosses",
    "       are ignored. The positions are then spread evenly over the",
    "       field.",
    "",
    "    Which kind fits the matter in space: stars, galaxies, clusters?",
    "    And what does it mean to search for STRUCTURE in the universe, when",
    "    chance alone already makes clusters and holes?",
};

// The 19 entries end on row 23. The first one and "Do N times D tosses ..." (index 7, row 5 + 7 =
// 12) must keep their exact text for the menu test. The questions have indices 10 to 12, which
// puts them on rows 15 to 17.
constexpr std::string_view kPageTwo[] = {
    "    1. Random distribution.",
    "",
    "    Every toss chooses a position (x,y) at random, and every toss is",
    "    accepted: a position can be chosen several times, or not at all.",
    "    Each toss is drawn as a small white square; a position chosen again",
    "    simply stays white. With N = Nx x Ny positions the rule is:",
    "",
    "Do N times D tosses: D = fill density (ratio tosses/positions).",
    "Afterwards a table shows how often the positions were chosen.",
    "",
    " -> What percentage of the positions is chosen 1, 2, 3 ... times?",
    " -> What percentage of the positions stays empty?",
    " -> From which fill density on is the field nearly completely filled?",
    "",
    "    At small densities the squares seem to form clusters, at large",
    "    densities the empty places seem to form holes: pseudo-structures",
    "    that chance alone makes. They are found at every scale of matter,",
    "    from atoms to galaxies, and they prove no structure imposed by",
    "    anything else.",
};

// The first line, "Once the number ..." on row 12 and "then change strategy ..." on row 15 are
// compared word for word. The last of these completes the line above it, which therefore ends in
// "and we". The hundred vain tosses are described here, not set, so this text has to follow if the
// program's limit changes.
constexpr std::string_view kPageThree[] = {
    "    2. Homogeneous distribution.",
    "",
    "    Again every toss chooses a position (x,y) at random, but a toss is",
    "    taken only when its position keeps the chosen minimum distance to",
    "    all positions taken before. Otherwise the toss is ignored and",
    "    tossed again for the same position number.",
    "",
    "Once the number of successive 'vain' tosses exceeds a hundred,",
    "    (a hundred tosses in a row that all come too close to a position",
    "    already taken), the free places are hard to hit by chance, and we",
    "then change strategy. We scan sequentially all positions and check",
    "    each one: every position that keeps the minimum distance is filled",
    "    in, and drawn in another colour.",
    "",
    "    The result is usually not the densest possible fill, the regular",
    "    grid with the minimum distance as its spacing. The statistics",
    "    compare the distances and the numbers of positions required and",
    "    obtained: by tossing, by filling in and in total, with the maximum",
    "    occupancy and an equivalent distance.",
};

// "Key...  " carries two closing blanks, which gives the headings the same length as the Dutch
// ones with "Toets...". The menu test expects one list of tunes for both editions, so a tune has
// to be changed in both files.
constexpr ExplanationPage kPages[] = {
    {"    RANDOM fill of a space.                    (1/3) -> Key...  ", "o2l6a>l12fedc+",
     kPageOne},
    {"    RANDOM fill of a space.                    (2/3) -> Key...  ", "l6d", kPageTwo},
    {"    RANDOM fill of a space.                    (3/3) -> Key...  ", "<l6a", kPageThree},
};

// "by filling in" is short because it reads on from the label above it, so these two must stay
// together. The text before each " : " is padded to 32 characters, as in Dutch.
constexpr std::string_view kStatisticsLabels[] = {
    "             number of positions : ",
    "               required distance : ",
    "                  max. occupancy : ",
    "   occupancy achieved by tossing : ",
    "                   by filling in : ",
    "        total occupancy achieved : ",
    "             equivalent distance : ",
};

}  // namespace

// Closing blanks bring several texts to their Dutch length: "-> Key...  " and "-> Toets..." both
// have 11 characters, as do "Filling... " and "Opvullen...". In the spaced status the number
// fields also start at the same offsets in both editions, the first at 9 and the last at 46. The
// widths do not agree everywhere: the count in toss_row_template has five places here and four in
// Dutch.
const FillTexts kEnglishTexts = {
    .title = "    RANDOM fill of a space.",
    .menu_items = kMenuItems,
    .choice_prompt = "      -> Choice: ",
    .column_prompt = " -> Choose nr. of x-positions (default=65, 10 thru 200) : ",
    .row_prompt = " -> Choose nr. of y-positions (default=40, 5 thru 150) : ",
    .density_prompt = " -> Choose fill density (default=.25, 0+ thru 10) : ",
    .distance_prompt = " -> Choose min. distance (default=3, 1 thru Nx or Ny) : ",
    .pages = kPages,
    .overflow_template = ">>> Overflow >>> taken maximum density ##.## ",
    .toss_status_template = "dens.= ##.##,  ##### = ### X ### positions",
    .toss_key_prompt = "-> Key...  ",
    .toss_heading_template = "Fill stats. about the ##### positions (##### tosses)",
    .toss_row_template = "##.# %  #####  times selected",
    .spaced_status_template = "Posns. : ##### /Dist. : ## /Max.:##### /Fill: #####",
    .scan_label = "Filling... ",
    .fill_template = "Filling : ####",
    .spaced_key_prompt = "-> Key...       ",
    .spaced_heading_template = "Fill stats. about the ##### occupations:",
    .statistics_labels = kStatisticsLabels,
    .plain_equivalent_distance = false,
    .closing_key_prompt = " -> Key...  ",
};

}  // namespace random_fill
