// The run loot bag on its own.
#include "models/app/Stock.h"

#include <gtest/gtest.h>

#include "platform/core/Value.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::CardObject;
using qwd::Stock;

CardObject cardWithIcon(const std::string& label) {
  CardObject c;
  c.frameLabelOfIcon = label;
  return c;
}

TEST(StockTest, CountsAddUpAndAKindOnceAddedStays) {
  Stock stock;
  EXPECT_FALSE(stock.isStocked());
  stock.countUp("money", 30);
  // addItem adds to the 30 already counted under the same key, giving 50, and returns the bag's
  // own record.
  Record& goods = stock.addItem("money", 20);
  EXPECT_EQ(&goods, &stock.getStuffsObject()) << "the record itself, not a copy";
  EXPECT_EQ(stock.getQuantityOfTheStuff("money"), 50);
  EXPECT_EQ(stock.getQuantityOfTheStuff("crystal"), 0);
  EXPECT_FALSE(stock.isStockedCards());

  Stock zero;
  // Adding zero still creates the key, and that is enough for the bag to count as stocked.
  zero.addItem("credit", 0);
  EXPECT_TRUE(zero.isStockedStuffs());
  EXPECT_TRUE(zero.isStocked());
  EXPECT_EQ(Value(zero.getStuffsObject()), Value(Record{{"credit", 0}}));
}

TEST(StockTest, CardsAreKeptInOrderAndCountedByTheirIconLabel) {
  Stock stock;
  stock.addCard(cardWithIcon("card_sh"));
  stock.addCard(cardWithIcon("card"));
  auto& cards = stock.addCard(cardWithIcon("card_sh"));
  EXPECT_EQ(&cards, &stock.getCards());
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[1].frameLabelOfIcon, "card");
  EXPECT_EQ(stock.getQuantityOfCards(), 3u);
  EXPECT_TRUE(stock.isStocked());
  // The tally goes by label alone: two cards of card_sh and one of card, though they were not
  // added next to each other.
  EXPECT_EQ(Value(stock.getQuantitiesOfEachFrameLabelOfIcon()), Value(Record{{"card_sh", 2}, {"card", 1}}));

  stock.addItem("money", 5);
  // Goods were added first so that reset is shown to empty both the record and the cards.
  stock.reset();
  EXPECT_FALSE(stock.isStocked());
  EXPECT_TRUE(stock.getCards().empty());
  EXPECT_TRUE(stock.getStuffsObject().empty());
}

TEST(StockTest, WithoutAFacadeTheBagCannotBeShown) {
  Stock stock;
  stock.addItem("money", 1);
  // The promise is already rejected on return, so no loop has to run here.
  auto p = stock.getItemStockedObjects();
  EXPECT_TRUE(p.isRejected());
}

}  // namespace
