// The facade's questions about growing and promoting the player's cards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FacadeItemsFixture.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/PlayerRecords.h"
#include "models/statics/Card.h"
#include "models/statics/Coattack.h"
#include "platform/core/Error.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::dataController;
using qwd::Me;

// A player whose cards are given as (id, card, experience, battle-skill
// level, siege-skill level); the first card leads the only team.
class GrowthTest : public testfacade::FacadeItemsTest {
 protected:
  // The defaults describe a new card: no experience and both skills at level 1. A test row writes
  // out just the values that differ.
  struct Owned {
    std::string id, cardSID;
    double exp = 0, skill = 1, partySkill = 1;
  };
  // Each row becomes an owned-card record with its two skill levels put over the ones the helper
  // gave. The list replaces any "cardObjsOwned" in `more`, while other keys of `more` go through
  // untouched to offlinePlayer.
  void withCards(const std::vector<Owned>& cards, Record more = {}) {
    Value::List records;
    for (const auto& c : cards) {
      Value r = testplayers::ownedCard(c.id, c.cardSID, c.exp);
      r.set("skillLevel", c.skill);
      r.set("partySkillLevel", c.partySkill);
      records.push_back(r);
    }
    more.set("cardObjsOwned", records);
    // A caller's own "teamsOwned" is kept, as the co-attack test needs. Without one the first card
    // is read, so `cards` must then hold at least one row.
    if (!more.has("teamsOwned"))
      more.set("teamsOwned", Record{{"teams", Value::List{Value::List{cards.front().id}}}, {"main", 0.0}});
    offlinePlayer(more);
  }
  // The symbol must exist in the master data, because the row found is dereferenced unchecked.
  static double topExp(const std::string& cardSID) { return qwd::Card::findOneBySID(cardSID)->maxExpOfThisRank(); }
};

// The rows sit on both sides of the top experience and of the two skill maxima. "top" shows that
// canBeEvolvedPre looks past the skills: its siege skill is one level short, so isAllLevelMax is
// false, yet it may go on. "end" shows that a full level is not enough without a next card.
TEST_F(GrowthTest, LevelQuestionsAtTheRankBoundary) {
  const auto& card = *qwd::Card::findOneBySID("card0005-1");
  const double top = topExp("card0005-1");
  ASSERT_GT(top, 0);
  const double skillMax = card.skillLevelMax, siegeMax = card.partySkillLevelMax;
  // One experience point below the top must cost a whole level, which the check after the loop
  // confirms. The maxima come from the card's row, so the rows follow the master data.
  withCards({{"below", "card0005-1", top - 1, skillMax, siegeMax},
             {"top", "card0005-1", top, skillMax, siegeMax - 1},
             {"all", "card0005-1", top, skillMax, siegeMax},
             {"end", "card0001-1", topExp("card0001-1"), 1, 1},
             {"fresh", "card0005-1", 0, 1, 1}});
  struct Case {
    const char* id;
    bool levelMax, skillMaxed, siegeMaxed, allMax, pre;
  } cases[] = {
      {"below", false, true, true, false, false},
      {"top", true, true, false, false, true},
      {"all", true, true, true, true, true},
      {"end", true, false, false, false, false},  // no next card
      {"fresh", false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The model's own card gives the expected numbers below, so the facade must pass them on
    // unchanged.
    const auto owned = Me::my->cardsOwned().findOneByID(c.id);
    EXPECT_EQ(facade->isLevelMax(c.id), c.levelMax);
    EXPECT_EQ(facade->isSkillLevelMax(c.id), c.skillMaxed);
    EXPECT_EQ(facade->isPartySkillLevelMax(c.id), c.siegeMaxed);
    EXPECT_EQ(facade->isAllLevelMax(c.id), c.allMax);
    EXPECT_EQ(facade->canBeEvolvedPre(c.id), c.pre);
    // At the top the answers are fixed values, -1 for the experience still needed and 0 levels
    // gained from 1000 points, instead of the model's figures.
    if (c.levelMax) {
      EXPECT_EQ(facade->getExpDiffNeededToNext(c.id), -1);
      EXPECT_EQ(facade->getLevelupNumOfCardAfterTrained(c.id, 1000), 0);
    } else {
      EXPECT_EQ(facade->getExpDiffNeededToNext(c.id), owned->expDiffNeededToNext());
      EXPECT_GT(facade->getExpDiffNeededToNext(c.id), 0);
      EXPECT_EQ(facade->getLevelupNumOfCardAfterTrained(c.id, 1000), owned->getLevelupNumOfCardAfterTrained(1000));
    }
  }
  EXPECT_EQ(Me::my->cardsOwned().findOneByID("below")->level(), card.maxLevelOfThisRank - 1);
  // An id outside the player's cards throws. It is not answered with false, which would look like
  // an ordinary card below its top.
  EXPECT_THROW(facade->isLevelMax("someone-else"), platform::Error);
}

// The player is built twice. First the target is the sole card0005-1 owned, so one of three
// materials is missing; then a second one, "x", fills the gap.
TEST_F(GrowthTest, PromotionNeedsASeparateCardForEveryMaterial) {
  const double top = topExp("card0005-1");
  // Materials of card0005-1: card0005-1, esa-water-1, esa-water-1.
  withCards({{"t", "card0005-1", top}, {"w1", "esa-water-1"}, {"w2", "esa-water-1"}});
  EXPECT_FALSE(facade->canBeEvolved("card0005-1", "t")) << "the card is not its own material";
  auto bundle = facade->getObjectsAboutEvolution("t");
  ASSERT_TRUE(settle(bundle));
  ASSERT_TRUE(bundle.isFulfilled()) << bundle.error().message();
  const auto& b = bundle.value();
  EXPECT_EQ(b.target.cardOwnedID, "t");
  EXPECT_EQ(b.next.cardSID, "card0005-2");
  // `id` is the place in a row of objects: 0 for the single next card, and 1 and 2 for the
  // materials in the loop below.
  EXPECT_EQ(b.next.id, 0);
  ASSERT_EQ(b.materials.size(), 3u);
  // An unmet material holds a CardObject, the plain kind, and a met one a CardOwnedObject.
  // std::get throws on the wrong alternative, so isMet() is checked before it in the loop. The
  // count is 0 although "t" is of this kind, because the target is left out.
  EXPECT_FALSE(b.materials[0].isMet());
  EXPECT_EQ(std::get<qwd::CardObject>(b.materials[0].object).cardSID, "card0005-1");
  EXPECT_EQ(b.materials[0].count, 0);
  // Both places ask for esa-water-1 and each takes a different card, w1 and then w2. The count is
  // how many of the kind are owned, so it is 2 in both places.
  for (size_t p = 1; p < 3; ++p) {
    ASSERT_TRUE(b.materials[p].isMet());
    const auto& o = std::get<qwd::CardOwnedObject>(b.materials[p].object);
    EXPECT_EQ(o.cardOwnedID, p == 1 ? "w1" : "w2");
    EXPECT_EQ(o.id, static_cast<int>(p));
    EXPECT_EQ(b.materials[p].count, 2);
  }

  // A second card of the kind makes the promotion possible.
  withCards({{"t", "card0005-1", top}, {"w1", "esa-water-1"}, {"x", "card0005-1"}, {"w2", "esa-water-1"}});
  // "x" stands between the two water cards in the list, so finding the materials must not depend
  // on their order among the owned cards.
  EXPECT_TRUE(facade->canBeEvolved("card0005-1", "t"));
  auto pairs = facade->getCardObjectsToEvolveWithCardOwnedInfo("card0005-1", "t");
  ASSERT_TRUE(settle(pairs));
  ASSERT_TRUE(pairs.isFulfilled()) << pairs.error().message();
  ASSERT_EQ(pairs.value().size(), 3u);
  // The pair must name "x" and never the target "t", and the count of 1 leaves "t" out again.
  EXPECT_EQ(std::get<qwd::CardOwnedObject>(pairs.value()[0].object).cardOwnedID, "x");
  EXPECT_EQ(pairs.value()[0].count, 1);

  // A card without materials can always be promoted; its pair list is empty.
  EXPECT_TRUE(facade->canBeEvolved("card0001-1"));
  // canBeEvolved speaks for the materials alone: it says true for this card, although asking for
  // its next card is rejected below.
  auto none = facade->getCardObjectsToEvolveWithCardOwnedInfo("card0001-1");
  ASSERT_TRUE(settle(none));
  ASSERT_TRUE(none.isFulfilled());
  EXPECT_TRUE(none.value().empty());

  // The end of a line has no next card.
  auto next = facade->getCardObjectsOfNext("card0001-1");
  ASSERT_TRUE(settle(next));
  EXPECT_TRUE(next.isRejected());
}

TEST_F(GrowthTest, TheSkillRiseChanceFollowsTheMaterialTable) {
  struct Case {
    int n;
    double level;
    int same;
    double percent;
  } cases[] = {
      {1, 1, 0, 10}, {2, 1, 0, 18}, {3, 3, 2, 11.52}, {4, 2, 0, 14.5}, {5, 2, 5, 39.81312}, {5, 4, 1, 9.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_NEAR(dataController::getProbToIncreaseSkillLv(c.n, c.level, c.same), c.percent, 1e-9);
  }
  // The refused inputs are a material count outside 1 to 5, a level of 0, and more same cards (3)
  // than materials (2).
  EXPECT_THROW(dataController::getProbToIncreaseSkillLv(0, 1, 0), platform::Error);
  EXPECT_THROW(dataController::getProbToIncreaseSkillLv(6, 1, 0), platform::Error);
  EXPECT_THROW(dataController::getProbToIncreaseSkillLv(2, 0, 0), platform::Error);
  EXPECT_THROW(dataController::getProbToIncreaseSkillLv(2, 1, 3), platform::Error);
}

TEST_F(GrowthTest, TheBadgesCountWhatIsUnseen) {
  EXPECT_EQ(facade->numOfNewMembers(), 0) << "nobody signed in";
  EXPECT_EQ(facade->numOfNewCards(), 0);
  struct Case {
    const char* notReadYet;
    int cards;
  } cases[] = {{"", 0}, {"[]", 0}, {"card0001-1", 1}, {"[card0001-1, card0002-1]", 2}};
  // The unread kinds arrive as text, with or without brackets: "[]" counts 0, a bare symbol 1 and
  // a bracketed pair 2. The owned cards stay the same, so the count must come from this text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notReadYet);
    withCards({{"a", "card0001-1"}, {"b", "card0002-1"}}, Record{{"cardSIDsNotReadYetStr", c.notReadYet}});
    EXPECT_EQ(facade->numOfNewCards(), c.cards);
    EXPECT_EQ(facade->numOfNewMembers(), 0) << "every card has been seen";
  }
  // The card list is taken out, changed and put back before the player is rebuilt from the record.
  // Only card "b" gets the zero flag, hence one new member.
  Record unseen = Me::my->ownRecord();
  Value cards = unseen.get("cardObjsOwned");
  cards.mutableList()[1].set("hasBeenReadBool", 0.0);
  unseen.set("cardObjsOwned", cards);
  Me::createInstance(unseen);
  EXPECT_EQ(facade->numOfNewMembers(), 1);
}

TEST_F(GrowthTest, ACoattackIsOfferedOnlyWhenEveryCooperatingCardIsInTheMainTeam) {
  // With no co-attacks loaded the two rows that expect no offer would pass without testing
  // anything.
  ASSERT_FALSE(qwd::Coattack::instances().empty()) << "the pipeline loads the co-attacks";
  // Builds the records of a single team that is also the main one, index 0. Wrapping the list in a
  // Value makes it one element of the list of teams.
  const auto team = [](std::vector<const char*> ids) {
    Value::List list;
    for (const char* id : ids) list.push_back(id);
    return Record{{"teamsOwned", Record{{"teams", Value::List{Value(list)}}, {"main", 0.0}}}};
  };
  struct Case {
    const char* name;
    Record more;
    const char* front;
    bool offered;
  } cases[] = {
      {"both cooperating cards in the main team", team({"a", "b"}), "card0037-1", true},
      {"asked for the other card of the pair", team({"a", "b"}), "card0026-1", true},
      {"its partner owned but not in the team", team({"a"}), "card0037-1", false},
      {"a card in no co-attack", team({"a", "b", "c"}), "card0001-1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All three cards are owned in each case and just the team changes, so a missing offer is due
    // to the team or to the card asked about, not to ownership.
    withCards({{"a", "card0037-1"}, {"b", "card0026-1"}, {"c", "card0001-1"}}, c.more);
    auto p = facade->getActiveCoattackObjects(c.front);
    ASSERT_TRUE(settle(p));
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
    // No offer is a fulfilled promise with an empty optional, not a rejection. The loop must skip
    // such a row before it reads through the value.
    ASSERT_EQ(p.value().has_value(), c.offered);
    if (!c.offered) continue;
    EXPECT_EQ(p.value()->name, "絆の一撃");
    EXPECT_EQ(p.value()->gesture.size(), 15u) << "the path of its command gesture";
    EXPECT_TRUE(p.value()->image) << "its effect picture is decoded";
  }
}

}  // namespace
