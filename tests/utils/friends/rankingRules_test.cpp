/*
 * Checks the range and paging the ranking asks for, then how times are written and which medal
 * frame a rank gets. The cases sit on the edges where a result changes.
 */
#include "utils/friends/rankingRules.h"

#include <gtest/gtest.h>

namespace {

using qwd::rankingRules;

// What the ranking asks the server for, by mode, page and own rank.
TEST(RankingRulesTest, QueryByModePageAndOwnRank) {
  struct Case {
    const char* mode;
    double page, ownRank;
    double from, quantity, perPage;
    bool next, previous;
  };
  // In top mode 100 rows at 25 a page make four pages, so page 4 has no next. In myself mode the
  // range starts 15 ranks above the player but not below 1: rank 17 gives 2, rank 16 gives 1, and
  // rank 0 also gives 1.
  const Case cases[] = {
      {"top", 1, 10, 1, 100, 25, true, false},   {"top", 3, 0, 1, 100, 25, true, true},
      {"top", 4, 0, 1, 100, 25, false, true},    {"myself", 1, 10, 1, 30, 30, false, false},
      {"myself", 1, 16, 1, 30, 30, false, false}, {"myself", 1, 17, 2, 30, 30, false, false},
      {"myself", 1, 40, 25, 30, 30, false, false}, {"myself", 1, 0, 1, 30, 30, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " page " + std::to_string(c.page) + " rank " + std::to_string(c.ownRank));
    const auto q = rankingRules::query(c.mode, c.page, c.ownRank);
    EXPECT_EQ(q.from, c.from);
    EXPECT_EQ(q.quantity, c.quantity);
    EXPECT_EQ(q.perPage, c.perPage);
    EXPECT_EQ(q.nextIs, c.next);
    EXPECT_EQ(q.previousIs, c.previous);
  }
}

TEST(RankingRulesTest, ComboTimesAndMedals) {
  // 83456 ms is 1 minute, 23 seconds and 456 ms; minutes, seconds and milliseconds are padded with
  // zeros, hours are not.
  const std::pair<int64_t, const char*> times[] = {{83456, "0:01:23.456"}, {3723004, "1:02:03.004"}, {0, "0:00:00.000"}};
  for (auto [ms, text] : times) EXPECT_EQ(rankingRules::timeText(ms), text) << ms;
  // Ranks 2 and 3 share frame 3, and 4 to 49 share frame 2. Rank 0 gets the same frame as 50.
  const std::pair<double, int> medals[] = {{1, 4}, {2, 3}, {3, 3}, {4, 2}, {49, 2}, {50, 1}, {0, 1}};
  for (auto [rank, frame] : medals) EXPECT_EQ(rankingRules::medalFrame(rank), frame) << rank;
}

}  // namespace
