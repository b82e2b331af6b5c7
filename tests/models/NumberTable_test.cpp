#include "models/NumberTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Thing {
  int id = 0;
};

// A table of 3-bit numbers: seven numbers, then none; each number finds its
// object; numbers given back are given again, the last given back first,
// however many were given back before.
TEST(NumberTableTest, GivesEachObjectItsNumberUntilNoneIsLeft) {
  static constinit qwd::NumberTable<Thing, 3> table;
  std::vector<Thing> things(9);
  std::vector<uint32_t> numbers;
  for (int i = 0; i < 7; ++i) {
    things[i].id = i;
    numbers.push_back(table.give(&things[i]));
    EXPECT_EQ(numbers.back(), static_cast<uint32_t>(i + 1));
  }
  EXPECT_EQ(table.give(&things[7]), 0u) << "every number is taken";
  for (int i = 0; i < 7; ++i) EXPECT_EQ(table.at(numbers[i]), &things[i]);

  table.giveBack(numbers[2]);
  table.giveBack(numbers[5]);
  EXPECT_EQ(table.give(&things[7]), numbers[5]);
  EXPECT_EQ(table.give(&things[8]), numbers[2]);
  EXPECT_EQ(table.give(&things[0]), 0u);
  EXPECT_EQ(table.at(numbers[5]), &things[7]);
  EXPECT_EQ(table.at(numbers[2]), &things[8]);
  for (int i : {0, 1, 3, 4, 6}) EXPECT_EQ(table.at(numbers[i]), &things[i]) << "the others are left as they were";
}

}  // namespace
