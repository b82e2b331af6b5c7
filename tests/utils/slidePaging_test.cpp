/*
 * Checks the page arithmetic behind a sliding list without a stage: which page to open from saved
 * memory, whether a swipe turns a page, and where the strip stands. Pages count from 0, so the
 * last one is the page count less 1.
 */
#include "utils/slidePaging.h"

#include <gtest/gtest.h>

using platform::Value;
using qwd::slidePaging;

namespace {

Value memory(const char* json) { return Value::fromJson(json); }

TEST(SlidePaging, StartPageTable) {
  // An empty `start` differs from page 0: it is the answer when the memory has no items record,
  // even for a story number kept under etc, or when the type is neither party nor story. With no
  // pages at all the answer is 0, not -1.
  struct Case {
    const char* name;
    const char* memory;
    const char* type;
    int pages;
    std::optional<int> start;
  };
  for (Case c : {
           Case{"PartyRemembered", R"({"items": {"party_num": 2}})", "party", 4, 2},
           Case{"StoryRemembered", R"({"items": {}, "etc": {"story_num": 3}})", "story", 5, 3},
           Case{"StoryUnset", R"({"items": {}})", "story", 4, 0},
           Case{"StoryPageBeyondTheCardsIsClamped", R"({"items": {}, "etc": {"story_num": 7}})", "story", 3, 2},
           Case{"NegativeIsClamped", R"({"items": {"party_num": -4}})", "party", 3, 0},
           Case{"TextNumber", R"({"items": {"party_num": "1"}})", "party", 3, 1},
           Case{"NoPages", R"({"items": {"party_num": 2}})", "party", 0, 0},
           Case{"NoItemsRecord", R"({"etc": {"story_num": 1}})", "story", 3, std::nullopt},
           Case{"OtherType", R"({"items": {"party_num": 1}})", "gallery", 3, std::nullopt},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(slidePaging::startPage(memory(c.memory), c.type, c.pages), c.start);
  }
}

TEST(SlidePaging, SwipeTurnsOnePageOnlyPastTheThresholdAndWithinThePages) {
  struct Case {
    int current;
    double dx;
    int turn;
  };
  // Four pages, 0 to 3. The threshold is strict, so 10 px stays and 10.5 turns; a positive dx goes
  // forward. At either end the outward swipe gives 0.
  slidePaging p(4);
  for (Case c : {Case{1, 10, 0}, Case{1, -10, 0}, Case{1, 10.5, 1}, Case{1, -11, -1}, Case{0, -50, 0},
                 Case{3, 50, 0}, Case{3, -50, -1}, Case{0, 50, 1}}) {
    // Sets the page anew for each row, so no row depends on the one before.
    p.moveTo(c.current);
    EXPECT_EQ(p.swipe(c.dx), c.turn) << "page " << c.current << " dx " << c.dx;
  }
  p.moveTo(0);
  EXPECT_FALSE(p.hasPrev());
  EXPECT_TRUE(p.hasNext());
  p.moveTo(3);
  EXPECT_TRUE(p.hasPrev());
  EXPECT_FALSE(p.hasNext());
  EXPECT_DOUBLE_EQ(slidePaging::stripX(2, 215), 45 - 430);
}

}  // namespace
