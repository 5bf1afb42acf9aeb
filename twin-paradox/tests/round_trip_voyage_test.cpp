// The round-trip voyage chart run headless: ages, distance and velocity after
// "+" and "-", the chart's bars and trace points, and SPACE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "screen/headless/checks.h"
#include "screen/headless/headless.h"
#include "twin-paradox/round_trip_voyage.h"

namespace twin_paradox {
namespace {

const screen::Program kOstrelm{"ostrelm", &TwinVoyageMain, false};

screen::HeadlessResult RunWith(const std::string& keys) {
  return screen::checks::RunProgram(kOstrelm, keys);
}

// Pixel of a chart point: x light-years, y years.
struct Pixel {
  int x;
  int y;
};
Pixel ChartPixel(double light_years, double years) {
  const double column = (light_years + 12.5) * 639 / 75;
  const double row = (150 - years) * 479 / 200;
  return {static_cast<int>(std::nearbyint(column)), static_cast<int>(std::nearbyint(row))};
}

TEST(RoundTripVoyageTest, AgesAndDistanceAfterEachVoyage) {
  struct Voyage {
    const char* keys;
    const char* headline;
    const char* voyager;
  };
  // Each key after the first voyage redraws; the last voyage is the one shown.
  const Voyage voyages[] = {
      {"", "(velocity:  0.60c    max. distance:  30.0 LYs)", "age voyager :  80.0 Ys"},
      {"+", "(velocity:  0.70c    max. distance:  35.0 LYs)", "age voyager :  71.4 Ys"},
      {"+ + + +", "(velocity:  0.90c    max. distance:  45.0 LYs)", "age voyager :  43.6 Ys"},
      {"+ + + + +", "(velocity:  0.90c    max. distance:  45.0 LYs)", "age voyager :  43.6 Ys"},
      {"- - - - -", "(velocity:  0.10c    max. distance:   5.0 LYs)", "age voyager :  99.5 Ys"},
      {"- - - - - -", "(velocity:  0.10c    max. distance:   5.0 LYs)", "age voyager :  99.5 Ys"},
      {"x Up", "(velocity:  0.60c    max. distance:  30.0 LYs)", "age voyager :  80.0 Ys"},
  };
  for (const Voyage& v : voyages) {
    SCOPED_TRACE(std::string("keys '") + v.keys + "'");
    const screen::HeadlessResult r = RunWith(v.keys);
    EXPECT_EQ(r.OutcomeLine(), "waiting");
    EXPECT_EQ(r.TextRow(2).substr(0, 22), "age homebody: 100.0 Ys");
    EXPECT_EQ(r.TextRow(3).substr(0, 22), v.voyager);
    EXPECT_EQ(r.TextRow(3).substr(24, 46), v.headline);
    EXPECT_EQ(r.CellColour(2, 1), 7);
    EXPECT_EQ(r.CellColour(3, 1), 6);
    EXPECT_EQ(r.CellColour(3, 25), 6);
  }
}

TEST(RoundTripVoyageTest, ChartAfterTheVoyageAtTheStartVelocity) {
  const screen::HeadlessResult r = RunWith("");
  // The voyager's last bar stands in front of the home bar up to his 80
  // years, the home bar above it up to 100. Home lies on a pixel boundary,
  // so the bars may take either column.
  auto bar_colour = [&](double years) {
    const Pixel p = ChartPixel(0, years);
    return std::max(r.PixelAt(106, p.y), r.PixelAt(107, p.y));
  };
  EXPECT_EQ(bar_colour(40), 6);
  EXPECT_EQ(bar_colour(90), 15);
  EXPECT_EQ(bar_colour(105), 0);
  // Grey points keep his age over the distance: out at (v s, s / gamma), back
  // at (v s, (2T - s) / gamma); here for s = 25 and the turn at s = 50.
  for (const Pixel p : {ChartPixel(15, 20), ChartPixel(15, 60), ChartPixel(30, 40)}) {
    EXPECT_EQ(r.PixelAt(p.x, p.y), 8) << p.x << "," << p.y;
  }
  // Between the tracks the columns are clear.
  const Pixel between = ChartPixel(15, 40);
  EXPECT_EQ(r.PixelAt(between.x, between.y), 0);
}

TEST(RoundTripVoyageTest, SpaceEndsTheProgram) {
  const screen::HeadlessResult r = RunWith("+ Space");
  EXPECT_EQ(r.TextRow(30).substr(0, 25), "Press any key to continue");
  EXPECT_EQ(r.TextRow(3).substr(24, 17), "(velocity:  0.70c");
}

}  // namespace
}  // namespace twin_paradox
