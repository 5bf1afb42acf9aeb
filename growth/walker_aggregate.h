// The walker aggregate (caspero): a slow-growth fractal on a square lattice
// of 8-pixel pitch around the screen's centre. Random walkers are launched
// just outside the aggregate, step left, right, up or down, and stick as soon
// as they stand next to a stuck square (not diagonally). It ends after 501
// walkers have stuck, the last drawn but not stored, or at a key found when
// a walker is due.
#pragma once

#include <cstdint>

namespace growth {

struct WalkerAggregate {
  static constexpr int kMostStored = 500;
  // Pixel centre of the lattice; half a cell and the pitch.
  static constexpr float cx = 320, cy = 240;
  static constexpr float kHalfCell = 4, kPitch = 8;

  // The centres of the stuck squares; index 0 is the seed, i the last stored
  // (501 once the growth is full).
  float X[kMostStored + 1] = {cx};
  float Y[kMostStored + 1] = {cy};
  int16_t i = 0;

  // The launch box, in cells from the centre: every stuck square lies within
  // these extents; walkers start one cell beyond them and are dropped past
  // the extents plus the margins.
  float xl = 3, xr = 3, yu = 3, yd = 3;
  float mx = 3, my = 3;

  // The walker, its previous position and the last random number.
  float x = 0, y = 0, x0 = 0, y0 = 0, r = 0;
};

// The steps of the growth, each on the model as it stands.
// Launches the next walker and draws it; false when a key was waiting.
bool LaunchWalker(WalkerAggregate& m);
enum class WalkEnd { kStuck, kDropped };
// Walks until the walker touches the aggregate or leaves the box.
WalkEnd StepWalker(WalkerAggregate& m);
// Stores the walker and widens the extents; false when it was the 501st.
bool StickWalker(WalkerAggregate& m);

// The program entry.
void WalkerAggregationMain();
// The whole program on a model in its start state.
[[noreturn]] void RunWalkerAggregation(WalkerAggregate& m);
// From the seed square to the end of the growth (501 walkers stuck, or a key
// at a launch); returns then.
void GrowWalkerAggregate(WalkerAggregate& m);

}  // namespace growth
