// Runs osrinda headless and reads back what it showed and played.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "celestial/sky_demo.h"
#include "screen/headless/headless.h"

namespace celestial::testing {

inline const screen::Program kOsrinda{"osrinda", &SkyDemoMenu, true};

inline screen::HeadlessResult RunOsrinda(const std::string& keys, double until = 3600) {
  screen::HeadlessOptions options;
  options.keys = keys;
  options.until = until;
  return screen::RunHeadless(kOsrinda, options);
}

// The keys that type a text, one key per character.
inline std::string Typed(const std::string& text) {
  std::string keys;
  for (char c : text) keys += std::string(1, c) + ' ';
  return keys;
}

// A key repeated `count` times.
inline std::string Times(int count, const std::string& key) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += key + ' ';
  return keys;
}

// A text row as TextRow gives it: the text, then blanks to 80 characters.
inline std::string Row(const std::string& utf8) {
  std::size_t characters = 0;
  for (unsigned char c : utf8) characters += (c & 0xC0) != 0x80;
  return utf8 + std::string(80 - characters, ' ');
}

// The cells from `column` on, as many as `expected` has characters.
inline std::string TextAt(const screen::HeadlessResult& r, int row, int column,
                          const std::string& expected) {
  const std::string cells = r.TextRow(row);
  std::size_t characters = 0;
  for (unsigned char c : expected) characters += (c & 0xC0) != 0x80;
  // walk to the column's byte offset, then take as many characters
  std::size_t begin = 0;
  for (int skipped = 0; skipped < column - 1; ++skipped) {
    do ++begin; while (begin < cells.size() && (cells[begin] & 0xC0) == 0x80);
  }
  std::size_t end = begin;
  for (std::size_t taken = 0; taken < characters && end < cells.size(); ++taken) {
    do ++end; while (end < cells.size() && (cells[end] & 0xC0) == 0x80);
  }
  return cells.substr(begin, end - begin);
}

// How often `music` was played, by the sound log.
inline int TimesPlayed(const screen::HeadlessResult& r, const std::string& music) {
  int count = 0;
  const std::string wanted = "music \"" + music + "\"";
  for (const std::string& line : r.sounds) {
    if (line.ends_with(wanted)) ++count;
  }
  return count;
}

// The virtual start times of each playing of `music`.
inline std::vector<double> TimesOf(const screen::HeadlessResult& r, const std::string& music) {
  std::vector<double> times;
  const std::string wanted = "music \"" + music + "\"";
  for (const std::string& line : r.sounds) {
    if (line.ends_with(wanted)) times.push_back(std::stod(line));
  }
  return times;
}

// The test name of a table's case: its `name` field.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

inline constexpr const char* kMenuTune = "l21o3c<b>cdl12c";
inline constexpr const char* kCue = "l12o4d";
inline constexpr const char* kEndCue = "l12o4dp12d";

inline bool MenuShown(const screen::HeadlessResult& r) {
  return r.TextRow(1) == Row("                        Aarde - Hemel - Zon") &&
         r.TextRow(28) == Row("Kies >  (SPATIE = END)");
}

inline bool ProgramEnded(const screen::HeadlessResult& r) {
  return r.outcome == screen::HeadlessResult::Outcome::kEnded &&
         r.TextRow(30).starts_with("Press any key to continue");
}

}  // namespace celestial::testing
