#include "screen/core/data.h"

#include "screen/core/numbers.h"

namespace screen {

// Items are separated by commas. A comma at the very end of the list (the
// last data line ends in one) closes the last item and starts none, so
// "1,2," holds two items; an empty item between two commas is an item of
// its own and reads as 0.
DataList::DataList(std::string_view items) : text_(items) {
  std::size_t start = 0;
  while (start < text_.size()) {
    std::size_t comma = text_.find(',', start);
    std::size_t end = comma == std::string::npos ? text_.size() : comma;
    starts_.push_back(start);
    lengths_.push_back(end - start);
    start = end + 1;
  }
}

std::optional<std::string_view> DataList::NextItem() {
  if (position_ >= starts_.size()) return std::nullopt;
  std::string_view item = std::string_view(text_).substr(starts_[position_], lengths_[position_]);
  ++position_;
  return item;
}

void DataList::RestoreToItem(std::size_t index) { position_ = index; }

float DataItemToSingle(std::string_view item) { return ParseSingle(item); }
double DataItemToDouble(std::string_view item) { return ParseDouble(item); }

}  // namespace screen
