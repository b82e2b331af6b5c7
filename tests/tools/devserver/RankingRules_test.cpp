/*
 * Checks how players are sorted into a ranking, cut into pages and given their own ranks, without
 * any server. ranked() sorts the players by one key of their record, window() cuts rows out of
 * that sorted list, and addOwnRanks() works from the unsorted list and writes both ranks into a
 * single player's record.
 */
#include "RankingRules.h"

#include <gtest/gtest.h>

#include "support/ValuePrint.h"

namespace devserver {
namespace {

using platform::Record;
using platform::Value;

// Combo runs against score, so ranking by the wrong key turns the order round and shows up at
// once.
Value player(const std::string& name, double score) {
  return Record{{"username", name}, {"record", Record{{"trainingBattleScore", score}, {"trainingBattleCombo", 100 - score}}}};
}

// The window the ranking asks for: pages of a window of ranks, each row
// with its rank; the player's own ranks in his record.
TEST(RankingRulesTest, WindowsOfRanksAndTheOwnRank) {
  std::vector<Value> everyone;
  // Player p40 scores highest, so rank k belongs to p(41 - k).
  for (int i = 1; i <= 40; ++i) everyone.push_back(player(std::string("p").append(std::to_string(i)), i));
  // A player without a record is left out, hence 40 ranked of 41.
  everyone.push_back(Record{{"username", "unranked"}});
  const auto ranked = RankingRules::ranked(everyone, "trainingBattle", "Score");
  ASSERT_EQ(ranked.size(), 40u);
  struct Case {
    double from, quantity, page, perPage;
    size_t rows;
    double firstRank;
    const char* first;
  };
  // The window is cut first, then paged, and both end with the last player. From rank 1, page 2 of
  // 25 starts at rank 26 and holds the 15 rows left; from rank 25, ranks 25 to 40 make 16 rows.
  const Case cases[] = {
      {1, 100, 1, 25, 25, 1, "p40"},   {1, 100, 2, 25, 15, 26, "p15"}, {1, 100, 4, 25, 0, 0, ""},
      {25, 30, 1, 30, 16, 25, "p16"},  {1, 30, 1, 30, 30, 1, "p40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " page " + std::to_string(c.page));
    const auto rows = RankingRules::window(ranked, "trainingBattle", "Score", c.from, c.quantity, c.page, c.perPage);
    ASSERT_EQ(rows.size(), c.rows);
    if (rows.empty()) continue;
    EXPECT_EQ(rows[0]["username"], Value(c.first));
    EXPECT_EQ(rows[0]["record"]["trainingBattleRankScore"], Value(c.firstRank));
  }
  Value own = player("p10", 10);
  RankingRules::addOwnRanks(own, everyone);
  // Thirty players score more than 10, so p10 is 31st. His combo of 90 is beaten only by the nine
  // from p1 to p9, so he is 10th there.
  EXPECT_EQ(own["record"]["trainingBattleRankScore"], Value(31));
  EXPECT_EQ(own["record"]["trainingBattleRankCombo"], Value(10));
}

// Best first as the client judges a best record: the key, then the other
// key on a tie; a 0 under the key (a failed trial's record) ranks nobody.
TEST(RankingRulesTest, TheKeyFirstThenTheOtherAndNoRankForNothing) {
  const auto rec = [](const char* name, double score, double combo) {
    return Value(Record{{"username", name}, {"record", Record{{"trainingBattleScore", score}, {"trainingBattleCombo", combo}}}});
  };
  const std::vector<Value> everyone = {rec("failedTrial", 0, 7), rec("low", 500, 2),  rec("tieLowCombo", 3000, 4),
                                       rec("tieHighCombo", 3000, 9), rec("best", 9000, 1)};
  struct Case {
    const char* key;
    std::vector<std::string> order;
  };
  // The two players at 3000 are split by combo, 9 before 4. The failed trial is missing by score
  // but comes second by combo with its 7.
  const Case cases[] = {{"Score", {"best", "tieHighCombo", "tieLowCombo", "low"}},
                        {"Combo", {"tieHighCombo", "failedTrial", "tieLowCombo", "low", "best"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    std::vector<std::string> names;
    for (const auto& r : RankingRules::ranked(everyone, "trainingBattle", c.key)) names.push_back(r["username"].textOr(""));
    EXPECT_EQ(names, c.order);
  }
  Value own = rec("failedTrial", 0, 7);
  RankingRules::addOwnRanks(own, everyone);
  EXPECT_TRUE(own["record"]["trainingBattleRankScore"].isAbsent()) << "no score, no rank by score";
  EXPECT_EQ(own["record"]["trainingBattleRankCombo"], Value(2));
}

}  // namespace
}  // namespace devserver
