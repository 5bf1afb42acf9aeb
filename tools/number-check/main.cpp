// number-check: forms every number the browser build must form exactly as
// the desktop does, over each site's domain, and prints one line a site:
// its name, the count of cases and a digest of all results' bits. Built for
// the desktop it works with x87 extended precision and the C++ library's
// conversions; built with emscripten, with binary128 and the runtime's own
// conversions. The two outputs must be equal line for line (compare.sh).
//
//   number-check [--times] [--dump] [SITE...]
//   number-check --list
//
// --times writes each site's seconds to stderr; SITE names run only those;
// --dump writes every case to stdout, one line each (its number, inputs and
// results), for finding the cases where two builds differ; --list prints
// the sites' names.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/number-check/sites.h"

namespace number_check {
namespace {

struct Site {
  const char* name;
  void (*run)(Results&);
};

constexpr Site kSites[] = {
    {"read.single", ReadSingles},
    {"read.double", ReadDoubles},
    {"write.shortest", ShortestTexts},
    {"write.tone_log", ToneDescriptions},
    {"core.number_texts", CoreNumberTexts},
    {"timbero.steps_per_arm", SpiralStepsPerArm},
    {"femorla.after_impact", CollisionAfterImpact},
    {"lutrisk.hit_shares", RandomFillHitShares},
    {"lutrisk.equivalent_distance", RandomFillEquivalentDistance},
    {"lutrisk.distance_text", RandomFillDistanceText},
    {"lutrisk-nl.distance_text", RandomFillPlainDistanceText},
    {"boravin.chase_step", RingChaseSteps},
    {"ostrelm.next_velocity", VoyageVelocities},
    {"gadrivo.arc_around", ClockArcs},
    {"vantrel.shift_object", ViewerShifts},
    {"vantrel.projection", ViewerProjections},
    {"vantrel.projection_pixels", ViewerProjectionPixels},
    {"yelprin.tone_frequency", PaintingToneFrequencies},
    {"parnibo.centre_fraction", PaintingStrokeCentres},
    {"pemilo.tenths", ZareTenths},
    {"pemilo.turn_heading", ZareHeadings},
    {"pemilo.advance", ZareAdvances},
    {"nesqual.sample_argument", WaveSamples},
    {"nesqual.wave_length", WaveLengths},
    {"nesqual.beam_width", WaveBeams},
};

int Run(const std::vector<std::string_view>& arguments) {
  bool times = false;
  bool dump = false;
  std::vector<std::string_view> chosen;
  for (const std::string_view argument : arguments) {
    if (argument == "--times") {
      times = true;
      continue;
    }
    if (argument == "--dump") {
      dump = true;
      continue;
    }
    if (argument == "--list") {
      for (const Site& site : kSites) std::printf("%s\n", site.name);
      return 0;
    }
    bool known = false;
    for (const Site& site : kSites) known = known || argument == site.name;
    if (!known) {
      std::fprintf(stderr, "number-check: no site \"%.*s\"; the sites are:\n",
                   static_cast<int>(argument.size()), argument.data());
      for (const Site& site : kSites) std::fprintf(stderr, "  %s\n", site.name);
      return 2;
    }
    chosen.push_back(argument);
  }
  for (const Site& site : kSites) {
    bool wanted = chosen.empty();
    for (const std::string_view name : chosen) wanted = wanted || name == site.name;
    if (!wanted) continue;
    Results results(dump ? stdout : nullptr);
    const auto start = std::chrono::steady_clock::now();
    site.run(results);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%-28s %12lld %016" PRIx64 "\n", site.name, results.cases(), results.digest());
    std::fflush(stdout);
    if (times) std::fprintf(stderr, "%-28s %8.2f s\n", site.name, seconds.count());
  }
  return 0;
}

}  // namespace
}  // namespace number_check

int main(int argc, char** argv) {
  return number_check::Run(std::vector<std::string_view>(argv + 1, argv + argc));
}
