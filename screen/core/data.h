// A program's DataList: its constant numbers as one comma-separated text with
// a read position. Every data line ends in a comma, so the comma at the very
// end of the list closes the last item and starts none: "60,45.5,0.," holds
// three items. An empty item between two commas is an item and reads as 0.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace screen {

class DataList {
 public:
  explicit DataList(std::string_view items);
  // The text of the next item, or nothing past the end (error 4 for the
  // caller to raise; the position stays).
  std::optional<std::string_view> NextItem();
  // Sets the read position back to the item with this index (counted from
  // 0), the first item of one of the program's data lines.
  void RestoreToItem(std::size_t index);
  std::size_t position() const { return position_; }
  std::size_t size() const { return starts_.size(); }

 private:
  std::string text_;
  std::vector<std::size_t> starts_;  // start of each item in text_
  std::vector<std::size_t> lengths_;
  std::size_t position_ = 0;
};

// The value of an item text such as "45.5", ".5", "0." or "-.5", read
// directly into the target type (never a single through a double); leading
// blanks are skipped, and an item that holds no number reads as 0.
float DataItemToSingle(std::string_view item);
double DataItemToDouble(std::string_view item);

}  // namespace screen
