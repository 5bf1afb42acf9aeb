// The title page and the end that both growth aggregates share.
#pragma once

#include <span>
#include <string_view>

namespace growth {

// The title lines in colour 15, then the key prompt of the title block with
// an indent of 5; the drawing colour 12 is in force afterwards.
void ShowGrowthTitle(std::span<const std::string_view> lines);

// The alert tone, then "Press any key to continue" and the end.
[[noreturn]] void EndOfGrowth();

}  // namespace growth
