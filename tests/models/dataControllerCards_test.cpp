// The card, owned-card and party view objects, built over the bundled data
// for a player signed in against the stand-in.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FacadeFixture.h"
#include "models/dynamics/CardOwned.h"
#include "models/io/LocalKVS.h"
#include "models/statics/Attack.h"
#include "models/statics/Card.h"
#include "models/statics/Gesture.h"
#include "models/statics/PartyAttack.h"
#include "models/statics/Title.h"
#include "platform/core/Error.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::Card;
using qwd::CardOwnedObject;
using qwd::Me;

// The first bundled card of each rarity (and of the wizard job, and a
// support character).
std::shared_ptr<Card> firstCard(const std::function<bool(const Card&)>& pred) {
  // Cards are tried in table order and the scan stops at the first match, so a test gets the same
  // card on every run over the same data.
  for (const auto& c : Card::instances())
    if (pred(*c)) return c;
  // An empty pointer stands for no match. The rarity table test takes it as a rarity to skip,
  // while the member list test asserts that all four of its cards were found.
  return nullptr;
}
std::shared_ptr<Card> ofRarity(const std::string& r) {
  // Support characters are left out even when their rarity matches. An index of NaN or 0 both mean
  // that a card is no support character, and NaN needs its own test because it compares unequal to
  // 0.
  return firstCard([&](const Card& c) { return c.rarity.view() == r && (std::isnan(c.indexOnSupporters) || c.indexOnSupporters == 0); });
}

class CardsTest : public testfacade::FacadeFixture {
 protected:
  // The signed-in player with these cards (ids "c0", "c1" ...) and teams.
  void withCards(const std::vector<std::string>& cardSIDs, const Value::List& teams, double main = 0) {
    // Starting from the player's present record keeps every key except the two replaced below.
    Record own = Me::my->ownRecord();
    Value::List cards;
    for (size_t i = 0; i < cardSIDs.size(); ++i) {
      // The experience grows with the position, so cards can be told apart even when they share
      // one master card: c0 has 0, c1 has 100 and c2 has 200.
      Value card = testplayers::ownedCard(std::string("c").append(std::to_string(i)), cardSIDs[i], 100.0 * i);
      Record r = card.asRecord();
      // Cards at even positions count as read and those at odd positions as unread. The owned-card
      // test relies on this when it expects c0 to be seen and c1 to be new.
      r.set("hasBeenReadBool", i % 2 == 0 ? 1.0 : 0.0);
      cards.emplace_back(r);
    }
    own.set("cardObjsOwned", cards);
    own.set("teamsOwned", Record{{"teams", teams}, {"main", main}});
    become(own);
  }
};

// Walks the rarities from lowest to highest order, 0 to 7. SH and ESA have labels of their own,
// and the six from N upwards share one. A rarity is looked up without support characters, so the
// row of the table is checked on an ordinary card.
TEST_F(CardsTest, TheCardObjectCarriesTheRarityKeysOfItsTable) {
  struct Case {
    const char* rarity;
    const char* stars;
    double order;
    const char* label;
  } cases[] = {
      {"SH", "", 0, "罪人"},           {"ESA", "", 1, "強化用兵士"},         {"N", "★", 2, "兵士"},
      {"HN", "★★", 3, "兵士"},         {"R", "★★★", 4, "兵士"},             {"HR", "★★★★", 5, "兵士"},
      {"SR", "★★★★★", 6, "兵士"},      {"SSR", "★★★★★★", 7, "兵士"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rarity);
    auto card = ofRarity(c.rarity);
    if (!card) continue;  // the bundled set lacks this rarity
    // The second argument is handed through as the object's id. It is 4 here for every rarity, so
    // it can't be mistaken for the order of the rarity.
    auto o = valueOf(facade->getCardObject(card, 4));
    EXPECT_EQ(o.id, 4);
    EXPECT_EQ(o.title, c.rarity);
    EXPECT_EQ(o.stars, c.stars);
    EXPECT_EQ(o.orderOfRarity, c.order);
    EXPECT_EQ(o.nameOfTitle, c.label);
  }
}

// Runs over every bundled card rather than a sample, so a single row with a broken link to an
// attack, a title or an image shows up with its static ID in the trace.
TEST_F(CardsTest, TheCardObjectCopiesTheMasterCardAndItsBattleAttacks) {
  for (const auto& card : Card::instances()) {
    SCOPED_TRACE(card->staticID.view());
    auto o = valueOf(facade->getCardObject(card, 0));
    EXPECT_EQ(o.cardSID, card->staticID.view());
    EXPECT_EQ(o.name_id, card->name.view());
    ASSERT_TRUE(o.img);
    ASSERT_TRUE(o.detail_img);
    EXPECT_EQ(o.style, card->jobSID.view());
    EXPECT_EQ(o.def_time, 500);
    EXPECT_EQ(o.spAll, card->jobSID.view() == "wizard");
    EXPECT_EQ(o.ba, card->attackSID.view());
    EXPECT_EQ(o.ba_name, card->attack->name.view());
    EXPECT_EQ(o.bsa_name, card->attackSp->name.view());
    EXPECT_EQ(o.sa_name, card->partyAttack->name.view());
    EXPECT_EQ(o.titleName, card->title().view());
    EXPECT_EQ(o.rank, card->rank().view());
    // The same rule as in ofRarity, turned round: both NaN and 0 must come out as false, and any
    // other index as true.
    EXPECT_EQ(o.support_chara, !std::isnan(card->indexOnSupporters) && card->indexOnSupporters != 0);
    EXPECT_EQ(o.sh, card->motionClassOfGuard.view());
    EXPECT_EQ(o.wp, card->attackSID.view());
    // Not every special attack has a gesture. Where there is one, the object carries one entry for
    // each element of its path.
    if (card->attackSp->gesture) {
      EXPECT_EQ(o.garray.size(), card->attackSp->gesture->path.asList().size());
    }
    // One faulty card ends the loop. A fault in the shared code would otherwise repeat its
    // messages for every card in the table.
    if (::testing::Test::HasFailure()) break;
  }
}

TEST_F(CardsTest, TheOwnedCardObjectSnapshotsTheOwnedCardAndItsTeams) {
  signIn();
  auto n = ofRarity("N");
  ASSERT_TRUE(n);
  const std::string sid(n->staticID.view());
  // The three cards share one master card, so only their ids separate them. c0 is in the first and
  // third teams, c1 in the first, c2 in none, and the second team is left empty on purpose.
  withCards({sid, sid, sid}, Value::List{Value::List{"c0", "c1"}, Value::List{}, Value::List{"c0"}});
  auto c0 = valueOf(facade->getCardOwnedObjectByID("c0"));
  EXPECT_EQ(c0.cardOwnedID, "c0");
  // Holds the zero-based indexes of the teams that contain the card. The empty team at index 1
  // still takes up its number, which gives 0 and 2 rather than 0 and 1.
  EXPECT_EQ(c0.belongsTo, (std::vector<double>{0, 2}));
  EXPECT_EQ(c0.id, 0);
  EXPECT_FALSE(c0.new_flg);
  auto c1 = valueOf(facade->getCardOwnedObjectByID("c1"));
  EXPECT_TRUE(c1.new_flg);
  EXPECT_EQ(c1.exp, 100);
  // The derived figures are compared with the owned card itself, so this test checks the copying
  // and doesn't repeat the formulas for level, power and hit points.
  const auto owned = Me::my->cardsOwned().findOneByID("c1");
  EXPECT_EQ(c1.level, owned->level());
  EXPECT_EQ(c1.attack, owned->power());
  EXPECT_EQ(c1.hp, owned->hp());
  EXPECT_EQ(c1.expDiff, owned->expDiff());
  ASSERT_TRUE(c1.date);
  auto c2 = valueOf(facade->getCardOwnedObjectByID("c2"));
  EXPECT_TRUE(c2.belongsTo.empty());

  // An unknown id must come back as a rejected promise, not as an exception from the call and not
  // as an empty object.
  auto missing = facade->getCardOwnedObjectByID("nobody");
  ASSERT_TRUE(settle(missing));
  EXPECT_TRUE(missing.isRejected());
}

TEST_F(CardsTest, TeamListsMarkTheFrontRowAndAreCachedUntilThePlayerChanges) {
  signIn();
  auto n = ofRarity("N");
  const std::string sid(n->staticID.view());
  withCards({sid, sid, sid, sid, sid}, Value::List{Value::List{"c0", "c1", "c2", "c3", "c4"}, Value::List{"c4"}});
  auto first = valueOf(facade->partyDataArray());
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(first[0].size(), 5u);
  std::vector<bool> pos;
  for (const auto& o : first[0]) pos.push_back(*o.pos);
  // The first three places of a team form the front row. With five cards the flags are three times
  // true, then twice false.
  EXPECT_EQ(pos, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(first[1][0].cardOwnedID, "c4");
  // The id is the place within the team, not within the owned cards: c4 is fifth in the first team
  // but gets 0 here, where it stands alone.
  EXPECT_EQ(first[1][0].id, 0);

  // A second read with no change: the same lists, whatever the player now holds.
  withCards({sid}, Value::List{Value::List{"c0"}});
  EXPECT_EQ(valueOf(facade->partyDataArray()).size(), 2u);
  // The player changed: rebuilt from the current player.
  facade->update();
  EXPECT_EQ(valueOf(facade->partyDataArray()).size(), 1u);
}

TEST_F(CardsTest, AListBuiltForAnEarlierPlayerNeverReachesTheCache) {
  signIn();
  auto n = ofRarity("N");
  const std::string sid(n->staticID.view());
  withCards({sid, sid}, Value::List{Value::List{"c0", "c1"}});
  auto late = facade->partyDataArray();  // waits for its pictures on a later turn
  withCards({sid}, Value::List{Value::List{"c0"}});
  facade->update();
  // The early call still answers with the two cards it was asked for. It is settled before the
  // next read on purpose: if finishing stored its list in the cache, the line below would get two
  // cards instead of one.
  ASSERT_EQ(valueOf(late).at(0).size(), 2u);
  EXPECT_EQ(valueOf(facade->partyDataArray()).at(0).size(), 1u);
}

TEST_F(CardsTest, MemberListsKeepTheCardsOfTheirPurposeNumberedWithoutGaps) {
  signIn();
  auto sh = ofRarity("SH");
  auto esa = ofRarity("ESA");
  auto n = ofRarity("N");
  auto support = firstCard([](const Card& c) { return !std::isnan(c.indexOnSupporters) && c.indexOnSupporters != 0; });
  ASSERT_TRUE(sh && esa && n && support);
  withCards({std::string(sh->staticID.view()), std::string(esa->staticID.view()), std::string(n->staticID.view()),
             std::string(support->staticID.view())},
            Value::List{Value::List{"c2"}});
  // Here c0 is SH, c1 is ESA, c2 is N and c3 is the support character. Only "list" keeps all four.
  // "party" drops SH, "power" drops SH and support, "evo" leaves just the N card, and "sell" keeps
  // c2 although it is in the team.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"list", {"c0", "c1", "c2", "c3"}}, {"party", {"c1", "c2", "c3"}},     {"power", {"c1", "c2"}},
      {"power_list_select", {"c0", "c1", "c2"}}, {"evo", {"c2"}},             {"sell", {"c0", "c1", "c2"}},
  };
  for (const auto& [purpose, ids] : expected) {
    SCOPED_TRACE(purpose);
    auto list = valueOf(facade->getMemberDataArray(purpose));
    std::vector<std::string> got;
    for (size_t i = 0; i < list.size(); ++i) {
      got.push_back(list[i].cardOwnedID);
      // Numbering happens after filtering. For "power", c1 and c2 get 0 and 1, not their places 1
      // and 2 among the owned cards.
      EXPECT_EQ(list[i].id, static_cast<double>(i));
    }
    EXPECT_EQ(got, ids);
  }
  auto unknown = facade->getMemberDataArray("nothing");
  ASSERT_TRUE(settle(unknown));
  EXPECT_TRUE(unknown.isRejected());
}

TEST_F(CardsTest, ThePartyObjectOfMineTakesThePlayerKeysAndTheLeadersSiegeAttacks) {
  signIn();
  auto party = valueOf(facade->getPartyObjectOfMine());
  EXPECT_EQ(party.user.username, Me::my->username());
  EXPECT_EQ(party.user.name_id, Me::my->nickName);
  EXPECT_EQ(party.user.cost, Me::my->capacityOfCost());
  EXPECT_EQ(party.user.level, Me::my->level);
  EXPECT_FALSE(party.user.isFriend);
  EXPECT_FALSE(party.user.haveRequested);
  EXPECT_FALSE(party.user.favorite);
  const auto leader = Me::my->leaderCardOfMainTeam();
  ASSERT_TRUE(leader);
  EXPECT_EQ(party.leader.lv, leader->level());
  EXPECT_EQ(party.leader.cardSID, leader->base()->staticID.view());
  // The leader takes its sound and motion from the party attack, whereas the plain card object
  // below takes its sound from the ordinary attack.
  EXPECT_EQ(party.leader.se, leader->base()->partyAttack->soundActClass.view());
  EXPECT_EQ(party.leader.wp, leader->base()->partyAttack->motionClass.view());
  auto card = valueOf(facade->getCardObject(leader->base(), 0));
  EXPECT_EQ(card.se, leader->base()->attack->soundActClass.view());
  // The casts narrow both objects to their common base, so members declared outside CardKeys have
  // no part in the comparison.
  EXPECT_TRUE(static_cast<const qwd::CardKeys&>(party.leader) == static_cast<const qwd::CardKeys&>(card))
      << "the leader shows its master card's keys as the card object does";
  EXPECT_EQ(party.totals.hp, Me::my->totalParamsOfOwnedCardsInMainTeam().hp);
  EXPECT_TRUE(party.leader.img);
  EXPECT_FALSE(party.detail_img);
  // The party object comes without the detail picture, and this separate step returns an object
  // that has it.
  auto withDetail = valueOf(facade->addDetailImageToPartyObject(party));
  EXPECT_TRUE(withDetail.detail_img);
  auto withMembers = valueOf(facade->getPartyObjectWithMemberObjects(Me::my, 1));
  EXPECT_EQ(withMembers.user.id, 1);
  ASSERT_TRUE(withMembers.memberObjects);
  EXPECT_EQ(withMembers.memberObjects->size(), Me::my->ownedCardsInMainTeam().length());
}

TEST_F(CardsTest, TotalsAndJobQueriesReadTheSignedInPlayersCards) {
  signIn();
  auto n = ofRarity("N");
  const std::string sid(n->staticID.view());
  withCards({sid, sid}, Value::List{Value::List{"c0"}});
  EXPECT_EQ(facade->getTotalOfCards({}, "price"), 0);
  const double both = Me::my->cardsOwned().findOneByID("c0")->price() + Me::my->cardsOwned().findOneByID("c1")->price();
  // The total follows the ids that are passed in, not the team: c1 is counted although only c0 is
  // a member.
  EXPECT_EQ(facade->getTotalOfCards({"c0", "c1"}, "price"), both);
  // An unknown key throws from the call itself, since this method returns a plain number and has
  // no promise to reject.
  EXPECT_THROW(facade->getTotalOfCards({"c0"}, "nothing"), platform::Error);
  EXPECT_TRUE(facade->isAnyCardOfTheJobInMainTeam(std::string(n->jobSID.view())));
  EXPECT_FALSE(facade->isAnyCardOfTheJobInMainTeam("no-such-job"));
}

// Needs no sign-in, because the titles come from the static table. They must survive update(),
// which drops the party lists, since they don't depend on the player.
TEST_F(CardsTest, TheTitleListHasOneEntryPerTitleRowAndSurvivesTheCacheClear) {
  ASSERT_EQ(facade->titleDataArray.size(), qwd::Title::instances().size());
  ASSERT_FALSE(facade->titleDataArray.empty());
  EXPECT_EQ(facade->titleDataArray[0].style, qwd::Title::instances()[0]->jobSID.view());
  EXPECT_EQ(facade->titleDataArray[0].name_id, qwd::Title::instances()[0]->name.view());
  facade->update();
  EXPECT_EQ(facade->titleDataArray.size(), qwd::Title::instances().size());
}

}  // namespace
