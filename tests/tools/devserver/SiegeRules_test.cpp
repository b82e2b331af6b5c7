/*
 * Plays sieges and story events against the dev server and checks which gifts of crystals and
 * which event marks it accepts. Clearing a place with story/clearPoint opens its thanks, and
 * player/presentCrystals then spends them one reinforcement at a time. The server remembers what
 * was given, so the calls within a test depend on their order.
 */
#include "SiegeRules.h"

#include <gtest/gtest.h>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

using platform::Record;
using platform::Value;

using SiegeGrants = DevServerFixture;

TEST_F(SiegeGrants, CrystalsGoOnlyToTheFourReinforcementsOfAWonSiegeEachOnceAtTheirRate) {
  Account a = signUp(), f = signUp(), o1 = signUp(), o2 = signUp(), o3 = signUp(), o4 = signUp();
  // Returns the reply's status: absent when the gift was granted, a text when it was refused.
  auto gift = [&](std::vector<std::string> names, double num) {
    Value::List list;
    for (const auto& n : names) list.emplace_back(n);
    return call(a, "player/presentCrystals", Record{{"usernames", Value(list)}, {"num", num}}).body["status"];
  };
  EXPECT_EQ(gift({o1.username}, 30), Value("NG")) << "no siege won yet";
  // The friendship is made before the siege is won, so f is thanked at the friends' rate of 100
  // and the others at 30.
  ASSERT_TRUE(call(a, "friend/makeRelationBetween", Record{{"username", f.username}}).body["status"].isAbsent());
  ASSERT_TRUE(call(a, "story/clearPoint", Record{{"placeSID", "A1_P1"}}).body["status"].isAbsent());
  EXPECT_TRUE(me(a)[SiegeRules::kSiegeKey].isAbsent()) << "the siege's thanks stay on the server";
  const double shards = me(o1)["numOfCrystals"].numberOr(0);

  struct Case {
    const char* what;
    std::vector<std::string> names;
    double num;
    bool granted;
  };
  // The cases share one siege and run in order. The friend and the three others use up its four
  // thanks, so o4 is refused although his rate is right. A refused gift uses up none: o1 is turned
  // away at 100 and still gets his 30.
  const Case cases[] = {
      {"a friend at the others' rate", {f.username}, 30, false},
      {"the player himself", {a.username}, 30, false},
      {"the friend", {f.username}, 100, true},
      {"the friend again", {f.username}, 100, false},
      {"another player at the friends' rate", {o1.username}, 100, false},
      {"three others", {o1.username, o2.username, o3.username}, 30, true},
      {"a fifth reinforcement", {o4.username}, 30, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gift(c.names, c.num).isAbsent(), c.granted) << c.what;
  }
  EXPECT_EQ(me(o1)["numOfCrystals"].numberOr(0), shards + 30) << "granted once";
}

// A castle's thanks stay given whatever is cleared in between: clearing
// another place and the castle again opens no second thanks. Thanks given
// already are refused with USED, which tells the client no retry helps.
TEST_F(SiegeGrants, ACastleThanksEachReinforcementOnceWhateverIsClearedBetween) {
  Account a = signUp(), o1 = signUp(), o2 = signUp();
  // The lambda returns nothing because ASSERT_TRUE needs a void function; a failure leaves the
  // lambda, not the test.
  auto clear = [&](const char* place) {
    ASSERT_TRUE(call(a, "story/clearPoint", Record{{"placeSID", place}}).body["status"].isAbsent()) << place;
  };
  auto gift = [&](const Account& to) {
    return call(a, "player/presentCrystals", Record{{"usernames", Value::List{to.username}}, {"num", 30}}).body["status"];
  };
  const double shards = me(o1)["numOfCrystals"].numberOr(0);
  clear("A1_P1");
  EXPECT_TRUE(gift(o1).isAbsent());
  clear("A1_P2");
  // Clearing the castle a second time must not forget that o1 was thanked for it.
  clear("A1_P1");
  EXPECT_EQ(gift(o1), Value(SiegeRules::kUsed)) << "thanked by this castle already";
  EXPECT_TRUE(gift(o2).isAbsent()) << "another reinforcement of the castle";
  clear("A1_P2");
  EXPECT_TRUE(gift(o1).isAbsent()) << "another castle's thanks";
  // 30 for A1_P1 and 30 for A1_P2; the refused gift in between added nothing.
  EXPECT_EQ(me(o1)["numOfCrystals"].numberOr(0), shards + 60);
}

TEST_F(SiegeGrants, AOneTimeDropIsMarkedPlayedOnce) {
  Account a = signUp();
  auto mark = [&](const std::string& id) {
    return call(a, "story/markEventPlayed", Record{{"eventSIDs", Value::List{id}}}).body["status"];
  };
  EXPECT_TRUE(mark("A1_P1_getItem").isAbsent());
  EXPECT_EQ(mark("A1_P1_getItem"), Value("NG")) << "a second drop of a played event";
  // The mark is kept per event, so the drop of another place is still open.
  EXPECT_TRUE(mark("A1_P5_getItem").isAbsent());
  EXPECT_TRUE(mark("event-1").isAbsent()) << "other events are not one-time drops";
  EXPECT_TRUE(mark("event-1").isAbsent());
}

}  // namespace
}  // namespace devserver::testing
