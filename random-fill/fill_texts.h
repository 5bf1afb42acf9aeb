// Every text the random fill shows, once per edition. The two editions run
// the same program; they differ only in these tables and in how the spaced
// fill prints its equivalent distance.
#pragma once

#include <span>
#include <string_view>

namespace random_fill {

// One explanation page: its heading on row 1, its tune, and the body from
// row 5 on, one line per row ("" leaves a row empty).
struct ExplanationPage {
  std::string_view heading;
  std::string_view tune;
  std::span<const std::string_view> body;
};

struct FillTexts {
  // Menu and prompts.
  std::string_view title;
  std::span<const std::string_view> menu_items;  // rows 5-8
  std::string_view choice_prompt;
  std::string_view column_prompt;
  std::string_view row_prompt;
  std::string_view density_prompt;
  std::string_view distance_prompt;
  std::span<const ExplanationPage> pages;

  // Random tosses and their histogram.
  std::string_view overflow_template;
  std::string_view toss_status_template;
  std::string_view toss_key_prompt;
  std::string_view toss_heading_template;
  std::string_view toss_row_template;

  // Spaced fill and its statistics.
  std::string_view spaced_status_template;
  std::string_view scan_label;
  std::string_view fill_template;
  std::string_view spaced_key_prompt;
  std::string_view spaced_heading_template;
  std::span<const std::string_view> statistics_labels;  // rows 4-10
  // The equivalent distance as a plain number instead of "###.#".
  bool plain_equivalent_distance;

  std::string_view closing_key_prompt;
};

extern const FillTexts kEnglishTexts;
extern const FillTexts kDutchTexts;

}  // namespace random_fill
