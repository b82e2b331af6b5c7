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
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(list.next(), values[i]) << "at " << i;
  EXPECT_EQ(list.next(), kNoPosition) << "past the end";
  EXPECT_EQ(list.next(), kNoPosition);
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
  for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(list.next(), values[i]) << "at " << i;
  EXPECT_EQ(list.next(), kNoPosition) << "past the end";
}

TEST(PositionListTest, AnEmptyListHasNone) {
  PositionList list;
  EXPECT_EQ(list.next(), kNoPosition);
}

TEST(PositionListTest, AppendedListsReadBackAsOneInTheirOrder) {
  // Sizes that end inside a block, on a block's end and across several
  // blocks, with and without room given back; the empty list among them.
  struct Case {
    const char* name;
    std::vector<size_t> counts;
    bool shrunk;
  };
  const Case cases[] = {
      {"empty lists", {0, 0, 5, 0}, false},
      {"small lists", {3, 1, 7}, true},
      {"a list of exactly one block", {4096, 10}, false},
      {"lists across blocks", {5000, 3000, 9000}, false},
      {"lists across blocks, room given back", {5000, 3000, 9000}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PositionList whole;
    std::vector<uint32_t> values;
    uint32_t v = 0;
    for (size_t count : c.counts) {
      PositionList part;
      for (size_t i = 0; i < count; ++i, ++v) {
        // One byte for most, several for some, and no position.
        const uint32_t p = v % 11 == 0 ? kNoPosition : v % 5 == 0 ? v * 40503u : v % 100;
        values.push_back(p);
        part.push_back(p);
      }
      if (c.shrunk) part.shrink_to_fit();
      whole.append(std::move(part));
      if (c.shrunk) whole.shrink_to_fit();
    }
    for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(whole.next(), values[i]) << "at " << i;
    EXPECT_EQ(whole.next(), kNoPosition) << "past the end";
  }
}
