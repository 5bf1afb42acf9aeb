// The conversion runs for every presented frame, so it is held to the cost
// of little more than copying the finished frame: with SSSE3 one byte
// shuffle looks up a channel for 16 pixels at once; elsewhere a table turns
// two pixels into two words with one load, four pixels going out in one
// store.
#include "screen/core/rgba.h"

#include <array>
#include <bit>
#include <cstring>

#include "screen/core/raster.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SCREEN_HAVE_SSSE3_PATH 1
#endif

namespace screen {

namespace {

static_assert(std::endian::native == std::endian::little,
              "RGBA bytes are written through 32-bit words");

constexpr uint32_t RgbaWord(uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

struct PairTable {
  std::array<uint64_t, 256> words{};
  PairTable() {
    for (int pair = 0; pair < 256; ++pair) {
      words[pair] = uint64_t{RgbaWord(kDefaultPalette[pair & 15])} |
                    uint64_t{RgbaWord(kDefaultPalette[pair >> 4])} << 32;
    }
  }
};

#ifdef SCREEN_HAVE_SSSE3_PATH
__attribute__((target("ssse3"))) void IndexedToRgbaSsse3(const uint8_t* indices,
                                                         std::size_t count, uint32_t* out) {
  alignas(16) uint8_t channels[3][16];
  for (int c = 0; c < 16; ++c) {
    channels[0][c] = static_cast<uint8_t>(kDefaultPalette[c] >> 16);
    channels[1][c] = static_cast<uint8_t>(kDefaultPalette[c] >> 8);
    channels[2][c] = static_cast<uint8_t>(kDefaultPalette[c]);
  }
  const __m128i red = _mm_load_si128(reinterpret_cast<const __m128i*>(channels[0]));
  const __m128i green = _mm_load_si128(reinterpret_cast<const __m128i*>(channels[1]));
  const __m128i blue = _mm_load_si128(reinterpret_cast<const __m128i*>(channels[2]));
  const __m128i alpha = _mm_set1_epi8(static_cast<char>(0xFF));
  const __m128i low_bits = _mm_set1_epi8(15);
  auto* dst = reinterpret_cast<__m128i*>(out);
  for (std::size_t i = 0; i < count; i += 16, dst += 4) {
    const __m128i index =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i)), low_bits);
    const __m128i r = _mm_shuffle_epi8(red, index);
    const __m128i g = _mm_shuffle_epi8(green, index);
    const __m128i b = _mm_shuffle_epi8(blue, index);
    const __m128i rg_low = _mm_unpacklo_epi8(r, g);
    const __m128i rg_high = _mm_unpackhi_epi8(r, g);
    const __m128i ba_low = _mm_unpacklo_epi8(b, alpha);
    const __m128i ba_high = _mm_unpackhi_epi8(b, alpha);
    _mm_storeu_si128(dst + 0, _mm_unpacklo_epi16(rg_low, ba_low));
    _mm_storeu_si128(dst + 1, _mm_unpackhi_epi16(rg_low, ba_low));
    _mm_storeu_si128(dst + 2, _mm_unpacklo_epi16(rg_high, ba_high));
    _mm_storeu_si128(dst + 3, _mm_unpackhi_epi16(rg_high, ba_high));
  }
}
#endif

}  // namespace

void IndexedToRgbaPortable(const uint8_t* indices, std::size_t count, uint32_t* out) {
  static const PairTable table;
  // Four pixels a store: two table words as one 16-byte block, a vector
  // type of the compiler's that becomes one store wherever the processor
  // has 16-byte registers (the stores, not the lookups, bound this loop).
  using TwoWords = uint64_t __attribute__((vector_size(16)));
  auto put = [&](std::size_t at, uint64_t first_pair, uint64_t second_pair) {
    const TwoWords block = {table.words[first_pair & 0xFF], table.words[second_pair & 0xFF]};
    std::memcpy(out + at, &block, sizeof block);
  };
  // Eight indices are read as one word and folded at once: masked to their
  // low 4 bits, the word OR-ed with itself shifted down a nibble holds each
  // pair's table index in the pair's first byte.
  auto fold = [&](std::size_t at) {
    uint64_t word;
    std::memcpy(&word, indices + at, sizeof word);
    word &= 0x0F0F0F0F0F0F0F0Full;
    return word | word >> 4;
  };
  for (std::size_t i = 0; i < count; i += 16) {
    const uint64_t first = fold(i);
    const uint64_t second = fold(i + 8);
    put(i, first, first >> 16);
    put(i + 4, first >> 32, first >> 48);
    put(i + 8, second, second >> 16);
    put(i + 12, second >> 32, second >> 48);
  }
}

void IndexedToRgba(const uint8_t* indices, std::size_t count, uint32_t* out) {
#ifdef SCREEN_HAVE_SSSE3_PATH
  static const bool has_ssse3 = __builtin_cpu_supports("ssse3");
  if (has_ssse3) {
    IndexedToRgbaSsse3(indices, count, out);
    return;
  }
#endif
  IndexedToRgbaPortable(indices, count, out);
}

}  // namespace screen
