// kopelin: the three-branch fractal. A root figure at the centre and, from
// every figure, three children, each smaller by the contraction factor and
// placed where its circle touches its parent's, in a direction turned by its
// branch angle. Keys change the depth, the figure kind, the contraction, the
// figure scale and the two outer branch angles; every key redraws the tree.
#pragma once

#include <array>
#include <cstdint>

#include "screen/screen.h"

namespace fractals {

inline constexpr int kLevelLimit = 15;
inline constexpr int kBranchCount = 3;

// The figure drawn at every node.
enum FigureKind { kCircle, kTriangleUp, kSquare, kTriangleDown, kCross, kBranch, kPoint, kDiamond };

struct Fractal {
  float pi = 0;
  float NIV = 6;        // depth drawn, 1..15
  float FIG = float(kPoint);  // figure kind, 0..7
  float KindCount = 8;
  float CONTR = 0.5f;   // contraction factor, 0.25..1.00
  float SCALE = 1;      // figure scale, 0.5..2.0
  // Entry 1 is HOEK1, entry 3 HOEK3; branch 2 goes straight on.
  std::array<float, 4> BranchAngles{};
  float& HOEK1() { return BranchAngles[1]; }
  float& HOEK3() { return BranchAngles[3]; }
  // The root's colour, then those of the three main branches.
  std::array<int, 4> BranchColours{11, 10, 15, 12};

  // Radius R(i) of a level's figures and distance L(i) from a level i-1
  // centre to its children's centres.
  std::array<float, kLevelLimit + 1> R{};
  std::array<float, kLevelLimit + 1> L{};

  // The walk: the branch visited at each level and the node last visited at
  // each level and branch.
  std::array<int, kLevelLimit + 1> K{};
  struct Node {
    float x = 0, y = 0, heading = 0;
  };
  std::array<std::array<Node, kBranchCount + 1>, kLevelLimit + 1> PathNodes{};
};

// What a key asks of the main loop once its values are changed.
enum class KeyEffect { kRedraw, kMenu, kEnd };

// Sets the start values, the window and the level radii.
void SetUpFractal(Fractal& f);
// R(i) and L(i) for levels 1..15 from R(0) and CONTR.
void ComputeLevelRadii(Fractal& f);
// Changes the values as the key asks, within their bounds.
KeyEffect ApplyKey(Fractal& f, const screen::KeyCode& key);
// The two status rows 27 and 28.
void ShowStatusLines(Fractal& f);
// The whole tree, depth first; returns the number of figures drawn.
int64_t DrawTree(Fractal& f);
// The menu page with its blinking prompt; the key that leaves it is dropped.
void ShowMenu(const Fractal& f);

// The main routine of kopelin.
void FractalMain();

}  // namespace fractals
