/*
 * Runs a table of players through the request check and compares the refusal text, or its absence,
 * with the expected one. Rows that break two rules at once pin which refusal wins.
 */
#include "utils/friends/friendRequestRules.h"

#include <gtest/gtest.h>

namespace {

using qwd::friendRequestRules;

// The request rules in their order, for a player of level 10.
TEST(FriendRequestRulesTest, TheFirstBrokenRuleSpeaks) {
  struct Case {
    const char* what;
    const char* username;
    double level;
    bool isFriend, asked;
    std::optional<std::string> refusal;
  };
  // The asking player's level is 10, so 14 passes and 15 is refused. The level 20 friend is too
  // high as well yet gets FRIEND, and the level 15 player already asked gets LEVEL.
  const Case cases[] = {
      {"four levels higher", "u-b", 14, false, false, std::nullopt},
      {"five levels higher", "u-b", 15, false, false, friendRequestRules::LEVEL},
      {"lower", "u-b", 1, false, false, std::nullopt},
      {"a friend of level 20", "u-b", 20, true, false, friendRequestRules::FRIEND},
      {"asked already", "u-b", 10, false, true, friendRequestRules::REQUESTED},
      {"asked already and five levels higher", "u-b", 15, false, true, friendRequestRules::LEVEL},
      {"oneself", "u-me", 10, false, false, friendRequestRules::SELF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qwd::PartyObject p;
    p.user.username = c.username;
    p.user.level = c.level;
    p.user.isFriend = c.isFriend;
    p.user.haveRequested = c.asked;
    EXPECT_EQ(friendRequestRules::check(p, 10, "u-me"), c.refusal);
  }
}

}  // namespace
