#include "celestial/sphere_horizon_view.h"

#include <cstdint>
#include <string>

#include "screen/screen.h"

namespace celestial {

namespace {

// The picture: the observer at (300, 300); a horizontal direction at
// azimuth az is the screen vector (A cos az, B sin az), the zenith (0, H),
// and a screen vector (X, Y) is drawn at (300 + X, 300 - Y).
constexpr float kA = 200;
constexpr float kB = 70;
constexpr float kH = 200;
constexpr float kCentre = 300;

constexpr float kSouthAzimuth = 110;
constexpr float kNorthAzimuth = 290;
constexpr float kWestAzimuth = 20;

constexpr int kAxisNorth = 11;
constexpr int kAxisSouth = 9;
constexpr int kEquatorPlane = 10;
constexpr int kMeridian = 12;  // the north-south line, the zenith and labels
constexpr int kSunPath = 14;
constexpr int kSightLine = 8;  // the observer to the rising and setting points
constexpr int kToPathCentre = 7;
constexpr int kPrompt = 11;
constexpr int kText = 15;
constexpr int kFrontHorizon = 15;
constexpr int kBackHorizon = 7;

const std::string kNextPhaseLine =
    "     ->   volgende fase = een toets ; END = SPACE" + std::string(31, ' ');

struct Vector {
  float x = 0, y = 0;
};

struct SphereView {
  explicit SphereView(const SkySettings& s) : settings(s) {}
  const SkySettings& settings;
  float pi = 0;
  float alfa = 0;
  bool dome = false;
  Vector S, Wv, Q, P;
  // The horizon phase's current azimuth, its horizon point and colour.
  int16_t i = 0;
  float X = 0, Y = 0;
  int c = kFrontHorizon;
};

// Whether a phase goes on or the user has chosen to leave the view.
enum class Flow { kGoOn, kLeave };

float Rad(const SphereView& v, float degrees) { return Radians(degrees, v.pi); }

Vector Horizontal(const SphereView& v, float azimuth_degrees) {
  const float az = Rad(v, azimuth_degrees);
  return {kA * Cos(az), kB * Sin(az)};
}

// A weighted sum of a horizontal direction and the zenith.
Vector Lifted(const Vector& horizontal, float altitude_radians) {
  return {Cos(altitude_radians) * horizontal.x,
          Cos(altitude_radians) * horizontal.y + Sin(altitude_radians) * kH};
}

// ------------------------------------------------------- phase confirm ---

Flow PhaseConfirm() {
  screen::PlayMusic("l12o4d");
  PrintAt(28, 1, kPrompt, "     ->   Zeker ? (Y = ja, andere toets = doorgaan)              ");
  screen::SetColor(kText);
  const screen::TextValue key = screen::InputChars(1);
  if (key == "y" || key == "Y") return Flow::kLeave;
  PrintAt(28, 1, kPrompt, kNextPhaseLine);
  screen::SetColor(kText);
  return Flow::kGoOn;
}

// One queued key: SPACE asks whether to stop, any other key is dropped.
Flow KeyCheck() {
  if (screen::PollKey() == screen::kKeySpace) return PhaseConfirm();
  return Flow::kGoOn;
}

Flow PauseThenKeyCheck() {
  screen::SleepSeconds(3);
  return KeyCheck();
}

// ---------------------------------------------------------------- entry ---

void Entry(SphereView& v) {
  screen::SetScreenMode(12);
  do {
    screen::ClearScreen();
    screen::PlayMusic("l12o4d");
    PrintAt(28, 1, kPrompt, "     ->   Geef breedtegraad alfa op (-90 -> 90) :", screen::End::Stay);
    screen::InputValues(v.alfa);
  } while (std::fabs(v.alfa) > 90);

  screen::ClearScreen();
  PrintAt(19, 19, kText, "Waarnemer...");
  screen::DrawCircle(kCentre, kCentre, 3, kText);

  screen::PlayMusic("l12o4d");
  PrintAt(28, 1, kPrompt, "     ->   Hemelgewelf tekenen (Y=ja) ", screen::End::Stay);
  screen::TextValue answer;
  screen::InputValues(answer);
  v.dome = answer == "Y" || answer == "y";
  if (v.dome) PrintAt(4, 12, kText, "Hemelgewelf");
  PrintAt(19, 19, kText, std::string(12, ' '));
  PrintAt(19, 3, kText, "Horizon");
  PrintAt(28, 1, kPrompt, kNextPhaseLine);
  screen::SetColor(kText);
}

// ------------------------------------------------------ phase 1: horizon ---

// The sky-dome arc from the current horizon point up to the zenith: solid
// at the four cardinal points, dotted in the horizon half's colour between.
void AzimuthArc(const SphereView& v) {
  const bool cardinal = screen::IntegerRemainder(v.i - 20, 90) == 0;
  for (int16_t j = 0; j <= 90; ++j) {
    const float el = Rad(v, j);
    const float x = kCentre + Cos(el) * v.X;
    const float y = kCentre - (Cos(el) * v.Y + Sin(el) * kH);
    if (cardinal) {
      screen::DrawLineTo(x, y, kMeridian);
    } else {
      screen::SetPixel(x, y, v.c);
    }
  }
  // back on the horizon for the next segment
  screen::SetPixel(kCentre + v.X, kCentre - v.Y, v.c);
}

// The front half of the ellipse solid, the back half dotted; the first
// segment starts at the observer's mark.
Flow HorizonPhase(SphereView& v) {
  for (v.i = 0; v.i <= 360; ++v.i) {
    const float az = Rad(v, v.i);
    v.X = kA * Cos(az);
    v.Y = kB * Sin(az);
    if (v.i > 179) {
      v.c = kBackHorizon;
      screen::SetPixel(kCentre + v.X, kCentre - v.Y, v.c);
    } else {
      v.c = kFrontHorizon;
      screen::DrawLineTo(kCentre + v.X, kCentre - v.Y, v.c);
    }
    if (v.dome && v.i % 10 == 0) AzimuthArc(v);
    if (KeyCheck() == Flow::kLeave) return Flow::kLeave;
  }
  screen::PlayMusic("l12o4d");
  screen::SleepSeconds(3);
  return Flow::kGoOn;
}

// ---------------------------------------------- phase 2: north-south line ---

Flow NorthSouthPhase(SphereView& v) {
  PrintAt(25, 45, kMeridian, v.alfa == 90 ? "Zuid" : "Noord");
  v.S = Horizontal(v, kSouthAzimuth);
  screen::DrawLine(kCentre - v.S.x, kCentre + v.S.y, kCentre + v.S.x, kCentre - v.S.y, kMeridian);
  return PauseThenKeyCheck();
}

// ------------------------------------------------------- phase 3: zenith ---

Flow ZenithPhase(SphereView&) {
  PrintAt(5, 36, kMeridian, "Zenit");
  screen::DrawLine(kCentre, kCentre, kCentre, kCentre - kH, kMeridian);
  return PauseThenKeyCheck();
}

// ----------------------------------------------- phase 4: east-west line ---

Flow EastWestPhase(SphereView& v) {
  PrintAt(10, 3, kEquatorPlane, "Equatorvlak");
  screen::SetColor(kMeridian);
  const char* east = "Oost";
  const char* west = "West";
  if (v.alfa == 90) {
    east = west = "Zuid";
  } else if (v.alfa == -90) {
    east = west = "Noord";
  }
  PrintAt(21, 8, kMeridian, east);
  PrintAt(18, 67, kMeridian, west);
  v.Wv = Horizontal(v, kWestAzimuth);
  screen::DrawLine(kCentre - v.Wv.x, kCentre + v.Wv.y, kCentre + v.Wv.x, kCentre - v.Wv.y,
                   kEquatorPlane);
  return PauseThenKeyCheck();
}

// -------------------------------------------- phase 5: celestial equator ---

Flow EquatorPhase(SphereView& v) {
  v.S = Horizontal(v, kSouthAzimuth);
  const Vector& S = v.S;
  v.Q = Lifted(S, Rad(v, 90 - v.alfa));
  const bool at_pole = std::fabs(v.alfa) == 90;
  if (at_pole) {
    screen::DrawLine(kCentre - v.Q.x, kCentre + v.Q.y, kCentre + v.Q.x, kCentre - v.Q.y,
                     kEquatorPlane);
  } else {
    screen::DrawLine(kCentre, kCentre, kCentre + v.Q.x, kCentre - v.Q.y, kEquatorPlane);
  }
  if (PauseThenKeyCheck() == Flow::kLeave) return Flow::kLeave;

  // From the west point over Q to the east point: the half above the
  // horizon, or at a pole the whole equator, lying in the horizon.
  screen::SetPixel(kCentre + v.Wv.x, kCentre - v.Wv.y, kEquatorPlane);
  const float tmax = at_pole ? 360 : 180;
  float t = 0;
  for (screen::SingleLoop loop(0, tmax, 0.5); loop.Next(t);) {
    const float tr = Rad(v, t);
    const float x = v.Wv.x * Cos(tr) + v.Q.x * Sin(tr);
    const float y = v.Wv.y * Cos(tr) + v.Q.y * Sin(tr);
    screen::SetPixel(kCentre + x, kCentre - y, kEquatorPlane);
    if (KeyCheck() == Flow::kLeave) return Flow::kLeave;
  }
  screen::SleepSeconds(3);
  return Flow::kGoOn;
}

// -------------------------------------------------- phase 6: polar axis ---

Flow PolarAxisPhase(SphereView& v) {
  if (v.alfa >= 0) PrintAt(13, 65, kAxisNorth, "Poolsteras");
  if (v.alfa < 0) PrintAt(13, 65, kAxisSouth, "Poolsteras");
  if (v.alfa <= 0) PrintAt(14, 69, kAxisSouth, "(Zuid)");
  v.P = Lifted(Horizontal(v, kNorthAzimuth), Rad(v, v.alfa));
  if (v.alfa >= 0) {
    screen::DrawLine(kCentre, kCentre, kCentre + v.P.x, kCentre - v.P.y, kAxisNorth);
  }
  if (v.alfa <= 0) {
    screen::DrawLine(kCentre, kCentre, kCentre - v.P.x, kCentre + v.P.y, kAxisSouth);
  }
  return PauseThenKeyCheck();
}

// ------------------------------------------- phase 7: extreme day paths ---

// The sun's day circle at declination d (radians): its centre on the axis,
// the part above the horizon solid on the north side and dotted on the
// south side, and a line from the observer to each rising and setting point.
Flow ExtremeDayPath(const SphereView& v, float d) {
  const float s = Sin(d);
  const float k = Cos(d);
  const Vector K{s * v.P.x, s * v.P.y};
  const Vector U{k * v.Wv.x, k * v.Wv.y};
  const Vector V{k * v.Q.x, k * v.Q.y};
  screen::DrawLine(kCentre, kCentre, kCentre + K.x, kCentre - K.y, kToPathCentre);
  screen::DrawCircle(kCentre + K.x, kCentre - K.y, 2, kSunPath);
  screen::SetPixel(kCentre, kCentre, kSightLine);

  const float f = Rad(v, v.alfa);
  bool above = false;
  float t = 0;
  for (screen::SingleLoop loop(360, 0, -0.5); loop.Next(t);) {
    const float tr = Rad(v, t);
    const float h = Cos(f) * k * Sin(tr) + Sin(f) * s;  // sine of the altitude
    if (h < 0) {
      if (above) {
        above = false;
        screen::DrawLineTo(kCentre, kCentre, kSightLine);
      }
    } else {
      const float n = Cos(f) * s - Sin(f) * k * Sin(tr);  // positive on the north side
      const float x = K.x + U.x * Cos(tr) + V.x * Sin(tr);
      const float y = K.y + U.y * Cos(tr) + V.y * Sin(tr);
      if (t == 360) {
        screen::SetPixel(kCentre + x, kCentre - y, kSunPath);
      } else if (!above) {
        screen::DrawLineTo(kCentre + x, kCentre - y, kSightLine);
      } else if (n < 0) {
        screen::SetPixel(kCentre + x, kCentre - y, kSunPath);
      } else {
        screen::DrawLineTo(kCentre + x, kCentre - y, kSunPath);
      }
      above = true;
    }
    if (KeyCheck() == Flow::kLeave) return Flow::kLeave;
  }
  return Flow::kGoOn;
}

Flow DayPathsPhase(SphereView& v) {
  PrintAt(7, 55, kSunPath, "Uiterste zonnebanen");
  const float tilt = Rad(v, v.settings.EclipticTilt);
  if (ExtremeDayPath(v, tilt) == Flow::kLeave) return Flow::kLeave;
  if (ExtremeDayPath(v, -tilt) == Flow::kLeave) return Flow::kLeave;
  screen::SleepSeconds(3);
  return Flow::kGoOn;
}

// ------------------------------------------------------------------- end ---

void EndSequence(const SphereView& v) {
  PrintAt(28, 1, kPrompt, "     ->   Druk tweemaal een toets..." + std::string(37, ' '));
  screen::SetColor(kText);
  screen::PlayMusic("l12o4dp12d");
  screen::InputChars(1);
  PrintAt(28, 1, kMeridian, std::string(71, ' '));
  screen::SetColor(kText);
  screen::SetTextCursor(2, 1);
  screen::PrintText(screen::Using("                           > Breedtegraad : +##.##\xF8 <", v.alfa));
  screen::SetColor(kText);
  screen::InputChars(1);
}

}  // namespace

void SphereHorizonView(const SkySettings& settings) {
  SphereView v(settings);
  v.pi = settings.pi;
  Entry(v);
  using Phase = Flow (*)(SphereView&);
  constexpr Phase kPhases[] = {HorizonPhase,   NorthSouthPhase, ZenithPhase,  EastWestPhase,
                               EquatorPhase,   PolarAxisPhase,  DayPathsPhase};
  for (Phase phase : kPhases) {
    if (phase(v) == Flow::kLeave) break;
  }
  EndSequence(v);
}

}  // namespace celestial
