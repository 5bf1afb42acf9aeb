#include "growth/impact_aggregate.h"

#include <cmath>
#include <string_view>

#include "growth/growth_pages.h"
#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace growth {

// ------------------------------------------------------ occupancy grid ---

OccupancyGrid::OccupancyGrid(int columns, int rows)
    : columns_(columns + 2 * kMargin),
      rows_(rows + 2 * kMargin),
      cells_(static_cast<std::size_t>(columns_) * rows_, 0) {}

bool OccupancyGrid::Inside(double a, double b) const {
  return a >= -kMargin && a < columns_ - kMargin && b >= -kMargin && b < rows_ - kMargin;
}

std::size_t OccupancyGrid::Index(double a, double b) const {
  return static_cast<std::size_t>(b + kMargin) * columns_ + static_cast<std::size_t>(a + kMargin);
}

bool OccupancyGrid::Taken(double a, double b) const {
  return Inside(a, b) && cells_[Index(a, b)] != 0;
}

void OccupancyGrid::Take(double a, double b) {
  if (Inside(a, b)) cells_[Index(a, b)] = 1;
}

namespace {

constexpr int kStuckColour = 3;
constexpr int kParticleColour = 12;
constexpr float kClearance = 5;

constexpr std::string_view kTitle[] = {
    "Groeifractal met impact, afgeleid van Tavrel",
    "Impact growth fractal, derived from Tavrel",
    "********************************************",
    "",
    "Druk toets om te stoppen/Press Key to stop",
    "******************************************",
};

// The cell whose pixel corner is (px, py), filled.
void FillCell(float px, float py, int colour) {
  using M = ImpactAggregate;
  screen::DrawFilledBox(px, py, px + M::dx - 1, py + M::dy - 1, colour);
}

}  // namespace

// ------------------------------------------------------------- launch ---

// A start on one edge of the box, a whole number of cells along it from the
// box's corner, and a fixed velocity below half a cell a step in each axis,
// perhaps away from the aggregate. The start is not drawn.
void LaunchParticle(ImpactAggregate& m) {
  ++m.launches;
  m.r1 = screen::NextRandom();
  m.r2 = screen::NextRandom();
  if (m.r1 < 0.5f) {
    const float r = screen::NextRandom();
    m.x = std::floor(r * (m.xl + m.xr)) + (m.cx - m.xl);
    m.y = m.r2 < 0.5f ? m.cy - m.yu : m.cy + m.yd;
  } else {
    const float r = screen::NextRandom();
    m.y = std::floor(r * (m.yu + m.yd)) + (m.cy - m.yu);
    m.x = m.r2 < 0.5f ? m.cx - m.xl : m.cx + m.xr;
  }
  m.vx = screen::NextRandom() - 0.5f;
  m.vy = screen::NextRandom() - 0.5f;
}

// -------------------------------------------------------------- stick ---

// The particle stays in its current cell; the box widens to keep five cells
// clear of its real position on every side.
void StickParticle(ImpactAggregate& m) {
  FillCell(m.xo, m.yo, kStuckColour);
  m.g.Take(std::floor(m.x), std::floor(m.y));
  m.stuck.push_back({static_cast<int>(std::floor(m.x)), static_cast<int>(std::floor(m.y))});
  if (m.cx - m.x > m.xl - kClearance) m.xl = m.cx - m.x + kClearance;
  if (m.x - m.cx > m.xr - kClearance) m.xr = m.x - m.cx + kClearance;
  if (m.cy - m.y > m.yu - kClearance) m.yu = m.cy - m.y + kClearance;
  if (m.y - m.cy > m.yd - kClearance) m.yd = m.y - m.cy + kClearance;
}

// --------------------------------------------------------------- flight ---

namespace {

bool LeavesBox(const ImpactAggregate& m) {
  return m.xn < m.cx - m.xl || m.xn > m.cx + m.xr || m.yn < m.cy - m.yu || m.yn > m.cy + m.yd;
}

}  // namespace

// A velocity too small to change the particle's position would keep it in
// the air for ever: such a particle is launched again like one that left.
FlightEnd StepParticle(ImpactAggregate& m) {
  for (;;) {
    m.xn = m.x + m.vx;
    m.yn = m.y + m.vy;
    m.xo = std::floor(m.x) * m.dx;
    m.yo = std::floor(m.y) * m.dy;
    m.xp = std::floor(m.xn) * m.dx;
    m.yp = std::floor(m.yn) * m.dy;
    if (LeavesBox(m) || (m.xn == m.x && m.yn == m.y)) {
      FillCell(m.xo, m.yo, 0);
      return FlightEnd::kRelaunch;
    }
    if (m.g.Taken(std::floor(m.xn), std::floor(m.yn))) {
      StickParticle(m);
      return FlightEnd::kStuck;
    }
    FillCell(m.xo, m.yo, 0);
    FillCell(m.xp, m.yp, kParticleColour);
    screen::BusyDelay(10000, 50);
    m.x = m.xn;
    m.y = m.yn;
  }
}

// ------------------------------------------------------------- growth ---

void PlantImpactSeed(ImpactAggregate& m) {
  m.g.Take(m.cx, m.cy);
  m.stuck.push_back({static_cast<int>(m.cx), static_cast<int>(m.cy)});
  FillCell(m.cx * m.dx, m.cy * m.dy, kStuckColour);
}

void GrowImpactAggregate(ImpactAggregate& m) {
  for (float k = 1; k <= m.np; ++k) {
    do {
      LaunchParticle(m);
    } while (StepParticle(m) == FlightEnd::kRelaunch);
    if (!screen::PollKey().empty()) return;
  }
}

void RunImpactAggregation(ImpactAggregate& m) {
  screen::SetScreenMode(12);
  ShowGrowthTitle(kTitle);
  PlantImpactSeed(m);
  m.xl = m.xr = m.yu = m.yd = 5;
  screen::SeedRandom(screen::TimerSeconds());
  GrowImpactAggregate(m);
  EndOfGrowth();
}

void ImpactAggregationMain() {
  ImpactAggregate m;
  RunImpactAggregation(m);
}

}  // namespace growth
