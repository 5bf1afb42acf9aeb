/*
 * Animates one round trip twice, first in the home twin's frame and then in the traveller's.
 * MeasuredTwinDemo asks for a velocity, SetCycleValues derives the constants of the cycle, and
 * both observations run again until the end prompt calls for a new velocity. Within an observation
 * a loop supplies a step or a depth; the depth places and sizes the squares, and the measuring
 * functions turn that same depth into clock times and distances. One MeasuredTwin carries this
 * state throughout, so SetCycleValues must run before the observations and SetContractedDepth
 * before the traveller's loops.
 */
#include "twin-paradox/measured_twin.h"

#include <algorithm>
#include <cmath>

#include "screen/idioms/idioms.h"
#include "screen/screen.h"
#include "twin-paradox/twin_prompts.h"

namespace twin_paradox {

namespace {

constexpr int kBlack = 0;
constexpr int kTurnColour = 13;
constexpr int kHeaderColour = 11;

// The moving square of a frame stands at depth m.d = 100 + (s - 100) beta.
void StepTo(MeasuredTwin& m, float step) {
  m.s = step;
  // A step moves the square by beta, so the velocity shows as speed on the screen: at beta 0.6,
  // step 200 stands at depth 160.
  m.d = kNearDepth + (m.s - kNearDepth) * m.scene.beta;
}

// The traveller's momentary frame while the home time runs through the
// turnaround window, seen by the home twin: his clock stands at the turn and
// the distance follows the momentary frame's contraction.
void FollowMomentaryFrame(MeasuredTwin& m) {
  TwinScene& sc = m.scene;
  sc.tHomePrime = m.TurnProperTime;
  // Solves tHome = HalfTrip (1 - TurnBeta beta) for the velocity. With beta 0.6 and a half trip of
  // 50, home time 32 gives 0.6, 50 gives 0 and 68 gives -0.6. Inside the turnaround window the
  // magnitude therefore stays within beta, which keeps the root in the next line real.
  m.TurnBeta = (1 - sc.tHome / sc.HalfTrip) / sc.beta;
  m.TurnGamma = 1 / std::sqrt(1 - m.TurnBeta * m.TurnBeta);
  sc.distPrime = sc.TurnDistance / m.TurnGamma;
  sc.TravDataColour = kTurnColour;
}

void ObservationOne(MeasuredTwin& m);
void ObservationTwo(MeasuredTwin& m);
NextRun EndPrompt(const MeasuredTwin& m);

// ---------------------------------------------------------- start-up ---

void Start(MeasuredTwin& m) {
  TwinScene& sc = m.scene;
  m.PauseCount = 5000;
  sc.HomeColour = 7;
  sc.TravColour = 2;
  sc.TravDataColour = sc.TravColour;
  sc.HomeDataColour = sc.HomeColour;
  screen::SetScreenMode(12);
  ShowTwinHelp(kMeasuredPages);
  SetUpScene(sc);
}

}  // namespace

// ------------------------------------------------------- main routine ---

void MeasuredTwinDemo() {
  MeasuredTwin m;
  Start(m);
  for (;;) {
    // An entry outside the accepted range ends the program here, so the formulas below may divide
    // by beta and take the root of 1 - beta * beta.
    m.scene.beta = AskVelocity(kMeasuredPages);
    SetCycleValues(m);
    // A repeat keeps the velocity and the cycle values, so each observation has to set for itself
    // the headings and colours that the other one changed.
    do {
      ObservationOne(m);
      ObservationTwo(m);
    } while (EndPrompt(m) == NextRun::kRepeat);
  }
}

namespace {

// ------------------------------------------------------ observation 1 ---

// One frame of the home twin's observation: the traveller's square at the
// step's depth, the measured values, then the home square on the near row.
void HomeObservationFrame(MeasuredTwin& m, float step, void (*measure)(MeasuredTwin&),
                          int TwinScene::*home_square_colour) {
  TwinScene& sc = m.scene;
  StepTo(m, step);
  m.row = SquareRow(m.d);
  m.side = SquareSide(m.d);
  DrawSquare(m.row, m.side, sc.TravColour);
  // The measuring function also sets the data colours, so it has to run before ShowFrame.
  measure(m);
  ShowFrame(sc);
  DrawSquare(m.row, m.side, kBlack);
  // The black square may have cut into the home square where the two overlap, so the home square
  // is drawn again after it.
  DrawSquare(sc.NearRow, sc.NearSide, sc.*home_square_colour);
  EraseClockHands(sc);
}

void ObservationOne(MeasuredTwin& m) {
  TwinScene& sc = m.scene;
  PlaceObservation(sc);
  ShowVelocityHeader(sc, "(v = #.##c)");
  sc.LeftHeading = "1: OBSERVATION HOMETWIN";
  sc.RightHeading = "(corresp. data TravTwin)";
  sc.TravColour = 6;
  DrawClockDials(sc);

  float step = 0;
  for (screen::SingleLoop loop = HomeOutwardSteps(); loop.Next(step);) {
    HomeObservationFrame(m, step, &HomeObservesOutward, &TwinScene::HomeColour);
  }
  // The last frame erased its own square and clock hands; m.row and m.side still hold its place,
  // so the turn can be shown at rest.
  DrawSquare(m.row, m.side, sc.TravColour);
  DrawClockHands(sc);
  screen::SleepSeconds(1);
  DrawSquare(m.row, m.side, kBlack);
  sc.TravColour = 2;

  for (screen::SingleLoop loop = HomeWayBackSteps(); loop.Next(step);) {
    HomeObservationFrame(m, step, &HomeObservesWayBack, &TwinScene::HomeDataColour);
  }

  DrawClockHands(sc);
  screen::SetColor(kHeaderColour);
  screen::SetTextCursor(1, 1);
  screen::PrintText("(Wait a sec...)");
  screen::SleepSeconds(3);
  // Only a key already waiting counts, and without one the program goes on. A key other than SPACE
  // is used up here and does not reach the end prompt.
  if (screen::PollKey() == screen::kKeySpace) screen::EndProgram();
  EraseClockHands(sc);
}

// ------------------------------------------------------ observation 2 ---

// One frame of the turnaround: the home square recedes to the far depth and
// comes back while the traveller's square stands still at SavedRow.
void TurnaroundStep(MeasuredTwin& m, float sign) {
  TwinScene& sc = m.scene;
  // The loop has already written the depth into m.d, so StepTo is not needed and m.s plays no part
  // in the turn.
  TravellerObservesTurn(m, sign);
  m.side = SquareSide(m.d);
  DrawSquare(sc.NearRow, m.side, sc.HomeDataColour);
  DrawSquare(m.SavedRow, sc.NearSide, sc.TravColour);
  ShowFrame(sc);
  // Only the home square is wiped; the traveller's stays on the screen between frames.
  DrawSquare(sc.NearRow, m.side, kBlack);
  EraseClockHands(sc);
}

// The traveller's own square (near side, observer row) and the home square
// (shrunk by depth, on the near row) of a leg frame.
void DrawLegSquares(const MeasuredTwin& m, int traveller_colour, int home_colour) {
  DrawSquare(m.row, m.scene.NearSide, traveller_colour);
  DrawSquare(m.scene.NearRow, m.side, home_colour);
}

void ObservationTwo(MeasuredTwin& m) {
  TwinScene& sc = m.scene;
  ShowVelocityHeader(sc, "(v =-#.##c)");
  sc.LeftHeading = "(corresp. data HomeTwin)";
  sc.RightHeading = "2: OBSERVATION TRAVTWIN";
  DrawClockDials(sc);
  sc.TravColour = 6;
  // TravellerOutwardSteps and the measuring functions of the legs read ContractedDepth, so it must
  // be set before the first loop is built.
  SetContractedDepth(m);

  float step = 0;
  for (screen::SingleLoop loop = TravellerOutwardSteps(m); loop.Next(step);) {
    StepTo(m, step);
    m.row = ObserverRow(m.d);
    m.side = SquareSide(m.d);
    DrawLegSquares(m, sc.TravColour, sc.HomeColour);
    sc.TravDataColour = sc.TravColour;
    TravellerObservesOutward(m);
    ShowFrame(sc);
    DrawLegSquares(m, kBlack, kBlack);
    EraseClockHands(sc);
  }
  DrawClockHands(sc);
  // The traveller rests in his own frame during the turn, so his square keeps the row of the last
  // outward frame.
  m.SavedRow = m.row;
  PauseLoop(m.PauseCount);
  DrawSquare(sc.NearRow, m.side, sc.HomeDataColour);
  DrawSquare(m.SavedRow, sc.NearSide, sc.TravColour);
  sc.TravDataColour = kTurnColour;
  sc.HomeDataColour = kTurnColour;
  screen::SleepSeconds(1);
  // TurnaroundStep erases just the square it has drawn itself, so the one shown during the pause
  // must go first.
  DrawSquare(sc.NearRow, m.side, kBlack);

  for (screen::SingleLoop loop = TurnOutDepths(m); loop.Next(m.d);) {
    TurnaroundStep(m, +1);
  }
  DrawSquare(sc.NearRow, m.side, sc.HomeDataColour);
  DrawClockHands(sc);
  screen::SleepSeconds(1);
  EraseClockHands(sc);
  sc.TravColour = 2;
  DrawSquare(m.SavedRow, sc.NearSide, sc.TravColour);

  for (screen::SingleLoop loop = TurnBackDepths(m); loop.Next(m.d);) {
    TurnaroundStep(m, -1);
  }
  DrawSquare(sc.NearRow, m.side, sc.HomeDataColour);
  DrawClockHands(sc);
  screen::SleepSeconds(1);
  EraseClockHands(sc);
  DrawSquare(m.SavedRow, sc.NearSide, kBlack);
  PauseLoop(m.PauseCount);
  DrawSquare(sc.NearRow, m.side, kBlack);
  sc.TravColour = 2;
  sc.TravDataColour = 2;
  // The turn left the home data in the turn colour, and TravellerObservesWayBack sets no colours.
  sc.HomeDataColour = sc.HomeColour;

  for (screen::SingleLoop loop = TravellerWayBackSteps(m); loop.Next(step);) {
    StepTo(m, step);
    m.row = ObserverRow(m.d);
    m.side = SquareSide(m.d);
    DrawLegSquares(m, sc.TravColour, sc.HomeColour);
    TravellerObservesWayBack(m);
    ShowFrame(sc);
    // At the home position both squares coincide and stay, in his colour.
    const int c = m.d == kNearDepth ? sc.TravColour : kBlack;
    DrawLegSquares(m, c, c);
    EraseClockHands(sc);
  }
  DrawClockHands(sc);
  DrawSquare(sc.NearRow, m.side, sc.TravColour);
}

// --------------------------------------------------------- end prompt ---

NextRun EndPrompt(const MeasuredTwin& m) {
  screen::SetColor(kHeaderColour);
  screen::SetTextCursor(1, 1);
  screen::PrintText("-> PRESS KEY (SPACE=End, ENTER=New velocity, Else=Repeat)");
  // Waits for a key, which PollKey then fetches for the answer.
  screen::SleepSeconds();
  return AnswerEndPrompt(m.scene, screen::PollKey());
}

}  // namespace

// ------------------------------------------------------------- frames ---

namespace {

// The last step of the traveller's legs: the step whose depth reaches the
// contracted depth.
float LastLegStep(const MeasuredTwin& m) {
  const TwinScene& sc = m.scene;
  // Inverts the depth formula of StepTo. Rounding down keeps the last depth from passing the
  // contracted one: 100 depth units at beta 0.6 give 166 steps, which reach 99.6. The whole step
  // number also lets the way back land exactly on kNearDepth, which ObservationTwo tests for
  // equality.
  return kNearDepth + std::floor((sc.ContractedDepth - kNearDepth) / sc.beta);
}

}  // namespace

screen::SingleLoop HomeOutwardSteps() { return {kNearDepth, kDepthLimit, 1}; }
screen::SingleLoop HomeWayBackSteps() { return {kDepthLimit, kNearDepth, -1}; }
screen::SingleLoop TravellerOutwardSteps(const MeasuredTwin& m) {
  return {kNearDepth, LastLegStep(m), 1};
}
screen::SingleLoop TurnOutDepths(const MeasuredTwin& m) {
  // The home square goes on from about where the outward leg left it and recedes to the full
  // depth, because the contraction vanishes as the momentary velocity falls to 0.
  return {std::floor(m.scene.ContractedDepth), m.scene.FarDepth, 1};
}
screen::SingleLoop TurnBackDepths(const MeasuredTwin& m) {
  return {m.scene.FarDepth, std::floor(m.scene.ContractedDepth), -1};
}
screen::SingleLoop TravellerWayBackSteps(const MeasuredTwin& m) {
  return {LastLegStep(m), kNearDepth, -1};
}

// ------------------------------------------------------------- values ---

void SetCycleValues(MeasuredTwin& m) {
  TwinScene& sc = m.scene;
  sc.gamma = 1 / std::sqrt(1 - sc.beta * sc.beta);
  sc.HalfTrip = kHalfTrip;
  sc.TurnDistance = sc.HalfTrip * sc.beta;
  sc.FarDepth = FarDepthFor(sc.beta);
  m.TurnProperTime = sc.HalfTrip / sc.gamma;
  // The home time that the traveller's frame calls simultaneous with his arrival at the turn. For
  // beta 0.6 and a half trip of 50, gamma is 1.25, his clock shows 40, and the window runs from 32
  // to 68, symmetric about 50.
  m.TurnStartTime = sc.HalfTrip / (sc.gamma * sc.gamma);
  m.TurnEndTime = 2 * sc.HalfTrip - m.TurnStartTime;
}

void SetContractedDepth(MeasuredTwin& m) {
  TwinScene& sc = m.scene;
  // Only the part beyond the near depth shrinks: 240 units become 192 at gamma 1.25.
  sc.ContractedDepth = kNearDepth + (sc.FarDepth - kNearDepth) / sc.gamma;
}

void HomeObservesOutward(MeasuredTwin& m) {
  TwinScene& sc = m.scene;
  sc.TravDataColour = sc.TravColour;
  sc.HomeDataColour = sc.HomeColour;
  // The depth serves as a fraction of the way, 0 at the near depth and 1 at the far depth, so the
  // distance does not depend on the screen scale.
  sc.dist = sc.TurnDistance * (m.d - kNearDepth) / (sc.FarDepth - kNearDepth);
  sc.tTrav = sc.dist / sc.beta;
  sc.tHome = sc.tTrav;
  if (sc.tHome <= m.TurnStartTime) {
    // The home twin's event in the traveller's frame.
    sc.tHomePrime = sc.gamma * sc.tHome;
    sc.distPrime = -sc.beta * sc.tHomePrime;
  } else {
    FollowMomentaryFrame(m);
  }
  // Holds inside the turnaround window too, since his clock runs slow by gamma for the home twin
  // throughout: home time 25 gives 20 at gamma 1.25.
  sc.tTravPrime = sc.tHome / sc.gamma;
}

void HomeObservesWayBack(MeasuredTwin& m) {
  TwinScene& sc = m.scene;
  sc.TravDataColour = sc.TravColour;
  sc.HomeDataColour = sc.HomeColour;
  sc.dist = sc.TurnDistance * (m.d - kNearDepth) / (sc.FarDepth - kNearDepth);
  sc.tTrav = sc.HalfTrip + (sc.TurnDistance - sc.dist) / sc.beta;
  sc.tHome = sc.tTrav;
  if (sc.tHome < m.TurnEndTime) {
    FollowMomentaryFrame(m);
  } else {
    // Counts back from the reunion, where both clocks are known. With beta 0.6, home time 68 gives
    // 80 - 1.25 * 32 = 40, joining the stopped clock of the turn, and 100 gives 80.
    sc.tHomePrime = 2 * m.TurnProperTime - sc.gamma * (2 * sc.HalfTrip - sc.tHome);
    sc.distPrime = -sc.TurnDistance / sc.gamma + sc.beta * (sc.tHomePrime - m.TurnProperTime);
  }
  sc.tTravPrime = sc.tHome / sc.gamma;
}

void TravellerObservesOutward(MeasuredTwin& m) {
  TwinScene& sc = m.scene;
  // Scaled to the contracted depth, where the distance reaches TurnDistance / gamma. At beta 0.6
  // that is -24, which makes his time 40, the home clock 32 and the home twin's values 50 and 30.
  sc.distPrime = -sc.TurnDistance * (m.d - kNearDepth) /
                 (sc.gamma * (sc.ContractedDepth - kNearDepth));
  sc.tHomePrime = -sc.distPrime / sc.beta;
  sc.tTravPrime = sc.tHomePrime;
  sc.tHome = sc.tHomePrime / sc.gamma;
  sc.tTrav = sc.gamma * sc.tHomePrime;
  sc.dist = sc.beta * sc.tTrav;
}

void TravellerObservesWayBack(MeasuredTwin& m) {
  TwinScene& sc = m.scene;
  sc.distPrime = -sc.TurnDistance * (m.d - kNearDepth) /
                 (sc.gamma * (sc.ContractedDepth - kNearDepth));
  sc.tHomePrime = 2 * sc.HalfTrip / sc.gamma + sc.distPrime / sc.beta;
  sc.tTravPrime = sc.tHomePrime;
  // Starts where the turn ends: a distance of -24 at beta 0.6 gives 100 - 32 = 68, and distance 0
  // gives the full 100.
  sc.tHome = 2 * sc.HalfTrip + sc.distPrime / (sc.beta * sc.gamma);
  sc.tTrav = sc.gamma * sc.tHomePrime;
  sc.dist = sc.beta * (2 * sc.HalfTrip - sc.tTrav);
}

void TravellerObservesTurn(MeasuredTwin& m, float sign) {
  TwinScene& sc = m.scene;
  // The distance at rest that the depth stands for.
  const float r = sc.TurnDistance * (m.d - kNearDepth) / (sc.FarDepth - kNearDepth);
  // The seen distance is the rest distance divided by the momentary gamma, so the depth yields
  // gamma directly: 30 / 24 = 1.25 at the contracted depth and 1 at the far depth.
  m.TurnGamma = sc.TurnDistance / r;
  // At the far depth single rounding can leave TurnGamma a hair below 1;
  // the momentary frame is then at rest, not an imaginary velocity.
  const float beta_squared = 1 - 1 / (m.TurnGamma * m.TurnGamma);
  m.TurnBeta = sign * std::sqrt(std::max(0.0f, beta_squared));
  // The sign decides which half of the jump is shown. At beta 0.6 the home clock runs from 32 to
  // 50 with sign +1 and from 50 to 68 with -1.
  sc.tHome = sc.HalfTrip * (1 - m.TurnBeta * sc.beta);
  sc.distPrime = -sc.TurnDistance / m.TurnGamma;
}

}  // namespace twin_paradox
