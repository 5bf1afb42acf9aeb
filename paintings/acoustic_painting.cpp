#include "paintings/acoustic_painting.h"

#include <cmath>

#include "screen/idioms/idioms.h"

namespace paintings {

namespace {

constexpr int kTitleColour = 11;
constexpr int kBodyColour = 15;
constexpr float kSirenBound = 0.00005f;
constexpr float kHighestFHIToRaise = 5000;
constexpr float kLowestFLOToHalve = 80;
constexpr float kToneGap = 50;  // FHI stays more than this above FLO
constexpr double kFHIStep = 1.1;
constexpr float kSirenStepsPerSecond = 72;
// The key poll ends at the next change of the timer, the wait after it at
// the tick after that; the interval adds three ticks.
constexpr float kPollSeconds = 0.001f;
constexpr float kWaitSeconds = 0.05f;
constexpr float kIntervalSeconds = 0.15f;

float Toggled(float switch_value) { return std::fabs(1 - switch_value); }

// A wait on the timer alone, reading no keys.
void WaitOnTimer(float seconds) { screen::WaitOnTimer(screen::TimerSeconds(), seconds); }

// The oldest key, or an empty one once the timer has moved on.
screen::KeyCode PollUntilTimerMoves() {
  const float start = screen::TimerSeconds();
  screen::KeyCode key;
  do {
    key = screen::PollKey();
  } while (key.empty() && screen::SecondsSince(start) < kPollSeconds);
  return key;
}

screen::TextValue ArrowLine(char arrow, const char* text) {
  return screen::TextValue(9, ' ') + arrow + text;
}

void ShowTitle() {
  screen::TitleBlock(
      {{"", kTitleColour},
       {"                Pelkorvits akoestisch tableau", kTitleColour},
       {"                Pelkorvit acoustic painting", kTitleColour},
       {"                *****************************", kTitleColour},
       {"", kTitleColour},
       {"   Elk geluid is proportioneel aan kleur, positie en grootte rechthoek", kBodyColour},
       {"   Each sound is proportional to colour, position and size rectangle", kBodyColour},
       {"", kBodyColour},
       {"       Press a key for changing SOUND properties:", kBodyColour},
       {"", kBodyColour},
       {ArrowLine('\x1a', "   : double lowest frequency"), kBodyColour},
       {ArrowLine('\x1b', "   : halve lowest frequency"), kBodyColour},
       {ArrowLine('\x18', "   : increase highest frequency by 10%"), kBodyColour},
       {ArrowLine('\x19', "   : decrease highest frequency by 10%"), kBodyColour},
       {"        '.'  : toggle SOUND ON/OFF", kBodyColour},
       {"       ENTER : interval switch", kBodyColour},
       {"        '0'  : CLSireene", kBodyColour},
       {"       SPACE : END", kBodyColour},
       {"", kBodyColour},
       {"      *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  *  * ",
        kBodyColour}},
      13, kTitleColour);
}

}  // namespace

// ------------------------------------------------------- main routine ---

void AcousticPaintingMain() {
  screen::SetScreenMode(12);
  ShowTitle();
  // After the title, so the seed depends on when its key came.
  screen::SeedRandom(screen::TimerSeconds());
  AcousticPainting p;
  p.SoundSwitch = 1;
  p.FHI = 1200;
  p.FLO = 640;
  p.IntervalSwitch = 0;
  PaintRectangles(p);
}

void PaintRectangles(AcousticPainting& p) {
  for (;;) {
    if (SirenByChance()) RunSiren(p);
    PaintRectangle(p);
    p.Key = PollUntilTimerMoves();
    if (ActOnKey(p, p.Key) == AfterKey::kNextRectangle) continue;
    WaitOnTimer(kWaitSeconds);
    if (p.IntervalSwitch != 0) WaitOnTimer(kIntervalSeconds);
  }
}

// --------------------------------------------------------- rectangles ---

bool SirenByChance() {
  const float u = screen::NextRandom();
  const float u_again = screen::NextRandom();
  const float difference = u - u_again;
  return std::fabs(difference) < kSirenBound;
}

void PaintRectangle(AcousticPainting& p) {
  p.u1 = screen::NextRandom();
  p.u2 = screen::NextRandom();
  p.u3 = screen::NextRandom();
  p.u4 = screen::NextRandom();
  p.x = 640 * p.u1;
  p.y = 480 * p.u2;
  // Never past the right or bottom edge; the far corner may lie on column
  // 640 or row 480, which are clipped.
  p.w = p.u3 * (640 - p.x);
  p.h = p.u4 * (480 - p.y);
  p.c = std::floor(16 * screen::NextRandom());
  screen::DrawFilledBox(p.x, p.y, p.x + p.w, p.y + p.h, static_cast<int>(p.c));
  // One tick is far below the quarter second that would hold the program.
  if (p.SoundSwitch != 0) screen::PlayTone(ToneFrequency(p), 1);
}

double ToneFrequency(const AcousticPainting& p) {
  const long double product = static_cast<long double>(p.u1) * p.u2 * p.u3 * p.u4;
  return static_cast<double>(p.FLO + std::sqrt(product) * p.c * p.FHI / 16);
}

// ---------------------------------------------------------------- keys ---

AfterKey ActOnKey(AcousticPainting& p, const screen::KeyCode& key) {
  if (key == ".") {
    p.SoundSwitch = Toggled(p.SoundSwitch);
  } else if (key == screen::ExtendedKey(screen::kScanUp)) {
    if (p.FHI < kHighestFHIToRaise) p.FHI = static_cast<float>(p.FHI * kFHIStep);
  } else if (key == screen::ExtendedKey(screen::kScanDown)) {
    const auto lowered = static_cast<float>(p.FHI / kFHIStep);
    if (lowered > p.FLO + kToneGap) p.FHI = lowered;
  } else if (key == screen::ExtendedKey(screen::kScanRight)) {
    if (2 * p.FLO < p.FHI - kToneGap) p.FLO = 2 * p.FLO;
  } else if (key == screen::ExtendedKey(screen::kScanLeft)) {
    if (p.FLO > kLowestFLOToHalve) p.FLO = p.FLO * 0.5f;
  } else if (key == screen::kKeyEnter) {
    p.IntervalSwitch = Toggled(p.IntervalSwitch);
  } else if (key == "0") {
    RunSiren(p);
    return AfterKey::kNextRectangle;
  } else if (key == screen::kKeySpace) {
    screen::EndProgram();
  }
  return AfterKey::kWait;
}

// -------------------------------------------------------------- siren ---

Siren StartSiren(const AcousticPainting& p) {
  Siren s;
  s.start = p.FLO;
  s.end = p.FHI;
  s.D = p.FHI - p.FLO;
  s.step = s.D / 320;
  return s;
}

void SirenPass(const AcousticPainting& p, Siren& s) {
  s.pass_start = screen::TimerSeconds();
  s.n = 0;
  // The frequency runs on in double precision, so whether the pass reaches
  // FHI (or FLO) itself does not hang on single roundings of the step.
  const auto before_end = [&s] { return s.step >= 0 ? s.f <= s.end : s.f >= s.end; };
  for (s.f = s.start; before_end(); s.f += s.step) {
    s.n = s.n + 1;
    // Both passes measure from FLO: 320 pixels wide and 240 high at FHI.
    const auto dx = static_cast<float>((s.f - p.FLO) * 320 / s.D);
    const auto dy = static_cast<float>((s.f - p.FLO) * 240 / s.D);
    screen::DrawBox(320 - dx, 240 - dy, dx + 320, dy + 240, static_cast<int>(p.c));
    if (p.SoundSwitch != 0 && screen::IntegerRemainder(s.n, 4) == 0) screen::PlayTone(s.f, 1);
    screen::WaitOnTimer(s.pass_start, s.n / kSirenStepsPerSecond);
  }
}

void RunSiren(AcousticPainting& p) {
  Siren s = StartSiren(p);
  for (;;) {
    SirenPass(p, s);
    if (!(s.step > 0)) return;
    s.step = -s.step;
    s.start = p.FHI;
    s.end = p.FLO;
    p.c = 0;
  }
}

}  // namespace paintings
