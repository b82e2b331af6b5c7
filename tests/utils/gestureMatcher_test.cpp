/*
 * Checks whether the cells visited by a stroke contain a pattern in order, forwards or backwards,
 * and which pattern values can be read. The strokes are table rows run as separate tests, and the
 * last rows fix how patterns with equal neighbouring cells are used up.
 */
#include "utils/gestureMatcher.h"

#include <gtest/gtest.h>

#include "platform/core/Error.h"

using platform::Value;
using qwd::gestureMatcher;

namespace {

struct StrokeCase {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores, and must be unique in the table.
  const char* name;
  std::vector<int> pattern;
  std::vector<int> visited;
  bool match;
};

class StrokeCases : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeCases, Table) {
  const StrokeCase& c = GetParam();
  EXPECT_EQ(gestureMatcher(c.pattern).matches(c.visited), c.match);
}

// For pattern 5, 5, 5, 5 the first visited 5 takes two entries: count 0 is below 4, 1 is below 3,
// but 2 is not below 2. The second 5 then takes one and the third takes the last, so three visits
// are needed. With 5, 5, 6 the length starts at 3, and a single 5 takes both leaders.
INSTANTIATE_TEST_SUITE_P(
    Gestures, StrokeCases,
    ::testing::Values(
        StrokeCase{"InOrderWithRepeatsAndDetours", {3, 10, 17}, {2, 3, 3, 10, 11, 17}, true},
        StrokeCase{"Reversed", {3, 10, 17}, {17, 16, 10, 3}, true},
        StrokeCase{"SkipsACell", {3, 10, 17}, {3, 17}, false},
        StrokeCase{"OnlyTheFirstCells", {3, 10, 17}, {3, 3, 10}, false},
        StrokeCase{"MixedOrderIsNeither", {3, 10, 17}, {10, 3, 17}, false},
        StrokeCase{"CellZeroCounts", {0, 7, 14}, {0, 0, 7, 14}, true},
        StrokeCase{"EmptyStroke", {3, 10}, {}, false},
        StrokeCase{"EmptyPatternNeverMatches", {}, {1, 2, 3}, false},
        // One visited entry is tested against the head only while the test
        // count stays below the shrinking length.
        StrokeCase{"OneEntryTakesOneOfTwoEqualEntries", {5, 5}, {5}, false},
        StrokeCase{"TwoEntriesTakeTwoEqualEntries", {5, 5}, {5, 5}, true},
        StrokeCase{"OneEntryTakesTwoOfFourEqualEntries", {5, 5, 5, 5}, {5}, false},
        StrokeCase{"TwoEntriesLeaveOneOfFourEqualEntries", {5, 5, 5, 5}, {5, 5}, false},
        StrokeCase{"ThreeEntriesTakeFourEqualEntries", {5, 5, 5, 5}, {5, 5, 5}, true},
        StrokeCase{"ALongerTailLetsOneEntryTakeBothLeaders", {5, 5, 6}, {5, 6}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GesturePattern, ReadsNumbersAndNumberTextsAndRefusesTheRest) {
  Value pattern(Value::List{Value(3), Value("10"), Value(48.0)});
  EXPECT_EQ(gestureMatcher::parsePattern(pattern), (std::vector<int>{3, 10, 48}));

  // Each bad value follows a valid 1, so one bad entry refuses the whole pattern. A fraction, an
  // empty text and null are errors and are not turned into a cell number.
  for (Value bad : {Value(49), Value(-1), Value(2.5), Value("x"), Value(""), Value::null()}) {
    SCOPED_TRACE(bad.debugString());
    EXPECT_THROW(gestureMatcher::parsePattern(Value(Value::List{Value(1), bad})), platform::Error);
  }
}

}  // namespace
