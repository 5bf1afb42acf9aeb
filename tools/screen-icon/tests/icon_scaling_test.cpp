#include "icon_scaling.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

namespace icon {
namespace {

using Pixel = std::array<uint8_t, 4>;
constexpr Pixel kClear{0, 0, 0, 0};
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

Image Filled(int width, int height, Pixel pixel) {
  Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), pixel.begin(), pixel.end());
  return image;
}

Image FromRows(int width, int height, std::initializer_list<Pixel> pixels) {
  Image image{width, height, {}};
  for (const Pixel& p : pixels) image.rgba.insert(image.rgba.end(), p.begin(), p.end());
  return image;
}

Pixel At(const Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Where the picture lands in the square: every pixel inside the box is
// opaque `inside`, every pixel outside it transparent.
struct PlacementCase {
  std::string name;
  int width, height, size;
  int left, top, box_width, box_height;
};

TEST(FitInSquareTest, KeepsProportionsAndCentresBetweenTransparentBands) {
  const PlacementCase cases[] = {
      {"screen at 16", 640, 480, 16, 0, 2, 16, 12},
      {"screen at 48", 640, 480, 48, 0, 6, 48, 36},
      {"screen at 22", 640, 480, 22, 0, 2, 22, 17},  // 16.5 rounds up; 5 left, 2 above
      {"text-mode screen at 32", 640, 400, 32, 0, 6, 32, 20},
      {"upright picture", 2, 4, 4, 1, 0, 2, 4},
      {"square picture", 5, 5, 3, 0, 0, 3, 3},
      {"enlarged", 1, 1, 3, 0, 0, 3, 3},
      {"thin strip keeps a pixel", 100, 1, 8, 0, 3, 8, 1},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Image icon = FitInSquare(Filled(c.width, c.height, kRed), c.size);
    ASSERT_EQ(icon.width, c.size);
    ASSERT_EQ(icon.height, c.size);
    for (int y = 0; y < c.size; ++y) {
      for (int x = 0; x < c.size; ++x) {
        const bool inside = x >= c.left && x < c.left + c.box_width && y >= c.top &&
                            y < c.top + c.box_height;
        ASSERT_EQ(At(icon, x, y), inside ? kRed : kClear) << "at " << x << "," << y;
      }
    }
  }
}

TEST(FitInSquareTest, MixesColoursAsLightDoes) {
  // Black and white side by side make the grey of half the light (sRGB
  // 188), not the middle byte 128 that would dim thin bright lines.
  const Image halves = FromRows(2, 2, {kBlack, kWhite, kBlack, kWhite});
  EXPECT_EQ(At(FitInSquare(halves, 1), 0, 0), (Pixel{188, 188, 188, 255}));

  // One white pixel in a black 4 x 4 block: a sixteenth of the light
  // (sRGB 71; the mean of the bytes would be 16).
  Image dot = Filled(4, 4, kBlack);
  std::copy(kWhite.begin(), kWhite.end(), dot.rgba.begin() + 5 * 4);
  EXPECT_EQ(At(FitInSquare(dot, 1), 0, 0), (Pixel{71, 71, 71, 255}));

  // A transparent pixel lends no colour, only its transparency.
  const Image half_clear = FromRows(2, 1, {Pixel{255, 0, 0, 0}, kBlue});
  EXPECT_EQ(At(FitInSquare(half_clear, 1), 0, 0), (Pixel{0, 0, 255, 128}));
}

TEST(FitInSquareTest, SameSizeGivesThePictureBackAndEqualInputGivesEqualBytes) {
  Image picture{3, 3, {}};
  for (int i = 0; i < 9; ++i) {
    const uint8_t v = static_cast<uint8_t>(i * 29);
    picture.rgba.insert(picture.rgba.end(), {v, uint8_t(255 - v), uint8_t(v / 2), 255});
  }
  EXPECT_EQ(FitInSquare(picture, 3), picture);
  EXPECT_EQ(FitInSquare(Filled(640, 480, kBlue), 64), FitInSquare(Filled(640, 480, kBlue), 64));
}

TEST(FitInSquareTest, RefusesAnEmptyOrShortPictureAndASizeBelowOne) {
  EXPECT_THROW(FitInSquare(Image{}, 16), std::invalid_argument);
  EXPECT_THROW(FitInSquare(Image{2, 2, std::vector<uint8_t>(12)}, 16), std::invalid_argument);
  EXPECT_THROW(FitInSquare(Filled(2, 2, kRed), 0), std::invalid_argument);
}

}  // namespace
}  // namespace icon
