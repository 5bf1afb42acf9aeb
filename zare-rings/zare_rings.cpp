#include "zare-rings/zare_rings.h"

#include <cmath>

#include "screen/idioms/idioms.h"

namespace zare_rings {

namespace {

constexpr int16_t kDefaultFieldColour = 4;
constexpr std::string_view kZareTune = "l21o4c+<b-a>ga-cd";
// The tenths of the head factor and the turn limit are added in extended
// precision and kept as singles.
constexpr long double kTenth = 0.1L;

void RunWorm(ZareRings& z);

}  // namespace

// ------------------------------------------------------- main routines ---

void EnglishMain() { ZareRingsMain(kEnglishTexts); }
void DutchMain() { ZareRingsMain(kDutchTexts); }

void ZareRingsMain(const ZareTexts& texts) {
  ZareRings z;
  z.SpeedFactor = screen::LoopCalibrationFactor();
  screen::SetScreenMode(12);
  // Each ESC comes back here: info screen, defaults, a new seed, a new chain.
  for (;;) {
    ShowInfoScreen(texts);
    ResetZareParameters(z);
    BuildInitialChain(z);
    z.FieldColour = kDefaultFieldColour;
    WaitStartKey(texts, z);
    OpenZareField(z);
    RunWorm(z);
  }
}

namespace {

void RunWorm(ZareRings& z) {
  for (;;) {
    StepZare(z);
    z.LastKey = screen::PollKey();
    if (HandleZareKey(z) == KeyOutcome::kBackToInfo) return;
    screen::BusyDelay(z.SpeedFactor, z.DelayCount);
  }
}

}  // namespace

// ----------------------------------------------------------- start-up ---

void ResetZareParameters(ZareRings& z) {
  z.RingCount = 10;
  z.RingRadius = 5;
  z.HeadFactor = 1;
  z.RingSpacing = 8;
  z.Heading = 0;
  z.TurnLimit = 1;
  z.RingColour = 11;
  z.HeadColour = 13;
  z.DelayCount = 512;
  z.KeepRings = 0;
  z.CycleColours = 0;
  z.HideTrail = 0;
  z.EchoPending = 0;
  screen::SeedRandom(screen::TimerSeconds());
}

namespace {

// A turn by up to TurnLimit either way, uniform, from one random draw. The
// start of the range is kept as a single; the random part is added to it in
// extended precision and the new heading is kept as a single.
void TurnHeading(ZareRings& z) {
  const float r = screen::NextRandom();
  const float lowest = z.Heading - z.TurnLimit;
  z.Heading = static_cast<float>(lowest + static_cast<long double>(r + r) * z.TurnLimit);
}

// One coordinate moved by the ring spacing along the single cosine or sine:
// the product and the old coordinate are added in extended precision, kept
// as a single and then rounded to a pixel.
int16_t Advance(int16_t from, int16_t spacing, float along) {
  const float moved = static_cast<float>(static_cast<long double>(spacing) * along + from);
  return screen::ToInteger16(moved);
}

void AdvanceTo(ZareRings& z, int to, int from) {
  z.X[to] = Advance(z.X[from], z.RingSpacing, std::cos(z.Heading));
  z.Y[to] = Advance(z.Y[from], z.RingSpacing, std::sin(z.Heading));
}

}  // namespace

void BuildInitialChain(ZareRings& z) {
  // Not clamped: rings outside the field are drawn clipped when they show.
  z.X[0] = 440;
  z.Y[0] = 240;
  for (int i = 1; i <= kNewest; ++i) {
    TurnHeading(z);
    AdvanceTo(z, i, i - 1);
  }
}

void DrawField(const ZareRings& z) {
  // Text row 1 (pixel rows 0-15) stays outside the field for "ZARE" and the
  // echoes.
  screen::DrawFilledBox(0, 16, 640, 480, z.FieldColour);
}

void OpenZareField(ZareRings& z) {
  screen::ClearScreen();
  DrawField(z);
  z.LastKey.clear();
  screen::SetColor(z.RingColour);
  screen::SetTextCursor(1, 1);
  screen::PrintText("ZARE");
  screen::PlayMusic(kZareTune);
  // The head circle comes with the first step.
  for (int i = 1; i <= z.RingCount; ++i) {
    screen::DrawCircle(z.X[i], z.Y[i], z.RingRadius, z.RingColour);
    screen::SetPixel(z.X[i], z.Y[i], z.HeadColour);
  }
}

// ---------------------------------------------------------------- step ---

namespace {

// The newest position kept inside the field, with room for the head.
void ClampNewest(ZareRings& z) {
  int16_t& x = z.X[kNewest];
  int16_t& y = z.Y[kNewest];
  const float r = z.HeadRadius;
  if (x > 640 - r) x = screen::ToInteger16(640 - r);
  if (x < r) x = screen::ToInteger16(r);
  if (y > 480 - r) y = screen::ToInteger16(480 - r);
  if (y < r + 16) y = screen::ToInteger16(r + 16);
}

// 1, 2, ..., 7, 9, ..., 14, 1, ...: black, grey and white are passed over.
void NextRingColour(ZareRings& z) {
  z.RingColour = static_cast<int16_t>((z.RingColour + 1) % 15);
  if ((z.RingColour & 7) == 0) z.RingColour = static_cast<int16_t>(z.RingColour + 1);
}

}  // namespace

void StepZare(ZareRings& z) {
  // The tail is wiped in black, which leaves the trail on a coloured field,
  // or in the field colour, which hides it.
  z.EraseColour = z.HideTrail != 0 ? z.FieldColour : int16_t{0};
  if (z.KeepRings == 0) {
    screen::DrawCircle(z.X[0], z.Y[0], z.RingRadius, z.EraseColour);
    screen::SetPixel(z.X[0], z.Y[0], z.EraseColour);
  }

  for (int i = 0; i < kNewest; ++i) {
    z.X[i] = z.X[i + 1];
    z.Y[i] = z.Y[i + 1];
  }
  TurnHeading(z);
  AdvanceTo(z, kNewest, kNewest);
  z.HeadRadius = z.RingRadius * z.HeadFactor;
  // The heading stays: a worm at an edge slides along it until its turns
  // lead it away.
  ClampNewest(z);

  if (z.CycleColours == 1) NextRingColour(z);

  // The previous head becomes a ring; its centre dot stays in the head
  // colour it had.
  const int k = z.RingCount;
  screen::DrawCircle(z.X[k - 1], z.Y[k - 1], z.HeadRadius, z.FieldColour);
  screen::DrawCircle(z.X[k - 1], z.Y[k - 1], z.RingRadius, z.RingColour);
  screen::DrawCircle(z.X[k], z.Y[k], z.HeadRadius, z.HeadColour);
  screen::SetPixel(z.X[k], z.Y[k], z.HeadColour);
}

// ----------------------------------------------------- info and prompt ---

void ShowInfoScreen(const ZareTexts& texts) {
  screen::ClearScreen();
  screen::PlayMusic(kZareTune);

  // A worm growing from dots to rings as it moves to the right.
  screen::SetColor(13);
  screen::SetTextCursor(2, 1);
  screen::PrintText("          WORMwormWORMwormWORMwormWORMwormWORMworm");
  screen::PrintText();
  screen::SetColor(11);
  screen::PrintText(std::string(10, ' ') + std::string(10, '\xF9'));
  screen::SetColor(10);
  screen::PrintText(std::string(20, ' ') + std::string(10, '\xF8'));
  screen::SetColor(11);
  screen::PrintText(std::string(30, ' ') + std::string(10, 'o'));
  screen::SetColor(10);
  screen::PrintText(std::string(40, ' ') + std::string(10, '0'));

  screen::SetColor(7);
  screen::SetTextCursor(10, 1);
  for (std::string_view line : texts.key_lines) screen::PrintText(line);
}

void WaitStartKey(const ZareTexts& texts, ZareRings& z) {
  // ESC or ENTER here only start the run.
  z.LastKey = screen::BlinkingKeyPrompt({{28, 18, screen::TextValue(texts.start_prompt)}}, 11, 5).key;
}

// ---------------------------------------------------------------- keys ---

namespace {

// Every echo is six characters on text row 1, over "ZARE" or the last echo.
void Echo(ZareRings& z, const screen::TextValue& text, int colour) {
  screen::SetColor(colour == 0 ? 15 : colour);
  screen::SetTextCursor(1, 1);
  screen::PrintText(text);
  z.EchoTime = screen::TimerSeconds();
  z.EchoPending = 1;
}

// Once an echo has shown for more than two seconds, "ZARE" comes back in the
// echo's colour. SecondsSince keeps it from sticking across midnight.
void RestoreEcho(ZareRings& z) {
  if (screen::SecondsSince(z.EchoTime) > 2 && z.EchoPending == 1) {
    z.EchoPending = 0;
    screen::SetTextCursor(1, 1);
    screen::PrintText("ZARE      ");
  }
}

// A tenth more or less, in extended precision, kept as a single.
float AddTenths(float value, int tenths) {
  return static_cast<float>(static_cast<long double>(value) + tenths * kTenth);
}

void EchoPercent(ZareRings& z, float factor, int colour) {
  Echo(z, screen::Using("###%  ", factor * 100), colour);
}

void ChangeRingCount(ZareRings& z, int by) {
  z.RingCount = static_cast<int16_t>(z.RingCount + by);
  if (z.RingCount < 1) z.RingCount = 1;
  if (z.RingCount > kNewest) z.RingCount = kNewest;
  Echo(z, screen::Using("L =###", z.RingCount), z.RingColour);
}

void SlowDown(ZareRings& z) {
  if (z.DelayCount < 10000) z.DelayCount = static_cast<int16_t>(z.DelayCount * 2);
  Echo(z, screen::Using(" #####", z.DelayCount), 7);
}

void SpeedUp(ZareRings& z) {
  z.DelayCount = z.DelayCount < 2 ? int16_t{1} : screen::ToInteger16(z.DelayCount * 0.5);
  Echo(z, screen::Using(" #####", z.DelayCount), 7);
}

void ChangeRingRadius(ZareRings& z, int by) {
  if (by > 0 && z.RingRadius < 20) z.RingRadius = static_cast<int16_t>(z.RingRadius + 1);
  if (by < 0 && z.RingRadius > 1) z.RingRadius = static_cast<int16_t>(z.RingRadius - 1);
  Echo(z, screen::Using("r =###", z.RingRadius), z.RingColour);
}

void ChangeRingSpacing(ZareRings& z, int by) {
  if (by > 0 && z.RingSpacing < 40) z.RingSpacing = static_cast<int16_t>(z.RingSpacing + 1);
  if (by < 0 && z.RingSpacing > 1) z.RingSpacing = static_cast<int16_t>(z.RingSpacing - 1);
  Echo(z, screen::Using("###   ", z.RingSpacing), z.RingColour);
}

void ChangeHeadFactor(ZareRings& z, int by) {
  if (by > 0 && z.HeadFactor < 2) z.HeadFactor = AddTenths(z.HeadFactor, 1);
  if (by < 0 && z.HeadFactor > 1) z.HeadFactor = AddTenths(z.HeadFactor, -1);
  EchoPercent(z, z.HeadFactor, z.HeadColour);
}

void ChangeTurnLimit(ZareRings& z, int by) {
  if (by > 0 && z.TurnLimit < 2) z.TurnLimit = AddTenths(z.TurnLimit, 1);
  if (by < 0 && z.TurnLimit > 0.5f) z.TurnLimit = AddTenths(z.TurnLimit, -1);
  EchoPercent(z, z.TurnLimit, z.RingColour);
}

// A colour number shown in its own colour.
void EchoColour(ZareRings& z, int16_t colour) { Echo(z, screen::Using("##    ", colour), colour); }

// A new, empty field of the next colour; the worm runs on.
void NewField(ZareRings& z) {
  screen::ClearScreen();
  z.FieldColour = static_cast<int16_t>((z.FieldColour + 1) % 15);
  DrawField(z);
  EchoColour(z, z.FieldColour);
}

void Toggle(ZareRings& z, int16_t& flag, std::string_view word) {
  flag = flag == 1 ? int16_t{0} : int16_t{1};
  Echo(z, screen::TextValue(word), 7);
}

}  // namespace

KeyOutcome HandleZareKey(ZareRings& z) {
  const screen::KeyCode& key = z.LastKey;
  if (key.empty()) {
    RestoreEcho(z);
  } else if (key == screen::ExtendedKey(screen::kScanLeft)) {
    ChangeRingCount(z, -1);
  } else if (key == screen::ExtendedKey(screen::kScanRight)) {
    ChangeRingCount(z, +1);
  } else if (key == "/") {
    SlowDown(z);
  } else if (key == "*") {
    SpeedUp(z);
  } else if (key == screen::ExtendedKey(screen::kScanUp)) {
    ChangeRingRadius(z, +1);
  } else if (key == screen::ExtendedKey(screen::kScanDown)) {
    ChangeRingRadius(z, -1);
  } else if (key == screen::kKeySpace) {
    NewField(z);
  } else if (key == "0") {
    z.RingColour = static_cast<int16_t>((z.RingColour + 1) % 16);
    EchoColour(z, z.RingColour);
  } else if (key == ".") {
    z.HeadColour = static_cast<int16_t>((z.HeadColour + 1) % 16);
    EchoColour(z, z.HeadColour);
  } else if (key == "5") {
    ChangeHeadFactor(z, +1);
  } else if (key == "2") {
    ChangeHeadFactor(z, -1);
  } else if (key == "3") {
    ChangeRingSpacing(z, +1);
  } else if (key == "1") {
    ChangeRingSpacing(z, -1);
  } else if (key == "p") {
    Toggle(z, z.KeepRings, "wissen");
  } else if (key == "i") {
    Toggle(z, z.CycleColours, "cyclen");
  } else if (key == "o") {
    Toggle(z, z.HideTrail, "wrmpad");
  } else if (key == "+") {
    ChangeTurnLimit(z, +1);
  } else if (key == "-") {
    ChangeTurnLimit(z, -1);
  } else if (key == screen::kKeyEscape) {
    z.LastKey.clear();
    return KeyOutcome::kBackToInfo;
  } else if (key == screen::kKeyEnter) {
    screen::PlayMusic(kZareTune);
    screen::EndProgram();
  }
  // Any other key is dropped without a sign, and holds the echo on screen.
  return KeyOutcome::kGoOn;
}

}  // namespace zare_rings
