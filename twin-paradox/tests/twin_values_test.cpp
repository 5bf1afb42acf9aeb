// The numbers behind the twin scene and the two demonstrations: geometry by
// velocity, what each twin measures, and what reaches each twin by light.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "screen/core/numbers.h"
#include "screen/screen.h"
#include "twin-paradox/light_delay_twin.h"
#include "twin-paradox/measured_twin.h"
#include "twin-paradox/round_trip_voyage.h"
#include "twin-paradox/twin_scene.h"

namespace twin_paradox {
namespace {

// ----------------------------------------------------------------- scene ---

struct SceneCase {
  float beta;
  float far_depth;
  float far_row;
};

TEST(TwinSceneTest, FarDialsStandWhereTheVelocityTakesTheTraveller) {
  // 0.7 and 0.9 lie just below those decimals in single precision; the depth
  // must still be 800 and 1000, not 799 and 999.
  const SceneCase cases[] = {
      {0.1f, 200, -40}, {0.6f, 700, 60}, {0.7f, 800, 65}, {0.9f, 1000, 72}, {0.9999f, 1099, 74.52},
  };
  for (const SceneCase& c : cases) {
    TwinScene scene(TwinDemo::kMeasured);
    scene.beta = c.beta;
    PlaceObservation(scene);
    EXPECT_EQ(scene.FarDepth, c.far_depth) << "beta " << c.beta;
    EXPECT_NEAR(scene.FarRow, c.far_row, 0.005) << "beta " << c.beta;
    EXPECT_EQ(scene.NearRow, -180);
  }
}

TEST(TwinSceneTest, SquaresShrinkAndRiseTowardsTheHorizon) {
  EXPECT_FLOAT_EQ(DepthScale(), 0.93333334f);
  EXPECT_EQ(SquareRow(100), -180);
  EXPECT_EQ(ObserverRow(100), -180);
  EXPECT_FLOAT_EQ(SquareSide(100), 149.33333f);
  EXPECT_FLOAT_EQ(SquareRow(700), 60);
  // The observer's own square rises by three quarters of the same span.
  EXPECT_FLOAT_EQ(ObserverRow(700), -180 + 0.75f * 240);
  EXPECT_FLOAT_EQ(SquareSide(1000), 14.933333f);
  EXPECT_LT(SquareRow(1e6f), 100);
}

int Frames(screen::SingleLoop loop) {
  int frames = 0;
  for (float v = 0; loop.Next(v);) ++frames;
  return frames;
}

// ---------------------------------------------------- measured twin ---

MeasuredTwin MeasuredAt(float beta) {
  MeasuredTwin m;
  m.scene.beta = beta;
  SetCycleValues(m);
  PlaceObservation(m.scene);
  SetContractedDepth(m);
  return m;
}

// The frames of the home twin's observation, out and back, as the animation
// steps through them.
struct MeasuredFrame {
  float tHome;
  float tHomePrime;
  float distPrime;
  float dist;
  int trav_data_colour;
};

std::vector<MeasuredFrame> HomeObservation(MeasuredTwin& m) {
  std::vector<MeasuredFrame> frames;
  auto record = [&] {
    const TwinScene& sc = m.scene;
    frames.push_back({sc.tHome, sc.tHomePrime, sc.distPrime, sc.dist, sc.TravDataColour});
  };
  float s = 0;
  m.scene.TravColour = 6;
  for (screen::SingleLoop loop = HomeOutwardSteps(); loop.Next(s);) {
    m.d = kNearDepth + (s - kNearDepth) * m.scene.beta;
    HomeObservesOutward(m);
    record();
  }
  m.scene.TravColour = 2;
  for (screen::SingleLoop loop = HomeWayBackSteps(); loop.Next(s);) {
    m.d = kNearDepth + (s - kNearDepth) * m.scene.beta;
    HomeObservesWayBack(m);
    record();
  }
  return frames;
}

TEST(MeasuredTwinTest, CycleValuesAtTheVelocityBounds) {
  const MeasuredTwin slow = MeasuredAt(0.1f);
  EXPECT_NEAR(slow.TurnStartTime, 49.5, 1e-4);
  EXPECT_NEAR(slow.TurnEndTime, 50.5, 1e-4);
  EXPECT_FLOAT_EQ(slow.scene.TurnDistance, 5);

  const MeasuredTwin fast = MeasuredAt(0.9999f);
  EXPECT_NEAR(fast.scene.gamma, 70.71, 0.01);
  EXPECT_NEAR(fast.scene.ContractedDepth, 114.13, 0.01);
  EXPECT_NEAR(fast.TurnProperTime, 50 / 70.71, 1e-3);
}

TEST(MeasuredTwinTest, FramesOfEachPhase) {
  struct Case {
    float beta;
    int leg_frames;
    int turn_frames;
  };
  // The traveller's legs reach the contracted depth, 492.3 at 0.9 and 114.13
  // at 0.9999; his turnaround runs from there to the far depth.
  const Case cases[] = {{0.9f, 436, 509}, {0.9999f, 15, 986}, {0.1f, 995, 2}};
  for (const Case& c : cases) {
    const MeasuredTwin m = MeasuredAt(c.beta);
    EXPECT_EQ(Frames(HomeOutwardSteps()) + Frames(HomeWayBackSteps()), 2002);
    EXPECT_EQ(Frames(TravellerOutwardSteps(m)), c.leg_frames) << "beta " << c.beta;
    EXPECT_EQ(Frames(TravellerWayBackSteps(m)), c.leg_frames) << "beta " << c.beta;
    EXPECT_EQ(Frames(TurnOutDepths(m)), c.turn_frames) << "beta " << c.beta;
    EXPECT_EQ(Frames(TurnBackDepths(m)), c.turn_frames) << "beta " << c.beta;
  }
}

TEST(MeasuredTwinTest, HomeObservationJumpsInSimultaneityOnlyInTheTurnWindow) {
  MeasuredTwin m = MeasuredAt(0.1f);
  const std::vector<MeasuredFrame> frames = HomeObservation(m);
  ASSERT_EQ(frames.size(), 2002u);

  int sign_changes = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const MeasuredFrame& f = frames[i];
    const bool turning = f.tHome > 49.5f + 1e-4f && f.tHome < 50.5f - 1e-4f;
    if (turning) {
      EXPECT_EQ(f.trav_data_colour, 13) << "frame " << i;
      EXPECT_FLOAT_EQ(f.tHomePrime, m.TurnProperTime) << "frame " << i;
      EXPECT_GT(f.distPrime, 0) << "frame " << i;
      EXPECT_LE(f.distPrime, m.scene.TurnDistance * 1.0001f) << "frame " << i;
    } else if (f.tHome < 49.4f || f.tHome > 50.6f) {
      EXPECT_NE(f.trav_data_colour, 13) << "frame " << i;
      EXPECT_LE(f.distPrime, 0) << "frame " << i;
    }
    if (i > 0) {
      // The traveller's reading of the home clock never jumps; the distance
      // changes sign as the momentary frame takes over and lets go.
      EXPECT_NEAR(f.tHomePrime, frames[i - 1].tHomePrime, 0.06) << "frame " << i;
      if ((f.distPrime > 0) != (frames[i - 1].distPrime > 0)) ++sign_changes;
    }
  }
  EXPECT_EQ(sign_changes, 2);
  EXPECT_NEAR(frames.back().tHomePrime, 2 * m.TurnProperTime, 1e-3);
  EXPECT_NEAR(frames.back().tHome, 100, 1e-3);
}

TEST(MeasuredTwinTest, FractionalVelocityOvershootsTheTurnOnTheLastOutwardFrame) {
  MeasuredTwin m = MeasuredAt(0.1234f);
  const std::vector<MeasuredFrame> frames = HomeObservation(m);
  const MeasuredFrame& last_out = frames[1000];
  const MeasuredFrame& first_back = frames[1001];
  EXPECT_GT(last_out.dist, m.scene.TurnDistance);
  EXPECT_LT(last_out.dist, m.scene.TurnDistance * 1.01f);
  EXPECT_GT(last_out.tHome, 50);
  EXPECT_LT(first_back.tHome, 50);
  EXPECT_NEAR(50 - first_back.tHome, last_out.tHome - 50, 1e-3);
}

TEST(MeasuredTwinTest, TurnaroundRunsFromContractedToRestDistanceAtEveryVelocity) {
  // Every velocity the prompt accepts, to four decimals. At the far depth the
  // momentary frame is at rest; single rounding there can put its factor a
  // hair below 1 (at 0.1016, for one), which must not make the velocity
  // imaginary.
  for (int n = 1000; n <= 9999; ++n) {
    MeasuredTwin m = MeasuredAt(static_cast<float>(n / 10000.0));
    TwinScene& sc = m.scene;
    m.d = sc.FarDepth;
    TravellerObservesTurn(m, +1);
    ASSERT_TRUE(std::isfinite(m.TurnBeta)) << "beta " << sc.beta;
    ASSERT_NEAR(m.TurnBeta, 0, 1e-3) << "beta " << sc.beta;
    ASSERT_NEAR(sc.tHome, sc.HalfTrip, 0.05) << "beta " << sc.beta;
    ASSERT_NEAR(sc.distPrime, -sc.TurnDistance, 1e-5 * sc.TurnDistance) << "beta " << sc.beta;

    m.d = std::floor(sc.ContractedDepth);
    TravellerObservesTurn(m, -1);
    ASSERT_TRUE(std::isfinite(m.TurnBeta) && std::isfinite(sc.tHome)) << "beta " << sc.beta;
    ASSERT_LT(m.TurnBeta, 0);
    ASSERT_GT(sc.tHome, sc.HalfTrip);
    ASSERT_LE(sc.tHome, m.TurnEndTime + 0.05f * sc.HalfTrip) << "beta " << sc.beta;
  }
  MeasuredTwin m = MeasuredAt(0.1016f);
  m.d = m.scene.FarDepth;
  TravellerObservesTurn(m, -1);
  EXPECT_EQ(m.TurnBeta, 0);
  EXPECT_EQ(m.scene.tHome, 50);
}

TEST(MeasuredTwinTest, TurnaroundHomeTimeIsWorkedOutInSingles) {
  // The momentary frame's velocity comes from 1 - 1 / TurnGamma^2, a
  // difference of nearly equal singles; its rounding shows in the panel's
  // second decimal at these frames (worked out in double they read 52.55,
  // 47.45, 53.10 and 54.00).
  struct Turn {
    float beta;
    float d;
    float sign;
    const char* shown;
  };
  const Turn turns[] = {
      {0.3282f, 424, -1, "  time:  52.56 Ys"},
      {0.3282f, 424, +1, "  time:  47.44 Ys"},
      {0.2766f, 369, -1, "  time:  53.09 Ys"},
      {0.4030f, 495, -1, "  time:  53.99 Ys"},
  };
  for (const Turn& turn : turns) {
    MeasuredTwin m = MeasuredAt(turn.beta);
    m.d = turn.d;
    TravellerObservesTurn(m, turn.sign);
    EXPECT_EQ(screen::Using("  time:####.## Ys", m.scene.tHome), turn.shown)
        << "beta " << turn.beta << " depth " << turn.d;
  }
}

TEST(MeasuredTwinTest, TravellerLegsMeetTheTurnaroundAndEndAtHome) {
  MeasuredTwin m = MeasuredAt(0.6f);
  TwinScene& sc = m.scene;
  // The last frame of his outward leg.
  float step = 0;
  for (screen::SingleLoop loop = TravellerOutwardSteps(m); loop.Next(step);) {
  }
  m.d = kNearDepth + (step - kNearDepth) * sc.beta;
  TravellerObservesOutward(m);
  // The home twin has receded to about the contracted distance, and his clock
  // reads about TurnStartTime (32 years) for the traveller at his 40 years.
  EXPECT_NEAR(sc.distPrime, -sc.TurnDistance / sc.gamma, 0.1);
  EXPECT_NEAR(sc.tHome, m.TurnStartTime, 0.2);
  EXPECT_NEAR(sc.tTravPrime, m.TurnProperTime, 0.2);

  m.d = kNearDepth;
  TravellerObservesWayBack(m);
  EXPECT_FLOAT_EQ(sc.tHome, 100);
  EXPECT_FLOAT_EQ(sc.tTravPrime, 80);
  EXPECT_FLOAT_EQ(sc.tTrav, 100);
  EXPECT_FLOAT_EQ(sc.dist, 0);
}

// ------------------------------------------------- light-delay twin ---

LightDelayTwin LightDelayAt(float beta) {
  LightDelayTwin m;
  m.scene.beta = beta;
  SetCycleValues(m);
  PlaceObservation(m.scene);
  return m;
}

TEST(LightDelayTwinTest, HomeSeesTheTurnaroundInFourPhases) {
  LightDelayTwin m = LightDelayAt(0.6f);
  TwinScene& sc = m.scene;
  EXPECT_FLOAT_EQ(sc.gamma, 1.25f);
  EXPECT_FLOAT_EQ(sc.TurnDistance, 30);
  EXPECT_EQ(sc.FarDepth, 700);
  EXPECT_FLOAT_EQ(m.OutboundLightEnd, 80);

  struct Phase {
    float t;
    int trav_data_colour;
  };
  // Switches at T (1 - beta^2) = 32, T = 50 and T (1 + beta^2) = 68.
  const Phase phases[] = {{31.9f, 6}, {32.01f, 13}, {49.9f, 13}, {50, 13},
                          {67.9f, 13}, {68.01f, 2}, {80, 2}};
  for (const Phase& p : phases) {
    HomeSeesOutboundLight(m, p.t);
    EXPECT_EQ(sc.TravDataColour, p.trav_data_colour) << "t " << p.t;
    EXPECT_FLOAT_EQ(sc.tHome, p.t);
  }
  HomeSeesOutboundLight(m, 50);
  EXPECT_EQ(m.BetaPrime, 0);
  EXPECT_FLOAT_EQ(sc.distPrime, -30);

  // The light of the turn arrives at 80 years: the traveller stood at the
  // turning point, his clock at 40.
  HomeSeesOutboundLight(m, 80);
  EXPECT_FLOAT_EQ(sc.tTrav, 50);
  EXPECT_FLOAT_EQ(sc.dist, 30);
  EXPECT_FLOAT_EQ(sc.tTravPrime, 40);
  EXPECT_FLOAT_EQ(m.d, 700);
  EXPECT_FLOAT_EQ(m.row, sc.FarRow);

  HomeSeesReturnLight(m, 100);
  EXPECT_FLOAT_EQ(sc.tTrav, 100);
  EXPECT_NEAR(sc.dist, 0, 1e-5);
  EXPECT_FLOAT_EQ(sc.tTravPrime, 80);
  EXPECT_NEAR(m.d, 100, 1e-4);
}

TEST(LightDelayTwinTest, TravellerSeesHomeRecedeTurnAndApproach) {
  LightDelayTwin m = LightDelayAt(0.6f);
  TwinScene& sc = m.scene;
  TravellerSeesOutbound(m, 40);
  EXPECT_FLOAT_EQ(sc.tHome, 20);
  EXPECT_FLOAT_EQ(sc.tTrav, 50);
  EXPECT_FLOAT_EQ(sc.distPrime, -15);
  const float end_of_outbound_depth = m.d;

  // The first turnaround frame continues where the outbound leg stopped; at
  // rest the home twin stands at the full distance.
  TravellerSeesTurn(m, 0.6f);
  EXPECT_FLOAT_EQ(sc.distPrime, -15);
  EXPECT_FLOAT_EQ(m.d, end_of_outbound_depth);
  TravellerSeesTurn(m, 0);
  EXPECT_FLOAT_EQ(sc.distPrime, -30);
  EXPECT_FLOAT_EQ(m.d, 100 + 30 * 600 / (30 * 1.25f));
  TravellerSeesTurn(m, -0.6f);
  EXPECT_FLOAT_EQ(sc.distPrime, -60);
  EXPECT_FLOAT_EQ(sc.tHomePrime, -20);

  // The way back starts where the turnaround ended and ends at home.
  TravellerSeesReturn(m, 50);
  EXPECT_FLOAT_EQ(sc.distPrime, -60);
  EXPECT_FLOAT_EQ(sc.tHomePrime, -20);
  TravellerSeesReturn(m, 100);
  EXPECT_FLOAT_EQ(sc.tHome, 100);
  EXPECT_FLOAT_EQ(sc.tTravPrime, 80);
  EXPECT_FLOAT_EQ(sc.tHomePrime, 80);
  EXPECT_NEAR(sc.distPrime, 0, 1e-5);
  EXPECT_FLOAT_EQ(m.d, 100);
}

TEST(LightDelayTwinTest, FramesOfEachPhase) {
  // The loop variable is a single, so the fractional steps gather its
  // rounding and the counts fall short of the whole trip's 1100 (1 + beta) + 1
  // and its like by up to a frame. They are exact all the same: a loop
  // counted in whole frames, or run in double without the single loop
  // variable (881 back at 0.6 becomes 880), shows here. The turnaround always
  // shows beta down to -beta in 101 frames.
  struct Case {
    float beta;
    int outbound_light;  // about 1100 (1 + beta) + 1
    int return_light;    // about 1100 (1 - beta) + 1
    int traveller_out;   // about 1100 / gamma + 1
    int traveller_back;
  };
  const Case cases[] = {
      {0.1f, 1210, 990, 1095, 1095},
      {0.6f, 1760, 440, 880, 881},
      {0.99f, 2189, 11, 156, 156},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beta);
    const LightDelayTwin m = LightDelayAt(c.beta);
    EXPECT_EQ(Frames(OutboundLightTimes(m)), c.outbound_light);
    EXPECT_EQ(Frames(ReturnLightTimes(m)), c.return_light);
    EXPECT_EQ(Frames(TravellerOutboundTimes(m)), c.traveller_out);
    EXPECT_EQ(Frames(TravellerReturnTimes(m)), c.traveller_back);
    EXPECT_EQ(Frames(TurnVelocities(m)), 101);
  }
}

// ------------------------------------------------------------ voyage ---

TEST(RoundTripVoyageTest, PlusAndMinusStepTheVelocityWithinItsRange) {
  struct KeyCase {
    const char* keys;
    float velocity;
  };
  // Stepped in extended precision and stored as a single, the velocity
  // neither drifts out of its range nor sticks short of a bound.
  const KeyCase cases[] = {
      {"+++++", 0.9f}, {"------", 0.1f}, {"+-", 0.6f}, {"++++---------+", 0.2f}, {"x", 0.6f},
  };
  for (const KeyCase& c : cases) {
    float v = 0.6f;
    for (const char* k = c.keys; *k != '\0'; ++k) v = NextVelocity(v, screen::KeyCode(1, *k));
    EXPECT_NEAR(v, c.velocity, 1e-6) << c.keys;
  }
  EXPECT_EQ(NextVelocity(0.6f, screen::ExtendedKey(72)), 0.6f);
}

}  // namespace
}  // namespace twin_paradox
