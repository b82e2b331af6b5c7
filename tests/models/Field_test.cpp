/*
 * Checks two compact stores used by model fields. A PositionList is filled with push_back and read
 * front to back through a Reading, which keeps its own place, so its calls must follow the order
 * of the pushes. A PackedDate is made from an optional date and must convert back to the same one.
 */
#include "models/Field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using qwd::kNoPosition;
using qwd::PositionList;

// The pairs 127 and 128, 16383 and 16384, and so on lie around 2^7, 2^14, 2^21 and 2^28, where a
// code with seven bits per byte grows by one byte. A kNoPosition stands before the 5, so a reader
// that took it for the end would fail there.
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
  // The end reads like a stored kNoPosition, so a caller has to know the count; asking again must
  // not leave the end.
  EXPECT_EQ(read.next(), kNoPosition) << "past the end";
  EXPECT_EQ(read.next(), kNoPosition);
}

TEST(PositionListTest, AddingAfterGivingBackRoomKeepsEveryPosition) {
  // Enough positions to fill several blocks, room given back in between.
  PositionList list;
  std::vector<uint32_t> values;
  for (uint32_t round = 0; round < 3; ++round) {
    for (uint32_t i = 0; i < 3000; ++i) {
      // Every seventh entry is no position. The others grow with the round: i = 2999 in the last
      // round gives 2999 * 3 * 977 = 8790069.
      const uint32_t v = i % 7 == 0 ? kNoPosition : i * (round + 1) * 977u;
      values.push_back(v);
      list.push_back(v);
    }
    list.shrink_to_fit();
    // A second call with nothing added in between must change nothing.
    list.shrink_to_fit();
  }
  PositionList::Reading read(list);
  // One misread entry could shift all that follow, so the test stops at the first.
  for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(read.next(), values[i]) << "at " << i;
  EXPECT_EQ(read.next(), kNoPosition) << "past the end";
}

TEST(PositionListTest, AnEmptyListHasNone) {
  PositionList list;
  EXPECT_EQ(PositionList::Reading(list).next(), kNoPosition);
}

// A packed date reads back as the optional date it was given, the invalid
// date and the extremes included; only its own null mark reads as null.
TEST(PackedDateTest, ReadsBackAsTheOptionalDateItWasGiven) {
  using qwd::DateField;
  using qwd::PackedDate;
  // INT64_MIN + 2 is the value next to the null mark, and 0 and -1 must count as dates, not as
  // empty.
  const DateField cases[] = {std::nullopt,
                             platform::Date{0},
                             platform::Date{1404183600000},
                             platform::Date{-1},
                             qwd::kInvalidDate,
                             platform::Date{INT64_MIN + 2},
                             platform::Date{INT64_MAX}};
  for (const DateField& d : cases) {
    SCOPED_TRACE(d ? std::to_string(d->ms) : "null");
    const PackedDate p(d);
    EXPECT_EQ(DateField(p), d);
    EXPECT_EQ(p.has_value(), d.has_value());
    EXPECT_EQ(static_cast<bool>(p), d.has_value());
    EXPECT_EQ(p == std::nullopt, !d);
    EXPECT_TRUE(p == d);
    if (d) {
      EXPECT_EQ(p->ms, d->ms);
    }
  }
  PackedDate p = platform::Date{5};
  p.reset();
  EXPECT_FALSE(p);
  EXPECT_FALSE(PackedDate(platform::Date{INT64_MIN + 1})) << "the null mark itself";
  // Eight bytes are filled by the 64-bit milliseconds alone, which is why null has to be one of
  // their values and not a separate flag.
  static_assert(sizeof(PackedDate) == 8);
}
