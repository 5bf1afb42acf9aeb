// Menu choice 2: positions that keep a minimum distance from one another,
// first by tossing and, once tossing keeps failing, by a row scan, then the
// statistics page.
#include <cmath>
#include <cstdlib>

#include "random-fill/random_fill.h"
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace random_fill {

namespace {

constexpr int kMostVainTosses = 100;
constexpr std::string_view kCue = "o4l12d";

// One coordinate of a toss, 1 .. count: single arithmetic, then rounded
// ties to even, so the two end values come up half as often.
int16_t RandomFromOne(int16_t count) {
  float v = screen::NextRandom() * static_cast<float>(count - 1);
  v = v + 1.0f;
  return static_cast<int16_t>(screen::RoundHalfEven(double{v}));
}

// The quotient plus the remainder, as a single, to the nearest whole number.
int16_t CapacityAlong(int16_t size, int16_t D) {
  const auto q = static_cast<float>(static_cast<double>(size) / D + size % D);
  return static_cast<int16_t>(screen::RoundHalfEven(double{q}));
}

void ShowCount(int16_t n) {
  screen::SetTextCursor(1, 47);
  screen::SetColor(14);
  screen::PrintText(screen::Using("#####", n));
  screen::SetColor(15);
}

// Text at row 1, column 60, in `colour`.
void ShowAtSixty(std::string_view text, int colour) {
  screen::SetTextCursor(1, 60);
  screen::SetColor(colour);
  screen::PrintText(text);
}

}  // namespace

int16_t SpacedCapacity(int16_t Nx, int16_t Ny, int16_t D) {
  return static_cast<int16_t>(CapacityAlong(Nx, D) * CapacityAlong(Ny, D));
}

bool TooClose(const SpacedFill& fill, int16_t count, int16_t x, int16_t y, int16_t D) {
  for (int16_t k = 1; k <= count; ++k) {
    if (std::abs(x - fill.X[k]) < D && std::abs(y - fill.Y[k]) < D) return true;
  }
  return false;
}

// ------------------------------------------------------------- set-up ---

void SetUpSpacedFill(RandomFill& fill) {
  const FillParameters& p = fill.p;
  SpacedFill& s = fill.spaced;
  s.Nmax = SpacedCapacity(p.Nx, p.Ny, p.D);
  s.X.assign(s.Nmax + 1, 0);
  s.Y.assign(s.Nmax + 1, 0);
  s.n = 0;
  s.tossed = 0;
  screen::ClearScreen();
  const float top = static_cast<float>(p.Ny * 1.05 + 1);
  screen::SetWindowCoordinates(1, 1, static_cast<float>(p.Nx + 1), top);
}

// -------------------------------------------------------------- stages ---

namespace {

// Places positions by tossing until Nmax are placed or more than a hundred
// tosses in a row fail; returns the number placed. A key ends the program.
int16_t TossStage(RandomFill& fill) {
  const FillParameters& p = fill.p;
  SpacedFill& s = fill.spaced;
  int vain = 0;
  int16_t n = 1;
  for (; n <= s.Nmax; ++n) {
    int16_t x = 0;
    int16_t y = 0;
    for (;;) {
      x = RandomFromOne(p.Nx);
      y = RandomFromOne(p.Ny);
      if (n == 1 || !TooClose(s, static_cast<int16_t>(n - 1), x, y, p.D)) break;
      ++vain;
      if (vain > kMostVainTosses) return static_cast<int16_t>(n - 1);
      ShowAtSixty(screen::Using("Worp:###", vain), 3);
      screen::SetColor(15);
    }
    s.X[n] = x;
    s.Y[n] = y;
    vain = 0;
    ShowCount(n);
    screen::DrawFilledBox(x, y, x + 1, y + 1);
    if (!screen::PollKey().empty()) {
      screen::PrintText("STOP");
      screen::EndProgram();
    }
  }
  return static_cast<int16_t>(n - 1);
}

// Takes every position still free, row by row, up to the capacity.
void ScanStage(RandomFill& fill) {
  const FillParameters& p = fill.p;
  SpacedFill& s = fill.spaced;
  int filled = 0;
  for (int16_t y = 1; y <= p.Ny; ++y) {
    for (int16_t x = 1; x <= p.Nx; ++x) {
      if (TooClose(s, s.n, x, y, p.D)) continue;
      if (s.n == s.Nmax) return;
      ++s.n;
      s.X[s.n] = x;
      s.Y[s.n] = y;
      ++filled;
      screen::PlayMusic(kCue);
      ShowCount(s.n);
      ShowAtSixty(screen::Using(fill.texts->fill_template, filled), 3);
      screen::SetColor(15);
      screen::DrawFilledBox(x, y, x + 1, y + 1, 3);
    }
  }
}

void ShowStatistics(const RandomFill& fill) {
  const FillParameters& p = fill.p;
  const SpacedFill& s = fill.spaced;
  const FillTexts& texts = *fill.texts;
  const int32_t N = int32_t{p.Nx} * p.Ny;

  screen::ClearScreen();
  screen::PrintText(screen::Using(texts.spaced_heading_template, s.n));
  screen::PrintText();
  screen::PrintText();
  screen::SetColor(15);
  const auto& label = texts.statistics_labels;
  screen::PrintText({label[0], N});
  screen::PrintText({label[1], p.D});
  screen::PrintText({label[2], s.Nmax});
  screen::PrintText({label[3], s.tossed});
  screen::PrintText({label[4], static_cast<int16_t>(s.n - s.tossed)});
  screen::PrintText({label[5], s.n});
  const long double distance = std::sqrt(static_cast<long double>(double(N) / s.tossed));
  if (texts.plain_equivalent_distance) {
    screen::PrintText({label[6], static_cast<double>(distance)});
  } else {
    screen::PrintText({label[6], screen::Using("###.#", distance)});
  }
  CloseStatisticsPage(texts);
}

}  // namespace

void RunSpacedFill(RandomFill& fill) {
  const FillParameters& p = fill.p;
  SpacedFill& s = fill.spaced;
  const FillTexts& texts = *fill.texts;
  const int32_t N = int32_t{p.Nx} * p.Ny;

  screen::SetTextCursor(1, 1);
  screen::SetColor(14);
  screen::PrintText(screen::Using(texts.spaced_status_template, N, p.D, s.Nmax, 0));

  s.n = TossStage(fill);
  s.tossed = s.n;

  ShowAtSixty(texts.scan_label, 3);
  screen::SetColor(15);
  screen::PlayMusic(kCue);
  ScanStage(fill);

  ShowAtSixty(texts.spaced_key_prompt, 11);
  screen::PlayMusic("o2l6a>l12fedc+");
  screen::WaitKey();
  ShowStatistics(fill);
}

}  // namespace random_fill
