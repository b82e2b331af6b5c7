// The rows of the run-loot lists from a real loot, with the bundled master
// data behind the facade for the item kinds' names, order and pictures.
#include "utils/lootRows.h"

#include <gtest/gtest.h>

#include "models/FacadeFixture.h"
#include "models/app/Stock.h"
#include "platform/display/Library.h"

namespace {

using qwd::lootRow;
using qwd::lootRows;
using Items = std::vector<qwd::ItemOwnedObject>;

// The icon label is the one field set here, and the rows group the cards by it.
qwd::CardObject cardWithIcon(const std::string& label) {
  qwd::CardObject c;
  c.frameLabelOfIcon = label;
  return c;
}

// Money, two item kinds stocked against their display order (食料 before
// 魔石) and cards of two labels, "card_sh" won first.
qwd::Stock mixedLoot() {
  qwd::Stock stock;
  // The potion comes out as 食料 and the credit as 魔石, so the unequal counts 2 and 1 tell the two
  // rows apart once they are sorted.
  stock.addItem("potion", 2);
  stock.addItem("money", 120);
  stock.addItem("credit", 1);
  for (const char* label : {"card_sh", "card", "card_sh"}) stock.addCard(cardWithIcon(label));
  return stock;
}

class LootRowsTest : public testfacade::FacadeFixture {
 protected:
  // Waits for the promise and returns its rows. With a null source make has to find the item kinds
  // by itself, which is why the fixture with the master data is needed.
  std::vector<lootRow> rowsOf(const qwd::Stock& stock, lootRows::ItemSource items = nullptr) {
    return valueOf(lootRows::make(stock, std::move(items)));
  }
};

TEST_F(LootRowsTest, MoneyThenItemKindsInTheirOrderThenCardLabelsInTheOrderFirstWon) {
  const auto rows = rowsOf(mixedLoot());
  struct Expected {
    lootRow::Kind kind;
    std::string title;
    double count;
    std::string label;
    bool picture;
  };
  // Just the item rows bring a picture and just the card rows a label. The two card_sh cards make
  // one row with the count 2, ahead of card because that label was won first.
  const std::vector<Expected> expected = {
      {lootRow::Kind::Money, "セレタ", 120, "", false},
      {lootRow::Kind::Item, "魔石", 1, "", true},
      {lootRow::Kind::Item, "食料", 2, "", true},
      {lootRow::Kind::Card, "罪人", 2, "card_sh", false},
      {lootRow::Kind::Card, "名も無き兵士", 1, "card", false},
  };
  // An assertion and not an expectation, because the loop below indexes rows by the expected size.
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].kind, expected[i].kind);
    EXPECT_EQ(rows[i].title, expected[i].title);
    EXPECT_EQ(rows[i].count, expected[i].count);
    EXPECT_EQ(rows[i].label, expected[i].label);
    EXPECT_EQ(rows[i].img != nullptr, expected[i].picture);
  }
}

TEST_F(LootRowsTest, TheItemKindsAreAskedForOnlyWhenStockedAndWithoutTheMoney) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, double>> goods;
    size_t cards;
    bool asked;
    size_t rows;
  };
  // The first and third cases need no item kinds, and neither does money at 0, so the source must
  // stay unasked there. Two cards with one label share a row, which makes money and cards 2 rows.
  const Case cases[] = {
      {"an empty loot", {}, 0, false, 0},
      {"money at 0 still has its row", {{"money", 0}}, 0, false, 1},
      {"money and cards", {{"money", 5}}, 2, false, 2},
      {"an item kind and money", {{"money", 5}, {"potion", 1}}, 0, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qwd::Stock stock;
    for (const auto& [kind, n] : c.goods) stock.addItem(kind, n);
    for (size_t i = 0; i < c.cards; ++i) stock.addCard(cardWithIcon("card"));
    // Keeps what each call was asked for, so its size is also the number of calls.
    std::vector<platform::Record> asked;
    const auto rows = rowsOf(stock, [&asked](const qwd::Stock& kinds) {
      asked.push_back(kinds.getStuffsObject());
      return kinds.getItemStockedObjects();
    });
    EXPECT_EQ(rows.size(), c.rows);
    ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_FALSE(asked[0].has("money"));
      // The one case that asks has money in stock, so exactly one kind is missing from the
      // question: of money and potion, potion is left.
      EXPECT_EQ(asked[0].size(), stock.getStuffsObject().size() - 1);
    }
  }
}

TEST_F(LootRowsTest, AnItemKindThatCannotBeMadeRejectsTheRows) {
  qwd::Stock stock;
  stock.addItem("money", 5);
  stock.addItem("no-such-kind", 1);
  // One unknown kind rejects the whole list, and the money row is not delivered on its own. The
  // message must name the kind.
  auto rows = lootRows::make(stock);
  ASSERT_TRUE(settle(rows));
  ASSERT_TRUE(rows.isRejected());
  EXPECT_NE(rows.error().message().find("no-such-kind"), std::string::npos);
}

TEST_F(LootRowsTest, TheRowsAreTheLootAsItStoodWhenAsked) {
  qwd::Stock stock = mixedLoot();
  // Stands in for a slow source: the rows stay pending until the test resolves it.
  platform::Deferred<Items> pending;
  auto rows = lootRows::make(stock, [&pending](const qwd::Stock&) { return pending.promise(); });
  // Emptied between the question and the answer, so make must have copied what it needs before it
  // returned. Reading the stock later would find no money and no cards.
  stock.reset();
  // The answer holds no items although two kinds were stocked, so 3 rows are left and not 5: the
  // item rows come from the answer.
  pending.resolve({});
  const auto made = valueOf(rows);
  ASSERT_EQ(made.size(), 3u) << "the money and the two card labels";
  EXPECT_EQ(made[0].count, 120);
}

TEST(LootRowIcon, ACardLabelShowsItsFrameAndEveryOtherRowTheFrameWithoutACard) {
  auto& lib = platform::Library::instance();
  // The symbols must be loaded before the icon can be created from one of them.
  testsupport::loadBundledLibrary();
  auto icon = lib.createAs<platform::MovieClip>("lootRowIcon");
  struct Case {
    std::string label, frame;
  };
  // The first five labels have a frame of their own. An unknown label and the empty one of money
  // and item rows both fall back to none.
  const Case cases[] = {{"card", "card"},         {"card_sh", "card_sh"},       {"card-master", "card-master"},
                        {"card-great", "card-great"}, {"card-st", "card-st"},   {"card-unknown", "none"},
                        {"", "none"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Moves the icon off the frame that the case before left it on, so a showFrame that did
    // nothing would not pass unnoticed from case to case.
    icon->gotoAndStop(2);
    lootRows::showFrame(*icon, c.label);
    EXPECT_EQ(icon->currentFrame(), icon->frameOf(c.frame));
    EXPECT_FALSE(icon->isPlaying());
  }
}

}  // namespace
