/*
 * Checks the ordered group of owned cards: building it from raw records, looking cards up by ID,
 * changing it, and querying or folding it. Each owned card needs its master row, so the fixture
 * loads two rows before any group is built. The tests compare ID lists to pin the order and
 * compare pointers to show that queries share cards instead of copying them.
 */
#include "models/dynamics/CardOwnedGroup.h"

#include <gtest/gtest.h>

#include <string>

#include "models/statics/Card.h"
#include "platform/core/Error.h"
#include "support/CatalogueRows.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::CardOwned;
using qwd::CardOwnedGroup;

class CardOwnedGroupTest : public testsupport::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    testsupport::loadCsv<qwd::Card>("staticID,name,growthType,rarity,maxLevelOfThisRank\na-1,,Regular,N,3\nb-1,,Regular,N,3\n");
  }

  // Fills every field whose absence would make the construction fail, so a test varies just ID,
  // master row and experience.
  static Value record(const std::string& id, const std::string& cardSID, double exp = 0) {
    return Value(Record{{"cardOwnedID", id},    {"cardSID", cardSID},        {"expTotal", exp},
                        {"bonusPoint", 0.0},    {"skillLevel", 1.0},         {"partySkillLevel", 1.0},
                        {"isFavBool", 0.0},     {"hasBeenReadBool", 0.0},    {"joinedAtStr", "2014/02/19 15:00:00"}});
  }
  static std::vector<std::string> ids(const CardOwnedGroup& g) {
    return g.map([](const CardOwned& c, size_t) { return c.cardOwnedID(); });
  }
};

TEST_F(CardOwnedGroupTest, TheIndexFollowsPushAndRemove) {
  auto group = CardOwnedGroup::instanciate({record("x", "a-1"), record("y", "b-1"), record("z", "a-1")});
  EXPECT_EQ(ids(group), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(group.findOneByID("y")->cardSID(), "b-1");
  EXPECT_FALSE(group.findOneByID("w"));
  EXPECT_EQ(group.getIndexByID("z"), 2u);
  EXPECT_FALSE(group.getIndexByID("w"));

  // push returns the new length: three cards plus one gives 4.
  EXPECT_EQ(group.push(std::make_shared<CardOwned>(record("w", "b-1").asRecord())), 4u);
  EXPECT_EQ(group.findOneByID("w")->cardOwnedID(), "w");
  group.remove("y");
  // Removing an unknown ID is no error and changes nothing.
  group.remove("nobody");
  EXPECT_EQ(ids(group), (std::vector<std::string>{"x", "z", "w"}));
  EXPECT_FALSE(group.findOneByID("y"));
  EXPECT_EQ(group.length(), 3u);
}

TEST_F(CardOwnedGroupTest, QueriesShareTheCardsAndKeepTheOrder) {
  auto group = CardOwnedGroup::instanciate({record("x", "a-1", 5), record("y", "b-1", 7), record("z", "a-1", 1)});
  auto ofA = group.filterByIds({"a-1"});
  EXPECT_EQ(ids(ofA), (std::vector<std::string>{"x", "z"}));
  EXPECT_EQ(ofA.findOneByID("x").get(), group.findOneByID("x").get());
  EXPECT_EQ(ids(group.filter([](const CardOwned& c) { return c.expTotal() > 4; })), (std::vector<std::string>{"x", "y"}));
  // Both x with 5 and z with 1 match; the first in group order wins.
  EXPECT_EQ(group.find([](const CardOwned& c) { return c.expTotal() < 6; })->cardOwnedID(), "x");
  EXPECT_TRUE(group.some([](const CardOwned& c) { return c.expTotal() == 7; }));
  EXPECT_FALSE(CardOwnedGroup().any([](const CardOwned&) { return true; }));
  EXPECT_EQ(group.reduce([](double sum, const CardOwned& c) { return sum + c.expTotal(); }, 0.0), 13);
  // Without a seed the first card starts the fold; one card is its own result.
  auto most = group.reduce([](const CardOwnedGroup::Card& a, const CardOwnedGroup::Card& b) {
    return a->expTotal() >= b->expTotal() ? a : b;
  });
  EXPECT_EQ(most->cardOwnedID(), "y");
  auto one = group.filterByIds({"b-1"});
  // The callback returns an empty pointer, so getting card y back shows that it was not used for a
  // single card.
  EXPECT_EQ(one.reduce([](const CardOwnedGroup::Card&, const CardOwnedGroup::Card&) { return CardOwnedGroup::Card(); }).get(),
            group.findOneByID("y").get());
  EXPECT_FALSE(CardOwnedGroup().reduce([](const CardOwnedGroup::Card& a, const CardOwnedGroup::Card&) { return a; }));
}

TEST_F(CardOwnedGroupTest, OneBadRecordFailsTheWholeGroup) {
  auto bad = record("y", "b-1");
  bad.set("bonusPoint", Value());
  // The key has to be gone from the record; a missing number is reported as NaN.
  bad.mutableRecord().erase("bonusPoint");
  try {
    CardOwnedGroup::instanciate({record("x", "a-1"), bad});
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.message(), "bonusPoint : NaNです");
  }
  // An entry that is no record at all fails with the same error type.
  EXPECT_THROW(CardOwnedGroup::instanciate({Value("not a card")}), platform::Error);
}

}  // namespace
