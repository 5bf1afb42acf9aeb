/*
 * Runs the collision as two nested loops over one CollisionState. The outer loop works out the
 * impact and draws the screen afresh; the inner one animates until a key arrives and hands it to
 * the key table, whose answer picks a new cycle or another animation on the same picture. Drawing
 * and animation read the state and the key table changes it, so ComputeAfterImpact has to run
 * before the diagram or the departure is drawn. The window and disc 1's radius are set once at
 * start-up, so later keys do not rescale the picture.
 */
#include "collision/disc_collision.h"

#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace disc_collision {

namespace {

constexpr int kBlack = 0;
constexpr int kDisc1 = 15;
constexpr int kDisc2 = 13;

float Single(double v) { return static_cast<float>(v); }

void ShowCollisionScreen(const CollisionState& c);
screen::KeyCode AnimateCollision(const CollisionState& c);

// ----------------------------------------------------------- start-up ---

void Start(CollisionState& c) {
  // The seed must precede SetStartValues, which draws three random numbers for disc 2's direction,
  // speed and mass.
  screen::SeedRandom(screen::TimerSeconds());
  screen::SetScreenMode(12);
  ShowCollisionIntro();
  screen::ClearScreen();
  SetStartValues(c);
}

}  // namespace

// ------------------------------------------------------- main routine ---

void DiscCollisionMain() {
  CollisionState c;
  Start(c);
  for (;;) {
    ComputeAfterImpact(c);
    ShowCollisionScreen(c);
    // A key that matches nothing, or that its bound refuses, gives kAnimateAgain: the state is
    // unchanged, so the impact and the screen are kept and the approach starts over.
    while (CollisionKeys(c, AnimateCollision(c)) == AfterKey::kAnimateAgain) {
    }
  }
}

namespace {

// -------------------------------------------------------------- screen ---

void ShowCollisionScreen(const CollisionState& c) {
  screen::ClearScreen();
  screen::SetColor(7);
  screen::PrintText(screen::Using("(vx1,vy1),m1 : (###.####,###.####),###.####   ", c.V1x, c.V1y,
                                  c.m1),
                    screen::End::Stay);
  screen::SetColor(10);
  screen::PrintText("[SPATIE=Intro; ESC=End]");
  screen::SetColor(13);
  screen::PrintText(screen::Using("(vx2,vy2),m2 : (###.####,###.####),###.####   ", c.V2x, c.V2y,
                                  c.m2),
                    screen::End::Stay);
  screen::SetColor(10);
  screen::PrintText("[LT,RT,UP,DN;1,3]");

  screen::SetTextCursor(28);
  screen::SetColor(6);
  screen::PrintText(screen::Using("botsingscoeff. : #.####   ", c.e), screen::End::Stay);
  screen::SetColor(10);
  screen::PrintText("[2,5]         ", screen::End::Stay);
  screen::SetColor(7);
  // The playback speed relative to the start step.
  screen::PrintText(screen::Using("afspeelsnelheid: x #.##   ", double(c.dt) / 0.0002),
                    screen::End::Stay);
  screen::SetColor(10);
  screen::PrintText("[+,-]");

  screen::DrawCircle(-c.V1x, -c.V1y, c.r1, kDisc1);
  screen::DrawCircle(-c.V2x, -c.V2y, DiscRadius2(c), kDisc2);
  MomentumDiagram(c);
}

// ----------------------------------------------------------- animation ---

struct Positions {
  // Centres of both discs as last drawn. The next step erases at these points, so they may change
  // only between erasing and drawing.
  float p1x, p1y, p2x, p2y;
};

// One half of the animation: the discs erased where they were last drawn,
// moved, drawn again with their paths, and the keyboard polled. Returns the
// key that came, or an empty key when the half is done.
template <class Place, class Paths>
screen::KeyCode AnimateHalf(const CollisionState& c, Positions& p, Place place, Paths paths) {
  const float r2 = DiscRadius2(c);
  float t = 0;
  for (screen::SingleLoop loop = AnimationSteps(c.dt); loop.Next(t);) {
    screen::DrawCircle(p.p1x, p.p1y, c.r1, kBlack);
    screen::DrawCircle(p.p2x, p.p2y, r2, kBlack);
    // The positions are the caller's, passed by reference, so the departure's first step can erase
    // the discs that the approach left near the origin.
    place(t, p);
    screen::DrawCircle(p.p1x, p.p1y, c.r1, kDisc1);
    screen::DrawCircle(p.p2x, p.p2y, r2, kDisc2);
    // The erasing circles cut the paths, so they are drawn again each step.
    paths();
    screen::KeyCode key = screen::PollKey();
    if (!key.empty()) return key;
    screen::BusyDelay(10000, 1);
  }
  return {};
}

// The animation repeats until a key comes; that key is returned.
screen::KeyCode AnimateCollision(const CollisionState& c) {
  for (;;) {
    // The departing discs of the last pass ended at U1 and U2.
    Positions p{c.U1x, c.U1y, c.U2x, c.U2y};
    screen::KeyCode key = AnimateHalf(
        c, p,
        [&](float t, Positions& q) {
          // Time runs from -1 towards 0, so each disc moves in a straight line from minus its
          // velocity to the origin. At t = 0.25 disc 1, with velocity (1, 0), is at (-0.75, 0).
          const double before = double(t) - 1;
          q = {Single(before * c.V1x), Single(before * c.V1y), Single(before * c.V2x),
               Single(before * c.V2y)};
        },
        [&] {
          screen::DrawLine(-c.V1x, -c.V1y, 0, 0, kDisc1);
          screen::DrawLineTo(-c.V2x, -c.V2y, kDisc2);
        });
    if (!key.empty()) return key;
    // The black circles cut the diagram's lines too, and paths() restores only the velocity
    // vectors, so the whole diagram is drawn again after each half.
    MomentumDiagram(c);
    key = AnimateHalf(
        c, p,
        [&](float t, Positions& q) {
          q = {Single(double(t) * c.U1x), Single(double(t) * c.U1y), Single(double(t) * c.U2x),
               Single(double(t) * c.U2y)};
        },
        [&] {
          screen::DrawLine(c.U1x, c.U1y, 0, 0, kDisc1);
          screen::DrawLineTo(c.U2x, c.U2y, kDisc2);
        });
    if (!key.empty()) return key;
    MomentumDiagram(c);
  }
}

// ---------------------------------------------------------------- keys ---

// Bounds, compared as singles.
constexpr float kFewestSteps = 0.1f;
constexpr float kMostSteps = 10;
// Both limits lie between two steps of 0.00005, so rounding to a single does not decide the
// outcome: 0.00095 may still rise to 0.001, and 0.0001 may still fall to 0.00005, where the next
// press is refused.
constexpr float kLargestStepToRaise = 0.00096f;
constexpr float kSmallestStepToLower = 0.00006f;

// e is derived anew from the count at each press, so rounding errors do not add up; 17 twentieths
// give 0.85.
void SetRestitution(CollisionState& c, int16_t twentieths) {
  c.RestitutionTwentieths = twentieths;
  c.e = Single(twentieths / 20.0);
}

}  // namespace

screen::SingleLoop AnimationSteps(float dt) { return {0, 1, dt}; }

AfterKey CollisionKeys(CollisionState& c, const screen::KeyCode& key) {
  using screen::ExtendedKey;
  if (key == ExtendedKey(screen::kScanLeft) && c.kv > kFewestSteps) {
    // kv serves to bound the presses and is not the speed's ratio: it moves by 0.05 while the
    // speed changes by a factor of 1.1. Eighteen presses take kv from 1 to 0.1 and divide the
    // speed by about 5.56.
    c.kv = Single(c.kv - 0.05);
    c.s2 = Single(c.s2 / 1.1);
    // V2 is stored, not computed on demand, so it must be refreshed whenever s2 or a changes.
    SetVelocity2(c);
  } else if (key == ExtendedKey(screen::kScanRight) && c.kv < kMostSteps) {
    c.kv = Single(c.kv + 0.05);
    c.s2 = Single(c.s2 * 1.1);
    SetVelocity2(c);
  } else if (key == ExtendedKey(screen::kScanDown)) {
    // Five degrees on, kept within 0 .. 2 pi.
    c.a = Single(c.a + pi / 36);
    if (c.a > kTwoPi) c.a = Single(c.a - kTwoPi);
    SetVelocity2(c);
  } else if (key == ExtendedKey(screen::kScanUp)) {
    c.a = Single(c.a - pi / 36);
    if (c.a < 0) c.a = Single(c.a + kTwoPi);
    SetVelocity2(c);
  } else if (key == "1" && c.km > kFewestSteps) {
    c.km = Single(c.km / 1.05);
    c.m2 = Single(c.m2 / 1.05);
  } else if (key == "3" && c.km < kMostSteps) {
    c.km = Single(c.km * 1.05);
    c.m2 = Single(c.m2 * 1.05);
  } else if (key == "5" && c.RestitutionTwentieths < kRestitutionSteps) {
    SetRestitution(c, c.RestitutionTwentieths + 1);
  } else if (key == "2" && c.RestitutionTwentieths > 0) {
    SetRestitution(c, c.RestitutionTwentieths - 1);
  } else if (key == "+" && c.dt < kLargestStepToRaise) {
    c.dt = Single(c.dt + 0.00005);
  } else if (key == "-" && c.dt > kSmallestStepToLower) {
    c.dt = Single(c.dt - 0.00005);
  } else if (key == screen::kKeySpace) {
    // The page replaces the collision screen; the kNewCycle returned at the end has it drawn again
    // from the unchanged state.
    ShowCollisionIntro();
  } else if (key == screen::kKeyEscape) {
    screen::EndProgram();
  } else {
    return AfterKey::kAnimateAgain;
  }
  return AfterKey::kNewCycle;
}

// -------------------------------------------------------- introduction ---

void ShowCollisionIntro() {
  screen::ClearScreen();
  screen::SetTextCursor(6, 1);
  screen::SetColor(11);
  screen::PrintText("                             Botsing");
  screen::PrintText();
  screen::SetColor(3);
  screen::PrintText("   Twee botsende deeltjes. ");
  screen::PrintText("   Snelheid en massa van tweede deeltje regelbaar (beginwaarden random).");
  screen::PrintText("   Van volledig elastische botsing tot volledige adsorptie.");
  screen::PrintText("   De parallellogrammen tonen de impulsen en het behoud van totale impuls.");
  screen::PrintText();
  screen::SetColor(10);
  screen::PrintText("   CONTROLS :");
  screen::PrintText();
  screen::PrintText("           SPATIE = deze Intro");
  screen::PrintText("   Pijltjes LT,RT = grootte snelheid deeltje 2");
  screen::PrintText("   Pijltjes UP,DN = richting snelheid deeltje 2");
  screen::PrintText("              1,3 = massa deeltje 2");
  screen::PrintText("              2,5 = elasticiteit van de botsing");
  screen::PrintText("              +,- = afspeelsnelheid");
  screen::PrintText("              ESC = End");
  screen::PrintText();
  const screen::PromptResult answer =
      screen::BlinkingKeyPrompt({{27, 28, "-> Druk een toets..."}}, 11, 5);
  // Any other key just dismisses the page; it is not passed on to CollisionKeys.
  if (answer.key == screen::kKeyEscape) screen::EndProgram();
}

}  // namespace disc_collision
