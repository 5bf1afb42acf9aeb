// Runs the random fill, or one of its runs, on the headless host.
#pragma once

#include <functional>
#include <string>

#include "random-fill/random_fill.h"
#include "screen/headless/headless.h"
#include "screen/screen.h"

namespace random_fill::testing {

inline const screen::Program kLutrisk{"lutrisk", &EnglishMain, true};
inline const screen::Program kLutriskNl{"lutrisk-nl", &DutchMain, true};

// The keys that type `entry` and press Enter.
inline std::string Typed(const std::string& entry) {
  std::string keys;
  for (char c : entry) keys += (c == ' ' ? std::string("Space") : std::string(1, c)) + " ";
  return keys + "Enter ";
}

// Past the three explanation pages to the menu.
inline const std::string kPastPages = "a b c ";

inline screen::HeadlessResult RunProgram(const screen::Program& program, const std::string& keys,
                                  double until = 3600) {
  screen::HeadlessOptions options;
  options.keys = keys;
  options.until = until;
  return screen::RunHeadless(program, options);
}

// A text row as TextRow gives it: the text, then blanks to 80 characters.
inline std::string Row(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

inline bool Ended(const screen::HeadlessResult& r) {
  return r.TextRow(30).starts_with("Press any key to continue");
}

// How often `music` was played, by the sound log.
inline int TimesPlayed(const screen::HeadlessResult& r, const std::string& music) {
  int count = 0;
  const std::string wanted = "music \"" + music + "\"";
  for (const std::string& line : r.sounds) count += line.ends_with(wanted);
  return count;
}

// The tunes in the order they were played.
inline std::string Tunes(const screen::HeadlessResult& r) {
  std::string tunes;
  for (const std::string& line : r.sounds) {
    const std::size_t quote = line.find('"');
    if (quote != std::string::npos) tunes += line.substr(quote) + " ";
  }
  return tunes;
}

struct FillRun {
  screen::HeadlessResult result;
  RandomFill fill;  // as the run left it
};

// One run of `stage` in mode 12 on the given parameters, in the English
// edition, as the menu starts it after its prompts.
inline FillRun RunStage(const std::function<void(RandomFill&)>& stage, FillParameters p,
                        const std::string& keys, double until = 3600) {
  FillRun run;
  run.fill.texts = &kEnglishTexts;
  run.fill.p = p;
  screen::HeadlessOptions options;
  options.keys = keys;
  options.until = until;
  run.result = screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        stage(run.fill);
        screen::EndProgram();
      },
      options);
  return run;
}

}  // namespace random_fill::testing
