// The RandomSeed generator: a 24-bit state stepped by a linear congruence.
#pragma once

#include <cstdint>

namespace screen {

class RandomGenerator {
 public:
  static constexpr uint32_t kInitialState = 327680;
  // state = (state x 16598013 + 12820163) mod 2^24; returns state / 2^24.
  float Next();
  // h = the high 32 bits of v; state = ((h XOR (h >> 16)) AND FFFFh) x 256
  // + (state AND 255).
  void Seed(double v);
  void Reset() { state_ = kInitialState; }
  uint32_t state() const { return state_; }

 private:
  uint32_t state_ = kInitialState;
};

}  // namespace screen
