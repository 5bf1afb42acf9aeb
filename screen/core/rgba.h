// Colour indices to RGBA bytes in the default palette, for presenters.
#pragma once

#include <cstddef>
#include <cstdint>

namespace screen {

// `count` indices (a multiple of 16; the low 4 bits count) to 0xAABBGGRR
// words, alpha 255. Uses the processor's byte shuffles where it has them.
void IndexedToRgba(const uint8_t* indices, std::size_t count, uint32_t* out);
// The same without vector instructions.
void IndexedToRgbaPortable(const uint8_t* indices, std::size_t count, uint32_t* out);

}  // namespace screen
