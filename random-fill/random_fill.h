// The random fill: a field of Nx x Ny positions filled by independent random
// tosses, or by tosses that keep a minimum distance, each run followed by its
// statistics page. One program in two editions that differ only in their
// texts (fill_texts.h).
#pragma once

#include <cstdint>
#include <vector>

#include "random-fill/fill_texts.h"

namespace random_fill {

// The four run parameters, asked again before every run.
struct FillParameters {
  int16_t Nx = 0;       // x-positions, 10..200
  int16_t Ny = 0;       // y-positions, 5..150
  float density = 0;    // tosses per position, above 0 up to 10
  int16_t D = 0;        // minimum distance, 1..Nx and 1..Ny
};

// How often every position was hit, and how many positions were hit how
// often. The tally has a cell for every count a run can reach, so a position
// hit more than 50 times is counted like any other.
struct TossHistogram {
  std::vector<int16_t> hits;   // per position k = x + y x Nx
  std::vector<int16_t> tally;  // per hit count, at least 0..50
};

// The positions placed by the spaced fill, in placing order from index 1.
struct SpacedFill {
  int16_t Nmax = 0;   // the capacity
  std::vector<int16_t> X, Y;
  int16_t n = 0;       // positions placed
  int16_t tossed = 0;  // of them, placed by tossing
};

struct RandomFill {
  const FillTexts* texts = nullptr;
  FillParameters p;
  float tosses = 0;  // the toss count n of a random run
  TossHistogram histogram;
  SpacedFill spaced;
};

// The program entries of the two editions.
void EnglishMain();
void DutchMain();
// The start-up and the menu loop; ends through EndProgram.
void RunRandomFillMenu(const FillTexts& texts);

// The three explanation pages, each ended by a key.
void ShowExplanation(const FillTexts& texts);
// The number prompts: each asks until an accepted value is entered.
void AskColumnCount(RandomFill& fill);
void AskRowCount(RandomFill& fill);
void AskDensity(RandomFill& fill);
void AskMinDistance(RandomFill& fill);  // after the other two

// Menu choice 1: the toss count (capped, with its message), the tables, the
// window and the status row, then the tosses and the histogram page.
void SetUpRandomToss(RandomFill& fill);
void RunRandomToss(RandomFill& fill);

// Menu choice 2: the capacity and the window, then both stages and the
// statistics page. A key during the toss stage ends the program.
void SetUpSpacedFill(RandomFill& fill);
void RunSpacedFill(RandomFill& fill);

// The end of both statistics pages: three empty lines, the closing key
// prompt and its tune, then a key.
void CloseStatisticsPage(const FillTexts& texts);

// The capacity for a field and a distance: qx x qy, where qx is Nx / D plus
// Nx MOD D rounded to a whole number (ties to even), and qy alike.
int16_t SpacedCapacity(int16_t Nx, int16_t Ny, int16_t D);
// Whether (x, y) comes closer than D in both x and y to one of the first
// `count` placed positions.
bool TooClose(const SpacedFill& fill, int16_t count, int16_t x, int16_t y, int16_t D);

}  // namespace random_fill
