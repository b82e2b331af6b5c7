/*
 * Builds players from raw records and checks what comes out: the plain fields, the refusals, the
 * level figures, the sums over the main team and the friend lookups. Tests take the valid record
 * from playerRecord, change what matters to them, and pass it to a User, whose fields are filled
 * by build(). The catalogue is loaded before each test, because build() resolves cards, areas and
 * places against it.
 */
#include "models/dynamics/User.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/PlayerRecords.h"
#include "models/statics/Area.h"
#include "models/statics/Place.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::User;
using testplayers::playerRecord;

class UserTest : public testsupport::LoopFixture {
 protected:
  // The loader returns an empty text on success. ASSERT makes a failed load end the test here,
  // with the loader's message, before a build fails for lack of data.
  void SetUp() override { ASSERT_EQ(testplayers::loadBundledCatalogue(loop, dir.path()), ""); }
  void TearDown() override { testplayers::unloadBundledCatalogue(); }

  // For records that are expected to build. Tests that look at a player after a failed build call
  // build() themselves, since an exception here leaves no object to inspect.
  static User built(Record r) {
    User u(std::move(r));
    u.build();
    return u;
  }

  testsupport::TempDir dir;
};

TEST_F(UserTest, BuildsThePlayerFields) {
  User u = built(playerRecord("alice"));
  EXPECT_TRUE(u.isBuilt());
  EXPECT_EQ(u.username(), "alice");
  EXPECT_EQ(u.staticID(), "alice");
  EXPECT_EQ(u.userNumber(), 123);
  // The record holds the text "123"; it reads as a number and is shown with zeros in front to nine
  // digits.
  EXPECT_EQ(u.userNumberAsString(), "000000123");
  EXPECT_EQ(u.nickName(), "<b>alice</b>");
  EXPECT_FALSE(u.isNpcBool());
  // Compares addresses, so the position must point at the catalogue's own row and not at an equal
  // copy.
  EXPECT_EQ(u.position().area.get(), qwd::Area::findOneBySID("A1").get());
  EXPECT_EQ(u.position().place.get(), qwd::Place::findOneBySID("A1_P1").get());
  EXPECT_EQ(u.cardsOwned().length(), 2u);
  EXPECT_EQ(u.numOfMembers(), 2);
  EXPECT_EQ(u.cardBoxMax(), 100);
  EXPECT_TRUE(u.record().empty());
  EXPECT_EQ(u.greetingForOthers(), "よろしく");
  EXPECT_EQ(u.totalValueOfMainTeam(), 1234);
  // The reverse form builds the same player again.
  User again = built(u.toObject());
  EXPECT_EQ(again.toObject(), u.toObject());
}

TEST_F(UserTest, NumbersAndPositionsReadAsTheRecordAllows) {
  struct Case {
    Value userNumber;
    const char* shown;
  };
  // Missing, null and non-numeric values all show as nine zeros. A number of ten digits keeps its
  // last nine, so 1234567890 shows as 234567890.
  const Case cases[] = {{Value(), "000000000"},           {Value(0.0), "000000000"},
                        {Value("abc"), "000000000"},       {Value(123456789.0), "123456789"},
                        {Value(1234567890.0), "234567890"}, {Value::null(), "000000000"}};
  for (const auto& c : cases) {
    auto r = playerRecord("alice");
    // The key is erased so that the record really lacks the field, which is a different case from
    // the stored null in the table.
    if (c.userNumber.isAbsent()) r.erase("userNumber");
    else r.set("userNumber", c.userNumber);
    EXPECT_EQ(built(r).userNumberAsString(), c.shown) << c.userNumber.debugString();
  }
  // An area no master row has: built, without the row.
  auto r = playerRecord("alice");
  r.set("position", Record{{"areaSID", "Nowhere"}, {"placeSID", "A1_P1"}});
  User u = built(r);
  EXPECT_FALSE(u.position().area);
  // The place is found by its own id, so an unknown area does not lose it.
  EXPECT_TRUE(u.position().place);
  // A null number reads as 0.
  r = playerRecord("alice");
  // Null is not the same as missing here: a record without expTotal is refused with the NaN
  // message.
  r.set("expTotal", Value::null());
  EXPECT_EQ(built(r).expTotal(), 0);
}

TEST_F(UserTest, ValidationStopsAtTheFirstBrokenRuleAndLeavesThePlayerUnbuilt) {
  struct Case {
    const char* name;
    // Damages one fresh, otherwise valid record, so the message can be traced to that change
    // alone.
    void (*breakIt)(Record&);
    const char* message;
  };
  // The record has two teams, so main may be 0 or 1; 2, -1 and 0.5 are all refused with the same
  // message.
  const Case cases[] = {
      {"no username", [](Record& r) { r.erase("username"); }, "username : nullです"},
      {"empty username", [](Record& r) { r.set("username", ""); }, "username : nullか空文字列です"},
      {"username not a text", [](Record& r) { r.set("username", 7.0); }, "username : not a text"},
      {"no experience", [](Record& r) { r.erase("expTotal"); }, "expTotal : NaNです"},
      {"experience not a number", [](Record& r) { r.set("expTotal", "much"); }, "expTotal : NaNです"},
      {"no cards", [](Record& r) { r.set("cardObjsOwned", Value::List{}); }, "cardObjsOwned : nullか空配列です"},
      {"no teams", [](Record& r) { r.erase("teamsOwned"); }, "teamsOwned : nullです"},
      {"no card box", [](Record& r) { r.erase("cardBoxMax"); }, "cardBoxMax : NaNです"},
      {"negative experience", [](Record& r) { r.set("expTotal", -1.0); }, "expTotal : is not zero or positive number."},
      {"negative card box", [](Record& r) { r.set("cardBoxMax", -1.0); }, "cardBoxMax : is not zero or positive number."},
      {"main equal to the team count",
       [](Record& r) { r.at("teamsOwned").set("main", 2.0); },
       "teamsOwned.main : should be larger than zero and less than teamsOwned.teams.length"},
      {"negative main",
       [](Record& r) { r.at("teamsOwned").set("main", -1.0); },
       "teamsOwned.main : should be larger than zero and less than teamsOwned.teams.length"},
      {"main between two teams",
       [](Record& r) { r.at("teamsOwned").set("main", 0.5); },
       "teamsOwned.main : should be larger than zero and less than teamsOwned.teams.length"},
      {"a card not owned",
       [](Record& r) { r.at("teamsOwned").set("teams", Value::List{Value::List{"alice-o1"}, Value::List{"stolen"}}); },
       "teamsOwned.teams: some card is not owned.alice"},
      {"seven members",
       [](Record& r) {
         // Seven copies of an owned id satisfy the ownership rule, which leaves the limit of six
         // members as the rule that breaks.
         Value::List seven(7, Value("alice-o1"));
         r.at("teamsOwned").set("teams", Value::List{Value(seven)});
       },
       "teamsOwned.teams: some team has more than 6 members.alice"},
      // Values the build reads before it validates.
      {"no card list", [](Record& r) { r.erase("cardObjsOwned"); }, "cardObjsOwned : nullです"},
      {"a card list that is no list", [](Record& r) { r.set("cardObjsOwned", "cards"); }, "cardObjsOwned : not a list"},
      {"a broken card",
       [](Record& r) { r.at("cardObjsOwned").mutableList()[0].mutableRecord().erase("bonusPoint"); },
       "bonusPoint : NaNです"},
      {"an unknown card id",
       [](Record& r) { r.at("cardObjsOwned").mutableList()[1].set("cardSID", "card9999-1"); },
       "base : nullです"},
      {"no position", [](Record& r) { r.erase("position"); }, "position : nullです"},
      {"no team list", [](Record& r) { r.at("teamsOwned").mutableRecord().erase("teams"); }, "teamsOwned.teams : nullです"},
      {"friends that are no list", [](Record& r) { r.set("friends", 3.0); }, "friends : not a list"},
      // The first rule broken wins.
      {"no username and no experience",
       [](Record& r) {
         r.erase("username");
         r.erase("expTotal");
       },
       "username : nullです"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = playerRecord("alice");
    // A marker that must not turn up in any log line, whichever rule fails.
    r.set("password", "hunter2-secret");
    c.breakIt(r);
    User u(r);
    platform::LogCapture log;
    try {
      u.build();
      ADD_FAILURE() << "built";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.message(), c.message);
    }
    EXPECT_FALSE(u.isBuilt());
    // A failed build leaves nothing half filled: the name reads empty even in the cases where the
    // record has a valid one.
    EXPECT_EQ(u.username(), "");
    EXPECT_EQ(u.cardsOwned().length(), 0u);
    // Stops the test when nothing was logged, because back() on an empty list is undefined.
    ASSERT_FALSE(log.lines().empty());
    // The logged name comes from the record, as the player has none after the failure. It goes
    // through toText because one case stores the number 7 as the username.
    const std::string name = r.get("username").isNullish() ? "" : r.get("username").toText();
    EXPECT_EQ(log.lines().back(), "Userインスタンスのビルドに失敗しました。 username:" + name);
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
  }
  // An empty team passes.
  auto r = playerRecord("alice");
  r.at("teamsOwned").set("teams", Value::List{Value::List{"alice-o1"}, Value::List{}, Value::List{}});
  EXPECT_NO_THROW(built(r));
}

TEST_F(UserTest, TheLevelFollowsThePlayerLevelTable) {
  // The first row's total for the next level is 32.
  struct Case {
    double exp, level, expDiff, span, cost, friends, stamina;
  };
  // Level 1 spans 32 points and level 2 spans 48, so level 2 covers 32 to 79 and level 3 starts at
  // 80. With 79 points the progress is 79 - 32 = 47 out of 48.
  const Case cases[] = {{0, 1, 0, 32, 30, 10, 20},
                        {31, 1, 31, 32, 30, 10, 20},
                        {32, 2, 0, 48, 32, 11, 21},
                        {79, 2, 47, 48, 32, 11, 21},
                        {80, 3, 0, 68, 34, 11, 22}};
  for (const auto& c : cases) {
    User u = built(playerRecord("alice", c.exp));
    EXPECT_EQ(u.level(), c.level) << c.exp;
    EXPECT_EQ(u.expDiff(), c.expDiff) << c.exp;
    EXPECT_EQ(u.expDiffNeededForNext(), c.span) << c.exp;
    EXPECT_EQ(u.capacityOfCost(), c.cost) << c.exp;
    EXPECT_EQ(u.friendListMax(), c.friends) << c.exp;
    EXPECT_EQ(u.staminaMax(), c.stamina) << c.exp;
  }
  // Beyond the table: no row for the level.
  User top = built(playerRecord("alice", 1e12));
  // NaN compares unequal even to itself, so isnan is needed where the other figures use EXPECT_EQ.
  EXPECT_TRUE(std::isnan(top.capacityOfCost()));
}

TEST_F(UserTest, MainTeamFiguresSumTheCardsInTeamOrder) {
  User u = built(playerRecord("alice"));
  auto team = u.ownedCardsInMainTeam();
  ASSERT_EQ(team.length(), 2u);
  EXPECT_EQ(team.array()[0]->cardOwnedID(), "alice-o1");
  EXPECT_EQ(u.leaderCardOfMainTeam()->cardOwnedID(), "alice-o1");
  // Team 1 exists but is empty and there is no team 5; both give an empty set, so callers need no
  // range check of their own.
  EXPECT_EQ(u.ownedCardsInTeam(1).length(), 0u);
  EXPECT_EQ(u.ownedCardsInTeam(5).length(), 0u);
  const auto& a = *team.array()[0];
  const auto& b = *team.array()[1];
  EXPECT_EQ(u.totalHpOfOwnedCardsInMainTeam(), a.hp() + b.hp());
  auto t = u.totalParamsOfOwnedCardsInMainTeam();
  EXPECT_EQ(t.power, a.power() + b.power());
  EXPECT_EQ(t.powerSp, a.powerSp() + b.powerSp());
  EXPECT_EQ(t.defence, a.defence() + b.defence());
  EXPECT_EQ(t.vitality, a.vitality() + b.vitality());
  EXPECT_EQ(t.hp, a.hp() + b.hp());
  EXPECT_EQ(u.getMaxValueOfTheAttrInMainTeam("strength"), std::max(a.strength(), b.strength()));
  // An unknown attribute name is an error, unlike an empty team, which gives 0 further down.
  EXPECT_THROW(u.getMaxValueOfTheAttrInMainTeam("charm"), platform::Error);
  // Both bundled cards are knights.
  EXPECT_EQ(u.getCardsOwnedOfTheJobBelongsToMainTeam("knight").size(), 2u);
  EXPECT_TRUE(u.anyCardOfTheJobBelongsToMainTeam("knight"));
  EXPECT_FALSE(u.anyThiefOrHunterBelongsToMainTeam());

  // A team of one card sums to that card's own ten values.
  auto r = playerRecord("alice");
  // Moves the main team to index 1 and leaves team 0 empty, so a sum that ignored main would come
  // out as nothing.
  r.at("teamsOwned").set("main", 1.0);
  r.at("teamsOwned").set("teams", Value::List{Value::List{}, Value::List{"alice-o2"}});
  User one = built(r);
  auto s = one.totalParamsOfOwnedCardsInMainTeam();
  const auto& c = *one.cardsOwned().findOneByID("alice-o2");
  // Both arrays list the ten values in the same order. With a single card the sums equal its own
  // values, so a field that is swapped or left out shows up at its index.
  const double got[] = {s.power, s.powerSp, s.agility, s.defence, s.strength, s.vitality, s.intelligence, s.luck, s.piety, s.hp};
  const double want[] = {c.power(),    c.powerSp(),      c.agility(), c.defence(), c.strength(),
                         c.vitality(), c.intelligence(), c.luck(),    c.piety(),   c.hp()};
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(got[i], want[i]) << i;
  // An empty main team.
  r.at("teamsOwned").set("main", 0.0);
  User none = built(r);
  EXPECT_FALSE(none.leaderCardOfMainTeam());
  EXPECT_EQ(none.getMaxValueOfTheAttrInMainTeam("strength"), 0);
  EXPECT_EQ(none.totalHpOfOwnedCardsInMainTeam(), 0);
}

TEST_F(UserTest, AThousandfoldCompanyBuildsAndIsIndexed) {
  auto r = playerRecord("alice");
  Value::List cards;
  // Card number i has the id "c" plus i and i points of experience, so the card found as c5000
  // must show 5000.
  for (int i = 0; i < 10000; ++i)
    cards.push_back(
        testplayers::ownedCard(std::string("c").append(std::to_string(i)), i % 2 ? "card0001-1" : "esa-fire-2", i));
  r.set("cardObjsOwned", Value(std::move(cards)));
  // The last card of the box is named first in the team, so the leader has to follow the team's
  // order and not that of the box.
  r.at("teamsOwned").set("teams", Value::List{Value::List{"c9999", "c0"}});
  User u = built(r);
  EXPECT_EQ(u.numOfMembers(), 10000);
  EXPECT_EQ(u.cardsOwned().findOneByID("c5000")->expTotal(), 5000);
  EXPECT_EQ(u.leaderCardOfMainTeam()->cardOwnedID(), "c9999");
}

TEST_F(UserTest, FriendLookups) {
  User u = built(playerRecord("alice"));
  EXPECT_TRUE(u.isFriendOfMine("bob"));
  EXPECT_TRUE(u.isFavFriendOfMine("bob"));
  EXPECT_TRUE(u.isFriendOfMine("carol"));
  // Being a friend and being a favourite are separate: carol is in the list with isFav 0, while
  // dave is not in it and fails both checks.
  EXPECT_FALSE(u.isFavFriendOfMine("carol"));
  EXPECT_FALSE(u.isFriendOfMine("dave"));
  EXPECT_FALSE(u.isFavFriendOfMine("dave"));
  EXPECT_FALSE(u.getMyFriendByUsername("carol")->hasBeenReadBool);
}

}  // namespace
