// The display step: the panel of controls and settings in the left-hand
// columns, the grid drawn ring by ring from the centre with a pause after
// every side (each generation visibly spreads from the middle over the last),
// then one key.
#include <cmath>
#include <cstdint>

#include "automaton/ring_sweep.h"
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace automaton {

namespace {

constexpr int kTitleColour = 13;
constexpr int kHintColour = 2;
constexpr int kLabelColour = 15;
constexpr int kOffColour = 8;

// The panel's rule line of each letter, 13 characters each.
std::string_view RuleLine(char letter) {
  switch (letter) {
    case 'z': return "z: b1 * b2   ";
    case 'e': return "e: b1^2-b2^2 ";
    case 'r': return "r: b1 - b2   ";
    case 't': return "t: b1        ";
    case 'y': return "y: b2        ";
    case 'u': return "u: b1 of b2  ";
    case 'i': return "i: b1 of 8-b2";
    default: return "a: b1 + b2   ";
  }
}

void PrintLine(int colour, std::string_view text) {
  screen::SetColor(colour);
  screen::PrintText(text);
}

// A label and its key hint on one row.
void PrintLabelAndKeys(std::string_view label, std::string_view keys) {
  screen::SetColor(kLabelColour);
  screen::PrintText(label, screen::End::Stay);
  PrintLine(kHintColour, keys);
}

// ------------------------------------------------------------- panel ---

// Printed over the last one without clearing: texts of equal width on the
// same place replace each other.
void ShowPanel(const Automaton& a) {
  screen::SetTextCursor(1, 1);
  PrintLine(kTitleColour, "||Wimbertoxal||");
  screen::PrintText();
  PrintLine(kHintColour, "(Controls)");
  screen::PrintText();
  PrintLine(kLabelColour, "* geval :");
  PrintLine(kLabelColour, RuleLine(a.RuleLetter));
  PrintLine(kHintColour, "(azertyui)");
  screen::PrintText();
  PrintLine(kLabelColour, "* startvul % :");
  PrintLine(kLabelColour, screen::Using("  #.## ", a.SeedFraction));
  PrintLine(kHintColour, "(.+-)");
  screen::PrintText();
  PrintLine(kLabelColour, "* state # :");
  for (int n = 0; n < kStates; ++n) {
    const bool on = a.S[n] != 0;
    PrintLine(on ? static_cast<int>(a.S[n]) : kOffColour,
              screen::Using("  #  &", int64_t{n}, on ? " On" : "Off"));
  }
  PrintLine(kHintColour, "(012345678)");
  screen::PrintText();
  PrintLabelAndKeys("* Pause :", "(p)");
  screen::PrintText();
  PrintLabelAndKeys("* End :", "(SPATIE)");
}

// ----------------------------------------------------------- drawing ---

// Each cell a filled box from (i, j) to (i + 1, j + 1); boxes share their
// edge pixels, and the cell drawn later shows there.
void DrawGrid(const Automaton& a) {
  SweepRings(
      [&a](int i, int j) {
        screen::DrawFilledBox(static_cast<float>(i), static_cast<float>(j),
                              static_cast<float>(i + 1), static_cast<float>(j + 1), a.G[i][j]);
      },
      [] { screen::BusyDelay(10000, 20); });
}

// -------------------------------------------------------------- keys ---

AfterDisplay ActOnKey(Automaton& a, const screen::KeyCode& key) {
  if (key.size() != 1) return AfterDisplay::kNextGeneration;
  const char c = key[0];
  if (c >= '0' && c <= '8') {
    const int n = c - '0';
    a.S[n] = std::fabs(a.S[n] - kStateColour[n]);
    return AfterDisplay::kNextGeneration;
  }
  if (c == ' ') screen::EndProgram();
  if (c == '+') {
    if (a.SeedFraction >= 0.9f) return AfterDisplay::kNextGeneration;
    a.SeedFraction = static_cast<float>(double{a.SeedFraction} + 0.1);
    return AfterDisplay::kRestart;
  }
  if (c == '-') {
    if (a.SeedFraction <= 0.1f) return AfterDisplay::kNextGeneration;
    a.SeedFraction = static_cast<float>(double{a.SeedFraction} - 0.1);
    return AfterDisplay::kRestart;
  }
  if (c == '.') {
    a.SeedFraction = screen::NextRandom();
    return AfterDisplay::kRestart;
  }
  if (kRuleLetters.find(c) != std::string_view::npos) {
    a.RuleLetter = c;
    return AfterDisplay::kNextGeneration;
  }
  if (c == 'p') {
    // The key that ends the pause is dropped, so SPACE there does not end.
    screen::SleepSeconds();
    screen::PollKey();
  }
  return AfterDisplay::kNextGeneration;
}

}  // namespace

AfterDisplay ShowAndPoll(Automaton& a) {
  ShowPanel(a);
  DrawGrid(a);
  return ActOnKey(a, screen::PollKey());
}

}  // namespace automaton
