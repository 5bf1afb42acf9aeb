// The programs' computations at extended precision (long double): x87's
// 64-bit mantissa on the desktop, binary128's 113 bits in the browser build.
// Each site runs over the inputs its program can reach. The programs' own
// functions are called where a header offers them; a computation private to
// a program file is written out here exactly as there, with a note of where
// it comes from, and its random draws are those of the runtime's generator.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "clock/analog_clock.h"
#include "collision/collision_model.h"
#include "collision/disc_collision.h"
#include "fractals/fractal_spirals.h"
#include "paintings/acoustic_painting.h"
#include "point-viewer/point_viewer.h"
#include "polygons/ring_chase.h"
#include "screen/core/data.h"
#include "screen/core/format.h"
#include "screen/core/music.h"
#include "screen/core/numbers.h"
#include "screen/core/random.h"
#include "screen/core/text.h"
#include "screen/screen.h"
#include "screen/tests/splitmix.h"
#include "tools/number-check/sites.h"
#include "twin-paradox/round_trip_voyage.h"

namespace number_check {

namespace {

constexpr uint32_t kGeneratorStates = uint32_t{1} << 24;
constexpr int kLongestRun = 8;

// The runtime generator's draws from its start state round its whole
// period, and the first few again: draw k + i follows draw k for every k.
const std::vector<float>& PeriodOfDraws() {
  static const std::vector<float> draws = [] {
    std::vector<float> all(kGeneratorStates + kLongestRun);
    screen::RandomGenerator generator;
    for (float& draw : all) draw = generator.Next();
    return all;
  }();
  return draws;
}

// Every run of `Count` draws in a row of the runtime's generator, one run
// from each of its 2^24 states (every `stride`-th of them): the numbers a
// program draws one after the other, whatever the seed.
template <int Count, class Body>
void ForEveryRunOfDraws(uint32_t stride, Body body) {
  static_assert(Count <= kLongestRun);
  const std::vector<float>& all = PeriodOfDraws();
  std::array<float, Count> draws;
  for (uint32_t state = 0; state < kGeneratorStates; state += stride) {
    for (int i = 0; i < Count; ++i) draws[i] = all[state + i];
    body(draws);
  }
}

// The generator as SeedRandom leaves it for each of the 65536 seeds the
// timer can give (from the start state).
screen::RandomGenerator SeededGenerator(uint32_t seed) {
  screen::RandomGenerator generator;
  generator.Seed(BitCast<double>(uint64_t{seed} << 32));
  return generator;
}
constexpr uint32_t kSeeds = 65536;

// Every value reachable from `start` by the steps, each taken only where
// it allows (returns nothing otherwise).
template <class T>
std::set<T> Reachable(T start, const std::vector<std::function<std::optional<T>(T)>>& steps) {
  std::set<T> seen{start};
  std::vector<T> open{start};
  while (!open.empty()) {
    const T value = open.back();
    open.pop_back();
    for (const auto& step : steps) {
      const std::optional<T> next = step(value);
      if (next && seen.insert(*next).second) open.push_back(*next);
    }
  }
  return seen;
}

// A cosine and a sine of plain arithmetic, the same in both builds. The C
// libraries' cosf, sin and cos are not: glibc's and the browser build's
// differ in the last bit for a few percent of arguments, which is a matter
// of its own. Where a program takes its inputs from them (the collision's
// velocity, the viewer's projection), these sites form like inputs this way
// (exact at 0, to about 1e-16 elsewhere) and call the program's own
// extended arithmetic on them.
double SineSeries(double r, int first_power) {
  // The Taylor series of sin (1) or cos (0) to the 41st power: its terms
  // are below 1e-17 for |r| <= pi.
  double sum = 0;
  double term = first_power == 1 ? r : 1;
  for (int n = first_power; n < 42; n += 2) {
    sum += term;
    term = -term * r * r / ((n + 1) * (n + 2));
  }
  return sum;
}
double Reduced(double a) {
  constexpr double kTwoPi = 6.283185307179586;
  return a - std::nearbyint(a / kTwoPi) * kTwoPi;
}
double Cosine(double a) { return SineSeries(Reduced(a), 0); }
double Sine(double a) { return SineSeries(Reduced(a), 1); }

}  // namespace

// ------------------------------------------------------------- timbero ---

// The arm count and the steps per arm from two draws in a row, for every
// state of the generator.
void SpiralStepsPerArm(Results& results) {
  ForEveryRunOfDraws<2>(1, [&](const std::array<float, 2>& draws) {
    // As NewPicture draws NA.
    const int16_t NA = screen::ToInteger16(13 * draws[0] + 2);
    results.Input(draws[1]);
    results.Input(NA);
    results.Add(fractals::StepsPerArm(draws[1], NA));
    results.Case();
  });
}

// ------------------------------------------------------------- femorla ---

namespace {

void AddImpact(disc_collision::CollisionState& c, Results& results) {
  for (const float v : {c.V2x, c.V2y, c.m2, c.e}) results.Input(v);
  disc_collision::ComputeAfterImpact(c);
  for (const float v : {c.Px, c.Py, c.U1x, c.U1y, c.U2x, c.U2y}) results.Add(v);
  // The momenta of the diagram, as MomentumDiagram forms them (Times).
  for (const long double m : {static_cast<long double>(c.m1), static_cast<long double>(c.m2),
                              -static_cast<long double>(c.m2)}) {
    for (const float v : {c.U1x, c.U1y, c.U2x, c.U2y, c.V2x, c.V2y}) results.Add(static_cast<float>(m * v));
  }
  results.Case();
}

// V2 from the speed and direction as SetVelocity2 forms it, but with
// Cosine and Sine.
void SetPlainVelocity2(disc_collision::CollisionState& c) {
  c.V2x = static_cast<float>(double(c.s2) * static_cast<float>(Cosine(c.a)));
  c.V2y = static_cast<float>(double(c.s2) * static_cast<float>(Sine(c.a)));
}

// The start values SetStartValues draws after the seed.
disc_collision::CollisionState CollisionStart(uint32_t seed) {
  using disc_collision::pi;
  screen::RandomGenerator generator = SeededGenerator(seed);
  disc_collision::CollisionState c;
  c.a = static_cast<float>(double(generator.Next()) * 2 * pi);
  c.s2 = static_cast<float>(2.5 - double(generator.Next()) * 2);
  SetPlainVelocity2(c);
  c.m2 = static_cast<float>((2.5 - double(generator.Next()) * 2) * c.m1);
  return c;
}

}  // namespace

// The start of every seed at every restitution, then walks of random keys
// (speed, direction, mass and restitution) from every 64th seed.
void CollisionAfterImpact(Results& results) {
  for (uint32_t seed = 0; seed < kSeeds; ++seed) {
    disc_collision::CollisionState c = CollisionStart(seed);
    for (;;) {
      AddImpact(c, results);
      if (c.RestitutionTwentieths == 0) break;
      disc_collision::CollisionKeys(c, "2");
    }
  }
  const screen::KeyCode keys[] = {screen::ExtendedKey(screen::kScanLeft), screen::ExtendedKey(screen::kScanRight),
                                  screen::ExtendedKey(screen::kScanDown), screen::ExtendedKey(screen::kScanUp),
                                  "1", "3", "5", "2"};
  screen::testing::SplitMix64 random(15);
  for (uint32_t seed = 0; seed < kSeeds; seed += 64) {
    disc_collision::CollisionState c = CollisionStart(seed);
    for (int press = 0; press < 300; ++press) {
      disc_collision::CollisionKeys(c, keys[random.Whole(0, 7)]);
      SetPlainVelocity2(c);
      AddImpact(c, results);
    }
  }
}

// ---------------------------------------------------- lutrisk, lutrisk-nl ---

// The histogram's shares, tally / (Nx x 0.01 x Ny) as RunRandomToss forms
// them, for every field size and the tallies 0..40, every 97th and the
// whole field.
void RandomFillHitShares(Results& results) {
  for (int16_t Nx = 10; Nx <= 200; ++Nx) {
    for (int16_t Ny = 5; Ny <= 150; ++Ny) {
      const long double hundredth_of_positions = Nx * 0.01L * Ny;
      const int N = Nx * Ny;
      auto add = [&](int16_t tally) {
        results.Input(Nx);
        results.Input(Ny);
        results.Input(tally);
        results.Add(static_cast<float>(tally / hundredth_of_positions));
        results.Case();
      };
      for (int tally = 0; tally <= 40; ++tally) add(static_cast<int16_t>(tally));
      for (int tally = 41; tally < N; tally += 97) add(static_cast<int16_t>(tally));
      add(static_cast<int16_t>(N));
    }
  }
}

namespace {

// The equivalent distance of the spaced fill's statistics, the root of
// N / tossed as ShowStatistics forms it, for every field size N and the
// tossed counts 1..16, every 509th and N.
template <class Body>
void ForEveryEquivalentDistance(Results& results, Body body) {
  std::set<int32_t> sizes;
  for (int32_t Nx = 10; Nx <= 200; ++Nx) {
    for (int32_t Ny = 5; Ny <= 150; ++Ny) sizes.insert(Nx * Ny);
  }
  for (const int32_t N : sizes) {
    auto add = [&](int32_t tossed) {
      const long double distance = std::sqrt(static_cast<long double>(double(N) / static_cast<int16_t>(tossed)));
      results.Input(N);
      results.Input(tossed);
      body(distance);
      results.Case();
    };
    for (int32_t tossed = 1; tossed <= 16 && tossed < N; ++tossed) add(tossed);
    for (int32_t tossed = 17; tossed < N; tossed += 509) add(tossed);
    add(N);
  }
}

}  // namespace

// The distance as a double, which lutrisk-nl prints.
void RandomFillEquivalentDistance(Results& results) {
  ForEveryEquivalentDistance(results, [&](long double distance) { results.Add(static_cast<double>(distance)); });
}

// The distance as lutrisk prints it, with "###.#".
void RandomFillDistanceText(Results& results) {
  ForEveryEquivalentDistance(results, [&](long double distance) { results.Add(screen::Using("###.#", distance)); });
}

// The distance as lutrisk-nl prints it, as a plain double.
void RandomFillPlainDistanceText(Results& results) {
  ForEveryEquivalentDistance(results, [&](long double distance) {
    results.Add(screen::DoubleToText(static_cast<double>(distance)));
  });
}

// ------------------------------------------------------------- boravin ---

// Whole pictures: start rings from 64 seeds for N = 10 (99 steps) and 8
// seeds for N = 3 and 100 (9999 and 99 steps of the longest trace), at the
// default shrink factor and typed ones from 1e-30 to 1 - 2^-24.
void RingChaseSteps(Results& results) {
  const float alphas[] = {0.95f, 0.5f, 0.9f, 0.99f, 0.999f, 0.1f, 0.01f, 0.001f, 1e-5f,
                          1e-10f, 1e-30f, 0.9999999f, 0.3333333f, 0.7f, 0.123456789f};
  struct Shape {
    int points;
    int trace_points;
    uint32_t seeds;
  };
  for (const Shape shape : {Shape{10, 1000, 64}, Shape{3, 10000, 2}, Shape{100, 10000, 8}}) {
    for (const float alpha : alphas) {
      for (uint32_t seed = 0; seed < shape.seeds; ++seed) {
        polygons::RingChase rc;
        rc.N = static_cast<float>(shape.points);
        rc.alpha = alpha;
        polygons::CreateChaseRing(rc.ring, shape.points);
        polygons::ChaseRing& r = rc.ring;
        // The fresh start ring of DrawPicture.
        screen::RandomGenerator generator = SeededGenerator(seed * 1021 % kSeeds);
        for (int i = 1; i <= shape.points; ++i) {
          r.X[i] = r.XS[i] = generator.Next() * 640;
          r.Y[i] = r.YS[i] = generator.Next() * 480;
        }
        for (int step = shape.points + 1; step + shape.points < shape.trace_points; step += shape.points) {
          polygons::ChaseStep(rc);
          for (int i = 1; i <= shape.points; ++i) {
            for (const float v : {alpha, r.XS[i], r.YS[i], r.XS[i % shape.points + 1], r.YS[i % shape.points + 1]}) {
              results.Input(v);
            }
            results.Add(r.X[i]);
            results.Add(r.Y[i]);
            results.Case();
            r.XS[i] = r.X[i];
            r.YS[i] = r.Y[i];
          }
        }
      }
    }
  }
}

// ------------------------------------------------------------- ostrelm ---

// Every velocity the keys + and - reach from 0.6.
void VoyageVelocities(Results& results) {
  auto by = [](const char* key) {
    return [key](float v) -> std::optional<float> { return twin_paradox::NextVelocity(v, key); };
  };
  for (const float v : Reachable<float>(0.6f, {by("+"), by("-")})) {
    for (const char* key : {"+", "-"}) {
      results.Input(v);
      results.Input(std::string_view(key));
      results.Add(twin_paradox::NextVelocity(v, key));
      results.Case();
    }
  }
}

// ------------------------------------------------------------- gadrivo ---

// The three arcs of every hand angle of the day.
void ClockArcs(Results& results) {
  using analog_clock::pi;
  // The arc half-widths of analog_clock.cpp.
  const float half_widths[] = {static_cast<float>(0.05 * double(pi)), static_cast<float>(0.1 * double(pi)),
                               static_cast<float>(0.2 * double(pi))};
  std::vector<float> angles;
  for (int s = 0; s < 60; ++s) angles.push_back(analog_clock::SecondAngle(static_cast<float>(s)));
  for (int h = 0; h < 24; ++h) {
    for (int m = 0; m < 60; ++m) angles.push_back(analog_clock::HourAngle(static_cast<float>(h), static_cast<float>(m)));
  }
  for (const float a : angles) {
    for (const float d : half_widths) {
      const analog_clock::Arc arc = analog_clock::ArcAround(a, d);
      results.Input(a);
      results.Input(d);
      results.Add(arc.start);
      results.Add(arc.end);
      results.Case();
    }
  }
}

// ------------------------------------------------------------- vantrel ---

namespace {

// The object LoadPointObject builds: a preset's data line (1-4), or random
// points from the generator.
void LoadObject(point_viewer::Viewer& v, int preset, screen::RandomGenerator& generator) {
  if (preset > 0) v.PresetObjects.RestoreToItem(point_viewer::kPresetFirstItem[preset]);
  v.x[0] = v.y[0] = v.z[0] = 0;
  for (int i = 1; i <= point_viewer::kLastPoint; ++i) {
    for (float* c : {&v.x[i], &v.y[i], &v.z[i]}) {
      *c = preset > 0 ? screen::DataItemToSingle(*v.PresetObjects.NextItem()) : generator.Next() * 4 - 2;
    }
  }
}

void AddPoints(const point_viewer::Viewer& v, Results& results) {
  for (int i = 0; i <= point_viewer::kLastPoint; ++i) {
    results.Add(v.x[i]);
    results.Add(v.y[i]);
  }
  results.Case();
}

}  // namespace

// Every start coordinate a random object can have, one step either way (as
// ShiftObject adds the step), then the presets and objects from 256 seeds
// shifted to both bounds and back and to and fro.
void ViewerShifts(Results& results) {
  const long double step = 0.1;  // ShiftObject's step, the double nearest 0.1
  ForEveryRunOfDraws<1>(1, [&](const std::array<float, 1>& draws) {
    const float c = draws[0] * 4 - 2;
    results.Input(c);
    results.Add(static_cast<float>(c + step));
    results.Add(static_cast<float>(c - step));
    results.Case();
  });
  using point_viewer::Axis;
  for (int object = 0; object < 4 + 256; ++object) {
    point_viewer::Viewer v;
    screen::RandomGenerator generator = SeededGenerator(static_cast<uint32_t>(object) * 251 % kSeeds);
    LoadObject(v, object < 4 ? object + 1 : 0, generator);
    for (const Axis axis : {Axis::kX, Axis::kY}) {
      for (const int sign : {1, -1, 1}) {
        for (int press = 0; press < 64; ++press) {
          results.Input(object);
          point_viewer::ShiftObject(v, axis, sign);
          AddPoints(v, results);
        }
      }
      for (int press = 0; press < 40; ++press) {
        results.Input(object);
        point_viewer::ShiftObject(v, axis, press % 2 == 0 ? 1 : -1);
        AddPoints(v, results);
      }
    }
  }
}

namespace {

// The projection ProjectionAt forms at the viewer's angles, from the scales
// SetScalesFromElevation forms, but with Cosine and Sine.
point_viewer::Projection PlainProjectionAt(const point_viewer::Viewer& v) {
  auto radians = [&](float degrees) { return degrees * v.pi / 180; };
  auto sine = [](float a) { return static_cast<float>(Sine(a)); };
  auto cosine = [](float a) { return static_cast<float>(Cosine(a)); };
  const float elevation = radians(v.ViewElevation);
  const float plane_y_scale = v.PictureSize * sine(elevation);
  const float z_scale = v.PictureSize * cosine(elevation);
  const float theta = radians(v.RotationAngle);
  const float theta_y = radians(v.RotationAngle + 90);
  return {v.PictureSize * cosine(theta), plane_y_scale * sine(theta), v.PictureSize * cosine(theta_y),
          plane_y_scale * sine(theta_y), z_scale};
}

}  // namespace

namespace {

// The four presets, as built, with y shifted there and back (a 0 becomes
// 1.49e-9) and x shifted there and back, drawn at every rotation angle
// (every 7th for three presets) and every elevation at the start size.
template <class Body>
void ForEveryProjection(Results& results, Body body) {
  using point_viewer::Axis;
  screen::RandomGenerator unused;
  for (int preset = 1; preset <= 4; ++preset) {
    for (int shifted = 0; shifted < 3; ++shifted) {
      point_viewer::Viewer v;
      LoadObject(v, preset, unused);
      if (shifted > 0) {
        const Axis axis = shifted == 1 ? Axis::kY : Axis::kX;
        point_viewer::ShiftObject(v, axis, 1);
        point_viewer::ShiftObject(v, axis, -1);
      }
      for (int elevation = -180; elevation <= 180; elevation += 5) {
        v.ViewElevation = static_cast<float>(elevation);
        for (int angle = -1079; angle <= 1079; angle += preset == 3 ? 1 : 7) {
          v.RotationAngle = static_cast<float>(angle);
          const point_viewer::Projection p = PlainProjectionAt(v);
          for (int i = 1; i <= point_viewer::kLastPoint; ++i) {
            const point_viewer::ScreenPoint s = p.S(v.x[i], v.y[i], v.z[i]);
            const point_viewer::ScreenPoint q = p.P(v.x[i], v.y[i]);
            for (const float input : {v.x[i], v.y[i], v.z[i], v.ViewElevation, v.RotationAngle}) results.Input(input);
            body(s, q);
            results.Case();
          }
        }
      }
    }
  }
}

// The pixel a window point of the viewer lands on, as the screen's
// PixelX, PixelY and RoundToPixel form it for the window (-320, 240) to
// (320, -240).
int64_t PixelColumn(float x) { return static_cast<int64_t>(std::nearbyint((double(x) + 320) * 639 / 640)); }
int64_t PixelRow(float y) { return static_cast<int64_t>(std::nearbyint((240 - double(y)) * 479 / 480)); }

}  // namespace

// The points as handed to DrawLine.
void ViewerProjections(Results& results) {
  ForEveryProjection(results, [&](point_viewer::ScreenPoint s, point_viewer::ScreenPoint q) {
    for (const float c : {s.x, s.y, q.x, q.y}) results.Add(c);
  });
}

// The pixels they are drawn at.
void ViewerProjectionPixels(Results& results) {
  ForEveryProjection(results, [&](point_viewer::ScreenPoint s, point_viewer::ScreenPoint q) {
    for (const point_viewer::ScreenPoint point : {s, q}) {
      results.Add(PixelColumn(point.x));
      results.Add(PixelRow(point.y));
    }
  });
}

// ----------------------------------------------------- yelprin, parnibo ---

// The rectangles' tone frequencies (and the sound log's line of every 64th):
// every 16th run of five draws at the start's tone range, every 4096th at
// every other tone range the arrow keys reach.
void PaintingToneFrequencies(Results& results) {
  using paintings::AcousticPainting;
  auto after = [](const screen::KeyCode& key) {
    return [key](std::pair<float, float> range) -> std::optional<std::pair<float, float>> {
      AcousticPainting p;
      std::tie(p.FLO, p.FHI) = range;
      paintings::ActOnKey(p, key);
      return std::pair{p.FLO, p.FHI};
    };
  };
  const std::set<std::pair<float, float>> ranges = Reachable<std::pair<float, float>>(
      {640.0f, 1200.0f},
      {after(screen::ExtendedKey(screen::kScanUp)), after(screen::ExtendedKey(screen::kScanDown)),
       after(screen::ExtendedKey(screen::kScanRight)), after(screen::ExtendedKey(screen::kScanLeft))});
  for (const std::pair<float, float>& range : ranges) {
    const float FLO = range.first;
    const float FHI = range.second;
    const bool start = FLO == 640 && FHI == 1200;
    ForEveryRunOfDraws<5>(start ? 16 : 4096, [&](const std::array<float, 5>& draws) {
      AcousticPainting p;
      p.FLO = FLO;
      p.FHI = FHI;
      p.u1 = draws[0];
      p.u2 = draws[1];
      p.u3 = draws[2];
      p.u4 = draws[3];
      p.c = std::floor(16 * draws[4]);  // as PaintRectangle draws the colour
      const double frequency = paintings::ToneFrequency(p);
      for (const float v : {p.FLO, p.FHI, p.u1, p.u2, p.u3, p.u4, p.c}) results.Input(v);
      results.Add(frequency);
      if (results.cases() % 64 == 0) results.Add(screen::ToneSound(frequency, 1)->description);
      results.Case();
    });
  }
}

namespace {

// stroke_painting.cpp: CentreFraction from its two draws.
float CentreFraction(float L, float a, float b) {
  const float rest = 1 - L;
  const auto spread = static_cast<float>(static_cast<long double>(a) * 100 * rest / 100);
  return static_cast<float>(spread + static_cast<long double>(b) * L);
}

}  // namespace

// The stroke centres: every run of two draws at the start's stroke length
// 0.05 (every second one), and every 4096th at each of its doublings and
// halvings down to the smallest single.
void PaintingStrokeCentres(Results& results) {
  ForEveryRunOfDraws<2>(2, [&](const std::array<float, 2>& draws) {
    results.Input(draws[0]);
    results.Input(draws[1]);
    results.Add(CentreFraction(0.05f, draws[0], draws[1]));
    results.Case();
  });
  for (int doublings = -150; doublings <= 127; ++doublings) {
    const float L = std::ldexp(0.05f, doublings);
    if (L == 0 || !std::isfinite(L)) continue;
    ForEveryRunOfDraws<2>(4096, [&](const std::array<float, 2>& draws) {
      results.Input(L);
      results.Input(draws[0]);
      results.Input(draws[1]);
      results.Add(CentreFraction(L, draws[0], draws[1]));
      results.Case();
    });
  }
}

// ------------------------------------------------------ pemilo, pemilo-nl ---

namespace {

// zare_rings.cpp: AddTenths and its constant.
constexpr long double kTenth = 0.1L;
float AddTenths(float value, int tenths) {
  return static_cast<float>(static_cast<long double>(value) + tenths * kTenth);
}

std::set<float> Tenths(float start, float low, float high) {
  return Reachable<float>(start, {[=](float v) { return v < high ? std::optional(AddTenths(v, 1)) : std::nullopt; },
                                  [=](float v) { return v > low ? std::optional(AddTenths(v, -1)) : std::nullopt; }});
}

std::set<float> TurnLimits() { return Tenths(1, 0.5f, 2); }

// zare_rings.cpp: TurnHeading from its draw.
float TurnedHeading(float heading, float turn_limit, float r) {
  const float lowest = heading - turn_limit;
  return static_cast<float>(lowest + static_cast<long double>(r + r) * turn_limit);
}

// zare_rings.cpp: Advance.
int16_t Advance(int16_t from, int16_t spacing, float along) {
  const float moved = static_cast<float>(static_cast<long double>(spacing) * along + from);
  return screen::ToInteger16(moved);
}

}  // namespace

// Every head factor and turn limit the keys reach.
void ZareTenths(Results& results) {
  for (const auto& [values, low, high] : {std::tuple{Tenths(1, 1, 2), 1.0f, 2.0f}, std::tuple{TurnLimits(), 0.5f, 2.0f}}) {
    for (const float v : values) {
      results.Input(v);
      if (v < high) results.Add(AddTenths(v, 1));
      if (v > low) results.Add(AddTenths(v, -1));
      results.Case();
    }
  }
}

// Turns of the heading: every turn limit, headings from 0 to 65000 either
// way, every 1024th draw; then the heading's own walk for 20000 steps at
// every turn limit.
void ZareHeadings(Results& results) {
  const float headings[] = {0, 1e-7f, 0.5f, 1, 3.14159274f, 10.3f, 100.7f, 1000.1f, 10000.3f, 65000.5f};
  for (const float turn_limit : TurnLimits()) {
    for (const float heading : headings) {
      ForEveryRunOfDraws<1>(1024, [&](const std::array<float, 1>& draws) {
        results.Input(heading);
        results.Input(turn_limit);
        results.Input(draws[0]);
        results.Add(TurnedHeading(heading, turn_limit, draws[0]));
        results.Add(TurnedHeading(-heading, turn_limit, draws[0]));
        results.Case();
      });
    }
    screen::RandomGenerator generator;
    float heading = 0;
    for (int step = 0; step < 20000; ++step) {
      results.Input(heading);
      heading = TurnedHeading(heading, turn_limit, generator.Next());
      results.Add(heading);
      results.Case();
    }
  }
}

// Steps along a heading: every spacing, cosines and sines every 2^17th
// single of [-1, 1], from coordinates across the field.
void ZareAdvances(Results& results) {
  const int16_t froms[] = {0, 7, 240, 639};
  for (uint32_t bits = 0; bits <= 0x3f800000u; bits += uint32_t{1} << 17) {
    const float along = BitCast<float>(bits);
    for (int16_t spacing = 1; spacing <= 40; ++spacing) {
      for (const int16_t from : froms) {
        results.Input(from);
        results.Input(spacing);
        results.Input(along);
        results.Add(Advance(from, spacing, along));
        results.Add(Advance(from, spacing, -along));
        results.Case();
      }
    }
  }
}

// ------------------------------------------------------------- nesqual ---

namespace {

// travelling_waves.cpp: the constants, ShortenWave, LengthenWave, Sample's
// argument, ScaledBeamWidth and BuildBandColours' band.
constexpr double kStep = 1.1;
constexpr float kLongestWave = 640;

std::optional<float> ShortenWave(float length, int16_t beam_width) {
  const long double shorter = length / static_cast<long double>(kStep);
  if (shorter < beam_width) return std::nullopt;
  return static_cast<float>(shorter);
}

std::optional<float> LengthenWave(float length) {
  const long double longer = length * static_cast<long double>(kStep);
  if (longer > kLongestWave) return std::nullopt;
  return static_cast<float>(longer);
}

float SampleArgument(int x, float length) {
  return static_cast<float>(2.0L * x * screen::kSinglePi / static_cast<long double>(length));
}

int16_t ScaledBeamWidth(long double scaled) { return screen::ToInteger16(static_cast<float>(scaled)); }

int64_t Band(int x, int16_t beam_width) {
  return static_cast<int64_t>(screen::RoundHalfEven(static_cast<long double>(x) / beam_width));
}

// Every wave length the arrow keys reach from the defaults (with the
// narrowest beam, which lets the lengths fall furthest).
std::set<float> WaveLengthsReached() {
  std::set<float> all;
  for (const float start : {185.0f, 150.9135f}) {
    const std::set<float> reached = Reachable<float>(
        start, {[](float v) { return ShortenWave(v, 5); }, [](float v) { return LengthenWave(v); }});
    all.insert(reached.begin(), reached.end());
  }
  return all;
}

}  // namespace

// The sine arguments of both wave tables at every reachable wave length.
void WaveSamples(Results& results) {
  for (const float length : WaveLengthsReached()) {
    for (int x = 0; x <= 640; ++x) {
      results.Input(x);
      results.Input(length);
      results.Add(SampleArgument(x, length));
      results.Case();
    }
  }
}

// A step shorter (at every beam width) and longer from every reachable
// wave length and every 64th single of [5, 640].
void WaveLengths(Results& results) {
  auto add = [&](float length) {
    results.Input(length);
    for (int16_t beam_width = 5; beam_width <= 55; ++beam_width) {
      const std::optional<float> shorter = ShortenWave(length, beam_width);
      results.Add(shorter.has_value());
      if (shorter) results.Add(*shorter);
    }
    const std::optional<float> longer = LengthenWave(length);
    results.Add(longer.has_value());
    if (longer) results.Add(*longer);
    results.Case();
  };
  for (const float length : WaveLengthsReached()) add(length);
  for (uint32_t bits = BitCast<uint32_t>(5.0f); bits <= BitCast<uint32_t>(640.0f); bits += 64) {
    add(BitCast<float>(bits));
  }
}

// The beam width one step wider and narrower from every width, and the
// colour bands of every column at every width.
void WaveBeams(Results& results) {
  for (int16_t beam_width = 1; beam_width <= 60; ++beam_width) {
    results.Input(beam_width);
    results.Add(ScaledBeamWidth(beam_width * static_cast<long double>(kStep)));
    results.Add(ScaledBeamWidth(beam_width / static_cast<long double>(kStep)));
    for (int x = 0; x <= 640; ++x) results.Add(Band(x, beam_width));
    results.Case();
  }
}

}  // namespace number_check
