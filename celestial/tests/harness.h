// Runs osrinda headless and reads back what it showed and played.
#pragma once

#include <string>
#include <vector>

#include "celestial/sky_demo.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"

namespace celestial::testing {

inline const screen::Program kOsrinda{"osrinda", &SkyDemoMenu, true};

inline screen::HeadlessResult RunOsrinda(const std::string& keys, double until = 3600) {
  return screen::checks::RunProgram(kOsrinda, keys, until);
}

using screen::checks::CaseName;
using screen::checks::PaddedRow;
using screen::checks::Presses;
using screen::checks::TextAt;
using screen::checks::TimesPlayed;
using screen::checks::Typed;

// The virtual start times of each playing of `music`.
inline std::vector<double> TimesOf(const screen::HeadlessResult& r, const std::string& music) {
  std::vector<double> times;
  const std::string wanted = "music \"" + music + "\"";
  for (const std::string& line : r.sounds) {
    // The quotes in the wanted text make the match exact: looking for l12o4d does not also count
    // l12o4dp12d, which begins the same. The conversion reads the number at the start of the line
    // and ignores the rest; a line without one would throw.
    if (line.ends_with(wanted)) times.push_back(std::stod(line));
  }
  return times;
}

inline constexpr const char* kMenuTune = "l21o3c<b>cdl12c";
inline constexpr const char* kCue = "l12o4d";
inline constexpr const char* kEndCue = "l12o4dp12d";

// Both rows are needed: the quit confirmation leaves the title in place but overwrites row 28, so
// this is false while that question stands. The 24 blanks put the title at column 25, as
// ShowMenuPage does.
inline bool MenuShown(const screen::HeadlessResult& r) {
  return r.TextRow(1) == PaddedRow("                        Aarde - Hemel - Zon") &&
         r.TextRow(28) == PaddedRow("Kies >  (SPATIE = END)");
}

inline bool ProgramEnded(const screen::HeadlessResult& r) {
  return r.outcome == screen::HeadlessResult::Outcome::kEnded && screen::checks::Ended(r);
}

}  // namespace celestial::testing
