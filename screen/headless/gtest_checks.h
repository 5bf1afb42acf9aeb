// The checks of checks.h that need GoogleTest: whole rows compared with
// their row numbers in the message, and the names of a table's cases.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/headless/checks.h"
#include "screen/headless/headless.h"

namespace screen::checks {

// The rows from `first_row` on show exactly these texts, each padded to 80
// characters.
inline void ExpectRows(const HeadlessResult& r, int first_row,
                       const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = first_row + static_cast<int>(i);
    EXPECT_EQ(r.TextRow(row), PaddedRow(rows[i])) << "row " << row;
  }
}

// The name generator of a table whose cases carry their test name in a
// `name` field.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace screen::checks
