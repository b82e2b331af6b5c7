// The run-loot box on the headless stage and the manual clock.
#include "utils/treasureBoxController.h"

#include <gtest/gtest.h>

#include "models/FacadeFixture.h"
#include "models/TempStore.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "support/DialogFixture.h"

namespace {

using qwd::ItemOwnedObject;
using qwd::treasureBoxController;
using Items = std::vector<ItemOwnedObject>;

ItemOwnedObject itemOf(const std::string& kind, const std::string& name, double quantity) {
  ItemOwnedObject o;
  o.itemTypeSID = kind;
  o.name_id = name;
  o.quantity = quantity;
  // The picture is deliberately neither square nor of the row icon's size, so the size checks on
  // the rows prove that it was scaled.
  o.img = std::make_shared<platform::BitmapData>(130, 100);
  return o;
}

qwd::CardObject cardWithIcon(const std::string& label) {
  qwd::CardObject c;
  c.frameLabelOfIcon = label;
  return c;
}

// The box gets its item entries from a source in the fixture instead of a facade. The loot in
// stock and the entries in items are separate, so a test that wants item rows has to fill both.
class TreasureBoxTest : public testsupport::DialogFixture {
 protected:
  std::shared_ptr<platform::Sprite> page = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::MovieClip> treasure;
  qwd::Stock stock;
  // The item entries the bag would make, in the order the bag gives them.
  Items items;
  // With holdItems set, the source hands out this promise, and the test decides when and how it is
  // answered; otherwise items is given as an answer that is already there.
  platform::Deferred<Items> pending;
  bool holdItems = false;
  // The scope of the page the box serves.
  platform::CallbackScope pageScope;
  // Held by pointer so that a test can destroy the box while its movie is still playing.
  std::unique_ptr<treasureBoxController> box;

  void SetUp() override {
    DialogFixture::SetUp();
    // The experience is a static value shared by all tests of the program, so it is reset both
    // before and after each one.
    qwd::TempStore::mission_exp = 0;
    layer->addChild(page);
    treasure = platform::Library::instance().createAs<platform::MovieClip>("treasure");
    treasure->setName("treasure");
    treasure->stop();
    // The clip goes onto the page before the box is made, because the box is handed the page and
    // not the clip itself.
    page->addChild(treasure);
    box = std::make_unique<treasureBoxController>(
        pageScope, nullptr, page, &shell, "dangeon", &stock,
        [this](const qwd::Stock&) { return holdItems ? pending.promise() : platform::Promise<Items>::resolved(items); });
  }
  void TearDown() override {
    // The box holds pointers to the stock and the shell, so it goes before the base fixture is
    // torn down.
    box.reset();
    qwd::TempStore::mission_exp = 0;
    DialogFixture::TearDown();
  }
  void openBox() {
    box->setTreasureBox();
    // The entries arrive through a promise, so the loop has to run before the rows can be read.
    loop.advance(50);
  }
  std::string text(const std::shared_ptr<platform::DisplayObjectContainer>& o, const char* field) {
    return o->childAs<platform::TextField>(field)->text();
  }
  size_t pageChildren(std::string_view symbol) const {
    size_t n = 0;
    // A child may have no symbol, so the pointer is tested before its name is compared.
    for (const auto& c : page->children()) n += c->symbol() && c->symbol()->name == symbol;
    return n;
  }
};

TEST_F(TreasureBoxTest, WithNothingStockedTheIconIsHiddenAndTheBoxShowsOnlyTheExperience) {
  box->checkItem();
  EXPECT_FALSE(treasure->visible());
  int calls = 0;
  box->startAnim([&] { ++calls; });
  EXPECT_EQ(calls, 1) << "at once, without playing";
  EXPECT_FALSE(treasure->isPlaying());
  loop.advance(2000);
  EXPECT_EQ(calls, 1);

  qwd::TempStore::mission_exp = 120;
  // The stock is empty while the source has an entry: the rows must stay away, which shows that
  // the box goes by the stock.
  items = {itemOf("money", "ゴールド", 0)};  // even if the source had entries
  openBox();
  ASSERT_TRUE(box->isOpen());
  EXPECT_EQ(text(box->window(), "exp"), "120");
  EXPECT_TRUE(box->rows().empty());
  // An empty loot has no scroller at all, whereas a short list has one without a thumb.
  EXPECT_EQ(box->scroller(), nullptr);
  EXPECT_EQ(pageChildren("blockLayer"), 1u);
}

TEST_F(TreasureBoxTest, TheIconPlaysFromStartAndContinuesOnceAtItsLastFrame) {
  stock.addItem("money", 10);
  box->checkItem();
  EXPECT_TRUE(treasure->visible());
  int calls = 0;
  box->startAnim([&] { ++calls; });
  EXPECT_EQ(treasure->currentFrame(), treasure->frameOf("start"));
  EXPECT_EQ(calls, 0);
  loop.advance(100);
  EXPECT_EQ(calls, 0) << "not before the last frame";
  loop.advance(2000);
  EXPECT_EQ(calls, 1);
  loop.advance(2000);
  EXPECT_EQ(calls, 1) << "once, though the clip loops";

  // A controller dropped in the middle of its movie never continues.
  box->startAnim([&] { ++calls; });
  loop.advance(100);
  box.reset();
  loop.advance(2000);
  EXPECT_EQ(calls, 1);
}

TEST_F(TreasureBoxTest, ItemRowsComeFirstThenOneRowPerCardLabelWithItsCount) {
  // Money is no item kind: its row comes from the loot itself, not from the
  // item entries.
  items = {itemOf("i_potion", "回復薬", 2), itemOf("crystal", "クリスタルの欠片", 5), itemOf("credit", "魔石", 1)};
  // The labels are mixed on purpose: three of card and one of card-st must fold into two rows with
  // the counts 3 and 1.
  for (const char* label : {"card", "card-st", "card", "card"}) stock.addCard(cardWithIcon(label));
  stock.addItem("money", 300);
  for (const auto& i : items) stock.addItem(i.itemTypeSID, i.quantity);
  qwd::TempStore::mission_exp = 45;
  openBox();
  // One row for the money, three for the item entries and two for the card labels make six.
  ASSERT_EQ(box->rows().size(), 6u);
  struct Row {
    std::string title, num;
  };
  // The money comes first although it was stocked after the cards. The cards carry no name here,
  // so their titles can come only from their labels.
  const std::vector<Row> expected = {{"セレタ", "300"}, {"回復薬", "2"},   {"クリスタルの欠片", "5"},
                                     {"魔石", "1"},     {"名も無き兵士", "3"}, {"逞しい兵士", "1"}};
  const double rowHeight = box->rows()[0]->height();
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& row = box->rows()[i];
    EXPECT_EQ(text(row, "title"), expected[i].title);
    EXPECT_EQ(text(row, "num"), expected[i].num);
    EXPECT_EQ(row->x(), treasureBoxController::kRowsX);
    EXPECT_EQ(row->y(), rowHeight * i + treasureBoxController::kRowsTop);
    // Rows 0 to 3 are money and items; only the card rows, 4 and 5, take the pointer.
    EXPECT_EQ(row->mouseEnabled(), i >= 4) << "item rows ignore the pointer";
  }
  // An item row shows the item's icon at 65 x 65, smoothed.
  auto icon = box->rows()[1]->childAs<platform::DisplayObjectContainer>("icon");
  std::shared_ptr<platform::Bitmap> picture;
  for (const auto& c : icon->children())
    if (auto b = std::dynamic_pointer_cast<platform::Bitmap>(c)) picture = b;
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->smoothing());
  // The 130 x 100 picture is set to the same width and height, so its proportions are not kept.
  EXPECT_DOUBLE_EQ(picture->width(), treasureBoxController::kIconSize);
  EXPECT_DOUBLE_EQ(picture->height(), treasureBoxController::kIconSize);
  // A card row shows its label's frame.
  auto frames = box->rows()[5]->childAs<platform::MovieClip>("icon.items");
  EXPECT_EQ(frames->currentFrame(), frames->frameOf("card-st"));
  EXPECT_EQ(text(box->window(), "exp"), "45");
}

TEST_F(TreasureBoxTest, ACardLabelWithoutATitleStillGetsItsRow) {
  stock.addCard(cardWithIcon("card-unknown"));
  openBox();
  ASSERT_EQ(box->rows().size(), 1u);
  EXPECT_EQ(text(box->rows()[0], "num"), "1");
  auto frames = box->rows()[0]->childAs<platform::MovieClip>("icon.items");
  // An unknown label falls back to the frame none, and its count is still shown.
  EXPECT_EQ(frames->currentFrame(), frames->frameOf("none"));
}

TEST_F(TreasureBoxTest, ManyRowsScrollAndTheBackgroundStopsAtTenRows) {
  struct Case {
    size_t kinds;
    bool scrolls;
  };
  for (Case c : {Case{3, false}, Case{12, true}}) {
    SCOPED_TRACE(c.kinds);
    // Box and stock are reused by both cases, so the entries and the loot of the first are
    // cleared; otherwise the second would show more than 12 rows.
    items.clear();
    stock.reset();
    for (size_t i = 0; i < c.kinds; ++i) {
      items.push_back(itemOf("k" + std::to_string(i), "item" + std::to_string(i), 1));
      stock.addItem(items.back().itemTypeSID, 1);
    }
    openBox();
    ASSERT_EQ(box->rows().size(), c.kinds);
    const double rowHeight = box->rows()[0]->height();
    auto base = box->window()->child("addArea.base");
    EXPECT_TRUE(base->visible());
    // The background grows with the rows up to maxItemLength: 3 kinds give 3 row heights, 12 kinds
    // give 10.
    EXPECT_DOUBLE_EQ(base->height(), rowHeight * std::min<size_t>(c.kinds, treasureBoxController::maxItemLength));
    ASSERT_NE(box->scroller(), nullptr);
    // This checks the case itself: 3 rows must fit the view and 12 must not, or the thumb's check
    // below would prove nothing.
    EXPECT_EQ(rowHeight * c.kinds > treasureBoxController::kViewHeight, c.scrolls);
    EXPECT_EQ(box->scroller()->thumb() != nullptr, c.scrolls);
    box->closeTreasureBox();
  }
}

TEST_F(TreasureBoxTest, ClosingRemovesWhatItAddedAndALateAnswerBuildsNothing) {
  stock.addItem("i_potion", 1);
  items = {itemOf("i_potion", "回復薬", 1)};
  // Counted before the window opens, so equality after closing shows that the window and
  // everything put on the page with it are gone.
  const size_t before = page->numChildren();
  openBox();
  EXPECT_EQ(box->rows().size(), 1u);
  tapObject(box->window()->child("closeBtn"));
  EXPECT_FALSE(box->isOpen());
  EXPECT_EQ(page->numChildren(), before);
  box->closeTreasureBox();  // nothing open: nothing happens

  holdItems = true;
  box->setTreasureBox();
  // The window closes while its entries are still awaited; the answer that follows must neither
  // reopen it nor add to the page.
  box->closeTreasureBox();
  pending.resolve(items);
  loop.advance(50);
  EXPECT_FALSE(box->isOpen());
  EXPECT_EQ(page->numChildren(), before);
}

// The box binds through the scope of its page: when the page's visit ends,
// the icon's movie continues nothing, the window's button closes nothing and
// a late answer builds no rows, though the controller itself stays.
TEST_F(TreasureBoxTest, TheEndOfThePagesScopeEndsTheIconsWatchAndTheWindowsWork) {
  stock.addItem("i_potion", 1);
  items = {itemOf("i_potion", "回復薬", 1)};
  int calls = 0;
  box->startAnim([&] { ++calls; });
  holdItems = true;
  box->setTreasureBox();
  // 100 ms is too short for the movie to reach its last frame, so both the icon's watch and the
  // request for entries are still open when the scope ends.
  loop.advance(100);
  pageScope.end();
  pending.resolve(items);
  loop.advance(2000);
  EXPECT_EQ(calls, 0);
  // Ending the scope does not close the window. It only cuts its callbacks, and a direct call to
  // closeTreasureBox() still works.
  ASSERT_TRUE(box->isOpen());
  EXPECT_TRUE(box->rows().empty());
  tapObject(box->window()->child("closeBtn"));
  EXPECT_TRUE(box->isOpen()) << "its button is no longer bound";
  box->closeTreasureBox();
  EXPECT_FALSE(box->isOpen());
}

TEST_F(TreasureBoxTest, ItemsThatCannotBeMadeAreLoggedAndTheMoneyAndCardsStillShown) {
  stock.addItem("no-such-kind", 1);
  stock.addItem("money", 7);
  stock.addCard(cardWithIcon("card_sh"));
  holdItems = true;
  platform::LogCapture log;
  box->setTreasureBox();
  // A rejection loses all item entries at once, but the money and the cards are read from the loot
  // and do not depend on them, so two rows remain.
  pending.reject(platform::Error("item type no-such-kind : nullです"));
  loop.advance(50);
  ASSERT_EQ(box->rows().size(), 2u);
  EXPECT_EQ(text(box->rows()[0], "title"), "セレタ");
  EXPECT_EQ(text(box->rows()[0], "num"), "7");
  EXPECT_EQ(text(box->rows()[1], "title"), "罪人");
  EXPECT_TRUE(log.contains("no-such-kind"));
}

// The box over a real loot, its item kinds made from the bundled master data
// behind the facade.
class TreasureBoxLootTest : public testfacade::FacadeFixture {
 protected:
  std::shared_ptr<platform::Sprite> page = std::make_shared<platform::Sprite>();
  qwd::Stock stock;
  platform::CallbackScope pageScope;
  std::unique_ptr<treasureBoxController> box;

  void SetUp() override {
    FacadeFixture::SetUp();
    qwd::TempStore::mission_exp = 0;
    // No source is passed, so the entries come by way of the facade. The page has no treasure clip
    // and the shell is null; opening the box needs neither here.
    box = std::make_unique<treasureBoxController>(pageScope, facade.get(), page, nullptr, "dangeon", &stock);
  }
  void TearDown() override {
    box.reset();
    FacadeFixture::TearDown();
  }
  void openBox() {
    box->setTreasureBox();
    // The real data takes an unknown time, so the loop runs until rows appear, for at most 20000
    // ms. A loot without rows would fail here, which is why the empty case opens the box itself.
    ASSERT_TRUE(loop.runUntil([&] { return !box->rows().empty(); }, 20000));
  }
  static std::string text(const std::shared_ptr<platform::DisplayObjectContainer>& o, const char* field) {
    return o->childAs<platform::TextField>(field)->text();
  }
};

TEST_F(TreasureBoxLootTest, MoneyItemKindsAndCardLabelsEachGetTheirRow) {
  stock.addItem("potion", 2);
  stock.addItem("money", 120);
  stock.addItem("credit", 1);
  // card_sh is stocked first and again last, and its single row comes before that of card: the
  // labels keep the order of their first appearance.
  for (const char* label : {"card_sh", "card", "card_sh"}) stock.addCard(cardWithIcon(label));
  openBox();
  struct Expected {
    std::string title, num;
    const char* frame;  // the card frame shown, or none
    bool picture;
  };
  // The potions were stocked before the credit but are listed after it, so the item rows do not
  // follow the order of stocking.
  const std::vector<Expected> expected = {
      {"セレタ", "120", nullptr, false},
      {"魔石", "1", nullptr, true},
      {"食料", "2", nullptr, true},
      {"罪人", "2", "card_sh", false},
      {"名も無き兵士", "1", "card", false},
  };
  ASSERT_EQ(box->rows().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& row = box->rows()[i];
    EXPECT_EQ(text(row, "title"), expected[i].title);
    EXPECT_EQ(text(row, "num"), expected[i].num);
    auto frames = row->childAs<platform::MovieClip>("icon.items");
    // The clip with the card frames is hidden on money and item rows; an item row shows a Bitmap
    // in its place, and the money row has neither.
    EXPECT_EQ(frames->visible(), expected[i].frame != nullptr);
    if (expected[i].frame) {
      EXPECT_EQ(frames->currentFrame(), frames->frameOf(expected[i].frame));
    }
    EXPECT_EQ(row->mouseEnabled(), expected[i].frame != nullptr) << "money and item rows ignore the pointer";
    bool picture = false;
    for (const auto& c : row->childAs<platform::DisplayObjectContainer>("icon")->children())
      picture = picture || std::dynamic_pointer_cast<platform::Bitmap>(c) != nullptr;
    EXPECT_EQ(picture, expected[i].picture);
  }
}

TEST_F(TreasureBoxLootTest, AnEmptyLootShowsNoRows) {
  qwd::TempStore::mission_exp = 8;
  // The box is opened directly with a short wait, since no row will come to end the wait in
  // openBox().
  box->setTreasureBox();
  loop.advance(50);
  ASSERT_TRUE(box->isOpen());
  EXPECT_EQ(text(box->window(), "exp"), "8");
  EXPECT_TRUE(box->rows().empty());
}

}  // namespace
