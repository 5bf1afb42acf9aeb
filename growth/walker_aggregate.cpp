#include "growth/walker_aggregate.h"

#include <cmath>
#include <string_view>

#include "growth/growth_pages.h"
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace growth {

namespace {

constexpr int kStuckColour = 3;
constexpr int kWalkerColour = 12;

constexpr std::string_view kTitle[] = {
    "Trage-Groei Fractal Tavrel",
    "Slow growth fractal",
    "Naar een tijdschriftrubriek over trage-groei fractals, december 1988",
    "After a magazine column on slow-growth fractals, December 1988",
    "******************************************",
    "",
    "Druk toets om te stoppen/Press a key to stop",
    "********************************************",
};

// A square of the lattice: 9 x 9 pixels around its centre, so neighbours
// share a border row or column.
void DrawSquare(float x, float y, int colour) {
  using M = WalkerAggregate;
  screen::DrawFilledBox(x - M::kHalfCell, y - M::kHalfCell, x + M::kHalfCell, y + M::kHalfCell,
                        colour);
}

// A whole number of cells from 0 to count - 1: the product is a single
// before the floor.
float RandomCells(float r, float count) { return std::floor(r * count); }

}  // namespace

// ------------------------------------------------------------- launch ---

// One cell beyond the extents, on the side of the smaller box sums (the
// left or right side when the rows outnumber the columns), the nearer of
// its two edges (left and top on a tie).
bool LaunchWalker(WalkerAggregate& m) {
  if (!screen::PollKey().empty()) return false;
  if (m.xl + m.xr < m.yu + m.yd) {
    m.x = m.xr < m.xl ? m.cx + m.kPitch * (m.xr + 1) : m.cx - m.kPitch * (m.xl + 1);
    m.r = screen::NextRandom();
    m.y = m.cy + m.kPitch * (RandomCells(m.r, m.yu + m.yd) - m.yu);
  } else {
    m.y = m.yd < m.yu ? m.cy + m.kPitch * (m.yd + 1) : m.cy - m.kPitch * (m.yu + 1);
    m.r = screen::NextRandom();
    m.x = m.cx + m.kPitch * (RandomCells(m.r, m.xl + m.xr) - m.xl);
  }
  DrawSquare(m.x, m.y, kStuckColour);
  return true;
}

// --------------------------------------------------------------- walk ---

namespace {

bool TouchesAggregate(const WalkerAggregate& m) {
  for (int j = 0; j <= m.i; ++j) {
    const float dx = std::fabs(m.x - m.X[j]);
    const float dy = std::fabs(m.y - m.Y[j]);
    if ((dx == m.kPitch && m.y == m.Y[j]) || (dy == m.kPitch && m.x == m.X[j])) return true;
  }
  return false;
}

bool OutsideBox(const WalkerAggregate& m) {
  return m.x < m.cx - m.kPitch * (m.xl + m.mx) || m.x > m.cx + m.kPitch * (m.xr + m.mx) ||
         m.y < m.cy - m.kPitch * (m.yu + m.my) || m.y > m.cy + m.kPitch * (m.yd + m.my);
}

}  // namespace

WalkEnd StepWalker(WalkerAggregate& m) {
  for (;;) {
    if (TouchesAggregate(m)) return WalkEnd::kStuck;
    m.r = screen::NextRandom();
    m.x0 = m.x;
    m.y0 = m.y;
    if (m.r <= 0.25f) {
      m.x = m.x - m.kPitch;
    } else if (m.r <= 0.5f) {
      m.y = m.y + m.kPitch;
    } else if (m.r <= 0.75f) {
      m.x = m.x + m.kPitch;
    } else {
      m.y = m.y - m.kPitch;
    }
    DrawSquare(m.x0, m.y0, 0);
    if (OutsideBox(m)) return WalkEnd::kDropped;
    DrawSquare(m.x, m.y, kWalkerColour);
    screen::BusyDelay(10000, 200);
  }
}

// -------------------------------------------------------------- stick ---

namespace {

// The extent reached by a square `offset` pixels from the centre, in cells.
float CellsOut(float offset) {
  return static_cast<float>(std::floor(double{offset} * 0.5 / WalkerAggregate::kHalfCell));
}

}  // namespace

bool StickWalker(WalkerAggregate& m) {
  DrawSquare(m.x, m.y, kStuckColour);
  ++m.i;
  if (m.i > m.kMostStored) return false;
  m.X[m.i] = m.x;
  m.Y[m.i] = m.y;
  if (m.x < m.cx - m.kPitch * m.xl) m.xl = CellsOut(m.cx - m.x);
  if (m.x > m.cx + m.kPitch * m.xr) m.xr = CellsOut(m.x - m.cx);
  if (m.y < m.cy - m.kPitch * m.yu) m.yu = CellsOut(m.cy - m.y);
  if (m.y > m.cy + m.kPitch * m.yd) m.yd = CellsOut(m.y - m.cy);
  return true;
}

// ------------------------------------------------------------- growth ---

void GrowWalkerAggregate(WalkerAggregate& m) {
  DrawSquare(m.X[0], m.Y[0], kStuckColour);
  for (;;) {
    if (!LaunchWalker(m)) return;
    if (StepWalker(m) == WalkEnd::kStuck && !StickWalker(m)) return;
  }
}

void RunWalkerAggregation(WalkerAggregate& m) {
  screen::SetScreenMode(12);
  ShowGrowthTitle(kTitle);
  screen::SeedRandom(screen::TimerSeconds());
  GrowWalkerAggregate(m);
  EndOfGrowth();
}

void WalkerAggregationMain() {
  WalkerAggregate m;
  RunWalkerAggregation(m);
}

}  // namespace growth
