#include "twin-paradox/round_trip_voyage.h"

#include <cmath>

#include "screen/idioms/idioms.h"

namespace twin_paradox {

namespace {

constexpr int kHomeBar = 15;
constexpr int kVoyagerBar = 6;
constexpr int kTrace = 8;
constexpr int kBlack = 0;
constexpr int kHomeAge = 7;

void DrawVoyage(Voyage& voyage);

}  // namespace

// ------------------------------------------------------- main routine ---

void TwinVoyageMain() {
  screen::SetScreenMode(12);
  Voyage voyage;
  voyage.T = 50;
  // Distance in light-years to the right, age in years upwards; the mapping
  // stays for every voyage.
  screen::SetWindowCoordinates(-voyage.T / 4, 3 * voyage.T, 1.25f * voyage.T, -voyage.T);
  voyage.v = 0.6f;
  for (;;) {
    DrawVoyage(voyage);
    const screen::KeyCode key = screen::WaitKey();
    if (key == screen::kKeySpace) screen::EndProgram();
    voyage.v = NextVelocity(voyage.v, key);
    screen::ClearScreen();
  }
}

float NextVelocity(float v, const screen::KeyCode& key) {
  // Worked out in extended precision and stored as a single.
  if (key == "+" && v < 0.8999f) return static_cast<float>(static_cast<long double>(v) + 0.1L);
  if (key == "-" && v > 0.11f) return static_cast<float>(static_cast<long double>(v) - 0.1L);
  return v;
}

namespace {

// ------------------------------------------------------------ screens ---

void ShowHeadline(const Voyage& voyage) {
  screen::SetColor(kVoyagerBar);
  screen::SetTextCursor(3, 25);
  screen::PrintText(screen::Using("(velocity: ##.##c", voyage.v), screen::End::Stay);
  screen::PrintText(screen::Using("    max. distance: ###.# LYs)", voyage.v * voyage.T));
}

void ShowAges(const Voyage& voyage) {
  screen::SetColor(kHomeAge);
  screen::SetTextCursor(2, 1);
  screen::PrintText(screen::Using("age homebody: ###.# Ys", voyage.t));
  screen::SetColor(kVoyagerBar);
  screen::SetTextCursor(3, 1);
  screen::PrintText(screen::Using("age voyager : ###.# Ys", voyage.t / voyage.gamma));
}

void DrawHomeBar(const Voyage& voyage) { screen::DrawLine(0, 0, 0, voyage.t, kHomeBar); }

// Up to 2 tau, the highest age he reaches: the whole previous bar and every
// trace point in its column go.
void EraseVoyagerBar(const Voyage& voyage) {
  screen::DrawLine(voyage.x, 0, voyage.x, 2 * voyage.tau, kBlack);
}

void DrawVoyagerBar(const Voyage& voyage) {
  screen::DrawLine(voyage.x, 0, voyage.x, voyage.t / voyage.gamma, kVoyagerBar);
}

void DrawVoyage(Voyage& voyage) {
  ShowHeadline(voyage);
  voyage.gamma = 1 / std::sqrt(1 - voyage.v * voyage.v);
  voyage.T = 50;
  voyage.tau = voyage.T / voyage.gamma;
  voyage.x = 0;

  for (screen::SingleLoop loop(0, voyage.T, 1); loop.Next(voyage.t);) {
    DrawHomeBar(voyage);
    EraseVoyagerBar(voyage);
    // At the previous distance, at the height of his present age.
    screen::SetPixel(voyage.x, voyage.t / voyage.gamma, kTrace);
    voyage.x = voyage.v * voyage.t;
    DrawVoyagerBar(voyage);
    ShowAges(voyage);
    screen::BusyDelay(10000, 200);
  }

  for (screen::SingleLoop loop(voyage.T, 2 * voyage.T, 1); loop.Next(voyage.t);) {
    DrawHomeBar(voyage);
    EraseVoyagerBar(voyage);
    // His own point at his previous age, and the outward point of this
    // column that the erasing line has just wiped.
    screen::SetPixel(voyage.x, (voyage.t - 1) / voyage.gamma, kTrace);
    screen::SetPixel(voyage.x, (2 * voyage.T - (voyage.t - 1)) / voyage.gamma, kTrace);
    voyage.x = voyage.v * (2 * voyage.T - voyage.t);
    DrawVoyagerBar(voyage);
    ShowAges(voyage);
    screen::BusyDelay(10000, 200);
  }
}

}  // namespace

}  // namespace twin_paradox
