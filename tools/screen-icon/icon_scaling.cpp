#include "icon_scaling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace icon {
namespace {

constexpr int kLinearMax = 65535;

// sRGB byte -> linear light in 0 ... kLinearMax.
const std::array<uint32_t, 256>& LinearOf() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> linear{};
    for (int v = 0; v < 256; ++v) {
      const double s = v / 255.0;
      const double l = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
      linear[v] = static_cast<uint32_t>(std::lround(l * kLinearMax));
    }
    return linear;
  }();
  return table;
}

// The sRGB byte whose linear light is nearest to numerator / denominator
// (in 0 ... kLinearMax), found in the table itself so that a byte always
// comes back as itself.
uint8_t ByteOf(uint64_t numerator, uint64_t denominator) {
  const auto& linear = LinearOf();
  // The first byte whose light is at least the target, then the nearer of
  // it and the one below, compared exactly: |l * d - n|.
  const auto above = std::partition_point(linear.begin(), linear.end(), [&](uint32_t l) {
    return uint64_t{l} * denominator < numerator;
  });
  if (above == linear.begin()) return 0;
  if (above == linear.end()) return 255;
  const uint64_t over = uint64_t{*above} * denominator - numerator;
  const uint64_t under = numerator - uint64_t{*(above - 1)} * denominator;
  const auto index = above - linear.begin();
  return static_cast<uint8_t>(under < over ? index - 1 : index);
}

// How much of each source pixel falls in each target pixel along one axis,
// when `source` pixels are spread over `target` pixels. In units where a
// source pixel is `target` long and a target pixel `source` long, the
// overlaps are whole numbers and each target pixel's add up to `source`.
struct Overlap {
  int source_pixel;
  int amount;
};
std::vector<std::vector<Overlap>> Overlaps(int source, int target) {
  std::vector<std::vector<Overlap>> overlaps(target);
  for (int t = 0; t < target; ++t) {
    const int64_t begin = int64_t{t} * source, end = begin + source;
    for (int s = static_cast<int>(begin / target); s < source; ++s) {
      const int64_t s_begin = int64_t{s} * target, s_end = s_begin + target;
      if (s_begin >= end) break;
      const int64_t amount = std::min(end, s_end) - std::max(begin, s_begin);
      if (amount > 0) overlaps[t].push_back({s, static_cast<int>(amount)});
    }
  }
  return overlaps;
}

}  // namespace

Image FitInSquare(const Image& picture, int size) {
  if (size < 1 || picture.width < 1 || picture.height < 1 ||
      picture.rgba.size() != size_t(picture.width) * picture.height * 4) {
    throw std::invalid_argument("no picture to make an icon of");
  }
  const int longer = std::max(picture.width, picture.height);
  const auto scaled = [&](int side) {
    return std::max(1, static_cast<int>((int64_t{side} * size * 2 + longer) / (2 * longer)));
  };
  const int width = scaled(picture.width), height = scaled(picture.height);
  const int left = (size - width) / 2, top = (size - height) / 2;
  const auto columns = Overlaps(picture.width, width);
  const auto rows = Overlaps(picture.height, height);
  const auto& linear = LinearOf();
  // Every icon pixel's weights add up to this.
  const uint64_t whole = uint64_t(picture.width) * picture.height;

  Image icon{size, size, std::vector<uint8_t>(size_t(size) * size * 4, 0)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Colours weighted by their alpha, so that a transparent pixel gives
      // no colour to its neighbours.
      uint64_t light[3] = {0, 0, 0};
      uint64_t cover = 0;
      for (const Overlap& row : rows[y]) {
        for (const Overlap& column : columns[x]) {
          const uint8_t* p =
              &picture.rgba[(size_t(row.source_pixel) * picture.width + column.source_pixel) * 4];
          const uint64_t weight = uint64_t(row.amount) * column.amount * p[3];
          for (int c = 0; c < 3; ++c) light[c] += weight * linear[p[c]];
          cover += weight;
        }
      }
      uint8_t* out = &icon.rgba[(size_t(top + y) * size + left + x) * 4];
      if (cover == 0) continue;
      for (int c = 0; c < 3; ++c) out[c] = ByteOf(light[c], cover);
      out[3] = static_cast<uint8_t>((cover + whole / 2) / whole);
    }
  }
  return icon;
}

std::vector<uint32_t> WindowIconCardinals(const std::vector<Image>& icons) {
  std::vector<uint32_t> cardinals;
  for (const Image& image : icons) {
    cardinals.push_back(static_cast<uint32_t>(image.width));
    cardinals.push_back(static_cast<uint32_t>(image.height));
    for (std::size_t at = 0; at + 3 < image.rgba.size(); at += 4) {
      cardinals.push_back(uint32_t{image.rgba[at + 3]} << 24 | uint32_t{image.rgba[at]} << 16 |
                          uint32_t{image.rgba[at + 1]} << 8 | uint32_t{image.rgba[at + 2]});
    }
  }
  return cardinals;
}

}  // namespace icon
