/*
 * Two sine waves are summed column by column and the sum travels right across the screen while
 * keys change its shape. Each wave keeps its current samples in W and those of the frame last
 * drawn in OLD. A frame shifts W by one column, acts on a key, blackens what OLD describes while
 * drawing what W describes, then copies W to OLD. That order matters, because the erase finds the
 * previous picture only through OLD. Changes to wave lengths, beam width or drawing mode clear the
 * screen instead.
 */
#include "waves/travelling_waves.h"

#include <cmath>

#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace waves {

namespace {

constexpr int kBlack = 0;
// The wave lengths and the beam width move by 10 % a key.
constexpr double kStep = 1.1;
// Still wide enough to grow again: 5 x 1.1 = 5.5 rounds to 6, whereas 4.4 would round back to 4.
// It also keeps BW from reaching 0, which divides in BuildBandColours and steps the beam loops.
constexpr int16_t kNarrowestBeam = 5;
// Tested before widening, so 50 still becomes 55, while 51 is refused.
constexpr int16_t kWidestBeamToWiden = 50;
constexpr float kLongestWave = 640;

// 100 sine(2 x pi / length), each step in single precision and the sample
// rounded to the nearest pixel, ties to even.
int16_t Sample(int x, float length) {
  const auto argument =
      static_cast<float>(2.0L * x * screen::kSinglePi / static_cast<long double>(length));
  const float product = 100.0f * std::sin(argument);
  return static_cast<int16_t>(screen::RoundHalfEven(double(product)));
}

// The beam width times or divided by 1.1, through a single, to the nearest
// pixel.
int16_t ScaledBeamWidth(long double scaled) {
  return screen::ToInteger16(static_cast<float>(scaled));
}

// A wave length one step shorter, or nothing when it would fall below the
// beam width; one step longer, or nothing past the screen's width.
bool ShortenWave(float& length, int16_t beam_width) {
  const long double shorter = length / static_cast<long double>(kStep);
  // Tested before the assignment, so a refused step leaves the length as it was.
  if (shorter < beam_width) return false;
  length = static_cast<float>(shorter);
  return true;
}

bool LengthenWave(float& length) {
  const long double longer = length * static_cast<long double>(kStep);
  if (longer > kLongestWave) return false;
  length = static_cast<float>(longer);
  return true;
}

void Refuse() { screen::PlayMusic(kRefusalTune); }

// The sample that enters at column 0 is the one a wave length less one column along, which
// continues the sine without a jump. Length 185 reads index 184; 150.9135 reads index 150, so that
// wave then repeats every 151 columns. The 640 limit on lengthening keeps the index at 639 or
// below.
int16_t EnteringSample(const WaveBuffer& wave, float length) {
  const double index = screen::RoundHalfEven(double(length) - 1);
  return wave.W[static_cast<int>(index)];
}

void ShiftWave(WaveBuffer& wave, int16_t entering) {
  // Runs from the right end down; going upwards would copy W[0] into every column.
  for (int x = kLastColumn; x >= 1; --x) wave.W[x] = wave.W[x - 1];
  wave.W[0] = entering;
}

// ------------------------------------------------------------ drawing ---

void DrawLines(const TravellingWaves& w) {
  for (int x = 1; x <= kLastColumn; ++x) {
    // Old piece first, then new: where the two cross, the reverse order would leave black gaps in
    // the new line.
    screen::DrawLine(x - 1, OldRow(w, x - 1), x, OldRow(w, x), kBlack);
    screen::DrawLine(x - 1, NewRow(w, x - 1), x, NewRow(w, x), w.COL[x]);
  }
}

// Each beam joins the sums at its two edges; the next beam shares its right
// edge's column.
void DrawChainedBeams(const TravellingWaves& w) {
  // Only whole beams are drawn. With BW 11 the last one ends at column 638 and column 639 stays
  // empty.
  for (int x = w.BW; x <= kLastColumn; x += w.BW) {
    screen::DrawFilledBox(x - w.BW, OldRow(w, x - w.BW), x, OldRow(w, x), kBlack);
    screen::DrawFilledBox(x - w.BW, NewRow(w, x - w.BW), x, NewRow(w, x), w.COL[x]);
  }
}

void DrawZeroBasedBeams(const TravellingWaves& w) {
  for (int x = w.BW; x <= kLastColumn; x += w.BW) {
    screen::DrawFilledBox(x - w.BW, kZeroRow, x, OldRow(w, x), kBlack);
    screen::DrawFilledBox(x - w.BW, kZeroRow, x, NewRow(w, x), w.COL[x]);
  }
}

void DrawDots(const TravellingWaves& w) {
  for (int x = 1; x <= kLastColumn; ++x) {
    screen::SetPixel(x, OldRow(w, x), kBlack);
    screen::SetPixel(x, NewRow(w, x), w.COL[x]);
  }
}

void KeepFrame(TravellingWaves& w) {
  // Must follow the drawing and come before the next ShiftWaves, which overwrites W.
  w.wave1.OLD = w.wave1.W;
  w.wave2.OLD = w.wave2.W;
}

// ------------------------------------------------------- introduction ---

void ShowWaveIntro(TravellingWaves& w) {
  screen::IntroScreen(
      {"        ZOEEEEEEEEEF           a wave game"},
      {"        two compound waves and their interaction: experiment with",
       "        lengths and beams to see wave packages floating by"},
      {"     -> '0'                  = draw dots",
       "     -> '1'                  = draw lines",
       "     -> '2'                  = draw chained beams",
       "     -> '3'                  = draw zero based beams",
       // The help names Up/Dn for wave length 1 and Lt/Rt for wave length
       // 2; the keys work the other way round (Left/Right change wave 1).
       "     -> arrows Up or Dn      = + or - 10% wave length 1",
       "     -> arrows Lt or Rt      = + or - 10% wave length 2",
       "     -> '+' or '-'           = + or - 10% beam widths",
       "     -> SPACE                = END"},
      12, screen::Ring{320, 240, 200}, "-> Push a key...");
  w.DrawMode.clear();
  screen::ClearScreen();
}

}  // namespace

// Each sample lies within -100 to 100, so the sum stays within 200 rows of kZeroRow.
int NewRow(const TravellingWaves& w, int x) { return w.wave1.W[x] + w.wave2.W[x] + kZeroRow; }

int OldRow(const TravellingWaves& w, int x) {
  return w.wave1.OLD[x] + w.wave2.OLD[x] + kZeroRow;
}

// ------------------------------------------------------- main routine ---

void TravellingWavesGame() {
  TravellingWaves w;
  screen::SetScreenMode(12);
  ShowWaveIntro(w);
  SetWaveDefaults(w);
  BuildWaveTables(w);
  BuildBandColours(w);
  for (;;) {
    // The shift comes before the key, so the first frame is already one column on from the tables.
    // A key that rebuilds the tables discards that frame's shift.
    ShiftWaves(w);
    ActOnKey(w, screen::PollKey());
    DrawWaveFrame(w);
    KeepFrame(w);
    // SPACE is stored by ActOnKey like any other mode key and draws as dots, so one last frame
    // appears before the end.
    if (w.DrawMode == " ") screen::EndProgram();
  }
}

// ------------------------------------------------------------- tables ---

void SetWaveDefaults(TravellingWaves& w) {
  w.L1 = kDefaultL1;
  w.L2 = kDefaultL2;
  w.BW = kDefaultBeamWidth;
  w.DrawMode.clear();
}

// Restarts both waves from column 0, even when only one length changed. OLD is overwritten too, so
// the picture on the screen could no longer be erased piece by piece; hence the clearing.
void BuildWaveTables(TravellingWaves& w) {
  screen::ClearScreen();
  for (int x = 0; x <= kLastColumn; ++x) {
    w.wave1.W[x] = w.wave1.OLD[x] = Sample(x, w.L1);
    w.wave2.W[x] = w.wave2.OLD[x] = Sample(x, w.L2);
  }
  screen::ClearScreen();
}

void BuildBandColours(TravellingWaves& w) {
  for (int x = 0; x <= kLastColumn; ++x) {
    // With BW 10, column 5 gives 0.5, band 0 and colour 9; column 15 gives 1.5, band 2 and colour
    // 11. Colours run from 9 to 14 and then repeat.
    const long double band = screen::RoundHalfEven(static_cast<long double>(x) / w.BW);
    w.COL[x] = static_cast<int16_t>(static_cast<int64_t>(band) % 6 + 9);
  }
}

void ShiftWaves(TravellingWaves& w) {
  // Both entering samples are read before either wave moves, since shifting changes what each
  // index holds.
  const int16_t e1 = EnteringSample(w.wave1, w.L1);
  const int16_t e2 = EnteringSample(w.wave2, w.L2);
  ShiftWave(w.wave1, e1);
  ShiftWave(w.wave2, e2);
}

// ---------------------------------------------------------------- keys ---

void ActOnKey(TravellingWaves& w, const screen::KeyCode& key) {
  // Without this return an empty key would reach the last branch and reset DrawMode to dots.
  if (key.empty()) return;
  if (key == "+") {
    if (w.BW > kWidestBeamToWiden) return Refuse();
    w.BW = ScaledBeamWidth(w.BW * static_cast<long double>(kStep));
    // Bands and beam edges both depend on BW. Beams drawn at the old edges would not be covered by
    // an erase at the new ones, so the screen is cleared as well.
    BuildBandColours(w);
    screen::ClearScreen();
  } else if (key == "-") {
    if (w.BW <= kNarrowestBeam) return Refuse();
    w.BW = ScaledBeamWidth(w.BW / static_cast<long double>(kStep));
    BuildBandColours(w);
    screen::ClearScreen();
  } else if (key == screen::kKeyEnter) {
    SetWaveDefaults(w);
    BuildWaveTables(w);
    BuildBandColours(w);
  } else if (key == screen::ExtendedKey(screen::kScanLeft)) {
    if (!ShortenWave(w.L1, w.BW)) return Refuse();
    BuildWaveTables(w);
  } else if (key == screen::ExtendedKey(screen::kScanRight)) {
    if (!LengthenWave(w.L1)) return Refuse();
    BuildWaveTables(w);
  } else if (key == screen::ExtendedKey(screen::kScanDown)) {
    if (!ShortenWave(w.L2, w.BW)) return Refuse();
    BuildWaveTables(w);
  } else if (key == screen::ExtendedKey(screen::kScanUp)) {
    if (!LengthenWave(w.L2)) return Refuse();
    BuildWaveTables(w);
  } else {
    // Keys without a case of their own end up here, and DrawWaveFrame draws dots for modes other
    // than "1", "2" and "3". The clearing removes shapes that the new mode's erase would miss.
    w.DrawMode = key;
    screen::ClearScreen();
  }
}

// ------------------------------------------------------------- frames ---

void DrawWaveFrame(const TravellingWaves& w) {
  if (w.DrawMode == "1") {
    DrawLines(w);
  } else if (w.DrawMode == "2") {
    DrawChainedBeams(w);
  } else if (w.DrawMode == "3") {
    DrawZeroBasedBeams(w);
  } else {
    DrawDots(w);
  }
  screen::BusyDelay(10000, 200);
}

}  // namespace waves
