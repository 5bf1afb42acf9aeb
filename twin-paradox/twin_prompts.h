// The two help pages and the velocity prompt of the twin demonstrations.
// Both demonstrations build them the same way; they differ in their texts,
// the velocity's upper bound and two small habits named below.
#pragma once

#include <span>
#include <string_view>

namespace twin_paradox {

struct TwinPages {
  std::string_view title;       // row 3, column 15
  std::string_view prompt;      // row 8, column 1, the entry follows it
  std::string_view key_prompt;  // row 28, column 1 of each help page
  float upper_bound;            // the highest velocity accepted
  // Body lines from row 7 on; an empty line leaves its row blank.
  std::span<const std::string_view> page_one;
  std::span<const std::string_view> page_two;
  // The measured demonstration also drops a second key typed quickly on its
  // last help page, and clears the screen once the velocity is accepted.
  bool drops_second_key;
  bool clears_after_entry;
};

extern const TwinPages kMeasuredPages;
extern const TwinPages kLightDelayPages;

// The velocity prompt below the title. Returns only with a velocity from 0.1
// to the upper bound; any other entry (0, empty or negative included) ends the
// program.
float AskVelocity(const TwinPages& pages);

// The two help pages, each ended by a key.
void ShowTwinHelp(const TwinPages& pages);

}  // namespace twin_paradox
