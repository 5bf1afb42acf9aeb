// Menu choice 1: independent random tosses, every one accepted, and the page
// of how many positions were hit how often.
#include <algorithm>
#include <cmath>

#include "random-fill/random_fill.h"
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace random_fill {

namespace {

// Keeps the int16_t toss counter in range: it steps to 32001 as the loop ends, still below 32767.
constexpr float kMostTosses = 32000;
// Even a run of few tosses gets this many cells, because the page reads the tally up to
// kShownCounts without checking its size.
constexpr int kTallyCells = 51;   // hit counts 0..50 at least
constexpr int kShownCounts = 20;  // the page shows counts 0..20

// A random whole number 0 .. count - 1: the product is a single before the
// floor.
int16_t RandomBelow(int16_t count) {
  const float product = screen::NextRandom() * static_cast<float>(count);
  return static_cast<int16_t>(std::floor(product));
}

}  // namespace

// ------------------------------------------------------------- set-up ---

void SetUpRandomToss(RandomFill& fill) {
  FillParameters& p = fill.p;
  const int32_t N = int32_t{p.Nx} * p.Ny;
  fill.tosses = static_cast<float>(N * static_cast<double>(p.density));
  if (fill.tosses > kMostTosses) {
    fill.tosses = kMostTosses;
    // The lowered density is stored because the status row and the histogram heading work from it:
    // 200 x 150 at density 10 asks for 300000 tosses, is cut to 32000 and goes on at about 1.07.
    p.density = fill.tosses / static_cast<float>(N);
    screen::PrintText();
    screen::SetColor(12);
    screen::PrintText(screen::Using(fill.texts->overflow_template, p.density));
    screen::PlayMusic("o4l12d");
    screen::SleepSeconds(2);
    screen::SetColor(15);
    screen::ClearScreen();
  }

  // All tosses may hit one position, so the tally needs an index as high as the rounded toss
  // count: 60 tosses need 61 cells.
  const int most_hits = static_cast<int>(screen::RoundHalfEven(double{fill.tosses}));
  fill.histogram.hits.assign(N, 0);
  fill.histogram.tally.assign(std::max(kTallyCells, most_hits + 1), 0);

  // The extra five percent leaves a strip above the field for the text on row 1: 40 rows give a
  // top of 42.
  const float top = static_cast<float>(p.Ny * 1.05);
  screen::SetWindowCoordinates(0, 0, static_cast<float>(p.Nx + 1), top);
  screen::ClearScreen();
  screen::SetColor(12);
  screen::SetTextCursor(1, 30);
  screen::PrintText(screen::Using(fill.texts->toss_status_template, p.density, N, p.Nx, p.Ny));
  screen::SetColor(15);
}

// ------------------------------------------------------------- tosses ---

void RunRandomToss(RandomFill& fill) {
  const FillParameters& p = fill.p;
  const FillTexts& texts = *fill.texts;
  TossHistogram& h = fill.histogram;
  const int32_t N = int32_t{p.Nx} * p.Ny;

  // A count below one half rounds to 0: 10 x 5 at .005 gives 0.25, no toss is made and all 50
  // positions end up in tally[0].
  const auto m = static_cast<int16_t>(screen::RoundHalfEven(double{fill.tosses}));
  for (int16_t i = 1; i <= m; ++i) {
    const int16_t x = RandomBelow(p.Nx);
    const int16_t y = RandomBelow(p.Ny);
    screen::SetColor(14);
    screen::SetTextCursor(1, 1);
    screen::PrintText(i);
    screen::SetColor(15);
    screen::DrawFilledBox(x, y, x + 1, y + 1);
    // Both coordinates start at 0, so the last position of a 65 x 40 field is 64 + 39 x 65 = 2599.
    ++h.hits[x + int32_t{y} * p.Nx];
  }
  for (int16_t hits : h.hits) ++h.tally[hits];

  screen::SetColor(11);
  screen::SetTextCursor(1, 15);
  screen::PrintText(texts.toss_key_prompt);
  screen::SetColor(15);
  screen::PlayMusic("o2l6a>l12fedc+");
  screen::WaitKey();

  // ------------------------------------------------- histogram page ---
  screen::ClearScreen();
  screen::SetColor(11);
  const float tossed = static_cast<float>(N * static_cast<double>(p.density));
  screen::PrintText(screen::Using(texts.toss_heading_template, N, tossed));
  screen::PrintText();
  screen::PrintText();
  screen::SetColor(15);
  // One percent of the field, 26 for 65 x 40, so 13 positions make 0.5 percent. Positions hit more
  // than 20 times get no row, and the shares then add up to less than 100.
  const long double hundredth_of_positions = p.Nx * 0.01L * p.Ny;
  for (int i = 0; i <= kShownCounts; ++i) {
    const auto share = static_cast<float>(h.tally[i] / hundredth_of_positions);
    screen::PrintText(screen::Using(texts.toss_row_template, share, i));
  }
  CloseStatisticsPage(texts);
}

}  // namespace random_fill
