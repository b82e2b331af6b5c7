/*
 * Checks that constructing a CardDraw performs the whole draw: it picks cards from the named table
 * and makes an owned card for each. The tests run on the bundled catalogue, and seeding makes a
 * draw repeatable.
 */
#include "models/app/CardDraw.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/CardOwned.h"
#include "models/statics/Card.h"
#include "models/statics/Lot.h"
#include "platform/core/Error.h"
#include "platform/core/RandomSource.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

namespace {

using qwd::CardDraw;

class CardDrawTest : public testsupport::LoopFixture {
 protected:
  testsupport::TempDir dir;
  void SetUp() override { ASSERT_EQ(testplayers::loadBundledCatalogue(loop, dir.path()), ""); }
  // The catalogue, the lot chooser and the random source are all shared state, so a seed left in
  // place would make later tests draw from a fixed sequence.
  void TearDown() override {
    testplayers::unloadBundledCatalogue();
    qwd::Lot::resetChooser();
    platform::RandomSource::useMachine();
  }
  static void seed(uint32_t s) {
    platform::RandomSource::useSeed(s);
    qwd::Lot::seedChooser(s);
  }
};

TEST_F(CardDrawTest, DrawsFromTheTableAndMakesOneNewOwnedCardPerDraw) {
  seed(21);
  const CardDraw draw({"kind", "gacha-free", 10, 40, "u"});
  ASSERT_EQ(draw.cards().size(), 10u);
  ASSERT_EQ(draw.owned().size(), 10u);
  const auto lot = qwd::Lot::findOneBySID("gacha-free");
  std::set<std::string> ids;
  for (size_t i = 0; i < 10; ++i) {
    const auto& card = draw.cards()[i];
    bool inTable = false;
    for (size_t g = 0; g < qwd::Lot::kGroups; ++g)
      for (const auto& ref : lot->cardsOfGroup(g))
        if (ref.get() == card.get()) inTable = true;
    EXPECT_TRUE(inTable) << card->staticID;
    EXPECT_EQ(draw.owned()[i]->base()->staticID, card->staticID);
    EXPECT_EQ(draw.owned()[i]->expTotal(), 40);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the owned ID begins with the card's static ID and a dash. The set then shows that even
    // repeated cards get distinct IDs.
    EXPECT_EQ(draw.owned()[i]->cardOwnedID().rfind(card->staticID.str() + "-", 0), 0u);
    ids.insert(draw.owned()[i]->cardOwnedID());
  }
  EXPECT_EQ(ids.size(), 10u);
  EXPECT_FALSE(draw.reported());

  // The same seeds give the same cards.
  seed(21);
  const CardDraw again({"kind", "gacha-free", 10, 40, "u"});
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(again.cards()[i], draw.cards()[i]);
}

TEST_F(CardDrawTest, NoCardsForZeroAndAClearErrorForAnUnknownTable) {
  EXPECT_TRUE(CardDraw({"kind", "gacha-free", 0, 0, "u"}).cards().empty());
  // The unknown table is reported by an exception from the constructor, so no half-made draw
  // exists.
  EXPECT_THROW(CardDraw({"kind", "no-such-lot", 1, 0, "u"}), platform::Error);
}

TEST_F(CardDrawTest, RequestsAreEqualOnlyWhenEveryPartIs) {
  const CardDraw::Request a{"playGacha/crystal", "gacha-free", 3, 0, "u"};
  EXPECT_EQ(a, (CardDraw::Request{"playGacha/crystal", "gacha-free", 3, 0, "u"}));
  EXPECT_NE(a, (CardDraw::Request{"playGacha/credit", "gacha-free", 3, 0, "u"}));
  EXPECT_NE(a, (CardDraw::Request{"playGacha/crystal", "gacha-free", 2, 0, "u"}));
  EXPECT_NE(a, (CardDraw::Request{"playGacha/crystal", "gacha-free", 3, 0, "v"}));
  EXPECT_NE(a, (CardDraw::Request{"playGacha/crystal", "gacha-free", 3, 10, "u"}));
}

}  // namespace
