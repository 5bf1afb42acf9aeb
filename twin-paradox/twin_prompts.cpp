/*
 * Puts the text screens around the two demonstrations on display: the question for the velocity
 * and a two-page help text. A TwinPages record carries the texts, the upper velocity bound and two
 * switches, so the same functions serve both demonstrations and differ only by the record passed
 * in. Each screen is cleared and given its title before its own text is placed at fixed rows. The
 * functions share no state beyond the screen's cursor and colour, which each step sets again
 * before it prints.
 */
#include "twin-paradox/twin_prompts.h"

#include <string>

#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace twin_paradox {

namespace {

constexpr int kTitleColour = 11;
constexpr int kPageColour = 2;
// The lower bound is common to both demonstrations, while the upper one comes from the pages. An
// entry of 0, the prompt's way to end, falls below it.
constexpr float kLowestVelocity = 0.1f;

constexpr std::string_view kMeasuredPageOne[] = {
    "    This 'Zorkel Simulator' shows how the Paradox Twins measure up",
    "    each others' movement during the forth/back trip of the traveler,",
    "    in accordance with the relativistic Lorentz equations,",
    "    displaying also the instantaneous transition effects",
    "    experienced by the traveling twin at his return point",
    "    (limit case of continuous de- and accelerated return!).",
    "",
    "    The two standpoints are shown: ",
    "    1. Observation by HomeTwin (and corresponding data TravTwin)",
    "    2. Observation by TravTwin (and corresponding data HomeTwin)",
    "    HomeTwin shown as the lower square; TravTwin shown as the upper square. ",
    "    Data shown: clocks of/by either twin, and distance bar;",
    "    left side: HomeTwin's data, right side: TravTwin's data.",
    "",
    "    Colors:",
    "    HomeTwin white; TravTwin orange at forth trip, green at back trip;",
    "    magenta during 'instant' turning back (also data HomeTwin).",
};

// With 21 lines this is the longest body. Starting on row 7 it ends on row 27, just above the key
// prompt on row 28, so another line would run into that prompt.
constexpr std::string_view kMeasuredPageTwo[] = {
    "    Travel time according to HomeTwin is set to 100 Ys (years): ",
    "    50 years forth and 50 back, so either velocity is equal (+v and -v).",
    "    Distance reached according to HomeTwin = 50*v/c LYs (lightyears).",
    "",
    "    Notice the equal duration of both trip halves, valid for either twin,",
    "    but with the contracted duration in the case of the traveler.",
    "",
    "    Notice the intermediate interval of the homestayer left out of",
    "    both 'forth' and 'back' inertial systems of the traveler.",
    "    That interval is actually covered by his 'instantaneous' return event,",
    "    described as a succession of instantaneous (with constant time = ",
    "    return time) inertial systems (from velocity v to 0 to -v)",
    "    through which he evolves.",
    "    Notice how these systems measure up distances, in function of velocity,",
    "    that evolve from the contracted value (of TravTwin's 'forth trip' system)",
    "    to the rest value (when he 'reaches' rest w.r.t. HomeTwin), and",
    "    back again to the contracted value (when he ends up to his",
    "    'back trip' system).",
    "",
    "    > Choose velocity v, or rather, beta=v/c...",
    "    ",
};

constexpr std::string_view kLightDelayPageOne[] = {
    "    This 'Mabrint Simulator' shows how the Paradox Twins would actually",
    "    SEE each other during the 'forth' and 'back' trips of the traveler,",
    "    taking into account the retardation of the light signals,",
    "    including the Doppler red and blue shifts,",
    "    and displaying the instantaneous transition effects",
    "    experienced by the traveling twin at his return point",
    "    (limit case of continuous de- and accelerated return!).",
    "",
    "    The two standpoints are shown: ",
    "    1. Observation by HomeTwin (and corresponding data TravTwin)",
    "    2. Observation by TravTwin (and corresponding data HomeTwin)",
    "    HomeTwin shown as the lower square; TravTwin shown as the upper square. ",
    "    Data shown: clocks of/by either twin, and distance bar;",
    "    left side: HomeTwin's data, right side:TravTwin's data.",
    "",
    "    Colors:",
    "    HomeTwin white; TravTwin orange at forth trip, green at back trip;",
    "    magenta during 'instant' turning back (also data HomeTwin).",
    "    Red shift at recession, and blue shift at approach are shown upon",
    "    the observed twin and upon his observing kin's data.",
};

constexpr std::string_view kLightDelayPageTwo[] = {
    "    Travel time according to HomeTwin is set to 100 Ys (years): ",
    "    50 years forth and 50 back, so either velocity is equal (+v and -v).",
    "    Distance reached according to HomeTwin = 50*v/c LYs (lightyears).",
    "",
    "    Notice the longer, lower-velocity forth trip, and the shorter,",
    "    higher-velocity back trip, as seen by the HomeTwin.",
    "    Notice the equal duration of seeing for the TravTwin,",
    "    but the dramatic shift in distance and time 'seen' during his",
    "    instant return, and the corresponding lower-velocity recession,",
    "    and higher-velocity approach of his homebody.",
    "",
    "    -> Choose velocity v, or rather, beta=v/c...",
    "    ",
};

// Leaves the cursor and the colour changed, so callers set both again before printing their own
// text.
void ShowTitle(const TwinPages& pages) {
  screen::SetTextCursor(3, 15);
  screen::SetColor(kTitleColour);
  screen::PrintText(pages.title);
}

// Draws one page and returns only after a key press. The body is printed line by line from the row
// below the page number, without wrapping or a length check, so it must fit between rows 7 and 27.
void ShowHelpPage(const TwinPages& pages, std::string_view page_number,
                  std::span<const std::string_view> body) {
  screen::ClearScreen();
  ShowTitle(pages);
  screen::SetTextCursor(6, 1);
  screen::SetColor(kPageColour);
  // 64 blanks put the page number at column 65, towards the right edge.
  screen::PrintText(std::string(64, ' ') + std::string(page_number));
  for (std::string_view line : body) {
    screen::PrintText(line);
  }
  // The fixed row keeps the key prompt in the same place however short the body is.
  screen::SetTextCursor(28, 1);
  screen::SetColor(kTitleColour);
  screen::PrintText(pages.key_prompt);
  screen::WaitKey();
}

}  // namespace

// The bound stays below 1, where gamma would be infinite; at 0.9999 gamma is already about 70.7.
const TwinPages kMeasuredPages = {
    .title = "Mirvathane: the TWIN PARADOX",
    .prompt = "           -> velocity beta (=v/c, between +.1 and +.9999, 0=END) : ",
    .key_prompt = "              -> PRESS KEY...",
    .upper_bound = 0.9999f,
    .page_one = kMeasuredPageOne,
    .page_two = kMeasuredPageTwo,
    .drops_second_key = true,
    .clears_after_entry = true,
};

// The lower bound of 0.99 keeps gamma to about 7.1. With both switches off, the title and prompt
// stay on screen after the entry and no extra key is read after the help.
const TwinPages kLightDelayPages = {
    .title = "Sperrivandolexa: the TWIN PARADOX",
    .prompt = "           -> velocity beta (=v/c, between +.1 and +.99, 0=END) : ",
    .key_prompt = "              > PRESS KEY...",
    .upper_bound = 0.99f,
    .page_one = kLightDelayPageOne,
    .page_two = kLightDelayPageTwo,
    .drops_second_key = false,
    .clears_after_entry = false,
};

// Returns a velocity from 0.1 up to the pages' bound, both included.
float AskVelocity(const TwinPages& pages) {
  screen::ClearScreen();
  ShowTitle(pages);
  screen::SetColor(kTitleColour);
  screen::SetTextCursor(8, 1);
  // The cursor stays on the prompt's line so that the number is typed right behind it.
  screen::PrintText(pages.prompt, screen::End::Stay);
  float beta = 0;
  screen::InputValues(beta);
  // An entry out of range is not asked for again but ends the program: 0.995 passes with the
  // measured pages and ends the light-delay ones.
  if (beta < kLowestVelocity || beta > pages.upper_bound) screen::EndProgram();
  if (pages.clears_after_entry) screen::ClearScreen();
  return beta;
}

void ShowTwinHelp(const TwinPages& pages) {
  ShowHelpPage(pages, "1/2", pages.page_one);
  ShowHelpPage(pages, "2/2", pages.page_two);
  // WaitKey has already taken the key that closed page two; this reads once more and discards the
  // result.
  if (pages.drops_second_key) screen::PollKey();
}

}  // namespace twin_paradox
