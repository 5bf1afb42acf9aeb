#include "screen/core/random.h"

#include <cstring>

namespace screen {

float RandomGenerator::Next() {
  state_ = static_cast<uint32_t>((uint64_t{state_} * 16598013u + 12820163u) & 0xFFFFFFu);
  // Exact: a 24-bit state fits a single's mantissa.
  return static_cast<float>(state_) / 16777216.0f;
}

void RandomGenerator::Seed(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  uint32_t high = static_cast<uint32_t>(bits >> 32);
  state_ = ((high ^ (high >> 16)) & 0xFFFFu) * 256u + (state_ & 0xFFu);
}

}  // namespace screen
