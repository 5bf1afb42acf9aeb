/*
 * Animates the twin paradox by what each twin sees in the light that reaches him: first the home
 * twin watching the traveller, then the traveller watching home. SetCycleValues derives the trip's
 * constants from beta. In each frame a loop supplies a time or a velocity, a function turns it
 * into clock readings, distances and a square's place, and the drawing shows and then erases them.
 * All of this passes through one shared LightDelayTwin, so values have to be set before drawing
 * and stay unchanged until the erase. ObservationTwo goes on using the placement made in
 * ObservationOne.
 */
#include "twin-paradox/light_delay_twin.h"

#include <cmath>

#include "screen/idioms/idioms.h"
#include "screen/screen.h"
#include "twin-paradox/twin_prompts.h"

namespace twin_paradox {

namespace {

constexpr int kBlack = 0;
constexpr int kHome = 7;
constexpr int kOutward = 6;
constexpr int kBack = 2;

// Formulas run in double and are rounded on storing. Later formulas read the rounded values, so
// moving a rounding can change the results.
float Single(double v) { return static_cast<float>(v); }

// The traveller seen by the home twin: the upper square, at the depth of his
// seen distance.
void PlaceTravellerSeenFromHome(LightDelayTwin& m) {
  const TwinScene& sc = m.scene;
  // Distance 0 gives kNearDepth and the turning point gives FarDepth. TurnDistance is a divisor,
  // so beta must not be 0.
  m.d = Single(double(kNearDepth) + (double(sc.FarDepth) - kNearDepth) * sc.dist / sc.TurnDistance);
  m.row = SquareRow(m.d);
  m.side = SquareSide(m.d);
}

// The home twin seen by the traveller: the lower square recedes by its seen
// distance, his own square rises on the observer row.
void PlaceHomeSeenFromTraveller(LightDelayTwin& m) {
  const TwinScene& sc = m.scene;
  // A seen distance of gamma times TurnDistance lands at FarDepth. At beta 0.6 the way out ends at
  // 0.4 of that range and the return starts at 1.6, beyond FarDepth.
  m.d = Single(double(kNearDepth) + std::fabs(double(sc.distPrime)) *
                                        (double(sc.FarDepth) - kNearDepth) /
                                        (double(sc.TurnDistance) * sc.gamma));
  m.row = ObserverRow(m.d);
  m.side = SquareSide(m.d);
}

// The momentary frame's distance to home while he turns.
void ThroughMomentaryFrame(LightDelayTwin& m, double beta_prime) {
  TwinScene& sc = m.scene;
  m.BetaPrime = Single(beta_prime);
  // Uses the BetaPrime just stored. The distance to home is then TurnDistance shortened by this
  // factor, and longest when BetaPrime is 0.
  m.GammaPrime = Single(1 / std::sqrt(1 - double(m.BetaPrime) * m.BetaPrime));
  sc.tHomePrime = Single(double(sc.HalfTrip) / sc.gamma);
  sc.distPrime = Single(-double(sc.TurnDistance) / m.GammaPrime);
  sc.TravDataColour = kTurning;
}

void ObservationOne(LightDelayTwin& m);
void ObservationTwo(LightDelayTwin& m);
NextRun EndPrompt(const LightDelayTwin& m);

// ----------------------------------------------------------- start-up ---

void Start(LightDelayTwin& m) {
  m.PauseCount = 15000;
  screen::SetScreenMode(12);
  ShowTwinHelp(kLightDelayPages);
  SetUpScene(m.scene);
}

}  // namespace

// ------------------------------------------------------- main routine ---

void LightDelayTwinDemo() {
  LightDelayTwin m;
  Start(m);
  // Without a break: the program is left through screen::EndProgram. A repeat keeps beta and the
  // values derived from it; another answer asks for a new velocity.
  for (;;) {
    m.scene.beta = AskVelocity(kLightDelayPages);
    SetCycleValues(m);
    do {
      ObservationOne(m);
      ObservationTwo(m);
    } while (EndPrompt(m) == NextRun::kRepeat);
  }
}

namespace {

// ------------------------------------------------------ observation 1 ---

// A frame of the home twin's observation: the traveller's square in the
// Doppler colour, the home square standing on the near row.
void HomeFrame(const LightDelayTwin& m) {
  const TwinScene& sc = m.scene;
  // Drawn, shown and then erased at the same place. At distance 0 this square coincides with the
  // home square, so the home square is redrawn after the erase.
  DrawSquare(m.row, m.side, sc.HomeDataColour);
  ShowFrame(sc);
  DrawSquare(m.row, m.side, kBlack);
  DrawSquare(sc.NearRow, sc.NearSide, sc.HomeColour);
  EraseClockHands(sc);
}

void ObservationOne(LightDelayTwin& m) {
  TwinScene& sc = m.scene;
  ShowVelocityHeader(sc, "(v = #.##c)");
  PlaceObservation(sc);
  sc.LeftHeading = "1: OBSERVATION HOMETWIN";
  sc.RightHeading = "(data acc. to TravTwin)";
  sc.HomeColour = kHome;
  sc.TravColour = kOutward;
  sc.HomeDataColour = kReceding;
  sc.TravDataColour = kOutward;
  DrawClockDials(sc);

  float t = 0;
  for (screen::SingleLoop loop = OutboundLightTimes(m); loop.Next(t);) {
    HomeSeesOutboundLight(m, t);
    HomeFrame(m);
  }
  // The last frame was erased, so square and hands are drawn again to hold the turning point for a
  // second.
  DrawSquare(m.row, m.side, sc.TravColour);
  DrawClockHands(sc);
  screen::SleepSeconds(1);
  DrawSquare(m.row, m.side, kBlack);

  sc.HomeDataColour = kApproaching;
  sc.TravColour = kBack;
  sc.TravDataColour = kBack;
  sc.HomeColour = kHome;
  for (screen::SingleLoop loop = ReturnLightTimes(m); loop.Next(t);) {
    HomeSeesReturnLight(m, t);
    HomeFrame(m);
  }

  DrawClockHands(sc);
  screen::SleepSeconds(3);
  // Space pressed by now ends the program; otherwise the second observation follows without
  // waiting.
  if (screen::PollKey() == screen::kKeySpace) screen::EndProgram();
}

// ------------------------------------------------------ observation 2 ---

// The traveller's square (near side, observer row), then the home square
// (shrunk by its seen depth, on the near row).
void DrawBothSquares(const LightDelayTwin& m, int traveller_colour, int home_colour) {
  DrawSquare(m.row, m.scene.NearSide, traveller_colour);
  DrawSquare(m.scene.NearRow, m.side, home_colour);
}

void ObservationTwo(LightDelayTwin& m) {
  TwinScene& sc = m.scene;
  ShowVelocityHeader(sc, "(v =-#.##c)");
  sc.LeftHeading = "(data acc. to HomeTwin)";
  sc.RightHeading = "2: OBSERVATION TRAVTWIN";
  sc.TravColour = kOutward;
  sc.HomeColour = kHome;
  sc.TravDataColour = kReceding;
  sc.HomeDataColour = kHome;
  DrawClockDials(sc);

  float tau = 0;
  for (screen::SingleLoop loop = TravellerOutboundTimes(m); loop.Next(tau);) {
    TravellerSeesOutbound(m, tau);
    DrawBothSquares(m, sc.TravColour, sc.TravDataColour);
    ShowFrame(sc);
    DrawBothSquares(m, kBlack, kBlack);
    EraseClockHands(sc);
  }
  DrawClockHands(sc);
  PauseLoop(m.PauseCount);
  DrawSquare(sc.NearRow, m.side, sc.HomeDataColour);
  DrawSquare(m.row, sc.NearSide, sc.TravColour);
  screen::SleepSeconds(1);
  DrawSquare(sc.NearRow, m.side, kBlack);

  sc.TravColour = kTurning;
  sc.TravDataColour = kTurning;
  sc.HomeDataColour = kTurning;
  float beta_prime = 0;
  for (screen::SingleLoop loop = TurnVelocities(m); loop.Next(beta_prime);) {
    TravellerSeesTurn(m, beta_prime);
    // The colours used for squares in this loop are all kTurning, so it makes no difference which
    // one goes to which square.
    DrawSquare(sc.NearRow, m.side, sc.TravColour);
    DrawSquare(m.row, sc.NearSide, sc.TravDataColour);
    ShowFrame(sc);
    DrawBothSquares(m, kBlack, kBlack);
    EraseClockHands(sc);
  }
  DrawSquare(sc.NearRow, m.side, sc.HomeDataColour);
  DrawSquare(m.row, sc.NearSide, sc.TravColour);
  DrawClockHands(sc);
  screen::SleepSeconds(1);
  // Erased before the return changes the clock values in the scene.
  EraseClockHands(sc);
  PauseLoop(m.PauseCount);
  DrawSquare(sc.NearRow, m.side, kBlack);

  sc.TravColour = kBack;
  sc.TravDataColour = kApproaching;
  sc.HomeColour = kHome;
  sc.HomeDataColour = kHome;
  float t = 0;
  for (screen::SingleLoop loop = TravellerReturnTimes(m); loop.Next(t);) {
    TravellerSeesReturn(m, t);
    DrawBothSquares(m, sc.TravColour, sc.TravDataColour);
    ShowFrame(sc);
    // Only a frame that lands exactly at home leaves both squares standing.
    const int c = m.d == kNearDepth ? sc.TravColour : kBlack;
    DrawBothSquares(m, c, c);
    EraseClockHands(sc);
  }
  DrawClockHands(sc);
  // At t = 2T the seen distance is 0 and both squares share one place, so this one square shows
  // the twins together.
  DrawSquare(sc.NearRow, m.side, sc.TravColour);
}

// --------------------------------------------------------- end prompt ---

NextRun EndPrompt(const LightDelayTwin& m) {
  screen::SetTextCursor(1, 6);
  screen::SetColor(11);
  screen::PrintText("-> PRESS KEY...(SPACE=End, ENTER=New v/c, Other=Repeat)");
  return AnswerEndPrompt(m.scene, screen::WaitKey());
}

}  // namespace

// ------------------------------------------------------------- frames ---

screen::SingleLoop OutboundLightTimes(const LightDelayTwin& m) {
  // Light from the way out keeps arriving until T(1 + beta): 1.6 T at beta 0.6, or 1760 steps,
  // which leaves 440 for the return.
  return {0, m.OutboundLightEnd, double(m.scene.HalfTrip) / 1100};
}

screen::SingleLoop ReturnLightTimes(const LightDelayTwin& m) {
  const double T = m.scene.HalfTrip;
  return {m.OutboundLightEnd, 2 * T, T / 1100};
}

screen::SingleLoop TravellerOutboundTimes(const LightDelayTwin& m) {
  const double T = m.scene.HalfTrip;
  return {0, T / m.scene.gamma, T / 1100};
}

screen::SingleLoop TurnVelocities(const LightDelayTwin& m) {
  const double beta = m.scene.beta;
  // Counts down from beta to -beta in 100 steps. The end lies slightly beyond -beta so that
  // rounding does not drop the last frame.
  return {beta, -1.0001 * beta, -beta / 50};
}

// The traveller's clock advances as much per frame as on the way out.
screen::SingleLoop TravellerReturnTimes(const LightDelayTwin& m) {
  const double T = m.scene.HalfTrip;
  // t is home time, which runs gamma times as fast as his clock. At beta 0.6 the step is 1.25
  // T/1100, giving 880 steps as on the way out.
  return {T, 2 * T, m.scene.gamma * T / 1100};
}

// ------------------------------------------------------------- values ---

void SetCycleValues(LightDelayTwin& m) {
  // Needs beta below 1 in size. With 0.6, gamma is 1.25, TurnDistance 0.6 T and OutboundLightEnd
  // 1.6 T.
  TwinScene& sc = m.scene;
  const double beta = sc.beta;
  sc.gamma = Single(1 / std::sqrt(1 - beta * beta));
  sc.HalfTrip = kHalfTrip;
  sc.TurnDistance = Single(double(sc.HalfTrip) * beta);
  m.OutboundLightEnd = Single(double(sc.HalfTrip) * (1 + std::fabs(beta)));
}

void HomeSeesOutboundLight(LightDelayTwin& m, float t) {
  TwinScene& sc = m.scene;
  const double T = sc.HalfTrip;
  const double beta = sc.beta;
  const double gamma = sc.gamma;
  // The light arriving at home time t left the traveller at tTrav.
  sc.tHome = t;
  // Light sent at tTrav from distance beta * tTrav arrives at tTrav(1 + beta), solved here for
  // tTrav; arrival at 1.6 T means sent at T for beta 0.6.
  sc.tTrav = Single(t / (1 + std::fabs(beta)));
  sc.dist = Single(beta * sc.tTrav);
  sc.tTravPrime = Single(sc.tTrav / gamma);
  // The traveller's own data are spread over the turn. At beta 0.6 it lasts from 0.64 T to 1.36 T,
  // and the roots below run from 0.6 through 0 at t = T to -0.6, so both ends join the straight
  // parts.
  if (t < T * (1 - beta * beta)) {
    sc.tHomePrime = Single(gamma * t);
    sc.distPrime = Single(-beta * sc.tHomePrime);
    sc.TravDataColour = kOutward;
  } else if (t < T) {
    ThroughMomentaryFrame(m, std::sqrt(1 - t / T));
  } else if (t < T * (1 + beta * beta)) {
    ThroughMomentaryFrame(m, -std::sqrt(t / T - 1));
  } else {
    sc.tHomePrime = Single(gamma * (t - 2 * beta * beta * T));
    sc.distPrime = Single(-beta * (2 * T / gamma - sc.tHomePrime));
    sc.TravDataColour = kBack;
  }
  PlaceTravellerSeenFromHome(m);
}

void HomeSeesReturnLight(LightDelayTwin& m, float t) {
  TwinScene& sc = m.scene;
  const double T = sc.HalfTrip;
  const double beta = sc.beta;
  const double gamma = sc.gamma;
  sc.tHome = t;
  // On the way back the light has beta(2T - tTrav) to go, which gives this solution. At beta 0.6,
  // t = 1.6 T yields T and t = 2T yields 2T.
  sc.tTrav = Single((t - 2 * std::fabs(beta) * T) / (1 - std::fabs(beta)));
  sc.dist = Single(beta * (2 * T - sc.tTrav));
  sc.tTravPrime = Single(sc.tTrav / gamma);
  sc.tHomePrime = Single(gamma * (t - 2 * beta * beta * T));
  sc.distPrime = Single(-beta * (2 * T / gamma - sc.tHomePrime));
  PlaceTravellerSeenFromHome(m);
}

void TravellerSeesOutbound(LightDelayTwin& m, float tau) {
  TwinScene& sc = m.scene;
  const double beta = sc.beta;
  const double gamma = sc.gamma;
  sc.tTravPrime = tau;
  sc.tTrav = Single(gamma * tau);
  sc.dist = Single(beta * sc.tTrav);
  // The home clock whose light reaches him now, at home position 0.
  sc.tHome = Single(sc.tTrav * (1 - std::fabs(beta)));
  // Lorentz transformation of the light's departure, with home at position 0. For beta 0.6 at the
  // end of the way out, tHome is 0.4 T, distPrime -0.3 T and tHomePrime 0.5 T, which is his
  // clock's 0.8 T less the light's travel time.
  sc.distPrime = Single(gamma * (0 - beta * sc.tHome));
  sc.tHomePrime = Single(gamma * (sc.tHome - beta * 0));
  PlaceHomeSeenFromTraveller(m);
}

void TravellerSeesTurn(LightDelayTwin& m, float beta_prime) {
  TwinScene& sc = m.scene;
  const double T = sc.HalfTrip;
  const double beta = sc.beta;
  const double gamma = sc.gamma;
  m.BetaPrime = beta_prime;
  m.GammaPrime = Single(1 / std::sqrt(1 - double(beta_prime) * beta_prime));
  // The turn takes no time, so the home clock he sees stands still and only the frame's velocity
  // changes.
  sc.tHome = Single(T * (1 - beta));
  sc.dist = sc.TurnDistance;
  sc.tTrav = sc.HalfTrip;
  sc.tTravPrime = Single(T / gamma);
  // For beta 0.6 this runs from -0.3 T through -0.6 T at rest to -1.2 T: the seen home square
  // recedes though its light is the same.
  sc.distPrime = Single(m.GammaPrime * beta * T * (beta_prime - 1.0));
  sc.tHomePrime = Single(sc.distPrime + T / gamma);
  PlaceHomeSeenFromTraveller(m);
}

void TravellerSeesReturn(LightDelayTwin& m, float t) {
  TwinScene& sc = m.scene;
  const double T = sc.HalfTrip;
  const double beta = sc.beta;
  const double gamma = sc.gamma;
  sc.tTrav = t;
  sc.dist = Single(beta * (2 * T - sc.tTrav));
  sc.tHome = Single(sc.tTrav - std::fabs(double(sc.dist)));
  sc.tTravPrime = Single(sc.tTrav / gamma);
  // Transformed relative to the turning event, with the velocity reversed; adding T / gamma below
  // carries his clock on from the turn. At t = T and beta 0.6 this gives -1.2 T, where the turn
  // ended, and at 2T it gives 0.
  sc.distPrime = Single(gamma * (beta * (sc.tHome - T) - sc.TurnDistance));
  sc.tHomePrime = Single(gamma * ((sc.tHome - T) - beta * beta * T) + T / gamma);
  PlaceHomeSeenFromTraveller(m);
}

}  // namespace twin_paradox
