// Our drawing against the library a C++ programmer would pick for the job,
// SDL 1.2 with SDL_gfx on an 8-bit paletted surface of the same 16 colours,
// side by side in one process on the same seeded shapes. Prints the median
// of several runs of each workload and the ratio ours / peer.
//
//   screen_peer_bench [runs]     (11 runs unless told)
#include <SDL/SDL.h>
#include <SDL/SDL_gfxPrimitives.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

#include "screen/core/raster.h"
#include "screen/core/rgba.h"
#include "screen/tests/splitmix.h"

namespace {

using screen::Screen;

class IgnoredErrors : public screen::ErrorSink {
 public:
  void Raise(int) override {}
};

// Both sides draw the very same shapes.
using Seeded = screen::testing::SplitMix64;

// Four whole numbers a shape: two ends, two corners, or centre, radius and
// (for arcs) the angles in degrees; then a colour.
struct Item {
  int a, b, c, d, e, colour;
};

std::vector<Item> Lines(int count) {
  Seeded r(101);
  std::vector<Item> items(count);
  for (Item& i : items) {
    i = {r.Whole(0, 639), r.Whole(0, 479), r.Whole(0, 639), r.Whole(0, 479), 0, r.Whole(1, 15)};
  }
  return items;
}

std::vector<Item> Circles(int count, uint64_t seed) {
  Seeded r(seed);
  std::vector<Item> items(count);
  for (Item& i : items) {
    i = {r.Whole(0, 639), r.Whole(0, 479), r.Whole(1, 100), r.Whole(0, 359), r.Whole(0, 359),
         r.Whole(1, 15)};
  }
  return items;
}

struct Peer {
  SDL_Surface* indexed = nullptr;
  SDL_Surface* rgba = nullptr;
  Uint32 rgba_of[16];  // the 0xRRGGBBAA that SDL_gfx takes for each colour

  Peer() {
    indexed = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 8, 0, 0, 0, 0);
    rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0x000000FF, 0x0000FF00, 0x00FF0000,
                                0xFF000000);
    if (!indexed || !rgba) {
      std::fprintf(stderr, "no SDL surfaces: %s\n", SDL_GetError());
      std::exit(1);
    }
    SDL_Color colours[16];
    for (int c = 0; c < 16; ++c) {
      const uint32_t rgb = screen::kDefaultPalette[c];
      colours[c] = {Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 0};
      rgba_of[c] = rgb << 8 | 0xFF;
    }
    SDL_SetColors(indexed, colours, 0, 16);
    // A 16-colour surface: the colour lookup searches 16 entries, not 256.
    indexed->format->palette->ncolors = 16;
  }
  ~Peer() {
    SDL_FreeSurface(indexed);
    SDL_FreeSurface(rgba);
  }
};

double NowNs() {
  return std::chrono::duration<double, std::nano>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Row {
  const char* name;
  const char* unit;
  int items;  // per run: the figures are per item
  std::function<void()> ours;
  std::function<void()> peer;
  const char* peer_name;
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  IgnoredErrors errors;
  Screen ours(errors);
  ours.SetMode(screen::kGraphicsMode);
  Peer peer;
  auto* peer_pixels = static_cast<uint8_t*>(peer.indexed->pixels);
  const int pitch = peer.indexed->pitch;

  const std::vector<Item> lines = Lines(100000);
  const std::vector<Item> boxes = Lines(10000);
  const std::vector<Item> arcs = Circles(10000, 202);
  const std::vector<Item> circles = Circles(100000, 303);
  constexpr double kDegree = std::numbers::pi / 180;
  std::vector<uint32_t> frame(640 * 480);
  std::vector<uint32_t> copy(640 * 480);
  // Pixels spread over the screen, as the runtime's own benchmark takes them.
  std::vector<screen::Point> points(1 << 16);
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i] = {static_cast<float>(i * 37 % 640) + 0.25f, static_cast<float>(i * 11 % 480)};
  }
  int pixel_rounds = 16;

  const Row rows[] = {
      {"100k random lines over the screen", "ns a line", 100000,
       [&] { for (const Item& i : lines) ours.DrawLine(i.a, i.b, i.c, i.d, i.colour); },
       [&] {
         for (const Item& i : lines) {
           lineColor(peer.indexed, i.a, i.b, i.c, i.d, peer.rgba_of[i.colour]);
         }
       },
       "lineColor"},
      {"10k filled boxes, random corners", "ns a box", 10000,
       [&] { for (const Item& i : boxes) ours.DrawBox(i.a, i.b, i.c, i.d, i.colour, true); },
       [&] {
         for (const Item& i : boxes) {
           boxColor(peer.indexed, i.a, i.b, i.c, i.d, peer.rgba_of[i.colour]);
         }
       },
       "boxColor"},
      {"10k arcs, radius 1-100", "ns an arc", 10000,
       [&] {
         for (const Item& i : arcs) {
           ours.DrawCircle(i.a, i.b, i.c, i.colour, i.d * kDegree, i.e * kDegree);
         }
       },
       [&] {
         for (const Item& i : arcs) {
           arcColor(peer.indexed, i.a, i.b, i.c, i.d, i.e, peer.rgba_of[i.colour]);
         }
       },
       "arcColor"},
      {"100k circles, radius 1-100", "ns a circle", 100000,
       [&] {
         for (const Item& i : circles) {
           ours.DrawCircle(i.a, i.b, i.c, i.colour, std::nullopt, std::nullopt);
         }
       },
       [&] {
         for (const Item& i : circles) {
           circleColor(peer.indexed, i.a, i.b, i.c, peer.rgba_of[i.colour]);
         }
       },
       "circleColor"},
      {"screen to RGBA", "ns a frame", 1, [&] { ours.ToRgba(frame.data()); },
       [&] { SDL_BlitSurface(peer.indexed, nullptr, peer.rgba, nullptr); },
       "8-to-32-bit blit"},
      {"screen to RGBA, portable path", "ns a frame", 1,
       [&] { screen::IndexedToRgbaPortable(ours.pixels(), 640 * 480, frame.data()); },
       [&] { std::memcpy(copy.data(), frame.data(), copy.size() * 4); }, "memcpy of the frame"},
      {"full clear", "ns", 1, [&] { ours.Clear(); },
       [&] { SDL_FillRect(peer.indexed, nullptr, 0); }, "SDL_FillRect"},
      {"SetPixel", "ns a pixel", static_cast<int>(points.size()) * pixel_rounds,
       [&] {
         for (int round = 0; round < pixel_rounds; ++round) {
           for (const screen::Point& p : points) ours.SetPixel(p.x, p.y, 11);
         }
       },
       [&] {
         for (int round = 0; round < pixel_rounds; ++round) {
           for (const screen::Point& p : points) {
             peer_pixels[static_cast<int>(p.y) * pitch + static_cast<int>(p.x)] = 11;
           }
         }
       },
       "a raw byte write"},
  };

  std::printf("%-36s %12s %12s %8s  (peer)\n", "workload", "ours", "peer", "ours/peer");
  for (const Row& row : rows) {
    std::vector<double> ours_ns;
    std::vector<double> peer_ns;
    // A pass of each before timing: caches and tables warm for both.
    row.ours();
    row.peer();
    for (int run = 0; run < runs; ++run) {
      double start = NowNs();
      row.ours();
      ours_ns.push_back((NowNs() - start) / row.items);
      start = NowNs();
      row.peer();
      peer_ns.push_back((NowNs() - start) / row.items);
    }
    const double o = Median(ours_ns);
    const double p = Median(peer_ns);
    std::printf("%-36s %9.1f ns %9.1f ns %8.2f  (%s; %s)\n", row.name, o, p, o / p, row.peer_name,
                row.unit);
  }
  // Keep the drawing observable.
  unsigned sum = 0;
  for (int i = 0; i < 640 * 480; i += 97) sum += ours.pixels()[i] + peer_pixels[i % 640 + i / 640 * pitch];
  std::printf("(check %u)\n", sum);
  return 0;
}
