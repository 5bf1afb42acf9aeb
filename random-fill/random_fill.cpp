/*
 * Drives the program from start to end: it seeds the random numbers once, sets the screen mode,
 * shows the explanation pages and then loops over the menu until the user stops. Each fill choice
 * asks for columns, rows and one last value, stores them in a single RandomFill and hands that to
 * a set-up routine and then to a run routine, which work from the stored values. Both editions
 * take this same path with a different FillTexts. Columns and rows have to be asked before the
 * distance, whose upper limits come from them.
 */
#include "random-fill/random_fill.h"

#include <string>

#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace random_fill {

namespace {

constexpr std::string_view kPromptCue = "o4l12d";

// ----------------------------------------------------------- prompts ---

// One number prompt: the cue, the prompt at its row, the entry; 0 (or an
// empty entry) is the default. A refused value blanks the row, sounds the
// cue once more and asks again.
template <class Number, class Refuses>
Number RangePrompt(int row, std::string_view prompt, Number default_value, Refuses refuses) {
  for (;;) {
    screen::PlayMusic(kPromptCue);
    screen::SetTextCursor(row, 1);
    screen::PrintText(prompt, screen::End::Stay);
    Number value = 0;
    screen::InputValues(value);
    // The default goes in before the range check, so an entered 0 is never tested itself: a
    // density of 0 turns into 0.25 and a distance of 0 into 3.
    if (value == 0) value = default_value;
    if (!refuses(value)) return value;
    screen::SetTextCursor(row, 1);
    screen::PrintText(std::string(68, ' '));
    screen::PlayMusic(kPromptCue);
  }
}

// -------------------------------------------------------------- menu ---

enum class Choice { kRandom, kSpaced, kExplanation, kStop, kOther };

// An empty entry means stop; an unknown one yields kOther, on which the caller just draws the menu
// again.
Choice ShowMenu(const FillTexts& texts) {
  screen::ClearScreen();
  screen::SetColor(11);
  screen::PrintText(texts.title);
  screen::SetColor(15);
  for (int i = 0; i < 3; ++i) screen::PrintText();
  for (std::string_view item : texts.menu_items) screen::PrintText(item);
  for (int i = 0; i < 3; ++i) screen::PrintText();
  screen::SetColor(11);
  screen::PlayMusic("l6b-");
  screen::PrintText(texts.choice_prompt, screen::End::Stay);
  screen::TextValue choice;
  screen::InputValues(choice);
  if (choice.empty()) return Choice::kStop;
  if (choice == "1") return Choice::kRandom;
  if (choice == "2") return Choice::kSpaced;
  if (choice == "3") return Choice::kExplanation;
  return Choice::kOther;
}

}  // namespace

// ------------------------------------------------------------ entries ---

void EnglishMain() { RunRandomFillMenu(kEnglishTexts); }
void DutchMain() { RunRandomFillMenu(kDutchTexts); }

// ------------------------------------------------------- main routine ---

void RunRandomFillMenu(const FillTexts& texts) {
  screen::SeedRandom(screen::TimerSeconds());
  screen::SetScreenMode(12);
  ShowExplanation(texts);

  RandomFill fill;
  // The number prompts and set-up routines reach their texts through this pointer, so it must be
  // set before the loop.
  fill.texts = &texts;
  for (;;) {
    switch (ShowMenu(texts)) {
      case Choice::kStop:
        screen::PlayMusic("l12c+egb->d");
        // No break follows: the case relies on EndProgram not returning, or control would run on
        // into the toss prompts.
        screen::EndProgram();
      case Choice::kRandom:
        AskColumnCount(fill);
        AskRowCount(fill);
        AskDensity(fill);
        SetUpRandomToss(fill);
        RunRandomToss(fill);
        break;
      case Choice::kSpaced:
        AskColumnCount(fill);
        AskRowCount(fill);
        AskMinDistance(fill);
        SetUpSpacedFill(fill);
        RunSpacedFill(fill);
        break;
      case Choice::kExplanation:
        ShowExplanation(texts);
        break;
      case Choice::kOther:
        break;
    }
  }
}

// ------------------------------------------------- explanation pages ---

void ShowExplanation(const FillTexts& texts) {
  for (const ExplanationPage& page : texts.pages) {
    screen::ClearScreen();
    screen::SetColor(11);
    screen::PrintText(page.heading);
    screen::SetColor(15);
    for (int i = 0; i < 3; ++i) screen::PrintText();
    for (std::string_view line : page.body) screen::PrintText(line);
    screen::PlayMusic(page.tune);
    screen::WaitKey();
  }
}

// ---------------------------------------------------- statistics pages ---

void CloseStatisticsPage(const FillTexts& texts) {
  for (int i = 0; i < 3; ++i) screen::PrintText();
  screen::SetColor(11);
  screen::PrintText(texts.closing_key_prompt);
  screen::SetColor(15);
  screen::PlayMusic("l6d<a");
  screen::WaitKey();
}

// ------------------------------------------------------ number prompts ---

void AskColumnCount(RandomFill& fill) {
  // With the row limit, this keeps the field at 200 x 150 = 30000 positions or fewer, which fits
  // int16_t even when a distance of 1 makes the capacity equal to the field.
  fill.p.Nx = RangePrompt<int16_t>(20, fill.texts->column_prompt, 65,
                                   [](int16_t v) { return v < 10 || v > 200; });
}

void AskRowCount(RandomFill& fill) {
  fill.p.Ny = RangePrompt<int16_t>(22, fill.texts->row_prompt, 40,
                                   [](int16_t v) { return v < 5 || v > 150; });
}

void AskDensity(RandomFill& fill) {
  fill.p.density = RangePrompt<float>(24, fill.texts->density_prompt, 0.25f,
                                      [](float v) { return v < 0 || v > 10; });
}

void AskMinDistance(RandomFill& fill) {
  const FillParameters& p = fill.p;
  // The default 3 passes even in the smallest field, 10 x 5. An accepted distance is at least 1,
  // so SpacedCapacity can divide by it.
  fill.p.D = RangePrompt<int16_t>(24, fill.texts->distance_prompt, 3, [&p](int16_t v) {
    return v > p.Nx || v > p.Ny || v < 0;
  });
}

}  // namespace random_fill
