/*
 * Wraps a growth run between a title block and a closing tone with program end.
 */
#include "growth/growth_pages.h"

#include <vector>

#include "screen/idioms/idioms.h"
#include "screen/screen.h"

namespace growth {

void ShowGrowthTitle(std::span<const std::string_view> lines) {
  std::vector<screen::TitleLine> title;
  for (std::string_view line : lines) title.push_back({screen::TextValue(line), 15});
  screen::TitleBlock(title, 5, 12);
}

// The tone comes first because EndProgram does not return.
void EndOfGrowth() {
  screen::AlertTone();
  screen::EndProgram();
}

}  // namespace growth
