#include "fractals/three_branch.h"

#include <cmath>

#include "screen/idioms/idioms.h"

namespace fractals {

namespace {

const screen::KeyCode kKeyUp = screen::ExtendedKey(screen::kScanUp);
const screen::KeyCode kKeyDown = screen::ExtendedKey(screen::kScanDown);
const screen::KeyCode kKeyLeft = screen::ExtendedKey(screen::kScanLeft);
const screen::KeyCode kKeyRight = screen::ExtendedKey(screen::kScanRight);

// The steps of the contraction and the scale are added in double precision
// and kept as singles.
float Stepped(float value, double step) { return static_cast<float>(value + step); }

void KeyRoutine(Fractal& f);

}  // namespace

// ------------------------------------------------------- main routine ---

void FractalMain() {
  Fractal f;
  screen::SetScreenMode(12);
  SetUpFractal(f);
  ShowMenu(f);
  for (;;) {
    screen::ClearScreen();
    ShowStatusLines(f);
    DrawTree(f);
    KeyRoutine(f);
  }
}

// ----------------------------------------------------------- start-up ---

void SetUpFractal(Fractal& f) {
  f.pi = 4 * std::atan(1.0f);
  f.BranchColours = {11, 10, 15, 12};
  f.BranchAngles = {0, -f.pi / 2, 0, f.pi / 2};
  f.PathNodes[0].fill(Fractal::Node{});
  f.K.fill(0);
  f.R[0] = 100;
  // Three root radii up and down, in the screen's proportions: (-400, -300)
  // to (400, 300), y upwards.
  screen::SetWindowCoordinates(-f.R[0] * 3 * 640 / 480, -f.R[0] * 3, f.R[0] * 3 * 640 / 480,
                               f.R[0] * 3);
  f.CONTR = 0.5f;
  f.FIG = kPoint;
  f.KindCount = 8;
  f.SCALE = 1;
  ComputeLevelRadii(f);
  f.NIV = 6;
}

void ComputeLevelRadii(Fractal& f) {
  // A child's circle touches its parent's at scale 1.
  for (int i = 1; i <= kLevelLimit; ++i) {
    f.R[i] = f.R[i - 1] * f.CONTR;
    f.L[i] = f.R[i - 1] + f.R[i];
  }
}

// ------------------------------------------------------- status lines ---

void ShowStatusLines(Fractal& f) {
  screen::SetTextCursor(27, 1);
  screen::SetColor(f.BranchColours[3]);
  screen::PrintText(screen::Using("*HOEK3 ####\xF8", f.HOEK3() * 180 / f.pi), screen::End::Stay);
  screen::SetTextCursor(27, 64);
  screen::SetColor(f.BranchColours[1]);
  screen::PrintText(screen::Using("*HOEK1 ####\xF8", f.HOEK1() * 180 / f.pi));
  screen::SetColor(11);
  screen::PrintText(
      screen::Using("*NIV: ##   *FIG: #   *CONTR: #.##   *SCALE: #.##   *menu=ESC   *end=SPACE",
                    f.NIV, f.FIG, f.CONTR, f.SCALE));
}

// --------------------------------------------------------------- tree ---

namespace {

// The figure of one node: centre (x, y), size s, parent centre (xp, yp), in
// colour c. Outlines only; a line "on to" a point starts at the previous
// line's end.
void DrawFigure(const Fractal& f, float x, float y, float s, float xp, float yp, int c) {
  switch (static_cast<int>(f.FIG)) {
    case kCircle:
      screen::DrawCircle(x, y, s, c);
      break;
    case kSquare:
      screen::DrawBox(x - s, y - s, x + s, y + s, c);
      break;
    case kTriangleUp: {
      const float dx = s * std::cos(f.pi / 6), dy = s * std::sin(f.pi / 6);
      screen::DrawLine(x, y + s, x + dx, y - dy, c);
      screen::DrawLineTo(x - dx, y - dy, c);
      screen::DrawLineTo(x, y + s, c);
      break;
    }
    case kTriangleDown: {
      const float dx = s * std::cos(f.pi / 6), dy = s * std::sin(f.pi / 6);
      screen::DrawLine(x - dx, y + dy, x + dx, y + dy, c);
      screen::DrawLineTo(x, y - s, c);
      screen::DrawLineTo(x - dx, y + dy, c);
      break;
    }
    case kCross:
      screen::DrawLine(x - s, y, x + s, y, c);
      screen::DrawLine(x, y - s, x, y + s, c);
      break;
    case kPoint:
      screen::SetPixel(x, y, c);
      break;
    case kBranch:
      screen::DrawLine(xp, yp, x, y, c);
      break;
    case kDiamond:
      screen::DrawLine(x - s, y, x, y + s, c);
      screen::DrawLineTo(x + s, y, c);
      screen::DrawLineTo(x, y - s, c);
      screen::DrawLineTo(x - s, y, c);
      break;
  }
}

}  // namespace

int64_t DrawTree(Fractal& f) {
  // The root; then a walk with one branch counter per level, which visits a
  // figure before its children and the children in the branch order 1, 2, 3.
  // Only the path to the current node is kept.
  DrawFigure(f, 0, 0, f.R[0] * f.SCALE, 0, 0, f.BranchColours[0]);
  int64_t figures = 1;
  int I = 0;
  for (;;) {
    if (I < f.NIV) ++I;
    ++f.K[I];
    while (f.K[I] > kBranchCount) {
      f.K[I] = 0;
      --I;
      if (I == 0) return figures;
      ++f.K[I];
    }
    const int k = f.K[I];
    const Fractal::Node& parent = f.PathNodes[I - 1][f.K[I - 1]];
    Fractal::Node& node = f.PathNodes[I][k];
    node.heading = parent.heading + f.BranchAngles[k];
    // Heading 0 points up.
    const double direction = double(node.heading) + double(f.pi) * 0.5;
    node.x = static_cast<float>(parent.x + double(f.L[I]) * std::cos(direction));
    node.y = static_cast<float>(parent.y + double(f.L[I]) * std::sin(direction));
    DrawFigure(f, node.x, node.y, f.R[I] * f.SCALE, parent.x, parent.y,
               f.BranchColours[f.K[1]]);
    ++figures;
  }
}

// ---------------------------------------------------------------- keys ---

KeyEffect ApplyKey(Fractal& f, const screen::KeyCode& key) {
  const float step = f.pi / 18;
  if (key == screen::kKeySpace) return KeyEffect::kEnd;
  if (key == kKeyUp) {
    if (f.NIV < kLevelLimit) f.NIV += 1;
  } else if (key == kKeyDown) {
    if (f.NIV > 1) f.NIV -= 1;
  } else if (key == kKeyRight) {
    if (f.CONTR < 1) {
      f.CONTR = Stepped(f.CONTR, 0.05);
      ComputeLevelRadii(f);
    }
  } else if (key == kKeyLeft) {
    if (f.CONTR > 0.25f) {
      f.CONTR = Stepped(f.CONTR, -0.05);
      ComputeLevelRadii(f);
    }
  } else if (key == "3") {
    if (f.HOEK1() > static_cast<float>(-1.95 * f.pi)) f.HOEK1() -= step;
  } else if (key == "1") {
    if (f.HOEK1() < -step) f.HOEK1() += step;
  } else if (key == "5") {
    if (f.HOEK3() > step) f.HOEK3() -= step;
  } else if (key == "2") {
    if (f.HOEK3() < static_cast<float>(1.95 * f.pi)) f.HOEK3() += step;
  } else if (key == screen::kKeyEnter) {
    f.FIG = static_cast<float>((static_cast<int>(f.FIG) + 1) % 8);
    f.SCALE = static_cast<int>(f.FIG) == kTriangleDown ? 1.5f : 1.0f;
  } else if (key == "+") {
    if (f.SCALE < 2) f.SCALE = Stepped(f.SCALE, 0.1);
  } else if (key == "-") {
    if (f.SCALE > 0.5f) f.SCALE = Stepped(f.SCALE, -0.1);
  } else if (key == screen::kKeyEscape) {
    return KeyEffect::kMenu;
  }
  return KeyEffect::kRedraw;
}

namespace {

// Waits for one key, polling; no key is read while a tree is drawn.
void KeyRoutine(Fractal& f) {
  screen::KeyCode key;
  do {
    key = screen::PollKey();
  } while (key.empty());
  switch (ApplyKey(f, key)) {
    case KeyEffect::kEnd:
      screen::EndProgram();
    case KeyEffect::kMenu:
      ShowMenu(f);
      break;
    case KeyEffect::kRedraw:
      break;
  }
}

}  // namespace

// ---------------------------------------------------------------- menu ---

void ShowMenu(const Fractal& f) {
  screen::ClearScreen();
  // In the colour in force: white at start, 11 after a drawing's status rows.
  screen::PrintText("FRACTALEN");
  screen::PrintText();
  screen::PrintText("met drie takken ");
  screen::PrintText("vanaf een beginfiguur: punt, kruis, vierkant, ruit, driehoeken, tak, cirkel");
  screen::PrintText("met contractiefactor vanaf een niveau naar het volgende");
  screen::PrintText("met een schaalfactor voor de figuren");
  screen::PrintText();
  screen::PrintText();
  screen::SetColor(10);
  screen::PrintText("CONTROLS:                                  TOETSEN:");
  screen::PrintText();
  screen::PrintText(screen::Using("FIG   (figuur, 0 tot ##) :                 ENTER", f.KindCount - 1));
  screen::PrintText("NIV   (niveau, 1 tot 15) :                 UP en DN pijltoetsen");
  screen::PrintText("CONTR (contractiefactor, 0.25 tot 1.00) :  LT en RT pijltoetsen");
  screen::PrintText("SCALE (figuurschaal, 0.5 tot 2.0) :        + en  - ");
  screen::PrintText("HOEK1 (hoek tak 1, 0\xF8 tot -360\xF8) :         1 en 3 ");
  screen::PrintText("HOEK3 (hoek tak 3, 0\xF8 tot +360\xF8) :         2 en 5 ");
  screen::PrintText("MENU  (dit menu):                          ESCAPE ");
  screen::PrintText("END :                                      SPATIE");
  screen::PrintText();
  screen::PrintText();
  screen::SetColor(11);
  screen::PrintText("Tip:");
  screen::PrintText("Sierpinsky = HOEK3 120\xF8 en HOEK1 -120\xF8 (de 'echte' met FIG 3, SCALE 1.5)");

  // The prompt blinks in colours 4 and 10 until a key comes; a key already
  // queued leaves before the prompt shows at all.
  int colour = 10;
  while (screen::PollKey().empty()) {
    const float start = screen::TimerSeconds();
    colour = colour == 4 ? 10 : 4;
    screen::SetTextCursor(25, 1);
    screen::SetColor(colour);
    screen::PrintText("Druk een toets...");
    screen::WaitOnTimer(start, 0.5f);
  }
}

}  // namespace fractals
