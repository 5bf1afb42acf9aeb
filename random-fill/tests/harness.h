// Runs the random fill, or one of its runs, on the headless host.
#pragma once

#include <functional>
#include <string>

#include "random-fill/random_fill.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"
#include "screen/screen.h"

namespace random_fill::testing {

inline const screen::Program kLutrisk{"lutrisk", &EnglishMain, true};
inline const screen::Program kLutriskNl{"lutrisk-nl", &DutchMain, true};

// Past the three explanation pages to the menu.
inline const std::string kPastPages = "a b c ";

using screen::checks::CaseName;
using screen::checks::Ended;
using screen::checks::Entered;
using screen::checks::PaddedRow;
using screen::checks::RunProgram;
using screen::checks::TimesPlayed;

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
  run.result = screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        stage(run.fill);
        screen::EndProgram();
      },
      screen::checks::Script(keys, until));
  return run;
}

}  // namespace random_fill::testing
