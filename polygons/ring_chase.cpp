/*
 * Draws an endless run of pictures in which a closed ring of points contracts as the points step
 * towards their neighbours. One RingChase carries flags, counts and coordinates round the loop:
 * start-up fills it, a picture steps the ring, and the pause lets keys change what the next
 * picture does. Within a picture a step computes X, Y from XS, YS, the drawing routines may read
 * both rings, and only then is the new ring copied over the old. The vectors must be sized for the
 * current point count before a picture starts.
 */
#include "polygons/ring_chase.h"

#include <cmath>

#include "screen/idioms/idioms.h"

namespace polygons {

namespace {

constexpr int kStartRingColour = 8;
constexpr int kFinalRingColour = 12;
constexpr int kErase = 0;
const char* const kPromptCue = "o4l32d";

// Swaps 0 and 1, the two values the flags hold.
int Toggled(int flag) { return std::abs(1 - flag); }

}  // namespace

// ------------------------------------------------------- main routine ---

void RingChaseDemo() {
  RingChase rc;
  StartRingChase(rc);
  // The loop has no exit of its own; Escape ends the program from within PicturePause.
  for (;;) {
    DrawPicture(rc);
    PicturePause(rc);
  }
}

// ----------------------------------------------------------- start-up ---

void StartRingChase(RingChase& rc) {
  screen::SetScreenMode(12);
  const screen::PromptResult intro = screen::IntroScreen(
      {"                              Rotating Shrink"},
      {"   Initial ring of N points, each point chasing its next neighbour.",
       "   Successive ring shapes through constant and rotating shrink.",
       "   Each point follows a spiral path. It's rather like N dogs",
       "   hunting each other along proportionally shrinking trajectories."},
      {"     -> ESCAPE = END", "     -> ENTER  = Choose new parms",
       "     -> SPACE  = Wait On/Off (when On: push key after each image)",
       "     -> F1     = Flag for showing initial ring or not",
       "     -> F2     = Flag for showing rings or chase paths",
       "     -> F3     = Flag for showing final ring or not",
       "     -> F4     = Flag for retracing chase ring or not", "",
       "     -> Default = 10 ring points, 1000 trace points, shrink 0.95", ""},
      13, screen::Ring{320, 240, 200}, "-> Push a key...");
  if (intro.key == screen::kKeyEscape) screen::EndProgram();
  rc.N = 10;
  rc.NT = 1000;
  rc.alpha = 0.95f;
  rc.ShowInitialRing = rc.ShowRings = rc.ShowFinalRing = 1;
  rc.ShowChasePaths = 0;
  rc.RetraceMode = 0;
  CreateChaseRing(rc.ring, rc.Points());
}

void CreateChaseRing(ChaseRing& ring, int n) {
  for (std::vector<float>* v : {&ring.X, &ring.Y, &ring.XS, &ring.YS, &ring.X0, &ring.Y0}) {
    // One element more than points, so that the loops can index 1 to n directly.
    v->assign(n + 1, 0.0f);
  }
}

// ------------------------------------------------------------ drawing ---

namespace {

void DrawRing(const RingChase& rc) {
  const ChaseRing& r = rc.ring;
  const int n = rc.Points();
  const int c = static_cast<int>(rc.c);
  for (int i = 1; i <= n - 1; ++i) screen::DrawLine(r.X[i], r.Y[i], r.X[i + 1], r.Y[i + 1], c);
  screen::DrawLine(r.X[n], r.Y[n], r.X[1], r.Y[1], c);
}

// The previous ring's side erased, the new side and the point's own path.
void RetraceSide(const RingChase& rc, int i, int next) {
  const ChaseRing& r = rc.ring;
  const int c = static_cast<int>(rc.c);
  // Erasing comes first, so that pixels the old side shares with the new side or the path end up
  // in the step colour.
  screen::DrawLine(r.XS[i], r.YS[i], r.XS[next], r.YS[next], kErase);
  screen::DrawLine(r.X[i], r.Y[i], r.X[next], r.Y[next], c);
  screen::DrawLine(r.XS[i], r.YS[i], r.X[i], r.Y[i], c);
}

void RetraceStep(const RingChase& rc) {
  const int n = rc.Points();
  for (int i = 1; i <= n - 1; ++i) RetraceSide(rc, i, i + 1);
  RetraceSide(rc, n, 1);
}

void DrawChaseSegments(const RingChase& rc) {
  const ChaseRing& r = rc.ring;
  const int c = static_cast<int>(rc.c);
  for (int i = 1; i <= rc.Points(); ++i) screen::DrawLine(r.XS[i], r.YS[i], r.X[i], r.Y[i], c);
}

// The point keeps alpha of its own place, rounded to a single, and moves the
// rest towards the one it chases, worked out in extended precision.
float Chased(float alpha, float own, float chased) {
  const float kept = alpha * own;
  // With alpha 0.95, a point at 200 chasing one at 300 moves to 190 + 15 = 205.
  return static_cast<float>(kept + (1.0L - alpha) * chased);
}

}  // namespace

// Reads only XS, YS, so every point moves from the same former ring; stepping in place would make
// point n chase a point 1 that had already moved. The caller copies X, Y back before the next
// step.
void ChaseStep(RingChase& rc) {
  ChaseRing& r = rc.ring;
  const int n = rc.Points();
  for (int i = 1; i <= n - 1; ++i) {
    r.X[i] = Chased(rc.alpha, r.XS[i], r.XS[i + 1]);
    r.Y[i] = Chased(rc.alpha, r.YS[i], r.YS[i + 1]);
  }
  r.X[n] = Chased(rc.alpha, r.XS[n], r.XS[1]);
  r.Y[n] = Chased(rc.alpha, r.YS[n], r.YS[1]);
}

// ------------------------------------------------------------ picture ---

int DrawPicture(RingChase& rc) {
  ChaseRing& r = rc.ring;
  const int n = rc.Points();
  screen::SetColor(15);
  screen::SeedRandom(screen::TimerSeconds());
  if (rc.RetraceMode == 1) {
    // Fresh rings and replays alternate; a replay draws over the picture
    // before it.
    rc.ReplayPhase = Toggled(rc.ReplayPhase);
    if (rc.ReplayPhase == 0) screen::ClearScreen();
  } else {
    rc.ReplayPhase = 0;
    screen::ClearScreen();
  }
  for (int i = 1; i <= n; ++i) {
    if (rc.ReplayPhase == 0) {
      r.X[i] = screen::NextRandom() * 640;
      // X0, Y0 keep the start ring for a replay, since the steps overwrite both X, Y and XS, YS.
      r.X0[i] = r.XS[i] = r.X[i];
      r.Y[i] = screen::NextRandom() * 480;
      r.Y0[i] = r.YS[i] = r.Y[i];
    } else {
      r.X[i] = r.X0[i];
      r.Y[i] = r.Y0[i];
      r.XS[i] = r.X[i];
      r.YS[i] = r.Y[i];
    }
  }
  rc.c = kStartRingColour;
  if (rc.ShowInitialRing == 1) DrawRing(rc);

  // The start ring and the steps together place NT points.
  int steps = 0;
  rc.J = 1;
  // With N = 10 and NT = 1000, J runs 1, 11, ..., 991, which makes 99 steps. With N = NT = 100
  // there is none, and the final ring is the start ring.
  while (rc.J + rc.N < rc.NT) {
    rc.J = rc.J + rc.N;
    ChaseStep(rc);
    // 9, 10, ..., 14, 1, 2, ...: never black, never white.
    rc.c = static_cast<float>(screen::IntegerRemainder(rc.c, 14) + 1);
    if (rc.ShowRings == 1) DrawRing(rc);
    // In a replay this erases the former ring and draws the new one whatever ShowRings says.
    if (rc.ReplayPhase == 1) RetraceStep(rc);
    if (rc.ShowChasePaths == 1) DrawChaseSegments(rc);
    // Must follow the drawing above, which still needs the former ring in XS, YS.
    for (int i = 1; i <= n; ++i) {
      r.XS[i] = r.X[i];
      r.YS[i] = r.Y[i];
    }
    screen::BusyDelay(10000, 200);
    ++steps;
  }
  if (rc.ShowFinalRing == 1) {
    rc.c = kFinalRingColour;
    DrawRing(rc);
  }
  return steps;
}

// --------------------------------------------------------------- keys ---

namespace {

// Acts on one key of a pause; true when the parameter screen ran, so that
// the next picture starts at once.
bool PictureKeys(RingChase& rc, const screen::KeyCode& key) {
  // An empty key means the poll found nothing, so the flags stay as they are.
  if (key.empty()) return false;
  if (key == screen::kKeyEscape) screen::EndProgram();
  if (key == screen::kKeyEnter) {
    ParameterScreen(rc);
    return true;
  }
  if (key == screen::kKeySpace) {
    rc.WaitAfterPicture = Toggled(rc.WaitAfterPicture);
  } else if (key == screen::ExtendedKey(screen::kScanF1)) {
    rc.ShowInitialRing = Toggled(rc.ShowInitialRing);
  } else if (key == screen::ExtendedKey(screen::kScanF1 + 1)) {
    rc.ShowRings = Toggled(rc.ShowRings);
    // Rings and chase paths exclude each other: F2 shows one or the other.
    rc.ShowChasePaths = 1 - rc.ShowRings;
  } else if (key == screen::ExtendedKey(screen::kScanF1 + 2)) {
    rc.ShowFinalRing = Toggled(rc.ShowFinalRing);
  } else if (key == screen::ExtendedKey(screen::kScanF1 + 3)) {
    rc.RetraceMode = Toggled(rc.RetraceMode);
  } else if (rc.WaitAfterPicture == 0) {
    rc.WaitAfterPicture = 1;
  }
  return false;
}

}  // namespace

void PicturePause(RingChase& rc) {
  if (rc.WaitAfterPicture == 1) {
    screen::PlayMusic(kPromptCue);
    // After the parameter screen the poll below is skipped, leaving a key queued behind ENTER for
    // later. Otherwise one waiting pause can act on two keys, such as F2 then F3.
    if (PictureKeys(rc, screen::WaitKey())) return;
  } else {
    screen::SleepSeconds(1);
  }
  PictureKeys(rc, screen::PollKey());
}

// ------------------------------------------------------ parameter screen ---

namespace {

// Prints the question and reads one number; Enter alone gives 0.
float Ask(const char* question) {
  // Callers take 0 as a request for the default, so a typed 0 has the same effect as Enter alone.
  float answer = 0;
  screen::PrintText(question, screen::End::Stay);
  screen::InputValues(answer);
  return answer;
}

}  // namespace

void ParameterScreen(RingChase& rc) {
  // A point count out of range, or with a fraction (the ring would no longer
  // close on itself), clears the screen and is asked again from the top.
  for (;;) {
    screen::ClearScreen();
    screen::PlayMusic(kPromptCue);
    rc.N = Ask("Number of chasing points (3 thru 100, Default=10): ");
    if (rc.N == 0) rc.N = 10;
    if (rc.N >= 3 && rc.N <= 100 && rc.N == std::floor(rc.N)) break;
  }
  // Resizes for the new count and zeroes the stored start ring, leaving nothing to replay.
  CreateChaseRing(rc.ring, rc.Points());
  // With retrace on, DrawPicture toggles this to 0 and so draws a fresh ring instead of replaying
  // the zeroed one; with retrace off it resets the phase itself.
  rc.ReplayPhase = 1;

  for (;;) {
    rc.NT = Ask("Number of trace points (100 thru 10000, Default=1000): ");
    if (rc.NT == 0) rc.NT = 1000;
    if (rc.NT >= 100 && rc.NT <= 10000) break;
    screen::PlayMusic(kPromptCue);
  }
  // Rounds down to whole rounds of the ring: N = 7 and NT = 100 give 14 * 7 = 98, so the result
  // may fall below the 100 asked for.
  rc.NT = std::floor(rc.NT / rc.N) * rc.N;

  for (;;) {
    rc.alpha = Ask("Velkantor factor alpha (between 0 and 1, Default=0.95) : ");
    if (rc.alpha == 0) rc.alpha = 0.95f;
    // Both ends are excluded: at 1 the points would stand still, and 0 has already become the
    // default.
    if (rc.alpha > 0 && rc.alpha < 1) break;
    screen::PlayMusic(kPromptCue);
  }
  screen::ClearScreen();
}

}  // namespace polygons
