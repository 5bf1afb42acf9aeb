// bistran: a cellular automaton of its own kind on a 102 x 102 grid of
// colours. Each update counts a cell's live diagonal and live orthogonal
// neighbours, combines the two counts by the rule of a letter into a state
// 0-8, and gives the cell that state's colour from a switchable table (or
// kills it when the state is off). The grid is not updated as a whole: the
// cells are visited ring by ring from the centre outwards and overwritten at
// once, so later cells already see the new values of earlier ones. A fixed
// border of random cells around it is never updated. It plays no sound.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace automaton {

inline constexpr int kGridSize = 102;  // i, j = 0..101; 0 and 101 the border
inline constexpr int kRings = 50;      // ring 50 the 2 x 2 centre, ring 1 inside the border
inline constexpr int kStates = 9;

// The colour of each state when it is on.
inline constexpr std::array<int16_t, kStates> kStateColour = {1, 2, 3, 4, 5, 6, 9, 10, 11};

// The rule letters, in the panel's order.
inline constexpr std::string_view kRuleLetters = "azertyui";

struct Automaton {
  // G(i, j): i the column (left to right), j the row (bottom to top); the
  // colour of the cell, 0 dead.
  std::array<std::array<int16_t, kGridSize>, kGridSize> G{};
  // S(n): 0 when state n is off, else its colour.
  std::array<float, kStates> S{};
  char RuleLetter = 'a';
  float SeedFraction = 0;  // the chance that a cell is live after a fill
  int16_t SeedColour = 0;  // the colour of the live cells of a fill
};

// The state number 0..8 that `letter`'s rule makes of the live diagonal (b1)
// and orthogonal (b2) counts of the cell (i, j).
int16_t StateNumber(char letter, int16_t b1, int16_t b2, int i, int j);

// Walks the inner grid ring by ring from the centre outwards, each ring
// anticlockwise on the screen from its bottom left corner: bottom row left to
// right, right column upwards, top row right to left, left column downwards.
// `cell(i, j)` is called for each cell and `side_done()` after each of the
// four sides of every ring, also after the centre ring's empty sides.
template <class Cell, class SideDone>
void SweepRings(Cell&& cell, SideDone&& side_done) {
  for (int k = kRings; k >= 1; --k) {
    const int far = kGridSize - 1 - k;
    for (int i = k; i <= far; ++i) cell(i, k);
    side_done();
    for (int j = k + 1; j <= far - 1; ++j) cell(far, j);
    side_done();
    for (int i = far; i >= k; --i) cell(i, far);
    side_done();
    for (int j = far - 1; j >= k + 1; --j) cell(k, j);
    side_done();
  }
}

// The seed from the clock, mode 12, the window mapping and the start table.
void StartUp(Automaton& a);
// Clears the screen, takes the colour of the first state that is on as the
// seed colour (the last one stays when all are off) and fills the whole
// grid, border included, column by column.
void RestartGrid(Automaton& a);
// Updates the cell (i, j) in place.
void CombinationRule(Automaton& a, int i, int j);
// One generation: every inner cell once, in the order of SweepRings.
void GenerationSweep(Automaton& a);

// What follows a display step.
enum class AfterDisplay { kNextGeneration, kRestart };

// The panel, the drawing of rings 50 down to 1 and one key (automaton_panel.cpp).
AfterDisplay ShowAndPoll(Automaton& a);

// The main routine of bistran; it ends through SPACE.
void RingSweepAutomaton();

}  // namespace automaton
