/*
 * Checks how trades, daily presents and item kinds are read from CSV rows, with most of the weight
 * on incomplete or malformed cells. Trades and item kinds are loaded and then built, as their
 * lists come out of that step; item kinds go in before the trades that name them. The present of
 * the day depends on the fixture's clock instead, which the test sets by hand.
 */
#include "models/statics/Trade.h"

#include <gtest/gtest.h>

#include "models/statics/ItemType.h"
#include "models/statics/Present.h"
#include "support/CatalogueRows.h"

namespace {

using namespace qwd;
using testsupport::buildAll;
using testsupport::loadCsv;

class TradeTest : public testsupport::CatalogueTest {};

TEST_F(TradeTest, SlotsTakePartWithAKindAndAQuantity) {
  loadCsv<ItemType>("staticID,name\npotion,回復薬\nbook,本\ncredit,魔石\n");
  // A slot counts only with both a kind and a non-zero quantity. Of the five slots to get, potion
  // 2 and book 1 remain: the second is blank, credit has quantity 0 and the last has a 5 but no
  // kind. Of the required ones, potion drops out for its empty quantity.
  loadCsv<Trade>(
      "staticID,availableCount,itemTypeSIDToGet,quantityToGet,itemTypeSIDToGet2,quantityToGet2,itemTypeSIDToGet3,"
      "quantityToGet3,itemTypeSIDToGet4,quantityToGet4,itemTypeSIDToGet5,quantityToGet5,itemTypeSIDRequired1,quantity1,"
      "itemTypeSIDRequired2,quantity2,itemTypeSIDRequired3,quantity3\n"
      "t,0,potion,2,,,book,1,credit,0,,5,credit,3,ghost,1,potion,\n");
  buildAll<Trade>();
  auto t = Trade::findOneBySID("t");
  ASSERT_EQ(t->itemTypesToGet.size(), 2u);
  EXPECT_EQ(t->itemTypesToGet[0]->staticID, "potion");
  EXPECT_EQ(t->itemTypesToGet[1]->staticID, "book");
  EXPECT_EQ(t->quantitiesToGet, (platform::Value::List{2, 1}));
  ASSERT_EQ(t->itemTypesRequired.size(), 2u);
  EXPECT_EQ(t->itemTypesRequired[0]->staticID, "credit");
  EXPECT_FALSE(t->itemTypesRequired[1]);  // names no kind
  // The unknown "ghost" keeps its place as a null entry, so kinds and quantities still pair up by
  // index. Code that walks itemTypesRequired must expect null.
  EXPECT_EQ(t->quantitiesRequired, (platform::Value::List{3, 1}));
  EXPECT_EQ(t->availableCount, 0);
}

TEST_F(TradeTest, TodaysPresent) {
  // Two rows share Monday, and the first one loaded wins. Each later clock setting adds one day of
  // 86400000 ms; Wednesday has no row and gives null.
  loadCsv<Present>("staticID,weekday,itemSID,sceneEventSID\nmon1,mon,,\nmon2,mon,,\ntue,tue,,\n");
  clock.setWallMs(1767193200000 + 4 * 86400000LL);  // 2026-01-05, a Monday
  EXPECT_EQ(Present::getTodays()->staticID, "mon1");
  clock.setWallMs(1767193200000 + 5 * 86400000LL);
  EXPECT_EQ(Present::getTodays()->staticID, "tue");
  clock.setWallMs(1767193200000 + 6 * 86400000LL);
  EXPECT_FALSE(Present::getTodays());
}

TEST_F(TradeTest, ItemKinds) {
  loadCsv<ItemType>("staticID,name,isAvailableForUse\nd,,\n");
  EXPECT_EQ(ItemType::findOneBySID("d")->price, 0);  // column missing
  // Bad cells fall back instead of failing: an empty price and "abc" both read as 0, and "yes"
  // does not count as true. Lists may be written with or without brackets.
  loadCsv<ItemType>(
      "staticID,name,price,isAvailableForUse,jobSIDsWhoCanUseThisStr,availableScenesStr\n"
      "a,,120,TRUE,,\"[battle, quest]\"\nb,,,yes,\"fighter,wizard\",\nc,,abc,true,,\n");
  buildAll<ItemType>();
  auto a = ItemType::findOneBySID("a");
  EXPECT_EQ(a->price, 120);
  EXPECT_TRUE(a->isAvailableForUse);
  EXPECT_TRUE(a->jobSIDsWhoCanUseThis.empty());
  EXPECT_EQ(a->availableScenes, (std::vector<qwd::Text>{"battle", "quest"}));
  EXPECT_EQ(ItemType::findOneBySID("b")->price, 0);
  EXPECT_FALSE(ItemType::findOneBySID("b")->isAvailableForUse);
  EXPECT_EQ(ItemType::findOneBySID("b")->jobSIDsWhoCanUseThis, (std::vector<qwd::Text>{"fighter", "wizard"}));
  EXPECT_EQ(ItemType::findOneBySID("c")->price, 0);
  EXPECT_EQ(ItemType::effect2Name("defence"), "防御");
  EXPECT_EQ(ItemType::effectsOrdered.front(), "potion");
}

}  // namespace
