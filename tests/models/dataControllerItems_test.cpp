// The facade's item, owned-item and trade objects and its questions about
// items.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FacadeItemsFixture.h"
#include "models/dynamics/PlayerRecords.h"
#include "models/statics/Card.h"
#include "models/statics/Fortune.h"
#include "models/statics/Image.h"
#include "models/statics/ItemType.h"
#include "models/statics/Lot.h"
#include "models/statics/Trade.h"
#include "platform/core/Error.h"
#include "platform/display/Bitmap.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::dataController;
using qwd::ItemOwnedObject;
using qwd::ItemType;
using qwd::Me;

using ItemsTest = testfacade::FacadeItemsTest;

// Tests compare the pointers returned here, so an assertion on a kind demands the master row
// itself and not an equal copy.
std::shared_ptr<const ItemType> kind(const std::string& sid) { return ItemType::findOneBySID(sid); }

// Keeps the order of the objects, so comparing its result also checks their order unless a test
// sorts it first.
std::vector<std::string> sidsOf(const std::vector<ItemOwnedObject>& objects) {
  std::vector<std::string> out;
  for (const auto& o : objects) out.push_back(o.itemTypeSID);
  return out;
}

// Covers three readings of a reward symbol: no symbol gives no object, an item set names a kind
// and a quantity, and "card" takes its details from a fortune.
TEST_F(ItemsTest, ItemObjectsOfItemSetsAndCardRewards) {
  EXPECT_FALSE(dataController::getItemObject(std::nullopt).has_value()) << "no symbol, no reward";

  // "credit-5" is the symbol of the set; the object speaks of the kind inside it, "credit", with 5
  // as its quantity.
  const auto set = dataController::getItemObject(std::string("credit-5"));
  ASSERT_TRUE(set);
  EXPECT_EQ(set->name_id, "credit");
  EXPECT_EQ(set->item_name, "魔石");
  EXPECT_EQ(set->itemTypeName, "魔石");
  EXPECT_EQ(set->quantity, 5);
  EXPECT_EQ(set->mc, "item_credit_mc");
  EXPECT_FALSE(set->isCard());

  // Both fortunes give a "card" object with the same clip, and the label alone tells ordinary
  // soldiers from those meant for strengthening.
  struct Case {
    const char* fortune;
    const char* label;
  } cases[] = {{"fortune-A1-battle", "兵士"}, {"fortune-A1-box", "強化用兵士"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fortune);
    const auto fortune = qwd::Fortune::findOneBySID(c.fortune);
    ASSERT_TRUE(fortune);
    // The symbol "card" says nothing about which card, so the lot, the number of draws and the
    // starting experience come from the fortune. It is passed as a plain pointer, and the local
    // shared pointer keeps the row alive meanwhile.
    const auto card = dataController::getItemObject(std::string("card"), fortune.get());
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isCard());
    EXPECT_EQ(card->name_id, "card");
    EXPECT_EQ(card->item_name, c.label);
    EXPECT_EQ(card->mc, "soliderCardBase");
    EXPECT_EQ(card->lot.get(), fortune->lotToPickCard.get());
    EXPECT_EQ(card->quantity, fortune->numberOfTrialsToLot);
    EXPECT_EQ(card->expInitial, fortune->expInitial);
  }
  // Without a fortune the symbol "card" cannot be filled in and throws, as does an unknown set. A
  // missing symbol, in contrast, is a normal case.
  EXPECT_THROW(dataController::getItemObject(std::string("card")), platform::Error);
  EXPECT_THROW(dataController::getItemObject(std::string("no-such-set")), platform::Error);
}

TEST_F(ItemsTest, TheItemBoxListsOwnedKindsByTypeWithTheMagicStonesFirst) {
  // The order of the types asked for fixes the order of the lists returned, so index 0 is "potion"
  // and index 4 is "etc".
  const std::vector<std::string> boxes = {"potion", "attack", "defence", "status", "etc"};
  // half_potion is written before potion here but must come after it in the box, so the display
  // order does not follow the player's record. sp_potion is held zero times and must not appear.
  offlinePlayer(Record{{"creditsFree", 2.0},
                       {"creditsPremium", 1.0},
                       {"stuffs", Record{{"half_potion", 1.0}, {"small_stone", 4.0}, {"potion", 2.0}, {"sp_potion", 0.0},
                                         {"wood_whistle", 1.0}}}});
  auto p = facade->getMyItems(boxes);
  ASSERT_TRUE(settle(p));
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  const auto& lists = p.value();
  ASSERT_EQ(lists.size(), 5u);
  EXPECT_EQ(sidsOf(lists[0]), (std::vector<std::string>{"credit", "potion", "half_potion"}));
  // Free and premium stones are shown as one kind: 2 + 1 = 3.
  EXPECT_EQ(lists[0][0].quantity, 3);
  EXPECT_EQ(lists[0][1].quantity, 2);
  EXPECT_EQ(sidsOf(lists[1]), (std::vector<std::string>{"small_stone"}));
  // A type with nothing owned still gets its own empty list. Dropping it would shift the lists
  // after it away from their types.
  EXPECT_TRUE(lists[2].empty());
  EXPECT_TRUE(lists[3].empty());
  EXPECT_EQ(sidsOf(lists[4]), (std::vector<std::string>{"wood_whistle"}));

  // The keys of one owned-item object.
  const auto& potion = lists[0][1];
  const auto row = kind("potion");
  EXPECT_EQ(potion.itemType, row);
  EXPECT_EQ(potion.type, "potion");
  EXPECT_EQ(potion.name_id, row->name.str());
  EXPECT_EQ(potion.item_num, row->num);
  EXPECT_EQ(potion.detail, row->description.str());
  EXPECT_EQ(potion.price, 30);
  EXPECT_TRUE(potion.isAvailableForUse);
  EXPECT_EQ(potion.availableScenes, (std::vector<std::string>{"battle", "city-battle", "siege", "quest"}));
  EXPECT_TRUE(potion.jobSIDsWhoCanUseThis.empty());
  ASSERT_TRUE(potion.img);
  // The object shares the bitmap data of the kind's row, and both pictures must be there once the
  // promise is fulfilled.
  EXPECT_EQ(potion.img, row->iconImage->getBmpData());
  EXPECT_EQ(potion.detail_img, row->detailImage->getBmpData());

  // Without magic stones there is no stone object.
  offlinePlayer(Record{{"creditsFree", 0.0}, {"creditsPremium", 0.0}, {"stuffs", Record{{"potion", 1.0}}}});
  auto q = facade->getMyItems({"potion"});
  ASSERT_TRUE(settle(q));
  ASSERT_TRUE(q.isFulfilled());
  EXPECT_EQ(sidsOf(q.value()[0]), (std::vector<std::string>{"potion"}));

  // A kind the master data do not know cannot be shown.
  offlinePlayer(Record{{"stuffs", Record{{"no_such_kind", 1.0}}}});
  auto r = facade->getMyItems({"potion"});
  ASSERT_TRUE(settle(r));
  // One unknown kind rejects the whole request; no shortened list comes back.
  EXPECT_TRUE(r.isRejected());
}

TEST_F(ItemsTest, ItemsOfAFunctionAndTheWhistleOffer) {
  // Two ways of having no fitting item: the potion has another function, and the incense is
  // recorded with a quantity of 0.
  offlinePlayer(Record{{"stuffs", Record{{"potion", 1.0}, {"incense_luck", 0.0}}}});
  EXPECT_FALSE(facade->haveSomeItemsOfFunctionToEffect(ItemType::FUNCTION_CALL_PARTNER));
  EXPECT_FALSE(facade->haveSomeItemsOfFunctionToEffect(ItemType::FUNCTION_DO_DRUG)) << "none held";
  offlinePlayer(Record{{"stuffs", Record{{"iron_whistle", 2.0}, {"wood_whistle", 1.0}, {"potion", 1.0}}}});
  EXPECT_TRUE(facade->haveSomeItemsOfFunctionToEffect(ItemType::FUNCTION_CALL_PARTNER));
  auto p = facade->getItemOwnedObjectsByFunctionToEffect(ItemType::FUNCTION_CALL_PARTNER);
  ASSERT_TRUE(settle(p));
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  auto sids = sidsOf(p.value());
  // The test fixes which whistles are offered and not their order, so the symbols are sorted
  // before comparing.
  std::sort(sids.begin(), sids.end());
  EXPECT_EQ(sids, (std::vector<std::string>{"iron_whistle", "wood_whistle"}));
  for (const auto& o : p.value()) EXPECT_TRUE(o.img);
}

// Attribute books share one counter, numOfBooksRead, which stops them at 100 whatever the
// attribute. The battle and siege books each look at their own skill level, and a potion has no
// such limit.
TEST_F(ItemsTest, BooksCanBeUsedOnACardOnlyWhileTheyStillRaiseSomething) {
  // A skill or siege level of -1 stands for the card's maximum and is replaced below by the value
  // from its row. "siege book below the top" has the battle skill full, which must not matter to
  // that book.
  struct Case {
    const char* name;
    double skill, siege, books;
    const char* item;
    bool available;
  } cases[] = {
      {"attribute book at 99", 1, 1, 99, ItemType::BOOK_FOR_LUCK, true},
      {"attribute book at 100", 1, 1, 100, ItemType::BOOK_FOR_LUCK, false},
      {"another attribute book at 100", 1, 1, 100, ItemType::BOOK_FOR_VITALITY, false},
      {"battle book below the top", 1, 1, 0, ItemType::BOOK_FOR_SKILL, true},
      {"battle book at the top", -1, 1, 0, ItemType::BOOK_FOR_SKILL, false},
      {"siege book below the top", -1, 1, 0, ItemType::BOOK_FOR_PARTY_SKILL, true},
      {"siege book at the top", 1, -1, 0, ItemType::BOOK_FOR_PARTY_SKILL, false},
      {"a potion", -1, -1, 100, "potion", true},
  };
  const auto& card = *qwd::Card::findOneBySID("card0005-1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record and player are made for each case, so that no level or book count carries
    // over from the row before.
    Value r = testplayers::ownedCard("c", "card0005-1");
    r.set("skillLevel", c.skill < 0 ? card.skillLevelMax : c.skill);
    r.set("partySkillLevel", c.siege < 0 ? card.partySkillLevelMax : c.siege);
    r.set("numOfBooksRead", c.books);
    offlinePlayer(Record{{"cardObjsOwned", Value::List{r}},
                         {"teamsOwned", Record{{"teams", Value::List{Value::List{"c"}}}, {"main", 0.0}}}});
    EXPECT_EQ(facade->isTheItemAvailableForTheCard("c", c.item), c.available);
  }
  // The card is looked up even for a potion, which has no limit of its own, so a foreign id
  // throws.
  EXPECT_THROW(facade->isTheItemAvailableForTheCard("not-mine", "potion"), platform::Error);
}

// The place type decides which traps are listed, and the stock only supplies the quantities: the
// dungeon shows trap_box with 0 although none is held.
TEST_F(ItemsTest, TrapsOfferedByThePlaceType) {
  offlinePlayer(Record{{"stuffs", Record{{"monster_trap", 2.0}}}});
  struct Case {
    const char* place;
    std::vector<std::string> traps;
    std::vector<double> quantities;
  } cases[] = {
      {"A1_P3", {"monster_trap", "trap_box"}, {2, 0}},  // a dungeon
      {"A1_P2", {"monster_trap"}, {2}},                 // a road
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    auto p = facade->getTrapItemOwnedObjectAvailableHere(c.place);
    ASSERT_TRUE(settle(p));
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
    EXPECT_EQ(sidsOf(p.value()), c.traps);
    // Quantities pair with the trap symbols by index, so in the dungeon 2 belongs to monster_trap
    // and 0 to trap_box.
    for (size_t i = 0; i < c.quantities.size(); ++i) {
      EXPECT_EQ(p.value()[i].quantity, c.quantities[i]);
      EXPECT_TRUE(p.value()[i].img);
    }
  }
  // A city rejects the request; an empty list would not tell it apart from a place where traps may
  // be set.
  auto town = facade->getTrapItemOwnedObjectAvailableHere("A1_P1");
  ASSERT_TRUE(settle(town));
  EXPECT_TRUE(town.isRejected()) << "a city takes no trap";
}

// Goes from single trade objects to the lists they are sorted into. listKind() of a trade names
// the list in which getTradeObjects must then return it.
TEST_F(ItemsTest, TradeObjectsAndTheirLists) {
  const auto trade = dataController::getTradeObject(*qwd::Trade::findOneBySID("trade-sp-potion"));
  EXPECT_EQ(trade.staticID, "trade-sp-potion");
  EXPECT_EQ(trade.availableCount, 0);
  EXPECT_EQ(trade.name, "");
  // This trade has neither a name nor a picture of its own. Both are left unset in the object, and
  // whoever shows it must fall back on the kind received.
  EXPECT_FALSE(trade.iconImageOfItemsToGet);
  ASSERT_EQ(trade.itemTypesToGet.size(), 1u);
  EXPECT_EQ(trade.itemTypesToGet[0], kind("sp_potion"));
  EXPECT_EQ(trade.quantitiesToGet, (std::vector<double>{1}));
  EXPECT_EQ(trade.quantityToGet, 1);
  ASSERT_EQ(trade.itemTypesRequired.size(), 2u);
  EXPECT_EQ(trade.itemTypesRequired[1], kind("crystal"));
  // Prices pair with itemTypesRequired by index, so one exchange costs 3 of the first kind and 10
  // crystals.
  EXPECT_EQ(trade.quantitiesRequired, (std::vector<double>{3, 10}));
  EXPECT_EQ(trade.listKind(), "potion");

  const auto books = dataController::getTradeObject(*qwd::Trade::findOneBySID("trade-books"));
  EXPECT_EQ(books.availableCount, 3);
  EXPECT_EQ(books.name, "書庫の放出品");
  EXPECT_TRUE(books.iconImageOfItemsToGet);
  // With six kinds to receive, the trade is listed under "etc", whereas the single sp_potion above
  // goes under its own type.
  EXPECT_EQ(books.itemTypesToGet.size(), 6u);
  EXPECT_EQ(books.listKind(), "etc");

  // Two kinds of attack weapons make an "etc" trade, so no list "attack".
  EXPECT_EQ(dataController::getEffectTypesAvailableForTrading(),
            (std::vector<std::string>{"potion", "defence", "etc"}));

  // The order inside a list counts as well, since the symbols are compared unsorted. "attack" must
  // be fulfilled with no trades, not rejected, although trade-weapons exists under "etc".
  struct Case {
    const char* box;
    std::vector<std::string> trades;
  } cases[] = {
      {"potion", {"trade-potion", "trade-sp-potion", "trade-elixir"}},
      {"defence", {"trade-shield"}},
      {"etc", {"trade-traps", "trade-books", "trade-whistle", "trade-weapons"}},
      {"attack", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    auto p = facade->getTradeObjects(c.box);
    ASSERT_TRUE(settle(p));
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
    std::vector<std::string> sids;
    for (const auto& t : p.value()) {
      sids.push_back(t.staticID);
      // The trade's own picture, else its first kind's.
      const auto icon = t.iconImageOfItemsToGet ? t.iconImageOfItemsToGet : t.itemTypesToGet[0]->iconImage.row();
      // Whichever picture applies, its bitmap must be decoded by the time the list arrives, so
      // that it can be drawn at once.
      EXPECT_TRUE(icon->getBmpData()) << t.staticID;
    }
    EXPECT_EQ(sids, c.trades);
  }
}

TEST_F(ItemsTest, HowManyExchangesTheItemsAllow) {
  offlinePlayer(Record{{"creditsFree", 4.0},
                       {"numOfCrystals", 12.0},
                       {"stuffs", Record{{"variant_meat", 10.0}, {"iron_shield", 3.0}}}});
  const auto meat = kind("variant_meat"), shield = kind("iron_shield"), potion = kind("potion");
  // The scarcest kind sets the number of whole sets. With 10 meat and 3 shields at 3 and 2 a set,
  // 10 / 3 gives 3 and 3 / 2 gives 1, so 1 set. A kind not held gives 0, and so does an empty list
  // of kinds.
  struct Case {
    std::vector<std::shared_ptr<const ItemType>> kinds;
    std::vector<double> quantities;
    double sets;
  } cases[] = {
      {{meat, shield}, {3, 2}, 1}, {{meat, potion}, {3, 2}, 0}, {{meat}, {2}, 5}, {{}, {}, 0}, {{meat, shield}, {11, 1}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(facade->getNumberOfSetsTradable(c.kinds, c.quantities), c.sets);

  // Stones and crystals have their own fields in the player's record and the other kinds come from
  // "stuffs". The answers keep the order asked for, and a kind not owned counts as 0.
  EXPECT_EQ(facade->getQuantitiesOwnedOfEachItemTypes({kind("credit"), kind("crystal"), meat, potion}),
            (std::vector<double>{4, 12, 10, 0}));

  auto icons = facade->getIconBmpsOfEachItemType({meat, potion});
  ASSERT_TRUE(settle(icons));
  ASSERT_TRUE(icons.isFulfilled()) << icons.error().message();
  ASSERT_EQ(icons.value().size(), 2u);
  // Pictures come back in the order of the kinds asked for and are the rows' own bitmap data.
  EXPECT_EQ(icons.value()[0], meat->iconImage->getBmpData());
  EXPECT_EQ(icons.value()[1], potion->iconImage->getBmpData());
}

TEST_F(ItemsTest, AnItemClipHoldsTheKindsIconOrDetailPicture) {
  for (const char* which : {"icon", "detail"}) {
    SCOPED_TRACE(which);
    auto p = facade->getItemMc("credit", which);
    ASSERT_TRUE(settle(p));
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
    ASSERT_EQ(p.value()->numChildren(), 1u);
    // The cast gives null when the child is some other display object, and the assertion then
    // stops the test before the pointer is used.
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(p.value()->getChildAt(0));
    ASSERT_TRUE(bitmap);
    const auto& row = *kind("credit");
    // "detail" selects the large picture and "icon" the small one. Comparing bitmap data shows
    // that the clip uses the row's picture without copying it.
    EXPECT_EQ(bitmap->bitmapData(), (std::string(which) == "detail" ? row.detailImage : row.iconImage)->getBmpData());
  }
  auto unknown = facade->getItemMc("no-such-kind");
  ASSERT_TRUE(settle(unknown));
  // An unknown kind rejects the promise; the caller never receives an empty clip.
  EXPECT_TRUE(unknown.isRejected());
}

}  // namespace
