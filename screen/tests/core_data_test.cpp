/*
 * Checks how comma-separated text is cut into items, read in order and repositioned, and how an
 * item's text becomes a single or a double. NextItem hands out the item at the current position
 * and moves on, or gives nothing at the end. RestoreToItem sets that position by an index counted
 * from 0, so a test can jump to a data line and read from there.
 */
#include "screen/core/data.h"

#include <gtest/gtest.h>

#include <vector>

namespace screen {
namespace {

// Needs count items ahead of the position: value() throws on the empty result past the end, which
// fails the test.
std::vector<double> ReadDoubles(DataList& data, int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(DataItemToDouble(data.NextItem().value()));
  return values;
}

TEST(DataList, EpicycleTableReadsAndRestartsAtItsPhaseLine) {
  DataList data("60,45.5,10.23,.5,3.123,10.23,1.0,0.0,2.0,0.,");
  EXPECT_EQ(data.size(), 10u);  // the comma after the last item starts none
  EXPECT_EQ(ReadDoubles(data, 9),
            (std::vector<double>{60, 45.5, 10.23, 0.5, 3.123, 10.23, 1.0, 0.0, 2.0}));
  data.RestoreToItem(6);
  EXPECT_EQ(ReadDoubles(data, 3), (std::vector<double>{1.0, 0.0, 2.0}));
}

TEST(DataList, PastTheEndGivesNothingAndKeepsThePosition) {
  DataList data("1,2,");
  EXPECT_EQ(data.NextItem(), "1");
  EXPECT_EQ(data.NextItem(), "2");
  EXPECT_EQ(data.NextItem(), std::nullopt);
  // The failed read leaves the position at 2, the size of the list, so a further read fails in the
  // same way.
  EXPECT_EQ(data.position(), 2u);
  EXPECT_EQ(data.NextItem(), std::nullopt);
  EXPECT_EQ(DataList("").size(), 0u);
  DataList gap("1,,3");  // an empty item between commas is an item
  EXPECT_EQ(gap.size(), 3u);
  gap.RestoreToItem(1);
  EXPECT_EQ(DataItemToSingle(gap.NextItem().value()), 0.0f);
}

// The point viewer's four presets: four data lines of 39 numbers, each line
// ending in a comma, joined into one list of 371 characters.
const char kPresetObjects[] =
    "0,1,-1,-2,-1,0,0,1,1,0,-2,1,-2,-1,0,0,-2,-1,0,-2,1,2,0,0,0,-2,-1,0,1,-1,2,0,0,0,1,1,0,1,-1,"
    "2,1,0,1,2,-1,0,2,-.5,-1,2,-1,-2,1,0,-2,0,.5,-2,-1,0,-1,-2,1,0,-2,.5,1,-2,1,2,-1,0,2,0,-.5,2,"
    "1,0,"
    "-1,-1,-1,-1,-1,1,-1,1,1,-1,1,-1,0,0,1,0,0,-1,1,1,1,1,1,-1,1,-1,-1,1,-1,1,1,0,1,0,-1,0,0,-1,"
    "-1,"
    "1,0,0,1,0,.6,1,-.5,.6,1,0,.6,1,0,0,1,1,0,1,1.3,1,1,1,0,1,.6,.6,1,.3,0,1,0,1,1,-1,1,1,-1,0,";

TEST(DataList, PresetObjectsHold156NumbersInLinesOf39) {
  // sizeof counts the terminating null too, hence the 1 taken off.
  ASSERT_EQ(sizeof kPresetObjects - 1, 371u);
  DataList data(kPresetObjects);
  EXPECT_EQ(data.size(), 156u);
  // The first point of each data line, read into singles.
  const std::pair<std::size_t, std::vector<float>> lines[] = {
      {0, {0, 1, -1}}, {39, {2, 1, 0}}, {78, {-1, -1, -1}}, {117, {1, 0, 0}}};
  for (const auto& [first, point] : lines) {
    data.RestoreToItem(first);
    std::vector<float> read;
    for (int i = 0; i < 3; ++i) read.push_back(DataItemToSingle(data.NextItem().value()));
    EXPECT_EQ(read, point) << first;
  }
  // Item 136: the fourth line starts at 117, six points of three numbers come before point 7, and
  // 1 more skips its first coordinate.
  data.RestoreToItem(117 + 3 * 6 + 1);  // key 4, point 7: 1, 1.3, 1
  EXPECT_EQ(DataItemToSingle(data.NextItem().value()), 1.3f);
  data.RestoreToItem(117);
  for (int i = 0; i < 39; ++i) ASSERT_TRUE(data.NextItem());
  EXPECT_EQ(data.NextItem(), std::nullopt);
}

TEST(DataList, ItemsReadDirectlyIntoTheirType) {
  const std::pair<const char*, double> items[] = {
      {"60", 60}, {"45.5", 45.5}, {".5", 0.5}, {"0.", 0}, {"-.5", -0.5}, {"1.0", 1}, {" 7", 7},
      {"", 0}};
  for (const auto& [item, value] : items) {
    // The values listed are exact in binary, so the single and the double must agree; an empty
    // item reads as 0.
    EXPECT_EQ(DataItemToDouble(item), value) << item;
    EXPECT_EQ(DataItemToSingle(item), static_cast<float>(value)) << item;
  }
}

}  // namespace
}  // namespace screen
