#include "screen/core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace screen {
namespace {

// The values as the programs show them, to seven digits.
void ExpectDraws(RandomGenerator& random, const std::vector<double>& values) {
  for (double value : values) EXPECT_NEAR(random.Next(), value, 5e-8) << value;
}

TEST(RandomGenerator, SequenceFromTheInitialState) {
  RandomGenerator random;
  const uint32_t states[] = {11837123, 8949370, 9722709, 4858052, 5065847, 12997982};
  for (uint32_t state : states) {
    // Each value is the state over 2^24, exact in single precision.
    EXPECT_EQ(random.Next(), static_cast<float>(state) / 16777216.0f);
    EXPECT_EQ(random.state(), state);
  }
  random.Reset();
  ExpectDraws(random, {0.7055475, 0.5334240, 0.5795186, 0.2895625, 0.3019480, 0.7747401});
}

TEST(RandomGenerator, SeedTakesTheHighWordAndKeepsTheLowByte) {
  struct Case {
    double seed;
    uint32_t state;
    std::vector<double> next;
  };
  const Case cases[] = {
      {43200.0, 5825792, {0.5505335, 0.5140911, 0.09064227}},
      {0.0, 0, {0.7641413, 0.3576428, 0.1068624}},
      {1.0, 4190208, {0.7648737, 0.1054455, 0.6134542}},
  };
  for (const Case& c : cases) {
    RandomGenerator random;
    random.Seed(c.seed);
    EXPECT_EQ(random.state(), c.state) << c.seed;
    ExpectDraws(random, c.next);
  }

  RandomGenerator random;
  random.Next();  // state 11837123, low byte C3h
  random.Seed(1.0);
  EXPECT_EQ(random.state(), 4190208u + 0xC3u);
}

}  // namespace
}  // namespace screen
