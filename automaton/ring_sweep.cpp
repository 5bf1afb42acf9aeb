#include "automaton/ring_sweep.h"

#include <cmath>
#include <cstdlib>

#include "screen/screen.h"

namespace automaton {

// ----------------------------------------------------------- the rules ---

int16_t StateNumber(char letter, int16_t b1, int16_t b2, int i, int j) {
  // i x j is odd only when both are odd.
  const bool odd_cell = (i % 2 == 1) && (j % 2 == 1);
  switch (letter) {
    case 'a':
      return static_cast<int16_t>(b1 + b2);
    case 'z':
      return static_cast<int16_t>((b1 * b2) / 2);
    case 'e':
      // Half of an odd difference lies on .5 and goes to the even neighbour.
      return static_cast<int16_t>(std::nearbyint(std::abs(b1 * b1 - b2 * b2) * 0.5));
    case 'r':
      return static_cast<int16_t>(std::abs(b1 - b2));
    case 't':
      return b1;
    case 'y':
      return b2;
    case 'u':
      return odd_cell ? b1 : b2;
    case 'i':
      return odd_cell ? b1 : static_cast<int16_t>(8 - b2);
    default:
      return 0;
  }
}

// ------------------------------------------------------------ start-up ---

void StartUp(Automaton& a) {
  screen::SeedRandom(screen::TimerSeconds());
  screen::SetScreenMode(12);
  // The grid (0..102 both ways) fills the right-hand part of the screen; the
  // panel fits in columns 1-15 to its left.
  screen::SetWindowCoordinates(-26.667f, 105.0f, 106.67f, 0.0f);
  a.S = {};
  a.S[2] = kStateColour[2];
  a.S[6] = kStateColour[6];
  a.RuleLetter = 'a';
  a.SeedFraction = screen::NextRandom();
}

void RestartGrid(Automaton& a) {
  screen::ClearScreen();
  for (float colour : a.S) {
    if (colour != 0) {
      a.SeedColour = static_cast<int16_t>(colour);
      break;
    }
  }
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) {
      a.G[i][j] = screen::NextRandom() < a.SeedFraction ? a.SeedColour : int16_t{0};
    }
  }
}

// -------------------------------------------------------- the update ---

void CombinationRule(Automaton& a, int i, int j) {
  const auto live = [&a](int x, int y) { return static_cast<int16_t>(a.G[x][y] != 0); };
  const auto b1 = static_cast<int16_t>(live(i - 1, j - 1) + live(i - 1, j + 1) +
                                       live(i + 1, j - 1) + live(i + 1, j + 1));
  const auto b2 = static_cast<int16_t>(live(i, j - 1) + live(i, j + 1) + live(i - 1, j) +
                                       live(i + 1, j));
  a.G[i][j] = static_cast<int16_t>(a.S[StateNumber(a.RuleLetter, b1, b2, i, j)]);
}

void GenerationSweep(Automaton& a) {
  SweepRings([&a](int i, int j) { CombinationRule(a, i, j); }, [] {});
}

// -------------------------------------------------------- main routine ---

void RingSweepAutomaton() {
  Automaton a;
  StartUp(a);
  // A restart from the keys always shows its new fill before updating it.
  for (;;) {
    RestartGrid(a);
    while (ShowAndPoll(a) == AfterDisplay::kNextGeneration) GenerationSweep(a);
  }
}

}  // namespace automaton
