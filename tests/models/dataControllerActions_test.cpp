// Player actions composed by the facade, against the game-server stand-in:
// what each sends, the failure of a later step and the retry.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "connector/ISO8601Util.h"
#include "connector/Utils.h"

#include "TasksFacadeFixture.h"
#include "models/dynamics/CardOwned.h"
#include "models/statics/Card.h"
#include "models/statics/ItemType.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "platform/core/SeededRandom.h"

namespace {

using devserver::FaultSwitch;
using platform::Record;
using platform::Value;

qwd::PartyObject partyOf(const std::string& username) {
  qwd::PartyObject p;
  p.user.username = username;
  return p;
}

qwd::EnemyEntry enemy(const std::string& staticID) {
  qwd::EnemyEntry e;
  e.staticID = staticID;
  return e;
}

// Runs the actions against the server of the base fixture with a fixed random seed. A test usually
// signs up, prepares the player, calls newCalls to drop the requests of the preparation, acts, and
// then reads newCalls again for the requests of the action alone.
class ActionsTest : public testtasks::TasksFacadeFixture {
 protected:
  void SetUp() override {
    TasksFacadeFixture::SetUp();
    // With the seed fixed and the shared generator reset, the draws do not depend on the tests
    // that ran before.
    platform::RandomSource::useSeed(31);
    platform::SeededRandom::resetShared();
  }
  void TearDown() override {
    platform::RandomSource::useMachine();
    // TempStore keeps its state in static members, so what one test sets, such as the drug or the
    // challenge, would otherwise reach the next.
    qwd::TempStore::resetClassState();
    TasksFacadeFixture::TearDown();
  }
  // An ASSERT here ends only this helper, not the calling test, so a test goes on after a failed
  // step.
  template <class T>
  void ok(const platform::Promise<T>& p) {
    ASSERT_TRUE(settle(p));
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  }
  template <class T>
  void fails(const platform::Promise<T>& p) {
    ASSERT_TRUE(settle(p));
    ASSERT_TRUE(p.isRejected());
  }
  // New owned cards of the master cards, made on the server; their ids.
  std::vector<std::string> own(const std::vector<std::string>& cardSIDs) {
    std::vector<std::shared_ptr<qwd::CardOwned>> cards;
    std::vector<std::string> ids;
    for (const auto& sid : cardSIDs) {
      cards.push_back(qwd::Card::findOneBySID(sid)->ownize());
      // The id is read before the request goes out, so it is known on this side and does not come
      // from the reply.
      ids.push_back(cards.back()->cardOwnedID());
    }
    ok(qwd::Me::my->makeCardsOwned2(cards));
    return ids;
  }
  // Takes the calls out through newCalls, so those to other paths are gone afterwards too.
  std::vector<devserver::AccountStore::Call> callsOf(const std::string& path) {
    std::vector<devserver::AccountStore::Call> out;
    for (const auto& c : newCalls())
      if (c.path == path) out.push_back(c);
    return out;
  }
  static qwd::ItemOwnedObject itemOf(const std::string& kind) {
    qwd::ItemOwnedObject o;
    o.itemType = qwd::ItemType::findOneBySID(kind);
    o.itemTypeSID = kind;
    return o;
  }
};

TEST_F(ActionsTest, TradeSaleAndBooksSendWhatTheyShould) {
  signUpOnServer();
  ok(qwd::Me::my->acquireItems(Record{{"potion", 20}}));
  qwd::TradeObject trade;
  trade.itemTypesToGet = {qwd::ItemType::findOneBySID("sp_potion")};
  trade.quantitiesToGet = {2};
  trade.itemTypesRequired = {qwd::ItemType::findOneBySID("potion")};
  trade.quantitiesRequired = {5};
  newCalls();
  // Three sets of the trade: 3 × 2 sp_potion are given and 3 × 5 potions taken, in one request.
  ok(facade->doTrade(trade, 3));
  auto calls = callsOf("item/trade");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].payload["stuffsToGet"], Value(Record{{"sp_potion", 6}}));
  EXPECT_EQ(calls[0].payload["stuffsToConsume"], Value(Record{{"potion", 15}}));
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("sp_potion"), 6);

  ok(facade->sellItems(itemOf("potion")));
  calls = callsOf("item/sell_stuff");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].payload["itemTypeSID"], Value("potion"));
  EXPECT_EQ(calls[0].payload["quantityConsumed"], Value(1));
  EXPECT_EQ(calls[0].payload["totalPrice"], Value(30));

  const std::string card = own({"card0001-1"})[0];
  // Drops the request that made the card, so each pass of the loop sees one call only.
  newCalls();
  struct Book {
    const char* kind;
    const char* path;
  } books[] = {{"bs", "card/makeSkillLevelUp"}, {"ss", "card/makeSiegeSkillLevelUp"}, {"strength", "card/addPointsToProperties"}};
  for (const auto& b : books) {
    SCOPED_TRACE(b.kind);
    // Just the request is looked at here, whatever the outcome; the point added by the strength
    // book is checked after the loop.
    auto grown = facade->growUpWithBook(card, b.kind);
    ASSERT_TRUE(settle(grown));
    calls = newCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, b.path);
    EXPECT_EQ(calls[0].payload["cardOwnedID"], Value(card));
  }
  EXPECT_EQ(qwd::Me::my->cardsOwned().findOneByID(card)->pointsAdded().get("strength"), Value(1));
  // An unknown card is refused by an exception at once, not by a rejected promise, and before a
  // request goes out.
  EXPECT_THROW(facade->growUpWithBook("nobody's card", "strength"), platform::Error);
  EXPECT_TRUE(newCalls().empty());

  qwd::TempStore::drug.reset();
  facade->doDrug("agility");
  EXPECT_EQ(qwd::TempStore::drug.getEffOfDrug("agility"), 1.2);
  EXPECT_EQ(qwd::TempStore::drug.getEffOfDrug("luck"), 1);
}

TEST_F(ActionsTest, AMonsterTrapSendsTheRankRewardsAndARetrySendsTheSameCatch) {
  signUpOnServer();
  ok(qwd::Me::my->acquireItems(Record{{"monster_trap", 1}, {"trap_box", 1}}));
  newCalls();
  // A potion is not a kind of trap, so it is refused although the same place takes a monster trap
  // below.
  EXPECT_THROW(facade->registerTrap("A3_P1", itemOf("potion")), platform::Error);
  EXPECT_THROW(facade->registerTrap("A1_P1", itemOf("monster_trap")), platform::Error) << "no trap rank";
  EXPECT_TRUE(newCalls().empty());

  // The reply of the first try is lost after the trap was laid: the retry
  // repeats the same request, which the server recognises.
  server->faults().set(FaultSwitch::Kind::DropAfterApply, "users/registerTrapForEnemies", 1);
  // The first try counts as failed here although the server has laid the trap. The player's own
  // record does not show it yet, so the retry is not refused for an occupied place.
  fails(facade->registerTrap("A3_P1", itemOf("monster_trap")));
  ok(facade->registerTrap("A3_P1", itemOf("monster_trap")));
  auto calls = newCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].outcome, "replayed") << "the retry repeats the catch";
  EXPECT_EQ(calls[1].payload["itemTypeSIDConsumed"], Value("monster_trap"));
  EXPECT_EQ(calls[1].payload["itemTypeSID2QuantityToGet"],
            Value(Record{{"variant_meat", 1}, {"money", 300}, {"crystal", 100}}));
  EXPECT_THROW(facade->registerTrapForEnemies("A3_P1"), platform::Error) << "a trap lies there";

  // A trap for players consumes a trap box.
  ok(facade->registerTrap("A3_P4", itemOf("trap_box")));
  calls = newCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].path, "users/registerTrapForUsers");
  EXPECT_EQ(calls[0].payload["itemTypeSIDConsumed"], Value("trap_box"));
}

TEST_F(ActionsTest, APlayerTrapWhoseReplyWasLostIsLaidOnceOnTheRetry) {
  signUpOnServer();
  ok(qwd::Me::my->acquireItems(Record{{"trap_box", 2}}));
  newCalls();
  server->faults().set(FaultSwitch::Kind::DropAfterApply, "users/registerTrapForUsers", 1);
  fails(facade->registerTrap("A3_P4", itemOf("trap_box")));
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("trap_box"), 2) << "the lost reply changed nothing here";
  ok(facade->registerTrap("A3_P4", itemOf("trap_box")));
  auto calls = newCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].outcome, "replayed");
  // The deploy time is kept from the first try; a new one would make the retry a different
  // request.
  EXPECT_EQ(calls[1].payload["dateTimeDeployedAt"], calls[0].payload["dateTimeDeployedAt"]);
  // The box is taken off when the replayed reply arrives, from 2 to 1, and not once per try.
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("trap_box"), 1) << "one trap box laid";
  EXPECT_FALSE(qwd::Me::my->ownRecord().get("trapsForUsers")["A3_P4"].isNullish());
  EXPECT_THROW(facade->registerTrapForUsers("A3_P4"), platform::Error) << "a trap lies there";
  EXPECT_TRUE(newCalls().empty());
}

TEST_F(ActionsTest, ATradePreviewHoldsWhatTheSetsGiveAndSendsNothing) {
  signUpOnServer();
  qwd::TradeObject trade;
  trade.itemTypesToGet = {qwd::ItemType::findOneBySID("sp_potion"), qwd::ItemType::findOneBySID("potion")};
  trade.quantitiesToGet = {2, 1};
  trade.itemTypesRequired = {qwd::ItemType::findOneBySID("trap_box")};
  trade.quantitiesRequired = {5};
  newCalls();
  // Kept for the comparison at the end, which shows that the preview did not put another player
  // object in place.
  const auto before = qwd::Me::my;
  qwd::Stock preview = facade->getGivenObjectsAsStock(trade, 3);
  // Kinds come in the order of itemTypesToGet, and quantities are multiplied by the sets: 3 × 2 is
  // 6 and 3 × 1 is 3.
  EXPECT_EQ(preview.getStuffsObject().keys(), (std::vector<std::string>{"sp_potion", "potion"}));
  EXPECT_EQ(preview.getQuantityOfTheStuff("sp_potion"), 6);
  EXPECT_EQ(preview.getQuantityOfTheStuff("potion"), 3);
  EXPECT_EQ(preview.getQuantityOfTheStuff("trap_box"), 0) << "what the trade takes is not shown";
  EXPECT_FALSE(preview.isStockedCards());
  EXPECT_TRUE(newCalls().empty());
  EXPECT_EQ(qwd::Me::my, before);
}

// The only team is empty, so there is no agility or intelligence to catch with. The trap then has
// a null catchedAt but still holds its rewards, so rewards alone do not show that something was
// caught.
TEST_F(ActionsTest, ATrapOfATeamWithoutSkillNeverCatchesButStillSendsItsRewards) {
  // Each trap set uses up a monster trap held.
  signInOffline({{"teamsOwned", Record{{"teams", Value::List{Value::List{}}}, {"main", 0}}},
                 {"stuffs", Record{{"monster_trap", 2}}}});
  for (const char* place : {"A1_P2", "A3_P1"}) {
    ok(facade->registerTrapForEnemies(place));
    const Value trap = qwd::Me::my->ownRecord().get("trapsForEnemies")[place];
    EXPECT_TRUE(trap["catchedAt"].isNull()) << place;
    EXPECT_TRUE(trap["itemTypeSID2QuantityToGet"]["money"].isNumber());
  }
}

TEST_F(ActionsTest, AHuntersAgilityAndIntelligenceMakeTheTrapCatchWithinThreeDays) {
  // A hunter at its rank's top level: agility and intelligence above 100,
  // so the chance on places of rank 1 is capped at 1.
  signInOffline({{"cardObjsOwned", Value::List{testplayers::ownedCard("h", "card0005-1", 1e7)}},
                 {"teamsOwned", Record{{"teams", Value::List{Value::List{"h"}}}, {"main", 0}}},
                 {"stuffs", Record{{"monster_trap", 7}}}});
  // Guards the setup: with a sum under 100 the trap could miss, and the checks below would depend
  // on the draw.
  ASSERT_GE(std::trunc(qwd::Me::my->cardsOwned().findOneByID("h")->agility() +
                       qwd::Me::my->cardsOwned().findOneByID("h")->intelligence()),
            100);
  const qwd::ISO8601Util iso;
  const std::string from = iso.formatExtendedDateTime(qwd::Utils::now());
  // 259200000 ms are 3 × 24 × 60 × 60 × 1000, three days. Both limits are text in the extended ISO
  // 8601 format, where the order of characters is the order of time.
  const std::string until = iso.formatExtendedDateTime(platform::Date{qwd::Utils::now().ms + 259200000});
  // Seven places for the seven monster traps held, since each trap laid uses one up.
  for (const char* place : {"A1_P2", "A1_P3", "A1_P4", "A2_P1", "A2_P2", "A2_P3", "A2_P4"}) {
    ok(facade->registerTrapForEnemies(place));
    const Value caught = qwd::Me::my->ownRecord().get("trapsForEnemies")[place]["catchedAt"];
    ASSERT_TRUE(caught.isText()) << place;
    EXPECT_GE(caught.asText(), from);
    EXPECT_LT(caught.asText(), until);
  }
}

TEST_F(ActionsTest, ARobberyTakesAKindOfTheHighestRankAtOrBelowTheTrapsAndARetryTakesTheSame) {
  signUpOnServer();
  ok(qwd::Me::my->acquireItems(Record{{"half_potion", 2}, {"nostrum", 1}}));
  newCalls();
  server->faults().set(FaultSwitch::Kind::DropAfterApply, "users/bePlundered", 1);
  // The trap's rank is 3 and nostrum is of rank 4, so the choice falls to the highest rank below,
  // which is 1.
  fails(facade->bePlundered(3, "A1_P2"));
  auto robbed = facade->bePlundered(3, "A1_P2");
  ok(robbed);
  auto calls = newCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].outcome, "replayed") << "the retry takes the kind drawn before";
  // The draw is between two rank 1 kinds, so either is accepted, and the display name expected
  // below follows the one sent.
  const std::string kind = calls[1].payload["itemTypeSID"].asText();
  EXPECT_TRUE(kind == "potion" || kind == "half_potion") << kind << ": only rank 1 kinds are at or below 3";
  EXPECT_EQ(calls[1].payload["quantityConsumed"], Value(1));
  EXPECT_FALSE(calls[1].payload.asRecord().has("username")) << "no robber named";
  EXPECT_EQ(robbed.value(), kind == "potion" ? "食料" : "携帯食");

  ok(facade->bePlundered(1, "A1_P2", std::string("thief")));
  calls = newCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].payload["username"], Value("thief"));

  // Only a kind of rank 4 is left out of reach, and rank 0 reaches nothing.
  signInOffline({{"stuffs", Record{{"nostrum", 1}, {"unknown_kind", 2}}}});
  platform::LogCapture quiet;
  for (double rank : {3.0, 0.0}) {
    auto none = facade->bePlundered(rank, "A1_P2");
    ok(none);
    // Nothing to take is a success with an empty result, not a rejection.
    EXPECT_EQ(none.value(), std::nullopt);
  }
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("nostrum"), 1);
}

TEST_F(ActionsTest, TheColosseumBossIsDrawnAmongTheChallengesBosses) {
  qwd::TempStore::currentChallengeSID = "challenge-sun-1";
  facade->setCurrentChallengeBossIndexByRandom();
  EXPECT_EQ(qwd::TempStore::currentChallengeBossIndex, 0u);
  qwd::TempStore::currentChallengeSID = "challenge-sun-2";
  std::set<uint32_t> seen;
  for (int i = 0; i < 40; ++i) {
    facade->setCurrentChallengeBossIndexByRandom();
    seen.insert(qwd::TempStore::currentChallengeBossIndex);
  }
  // Both indexes of the two bosses turn up in 40 draws and no other does, so the draw stays inside
  // the list.
  EXPECT_EQ(seen, (std::set<uint32_t>{0, 1}));
  qwd::TempStore::currentChallengeSID = "no-such-challenge";
  EXPECT_THROW(facade->setCurrentChallengeBossIndexByRandom(), platform::Error);
  qwd::TempStore::currentChallengeSID.reset();
  EXPECT_THROW(facade->setCurrentChallengeBossIndexByRandom(), platform::Error);
}

TEST_F(ActionsTest, SiegeGiftsGoToFriendsThenToOthersAndARetryGivesOnlyWhatFailed) {
  signUpOnServer();
  const std::string a = otherAccount(), b = otherAccount();
  ASSERT_FALSE(a.empty());
  ok(qwd::Me::my->makeRelationBetween(a));
  ok(qwd::Me::my->clearPoint("A1_P1"));  // the won siege the gifts thank for
  newCalls();
  // b stands before a in the list, yet the friend a is served first: the order of the gifts does
  // not follow the list.
  const std::vector<qwd::PartyObject> both{partyOf(b), partyOf(a)};
  // The last two arguments let one call pass and then fail one, so the friend's gift succeeds and
  // the other gift fails.
  server->faults().set(FaultSwitch::Kind::NG, "player/presentCrystals", 1, 1);
  fails(facade->presentCrystalsAfterCastleBattle(both));
  ok(facade->presentCrystalsAfterCastleBattle(both));
  auto calls = newCalls();
  // Three calls for two tries: 100 to a, the failed 30 to b, and on the retry just the 30 to b.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].payload["usernames"], Value(Value::List{a}));
  EXPECT_EQ(calls[0].payload["num"], Value(100));
  EXPECT_EQ(calls[0].outcome, "ok");
  EXPECT_EQ(calls[1].outcome, "fault");
  EXPECT_EQ(calls[2].payload["usernames"], Value(Value::List{b})) << "the friend's gift is not given twice";
  EXPECT_EQ(calls[2].payload["num"], Value(30));
  EXPECT_EQ(calls[2].outcome, "ok");

  // No friend among them: only the others' gift (after another siege).
  ok(qwd::Me::my->clearPoint("A1_P2"));
  newCalls();
  ok(facade->presentCrystalsAfterCastleBattle(std::vector<qwd::PartyObject>{partyOf(b)}));
  calls = newCalls();
  // With no friend in the list, no request with an empty list of names is sent.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].payload["num"], Value(30));
}

TEST_F(ActionsTest, FriendRequestsGoOutAsOneMailToAll) {
  signUpOnServer();
  const std::string a = otherAccount(), b = otherAccount();
  newCalls();
  auto sent = facade->sendRequestsInBulk({partyOf(a), partyOf(b)});
  ok(sent);
  auto calls = newCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].path, "messages/send");
  EXPECT_EQ(calls[0].payload["recipientIDs"], Value(Value::List{a, b}));
  EXPECT_EQ(calls[0].payload["subject"], Value("友人申し込み"));
  EXPECT_EQ(calls[0].payload["body"], Value("承認をお願いします。"));
  EXPECT_EQ(calls[0].payload["isRequestForMakingRelationBool"], Value(true));
}

TEST_F(ActionsTest, NoRobberIsNamedForAPlaceNobodyTrapped) {
  signUpOnServer();
  auto who = facade->getWhoPlunderedMe("A3_P4");
  ok(who);
  EXPECT_EQ(who.value(), std::nullopt);
}

TEST_F(ActionsTest, EnemiesMetAreAddedOnceEach) {
  signUpOnServer();
  ok(facade->saveEnemiesEncountered(std::vector<qwd::EnemyEntry>{enemy("slimeLv1"), enemy("slimeLv1"), enemy("goblinLv1")}));
  auto calls = newCalls();
  ASSERT_EQ(calls.size(), 1u);
  // slimeLv1 is met twice but sent once, and the order of first meeting is kept.
  EXPECT_EQ(calls[0].payload["enemySIDs"], Value(Value::List{"slimeLv1", "goblinLv1"}));
  // The kind is on the player's record by now, so the action succeeds without a request.
  ok(facade->saveEnemiesEncountered(std::vector<qwd::EnemyEntry>(3, enemy("slimeLv1"))));
  EXPECT_TRUE(newCalls().empty());
}

TEST_F(ActionsTest, APromotionFollowedByAFailedCostCheckIsNotRepeatedOnTheRetry) {
  signUpOnServer();
  // The recipe of the crossbowman at his top level 20 (2187 experience): one of its kind and two water stones, for
  // 20 × 100 × 3.
  ok(qwd::Me::my->acquireMoney(6050));
  // By index: 0 is the card to promote, 1, 2 and 6 are its materials, and 3 to 5 fill the team
  // over the capacity.
  const auto ids =
      own({"card0005-1", "esa-water-1", "esa-water-1", "card0038-1", "card0038-1", "card0038-1", "card0005-1"});
  // Raises the card to level 20, the level the price of 6000 is worked out from.
  ok(qwd::Me::my->giveExpToCard(ids[0], 2187));
  // Team 1: its leader and three cards of cost 12, over the capacity of 30.
  for (int m = 0; m < 3; ++m) ok(qwd::Me::my->setCardOwnedAsAMemberOfTheParty(ids[3 + m], 1, 1 + m));
  // Three cards of 12 make 36 already, above 30 whatever the leader costs; a team within the
  // capacity would not be broken up.
  ASSERT_GT(qwd::Me::my->getTotalCostOfTeam(1), qwd::Me::my->capacityOfCost());
  newCalls();

  server->faults().set(FaultSwitch::Kind::NG, "team/breakup", 1);
  // The promotion goes through and the break-up after it fails, so the action is rejected with the
  // card already promoted and paid for.
  fails(facade->evolveCard(ids[0], {ids[1], ids[2], ids[6]}, 6000));
  // The retry passes the same arguments although ids[0] is card0005-2 by now, and it goes straight
  // on to the break-up.
  ok(facade->evolveCard(ids[0], {ids[1], ids[2], ids[6]}, 6000));
  auto calls = newCalls();
  std::vector<std::string> paths;
  for (const auto& c : calls) paths.push_back(c.path + " " + c.outcome);
  EXPECT_EQ(paths, (std::vector<std::string>{"card/evolve2 ok", "team/breakup fault",
                                             "team/breakup ok"}));
  EXPECT_EQ(calls[0].payload["nextCardSID"], Value("card0005-2"));
  EXPECT_EQ(calls[0].payload["moneyToConsume"], Value(6000));
  EXPECT_EQ(calls[2].payload["partyNum"], Value(1));
  EXPECT_EQ(qwd::Me::my->cardsOwned().findOneByID(ids[0])->cardSID(), "card0005-2");
  EXPECT_EQ(qwd::Me::my->teamsOwned().teams[1].size(), 1u);
  // One payment of 6000 out of 6050 leaves 50.
  EXPECT_EQ(qwd::Me::my->money, 50) << "paid once";
  EXPECT_THROW(facade->evolveCard("nobody's card", {}, 0), platform::Error);
}

TEST_F(ActionsTest, TheCostCheckBreaksUpOnlyTeamsOverTheCapacity) {
  // Capacity 30 at level 1: costs 30 (stays), 31 and 36 (broken up).
  Value::List cardsOwned;
  int n = 0;
  // Each call makes a new owned card, so no card is in two teams. It also fills cardsOwned, which
  // is why teams is built before signing in.
  auto card = [&](const std::string& sid) {
    const std::string id = "k" + std::to_string(++n);
    cardsOwned.push_back(testplayers::ownedCard(id, sid));
    return Value(id);
  };
  // With card0038-1 costing 12, the first team is 24 plus 6, the second 24 plus 7 and the third
  // 36.
  Value::List teams{Value::List{card("card0038-1"), card("card0038-1"), card("card0001-1"), card("card0002-1")},
                    Value::List{card("card0038-1"), card("card0038-1"), card("card0035-1"), card("card0001-1")},
                    Value::List{card("card0038-1"), card("card0038-1"), card("card0038-1")}};
  signInOffline({{"cardObjsOwned", cardsOwned}, {"teamsOwned", Record{{"teams", teams}, {"main", 0}}}});
  ASSERT_EQ(qwd::Me::my->capacityOfCost(), 30);
  ok(facade->keepCostValidityOfEachTeam());
  // A cost equal to the capacity is allowed, so 30 of 30 stays whole.
  EXPECT_EQ(qwd::Me::my->teamsOwned().teams[0].size(), 4u);
  EXPECT_EQ(qwd::Me::my->teamsOwned().teams[1].size(), 1u);
  EXPECT_EQ(qwd::Me::my->teamsOwned().teams[2].size(), 1u);
}

TEST_F(ActionsTest, ThePartnerSwapRunsOnceAndARetryAfterItWentThroughGoesOn) {
  signUpOnServer();
  // Looks the kind up anew on each call, through the player held at that moment, so it can be
  // asked before and after the swap.
  auto owns = [](const std::string& sid) {
    return static_cast<bool>(qwd::Me::my->cardsOwned().find([&](const qwd::CardOwned& c) { return c.cardSID() == sid; }));
  };
  ASSERT_TRUE(owns("card0037-1"));
  // The swap is done on the server but the reply is lost, so here it looks undone until the retry.
  server->faults().set(FaultSwitch::Kind::DropAfterApply, "card/evolve2", 1);
  fails(facade->deleteRadiosAndAddPato());
  ok(facade->deleteRadiosAndAddPato());
  // The third call finds the swap done and succeeds without a request.
  ok(facade->deleteRadiosAndAddPato());
  auto calls = newCalls();
  ASSERT_EQ(calls.size(), 2u) << "the lost reply's request once more, then nothing";
  EXPECT_EQ(calls[1].outcome, "replayed");
  EXPECT_EQ(calls[1].payload["nextCardSID"], Value("card0038-1"));
  // The swap is sent as a promotion that takes no materials and no money.
  EXPECT_EQ(calls[1].payload["cardOwnedIDs"], Value(Value::List{}));
  EXPECT_EQ(calls[1].payload["moneyToConsume"], Value(0));
  EXPECT_TRUE(owns("card0038-1"));
  EXPECT_FALSE(owns("card0037-1"));
}

}  // namespace
