/*
 * Pairs the cards a player owns with the materials a card needs for promotion and checks the
 * pairing against a table. The fixture loads the bundled catalogue before each test and unloads it
 * afterwards, so master cards are looked up inside the tests only. Owned cards get ids by
 * position, which lets the table name the card expected to meet each material.
 */
#include "models/app/EvolutionMatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/CardOwnedGroup.h"
#include "models/statics/Card.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

namespace {

using qwd::CardOwnedGroup;
using qwd::EvolutionMatch;

// "card0005-1" is promoted with the materials card0005-1, esa-water-1,
// esa-water-1 (the bundled card relations).
class EvolutionMatchTest : public testsupport::LoopFixture {
 protected:
  testsupport::TempDir dir;
  // The loader answers with a text, and an empty one means the catalogue is in place.
  void SetUp() override { ASSERT_EQ(testplayers::loadBundledCatalogue(loop, dir.path()), ""); }
  void TearDown() override { testplayers::unloadBundledCatalogue(); }

  // Owned cards of the given kinds, in order, with ids "o0", "o1" ...
  static CardOwnedGroup owned(const std::vector<std::string>& cardSIDs) {
    CardOwnedGroup::Cards cards;
    for (size_t i = 0; i < cardSIDs.size(); ++i) {
      // The id of the fresh owned card is replaced in its record before the card is built again,
      // so the expected ids are predictable.
      auto record = qwd::Card::findOneBySID(cardSIDs[i])->ownize()->toObject();
      record.set("cardOwnedID", std::string("o").append(std::to_string(i)));
      cards.push_back(std::make_shared<qwd::CardOwned>(record));
    }
    return CardOwnedGroup(cards);
  }
};

TEST_F(EvolutionMatchTest, EachMaterialTakesTheNextUnusedCardOfItsKindAndThePromotedCardIsSetAside) {
  const auto& card = *qwd::Card::findOneBySID("card0005-1");
  // The loop below reads cardsToEvolve by the index of the expected row, and each case has three
  // rows.
  ASSERT_EQ(card.cardsToEvolve.size(), 3u);
  struct Case {
    const char* name;
    std::vector<std::string> owned;
    const char* target;
    // Per material: the id of the card that meets it ("" for none) and the count.
    std::vector<std::pair<std::string, size_t>> expected;
    bool allMet;
  } cases[] = {
      {"the promoted card alone cannot be its own material",
       {"card0005-1", "esa-water-1", "esa-water-1"}, "o0", {{"", 0}, {"o1", 2}, {"o2", 2}}, false},
      {"a second card of the kind serves",
       {"card0005-1", "esa-water-1", "card0005-1", "esa-water-1"}, "o0", {{"o2", 1}, {"o1", 2}, {"o3", 2}}, true},
      {"a material listed twice needs two cards",
       {"card0005-1", "card0005-1", "esa-water-1"}, "o0", {{"o1", 1}, {"o2", 1}, {"", 1}}, false},
      {"the promoted card in the middle of the list",
       {"esa-water-1", "card0005-1", "card0005-1", "esa-water-1"}, "o2", {{"o1", 1}, {"o0", 2}, {"o3", 2}}, true},
      {"without a target every card takes part",
       {"card0005-1", "esa-water-1", "esa-water-1"}, "", {{"o0", 1}, {"o1", 2}, {"o2", 2}}, true},
      {"nothing owned", {}, "", {{"", 0}, {"", 0}, {"", 0}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Take the third case: o0 is the target and is set aside, o1 meets the first material and o2
    // the first water stone, so nothing is left for the second. Its count is still 1, because
    // ownedCount counts the cards of the kind without the target, used or not.
    const EvolutionMatch match(card, owned(c.owned), c.target);
    ASSERT_EQ(match.materials().size(), c.expected.size());
    for (size_t p = 0; p < c.expected.size(); ++p) {
      const auto& m = match.materials()[p];
      EXPECT_EQ(m.card->staticID, card.cardsToEvolve[p]->staticID);
      // metBy is empty for an unmet material, which is read as "" to match the table.
      EXPECT_EQ(m.metBy ? m.metBy->cardOwnedID() : "", c.expected[p].first) << p;
      EXPECT_EQ(m.ownedCount, c.expected[p].second) << p;
    }
    EXPECT_EQ(match.allMet(), c.allMet);
  }
}

// With no material to meet, allMet holds, although the only owned card is the target.
TEST_F(EvolutionMatchTest, ACardWithoutMaterialsIsAlwaysMet) {
  const auto& card = *qwd::Card::findOneBySID("card0001-1");
  ASSERT_TRUE(card.cardsToEvolve.empty());
  const EvolutionMatch match(card, owned({"card0001-1"}), "o0");
  EXPECT_TRUE(match.materials().empty());
  EXPECT_TRUE(match.allMet());
}

}  // namespace
