#include "models/Field.h"

#include <gtest/gtest.h>

#include <vector>

using qwd::kNoPosition;
using qwd::PositionList;

TEST(PositionListTest, ReadsBackEveryPositionInOrderThenNone) {
  // Values at the edges of each encoded length, and no position.
  const std::vector<uint32_t> values = {0,          1,          126,        127,       128,        16382,
                                        16383,      16384,      2097151,    2097152,   268435455,  268435456,
                                        UINT32_MAX - 1, kNoPosition, 5,       kNoPosition};
  PositionList list;
  for (uint32_t v : values) list.push_back(v);
  list.shrink_to_fit();
  PositionList::Reading read(list);
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(read.next(), values[i]) << "at " << i;
  EXPECT_EQ(read.next(), kNoPosition) << "past the end";
  EXPECT_EQ(read.next(), kNoPosition);
}

TEST(PositionListTest, AddingAfterGivingBackRoomKeepsEveryPosition) {
  // Enough positions to fill several blocks, room given back in between.
  PositionList list;
  std::vector<uint32_t> values;
  for (uint32_t round = 0; round < 3; ++round) {
    for (uint32_t i = 0; i < 3000; ++i) {
      const uint32_t v = i % 7 == 0 ? kNoPosition : i * (round + 1) * 977u;
      values.push_back(v);
      list.push_back(v);
    }
    list.shrink_to_fit();
    list.shrink_to_fit();
  }
  PositionList::Reading read(list);
  for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(read.next(), values[i]) << "at " << i;
  EXPECT_EQ(read.next(), kNoPosition) << "past the end";
}

TEST(PositionListTest, AnEmptyListHasNone) {
  PositionList list;
  EXPECT_EQ(PositionList::Reading(list).next(), kNoPosition);
}
