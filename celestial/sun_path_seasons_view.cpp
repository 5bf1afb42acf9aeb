#include "celestial/sun_path_seasons_view.h"

#include <cmath>
#include <string>

#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace celestial {

namespace {

constexpr float kR = 150;
constexpr float kCentreX = 320;
constexpr float kCentreY = 300;
constexpr float kHorizonLeft = 170;
constexpr float kHorizonRight = 470;

constexpr int kSummerNorth = 3;
constexpr int kWinterNorth = 2;
constexpr int kNorthPole = 9;
constexpr int kSouthPole = 10;
constexpr int kEquator = 14;
constexpr int kPrompt = 11;
constexpr int kFrame = 15;
constexpr int kErased = 0;

constexpr float kSweepStep = 0.2f;

// ------------------------------------------------------------------ frame ---

// The sky's half circle, the horizon, the polar axis and the direction of
// the celestial equator; drawn again after every chord to repair what the
// erasing took from them.
void DrawSectionFrame(const SunPathView& v) {
  screen::DrawArc(kCentreX, kCentreY, kR, kFrame, 0, v.settings.pi);
  if (v.alfa == 0) {
    // at the equator both celestial poles lie on the horizon
    screen::DrawLine(kHorizonLeft, kCentreY, kCentreX, kCentreY, kSouthPole);
    screen::DrawLine(kCentreX, kCentreY, kHorizonRight, kCentreY, kNorthPole);
  } else if (std::fabs(v.alfa) == 90) {
    // at a pole the equator lies in the horizon
    screen::DrawLine(kHorizonLeft, kCentreY, kHorizonRight, kCentreY, kEquator);
  } else {
    screen::DrawLine(kHorizonLeft, kCentreY, kHorizonRight, kCentreY, kFrame);
  }
  if (v.alfa > 0) {
    screen::DrawLine(kCentreX, kCentreY, kCentreX + v.Rs, kCentreY - v.Rc, kNorthPole);
  } else {
    screen::DrawLine(kCentreX, kCentreY, kCentreX - v.Rs, kCentreY + v.Rc, kSouthPole);
  }
  screen::DrawLine(kCentreX, kCentreY, kCentreX - v.Rc, kCentreY - v.Rs, kEquator);
}

void MeridianSection(const SunPathView& v) {
  PrintAt(24, 45, kFrame, screen::Using("Breedtegraad alfa :+##.##", v.alfa));
  PrintAt(27, 41, kPrompt, "  ->   Druk op een toets...         ");
  PrintAt(24, 1, kSummerNorth, "Zomer noord, winter zuid");
  PrintAt(25, 1, kWinterNorth, "Winter noord, zomer zuid");
  if (v.alfa == 0) {
    PrintAt(26, 1, kFrame, "Hemelpoolas ", screen::End::Stay);
    screen::SetColor(kNorthPole);
    screen::PrintText("noord, ", screen::End::Stay);
    screen::SetColor(kSouthPole);
    screen::PrintText("zuid");
  } else if (v.alfa > 0) {
    PrintAt(26, 1, kNorthPole, "Hemelpoolas noord");
  } else {
    PrintAt(26, 1, kSouthPole, "Hemelpoolas zuid");
  }
  PrintAt(27, 1, kEquator, "Hemelequator");
  screen::SetColor(kFrame);
  screen::SetTextCursor(9, 37);
  screen::PrintText("Zenit");
  if (v.alfa == 90) {
    PrintAt(19, 15, kNorthPole, "Zuid");
    PrintAt(19, 62, kNorthPole, "Zuid");
  } else if (v.alfa == -90) {
    PrintAt(19, 15, kSouthPole, "Noord");
    PrintAt(19, 62, kSouthPole, "Noord");
  } else {
    PrintAt(19, 15, kFrame, "Zuid");
    PrintAt(19, 62, kFrame, "Noord");
  }
  screen::SetColor(kFrame);
  DrawSectionFrame(v);
}

void AskSectionLatitude(SunPathView& v) {
  screen::PlayMusic("l12o4d");
  PrintAt(27, 41, kSummerNorth, "    (Kies alfa > +/-90\xF8 voor END)");
  PrintAt(25, 41, kPrompt, "  ->   Nieuwe waarde  ", screen::End::Stay);
  screen::PrintText("? ", screen::End::Stay);
  screen::InputValues(v.alfa);
  screen::SetColor(kFrame);
}

// ------------------------------------------------------------- day chord ---

// Where the chord meets the horizon replaces its end below it.
void ClipChordAtHorizon(Chord& ch) {
  const float xh = ch.x1 - ch.y1 * (ch.x2 - ch.x1) / (ch.y2 - ch.y1);
  if (ch.y1 < 0) {
    ch.x1 = xh;
    ch.y1 = 0;
  }
  if (ch.y2 < 0) {
    ch.x2 = xh;
    ch.y2 = 0;
  }
}

void DrawChord(const Chord& ch, int colour) {
  screen::DrawLine(kCentreX + ch.x1, kCentreY - ch.y1, kCentreX + ch.x2, kCentreY - ch.y2, colour);
}

// The day path for the sweep value d (the sun at declination -d): cut off
// at the horizon, drawn after erasing the previous one. Returns false when
// it lies wholly below the horizon and nothing was drawn.
bool DayChord(SunPathView& v, float d) {
  const float dr = Radians(d, v.settings.pi);
  const float yb = kR * Sin(-dr);
  const float xb = kR * Cos(-dr);
  v.previous = v.chord;
  Chord& ch = v.chord;
  ch = {RotateX(-xb, yb, v.c, v.s), RotateY(-xb, yb, v.c, v.s), RotateX(xb, yb, v.c, v.s),
        RotateY(xb, yb, v.c, v.s)};
  if (ch.y1 < 0 && ch.y2 < 0) {
    // wholly below the horizon: the sweep hurries through the polar night
    screen::BusyDelay(1, 1000);
    return false;
  }
  if (ch.y1 * ch.y2 < 0) ClipChordAtHorizon(ch);
  DrawChord(v.previous, kErased);
  if (d < 0) {
    v.chord_colour = kSummerNorth;
  } else if (d > 0) {
    v.chord_colour = kWinterNorth;
  } else if (v.chord_colour == 0) {
    // Without any tilt every day path is the equinox's: the celestial
    // equator, in its colour rather than in black.
    v.chord_colour = kEquator;
  }
  DrawChord(ch, v.chord_colour);
  DrawSectionFrame(v);
  screen::BusyDelay(10000, 200);
  return true;
}

// ------------------------------------------------------------------- end ---

void EndSequence() {
  screen::SetTextCursor(24, 1);
  for (int row = 24; row <= 27; ++row) screen::PrintText(std::string(27, ' '));
  screen::PlayMusic("l12o4dp12d");
  screen::SetColor(kPrompt);
  screen::PrintText("     ->   Druk een toets...");
  screen::SetColor(kFrame);
  screen::InputChars(1);
}

}  // namespace

void SetSectionLatitude(SunPathView& v, float alfa) {
  v.alfa = alfa;
  const float colat = Radians(90 - alfa, v.settings.pi);
  v.c = Cos(colat);
  v.s = Sin(colat);
  v.Rs = kR * v.s;
  v.Rc = kR * v.c;
}

SweepResult Sweep(SunPathView& v, SweepDirection direction) {
  const float tilt = v.settings.EclipticTilt;
  const bool to_winter = direction == SweepDirection::kTowardsNorthernWinter;
  SweepResult result;
  float d = 0;
  for (screen::SingleLoop loop(to_winter ? -tilt : tilt, to_winter ? tilt : -tilt,
                               to_winter ? kSweepStep : -kSweepStep);
       loop.Next(d);) {
    ++result.steps;
    if (DayChord(v, d)) ++result.drawn;
    if (!screen::PollKey().empty()) {
      result.key_taken = true;
      break;
    }
  }
  return result;
}

void SunPathSeasonsView(const SkySettings& settings) {
  SunPathView v(settings);
  screen::SetScreenMode(12);
  MeridianSection(v);
  AskSectionLatitude(v);
  while (std::fabs(v.alfa) <= 90) {
    SetSectionLatitude(v, v.alfa);
    screen::ClearScreen();
    for (;;) {
      MeridianSection(v);
      if (Sweep(v, SweepDirection::kTowardsNorthernWinter).key_taken) break;
      if (Sweep(v, SweepDirection::kTowardsNorthernSummer).key_taken) break;
    }
    AskSectionLatitude(v);
  }
  EndSequence();
}

}  // namespace celestial
