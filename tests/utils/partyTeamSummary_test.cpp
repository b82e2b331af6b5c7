/*
 * Checks the leader line, the HP, attack and defence figures and the level texts of hand-built
 * teams, and the last index the team picker may reach.
 */
#include "utils/partyTeamSummary.h"

#include <gtest/gtest.h>

namespace {

qwd::CardOwnedObject member(double level, double hp, double attack, double defence, const char* style = "fighter",
                            const char* stars = "★★★") {
  qwd::CardOwnedObject m;
  m.level = level;
  m.hp = hp;
  m.attack = attack;
  m.defence = defence;
  m.style = style;
  m.stars = stars;
  return m;
}

TEST(PartyTeamSummary, ThreeMembersShowThreeLevelsAndTotalsOverThemOnly) {
  const qwd::leaderSpTitle titles;
  const auto s = qwd::partyTeamSummary::of(2, {member(10, 100, 60, 30), member(7, 50, 3, 8), member(1, 5, 2, 2)}, titles);
  EXPECT_EQ(s.num, "3");
  EXPECT_EQ(s.leader, "全兵士攻撃力 1.3倍");
  EXPECT_EQ(s.hp, 155);
  EXPECT_EQ(s.attack, 10 + 1 + 0);   // 3 / 6 = 0.5 rounds up, 2 / 6 down
  // Each share is rounded before adding, which this total shows: 5 + 1 + 0 gives 6, while 40 / 6
  // rounded once would give 7.
  EXPECT_EQ(s.defence, 5 + 1 + 0);   // 8 / 6 = 1.33
  EXPECT_EQ(s.levels, (std::array<std::string, 6>{"lv.10", "lv.7", "lv.1", "", "", ""}));
}

TEST(PartyTeamSummary, ALeaderWithoutStarsShowsNoLeaderLine) {
  const qwd::leaderSpTitle titles;
  EXPECT_EQ(qwd::partyTeamSummary::of(0, {member(1, 1, 1, 1, "fighter", "")}, titles).leader, "");
  // The default three stars do not help here: the style "sage" gives no line either.
  EXPECT_EQ(qwd::partyTeamSummary::of(0, {member(1, 1, 1, 1, "sage")}, titles).leader, "");
  EXPECT_EQ(qwd::partyTeamSummary::of(0, {}, titles).levels[0], "");
}

// The index stops at 5 however many teams are held, and no teams gives 0 instead of wrapping below
// zero.
TEST(PartyTeamSummary, ThePickerPagesOverTheTeamsThePlayerHolds) {
  EXPECT_EQ(qwd::partyTeamSummary::lastIndex(8), 5u);
  EXPECT_EQ(qwd::partyTeamSummary::lastIndex(6), 5u);
  EXPECT_EQ(qwd::partyTeamSummary::lastIndex(3), 2u);
  EXPECT_EQ(qwd::partyTeamSummary::lastIndex(0), 0u);
}

}  // namespace
