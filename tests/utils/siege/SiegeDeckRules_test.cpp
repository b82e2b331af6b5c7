/*
 * Checks the rules for filling a siege deck: paging the candidates, summing the parties' totals,
 * and drawing other players when there are fewer than four friends. The rules are static functions
 * that keep nothing between calls, and chance comes in only through the random source passed to
 * them. A seed therefore fixes the players drawn.
 */
#include "utils/siege/SiegeDeckRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "utils/battle/SeededBattleRandom.h"

namespace qwd {
namespace {

PartyObject party(const std::string& username, double attack = 0, double defence = 0, double hp = 0) {
  PartyObject p;
  p.user.username = username;
  p.totals.attack = attack;
  p.totals.defence = defence;
  p.totals.hp = hp;
  return p;
}

TEST(SiegeDeckRulesTest, TheStripPagesByFiveFromTheSecondCandidate) {
  struct Case {
    size_t candidates;
    int lastPage;
  };
  // The first candidate takes no place on a further page, so the last page is (candidates - 1) / 5
  // rounded up: 6 give 1 and 7 give 6 / 5, so 2.
  for (const Case c : {Case{0, 0}, {1, 0}, {2, 1}, {5, 1}, {6, 1}, {7, 2}, {11, 2}, {12, 3}}) {
    EXPECT_EQ(SiegeDeckRules::lastPage(c.candidates), c.lastPage) << c.candidates << " candidates";
  }
  EXPECT_EQ(SiegeDeckRules::stripX(0), 0);
  // Each page moves the strip 500 px to the left.
  EXPECT_EQ(SiegeDeckRules::stripX(2), -1000);
}

TEST(SiegeDeckRulesTest, TotalsRoundEachPartyToASixthBeforeSumming) {
  // 9 / 6 = 1.5 rounds up to 2 for each party: 4, not round(18 / 6) = 3.
  EXPECT_EQ(SiegeDeckRules::totals({party("a", 9, 9, 100), party("b", 9, 9, 250)}),
            (SiegeDeckRules::Totals{4, 4, 350}));
  // 8 / 6 = 1.33 rounds down, 15 / 6 = 2.5 up, 2 / 6 = 0.33 down.
  EXPECT_EQ(SiegeDeckRules::totals({party("a", 8, 15, 1), party("b", 2, 2, 2)}), (SiegeDeckRules::Totals{1, 3, 3}));
  // Without parties the totals are those of a default object.
  EXPECT_EQ(SiegeDeckRules::totals({}), (SiegeDeckRules::Totals{}));
}

TEST(SiegeDeckRulesTest, ModeAndDrawNeedFollowTheQualifyingFriends) {
  struct Case {
    size_t friends;
    bool fill;
    size_t need;
  };
  // The need is what is missing to four friends, and never below 0: 3 friends need 1 and 7 need
  // none.
  for (const Case c : {Case{0, true, 4}, {3, true, 1}, {4, false, 0}, {7, false, 0}}) {
    EXPECT_EQ(SiegeDeckRules::fillMode(c.friends), c.fill) << c.friends;
    EXPECT_EQ(SiegeDeckRules::drawNeed(c.friends), c.need) << c.friends;
  }
}

TEST(SiegeDeckRulesTest, TheFillDrawsEachPlayerOnceAndNeverThePlayerOrAFriend) {
  // Without the player and the friend, six entries are left for five players, as n1 is listed
  // twice. The draw has to go by username and not by entry.
  const std::vector<PartyObject> others{party("me"),   party("bob"), party("n1"), party("n2"),
                                        party("n3"),   party("n1"),  party("n4"), party("n5")};
  const std::vector<PartyObject> friends{party("bob")};
  // Many seeds are tried because a single draw could avoid the excluded names by luck.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SeededBattleRandom random(seed);
    const auto drawn = SiegeDeckRules::drawOthers(others, friends, "me", 3, random);
    ASSERT_EQ(drawn.size(), 3u) << seed;
    std::set<std::string> names;
    for (const auto& d : drawn) {
      EXPECT_NE(d.user.username, "me") << seed;
      EXPECT_NE(d.user.username, "bob") << seed;
      names.insert(d.user.username);
    }
    EXPECT_EQ(names.size(), 3u) << "no one twice, seed " << seed;
  }
  // The same seed draws the same players; a reshuffle with the next draws
  // of the same source usually differs.
  SeededBattleRandom a(7), b(7);
  auto first = SiegeDeckRules::drawOthers(others, friends, "me", 3, a);
  auto again = SiegeDeckRules::drawOthers(others, friends, "me", 3, b);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].user.username, again[i].user.username);
}

TEST(SiegeDeckRulesTest, TheFillDrawsNoMoreThanTheListHolds) {
  SeededBattleRandom random(3);
  // Four are wanted but only n1 and n2 are eligible, so the draw stops at two and repeats nobody.
  const auto drawn = SiegeDeckRules::drawOthers({party("me"), party("n1"), party("n2")}, {}, "me", 4, random);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NE(drawn[0].user.username, drawn[1].user.username);
  EXPECT_TRUE(SiegeDeckRules::drawOthers({}, {}, "me", 4, random).empty());
}

}  // namespace
}  // namespace qwd
