/*
 * Drives the card pages by simulated touch: the helpers press, drag and tap through the
 * Playthrough they are given and advance its driver so that the pages can react. The search for a
 * choosable tile underlies both the fusion and the promotion road, which start at the card menu
 * and stop on a later page. A helper with a result also returns an empty id or null on failure, so
 * callers must check it before going on.
 */
#include "CardSteps.h"

#include <algorithm>
#include <vector>

#include "models/dynamics/Me.h"
#include "models/statics/Card.h"
#include "view/setup/Pages.h"
#include "view/under/items/evolution.h"
#include "view/under/items/select_list.h"

namespace playthrough {

Step closeTheNews() {
  return {"the latest news closed", [](Playthrough& t) {
            auto news = overlayWith(*t.game->menu_layer, "closeBtn");
            // A missing overlay is no failure: the step ends here, so a road may include it
            // whether or not news came up.
            if (!news) return;
            t.checkLayout("latest-news");
            t.tapOn(news->child("closeBtn"));
            t.play(100);
            EXPECT_FALSE(overlayWith(*t.game->menu_layer, "closeBtn")) << "the news is closed";
          }};
}

void watchTheMovieTo(Playthrough& t, qwd::PageAddress after) {
  const std::string movie = t.page();
  // Waits for any change of page name, at most 60000 on the loop's limit; only the reach below
  // names the page expected.
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return t.page() != movie; }, 60000))
      << movie << " never ends";
  t.reach(after);
}

void swipeLeft(Playthrough& t, const std::string& path) {
  const platform::Rect r = t.onPage(path)->getBounds(t.stage.get());
  // Only y follows the child. x is a fixed stage position, and ten moves of 20 px take the finger
  // from 420 to 220.
  const double y = r.y + 150, x = 420;
  t.driver.pressAt(x, y);
  for (int i = 1; i <= 10; ++i) {
    t.driver.moveTo(x - 20 * i, y);
    t.driver.advance(16);
  }
  t.driver.release();
  t.play(1000);
}

namespace {
// A finger drawn up the picker's list by `distance` px in the gap between
// the first two columns of tiles (a drag that began on a tile would end on
// it and choose it), held still before it lifts so that the list does not
// glide on.
void dragListUp(Playthrough& t, const platform::Rect& view, double tileWidth, double distance) {
  // One gap, one tile and half the next gap: with a gap of 10 and tiles 100 wide, x is 115, the
  // middle of the gap from 110 to 120.
  const double x = qwd::select_list::kGap * 1.5 + tileWidth, y = view.y + view.height - 20;
  t.driver.pressAt(x, y);
  for (int i = 1; i <= 20; ++i) {
    t.driver.moveTo(x, y - distance * i / 20);
    t.driver.advance(16);
  }
  t.driver.advance(300);
  t.driver.release();
  t.play(1500);
}
}  // namespace

std::string tapFirstChoosableTile(Playthrough& t, const std::string& cardSID) {
  return tapFirstChoosableTileOf(t, [&](const qwd::CardOwnedObject& c) { return cardSID.empty() || c.cardSID == cardSID; });
}

std::string tapFirstChoosableTileOf(Playthrough& t, const std::function<bool(const qwd::CardOwnedObject&)>& wanted) {
  auto* picker = cardPage<qwd::select_list>(t);
  if (!picker) return "";
  EXPECT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return picker->ready(); }, 10000)) << "the tiles are laid";
  const auto mask = t.onPage("addArea")->mask();
  const platform::Rect view = mask ? mask->getBounds(t.stage.get()) : platform::Rect{0, 0, 640, 960};
  const auto& chosen = picker->selection();
  for (const auto& card : picker->cards()) {
    if (!wanted(card)) continue;
    // Passing over chosen cards lets repeated calls pick different ones.
    if (std::find(chosen.begin(), chosen.end(), card.cardOwnedID) != chosen.end()) continue;
    auto tile = picker->tileOf(card.cardOwnedID);
    if (!tile || tile->currentLabel() != "normal") continue;
    // Below the view: the list is drawn up until the tile shows whole.
    for (int drags = 0; drags < 20; ++drags) {
      const platform::Rect r = tile->getBounds(t.stage.get());
      if (r.y + r.height <= view.y + view.height) break;
      // The extra 20 px clears the edge: with the view's bottom at 700 and the tile's at 850, the
      // drag is 170. The cap of height less 60 ends the finger 40 px below the view's top, as it
      // starts 20 px above the bottom.
      dragListUp(t, view, r.width, std::min(view.height - 60, r.y + r.height - (view.y + view.height) + 20));
    }
    // Measured again after the drags. A tile above the view also fails here, since the loop only
    // draws the list up.
    const platform::Rect r = tile->getBounds(t.stage.get());
    if (r.y < view.y || r.y + r.height > view.y + view.height) {
      ADD_FAILURE() << card.cardOwnedID << " cannot be brought into view";
      return "";
    }
    t.tapOn(tile->child("thum"));
    t.play(100);
    return card.cardOwnedID;
  }
  return "";
}

void openTheFodderPicker(Playthrough& t, const std::string& target) {
  t.tap("btn1");
  t.reach(qwd::Pages::select_list);
  EXPECT_EQ(t.text("title"), "強化");
  ASSERT_EQ(tapFirstChoosableTileOf(t, [&](const qwd::CardOwnedObject& c) { return c.cardOwnedID == target; }), target);
  t.reach(qwd::Pages::select_item);
  t.tap("btn0");
  t.reach(qwd::Pages::powerup);
  t.tap("allBtn");
  t.reach(qwd::Pages::select_list);
  EXPECT_EQ(t.text("title"), "兵士選択");
}

qwd::evolution* openThePromotion(Playthrough& t, const std::string& cardSID, std::string& promoted) {
  t.tap("btn2");
  t.reach(qwd::Pages::select_list);
  EXPECT_EQ(t.text("title"), "階級昇格");
  promoted = tapFirstChoosableTile(t, cardSID);
  // GoogleTest's ASSERT macros need a void function, so failures here are recorded by hand and
  // null is returned.
  if (promoted.empty()) {
    ADD_FAILURE() << cardSID << " at its top level can be promoted";
    return nullptr;
  }
  t.reach(qwd::Pages::select_item);
  t.tap("btn0");
  t.reach(qwd::Pages::evolution);
  auto* promotion = cardPage<qwd::evolution>(t);
  if (!promotion) {
    ADD_FAILURE() << "the promotion page";
    return nullptr;
  }
  EXPECT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return promotion->ready(); }, 10000));
  if (!promotion->canPromote()) {
    ADD_FAILURE() << "the promotion page offers the promotion of " << promoted;
    return nullptr;
  }
  return promotion;
}

void giveCards(Playthrough& t, const std::string& cardSID, size_t count, double expTotal) {
  const auto kind = qwd::Card::findOneBySID(cardSID);
  ASSERT_TRUE(kind) << cardSID;
  // The vector repeats one shared pointer, so its entries all refer to the same master card.
  t.settle(qwd::Me::my->makeCardsOwned(std::vector<std::shared_ptr<const qwd::Card>>(count, kind), expTotal));
}

}  // namespace playthrough
