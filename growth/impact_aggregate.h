// The impact aggregate (sokrell): particles fly in straight lines over a grid
// of 10 x 8 pixel cells and stick in their cell as soon as their next cell is
// taken. Each starts on the edge of a box that keeps five cells clear of
// every stuck particle. It ends after 500 particles, or at a key found after
// a particle has stuck.
#pragma once

#include <cstdint>
#include <vector>

namespace growth {

// Which cells are taken. It covers the screen's grid, cells 0..65 by 0..58,
// and a margin around it wide enough for every cell a particle can reach:
// each particle sticks next to an earlier one, so 500 of them stay within
// 500 cells of the seed, and the box reaches 5 cells further. A cell outside
// even that reads as free.
class OccupancyGrid {
 public:
  static constexpr int kMargin = 512;
  OccupancyGrid(int columns, int rows);
  bool Taken(double a, double b) const;
  void Take(double a, double b);

 private:
  bool Inside(double a, double b) const;
  std::size_t Index(double a, double b) const;

  int columns_;
  int rows_;
  std::vector<uint8_t> cells_;
};

struct Cell {
  int a, b;
};

struct ImpactAggregate {
  // Cell size in pixels, grid size and centre cell.
  static constexpr float dx = 10, dy = 8;
  static constexpr float nx = 64, ny = 57;  // floor(640 / dx), floor(460 / dy)
  static constexpr float cx = 32, cy = 28;

  OccupancyGrid g{66, 59};
  // The stuck cells in the order they stuck, the seed first.
  std::vector<Cell> stuck;

  // The launch box, in cells from the centre; it only grows.
  float xl = 5, xr = 5, yu = 5, yd = 5;

  // The particle: position, velocity and next position in cells, the pixel
  // corners of its current and next cells, and the two side choices.
  float x = 0, y = 0, vx = 0, vy = 0, xn = 0, yn = 0;
  float xo = 0, yo = 0, xp = 0, yp = 0;
  float r1 = 0, r2 = 0;

  float np = 500;  // particles to grow
  int launches = 0;
};

// The steps of the growth, each on the model as it stands.
// A new particle on the edge of the box, with its velocity.
void LaunchParticle(ImpactAggregate& m);
enum class FlightEnd { kStuck, kRelaunch };
// Flies the particle until it sticks, or until it leaves the box or turns
// out not to move at all, when a new one is due.
FlightEnd StepParticle(ImpactAggregate& m);
// Takes the particle's current cell and widens the box.
void StickParticle(ImpactAggregate& m);

// The program entry.
void ImpactAggregationMain();
// The whole program on a model in its start state.
[[noreturn]] void RunImpactAggregation(ImpactAggregate& m);
// Takes the seed cell and draws it.
void PlantImpactSeed(ImpactAggregate& m);
// Grows np particles, or fewer when a key is found after one has stuck.
void GrowImpactAggregate(ImpactAggregate& m);

}  // namespace growth
