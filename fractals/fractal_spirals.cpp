#include "fractals/fractal_spirals.h"

#include <cmath>
#include <optional>

#include "screen/idioms/idioms.h"

namespace fractals {

namespace {

const screen::TextValue kWaitOn = "y";

int16_t Rounded(float v) { return screen::ToInteger16(v); }

std::optional<PictureEnd> Pass(Spirals& s);

}  // namespace

// ------------------------------------------------------- main routine ---

void SpiralsMain() {
  Spirals s;
  StartSpirals(s);
  for (;;) {
    if (NewPicture(s)) RunPicture(s);
  }
}

// ----------------------------------------------------------- start-up ---

void StartSpirals(Spirals& s) {
  screen::SeedRandom(screen::TimerSeconds());
  s.pi = 4 * std::atan(1.0f);
  screen::SetScreenMode(12);
  // The ring is drawn in pixels: the window mapping comes after the page.
  screen::IntroScreen({"                    Tolvimar Fractal Spirals"},
                      {"                    Each spiral arm shrinks proportionally,",
                       "                    hence fractally, down its neighbour-successor"},
                      {"     -> SPACE  = Toggle Quicker/Slower image generation",
                       "",
                       "     -> ENTER  = Toggle Wait after each picture On/Off",
                       "                 (If Wait On, push a key to Continue)",
                       "",
                       "     -> ESC    = END",
                       "",
                       "",
                       "     -> Other key = interrupt, and New Tolvimar"},
                      12, screen::Ring{320, 240, 200}, "-> Druk een toets...");
  screen::ClearScreen();
  // The origin at the centre of the screen, y upwards.
  screen::SetWindowCoordinates(-320, -240, 320, 240);
}

// -------------------------------------------------------- new picture ---

int16_t StepsPerArm(float u, int16_t NA) {
  return Rounded(static_cast<float>((9 * static_cast<long double>(u) + 1) * 90 / NA));
}

bool NewPicture(Spirals& s) {
  s.Key.clear();
  s.SH = 0;
  s.NA = Rounded(13 * screen::NextRandom() + 2);
  s.DA = (s.pi + s.pi) / s.NA;
  s.NS = StepsPerArm(screen::NextRandom(), s.NA);
  s.RadiusProfile.assign(s.NS + 1, 0);
  s.ArmColours.assign(s.NA + 1, 0);
  screen::ClearScreen();
  float S = 400 * screen::NextRandom() + 100;
  const float DR = 15 * screen::NextRandom() + 5;
  s.DTH = s.DA / s.NS;

  // NA different colours out of 1..15: a colour already taken is drawn again
  // and compared from the first arm on.
  for (int J = 0; J < s.NA; ++J) {
    s.ArmColours[J] = Rounded(14 * screen::NextRandom() + 1);
    for (int earlier = 0; earlier < J;) {
      if (s.ArmColours[earlier] == s.ArmColours[J]) {
        s.ArmColours[J] = Rounded(14 * screen::NextRandom() + 1);
        earlier = 0;
      } else {
        ++earlier;
      }
    }
  }

  // A bounded random walk of the radius; it goes on from the clamped value.
  for (int J = 0; J <= s.NS; ++J) {
    float R = S + (2 * screen::NextRandom() - 1) * DR;
    if (R > 500) R = 500;
    if (R < 50) R = 50;
    s.RadiusProfile[J] = Rounded(R);
    S = R;
  }

  s.Q = static_cast<float>(s.RadiusProfile[0]) / static_cast<float>(s.RadiusProfile[s.NS]);
  if (s.Q > 1) {
    // The profile shrinks towards its end: the passes run forward.
    s.Q = 1 / s.Q;
    s.FirstStep = 1, s.LastStep = s.NS, s.StepIncrement = 1;
    s.FirstArm = 0, s.LastArm = static_cast<int16_t>(s.NA - 1), s.ArmIncrement = 1;
    s.DT = s.DTH;
    s.FirstIndex = 0;
  } else {
    s.FirstStep = static_cast<int16_t>(s.NS - 1), s.LastStep = 0, s.StepIncrement = -1;
    s.FirstArm = static_cast<int16_t>(s.NA - 1), s.LastArm = 0, s.ArmIncrement = -1;
    s.DT = -s.DTH;
    s.FirstIndex = s.NS;
  }
  // Too little shrinking per pass: the picture is not drawn at all.
  return !(s.Q > 0.95f);
}

PictureEnd RunPicture(Spirals& s) {
  for (;;) {
    if (const std::optional<PictureEnd> end = Pass(s)) return *end;
    ++s.SH;
  }
}

namespace {

// ---------------------------------------------------------------- pass ---

// The pause after the end test; a picture that goes on after it (ENTER as
// the key that ended the wait) gives nothing.
std::optional<PictureEnd> PicturePause(const Spirals& s) {
  if (s.WaitMode == kWaitOn) {
    screen::PlayMusic("o4l42a");
    screen::SleepSeconds();  // the key stays queued and is taken below
    return std::nullopt;
  }
  screen::SleepSeconds(1);
  return PictureEnd::kComplete;
}

// The key of one step; nothing when the picture goes on.
std::optional<PictureEnd> StepKey(Spirals& s) {
  s.Key = screen::PollKey();
  if (s.Key == screen::kKeySpace) s.SlowMode = s.SlowMode == 1 ? 0 : 1;
  if (s.Key == screen::kKeyEscape) screen::EndProgram();
  if (s.Key == screen::kKeyEnter) {
    s.WaitMode = s.WaitMode.empty() ? kWaitOn : screen::TextValue();
    s.Key.clear();
  }
  if (!s.Key.empty()) return PictureEnd::kKey;
  return std::nullopt;
}

// One segment per arm, from the previous step's rounded radius R0 at the
// previous angle to this step's radius R. Angles run from the y axis towards
// the x axis, clockwise on the screen.
void DrawStep(const Spirals& s, float TH, float R0, float R) {
  for (int K = s.FirstArm;; K += s.ArmIncrement) {
    const float A = K * s.DA + TH;
    const int colour = s.Forward() ? (s.NA - K + s.SH) % s.NA : (K + s.SH) % s.NA;
    screen::DrawLine(R0 * std::sin(A - s.DT), R0 * std::cos(A - s.DT), R * std::sin(A),
                     R * std::cos(A), s.ArmColours[colour]);
    if (K == s.LastArm) break;
  }
}

std::optional<PictureEnd> Pass(Spirals& s) {
  int16_t& first = s.RadiusProfile[s.FirstIndex];
  first = Rounded(s.Q * first);
  float R0 = first;
  for (int I = s.FirstStep;; I += s.StepIncrement) {
    const float TH = I * s.DTH;
    const float R = s.Q * s.RadiusProfile[I];
    if (std::fabs(R - s.RadiusProfile[I]) < 0.6f) {
      if (const std::optional<PictureEnd> end = PicturePause(s)) return end;
    }
    if (const std::optional<PictureEnd> end = StepKey(s)) return end;
    s.RadiusProfile[I] = Rounded(R);
    DrawStep(s, TH, R0, R);
    R0 = s.RadiusProfile[I];
    if (s.SlowMode == 1) screen::BusyDelay(2000, 200);
    if (I == s.LastStep) break;
  }
  return std::nullopt;
}

}  // namespace

}  // namespace fractals
