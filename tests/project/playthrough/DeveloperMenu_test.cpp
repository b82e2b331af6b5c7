/*
 * Drives the developer panel of a debug-mode game by taps and drags, following the steps that make
 * a new player. The first step records the player's holdings in a shared snapshot; later steps
 * compare the player's data, the top bar, the item box and the card list with it, so their order
 * matters. A row is found by its label, dragged into view and pressed, and its report is tapped
 * away before the next press.
 */
#include <gtest/gtest.h>

#include <string>

#include "Playthrough.h"
#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "models/statics/GrowthOfUser.h"
#include "platform/display/TextField.h"
#include "utils/commentUtil.h"
#include "view/up/debug_page.h"
#include "view/up/debugMenuArray.h"
#include "view/up/item_page.h"

namespace playthrough {
namespace {

// A development build in debug mode: a person opens the developer menu with
// its tab, grants money, magic stones, food and a card, raises the level and
// opens a route, each reported by the panel, then closes the panel and sees
// the changes in the top menu bar, the item box and the card list.

qwd::debug_page& panel(Playthrough& t) { return *t.game->debugMenu(); }

// The index found in debugMenuArray is also used on panel.rows(), so both must keep the same
// order. An unknown label marks the test as failed, yet the caller carries on with row 0.
size_t rowOf(const std::string& label) {
  const auto& entries = qwd::debugMenuArray();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].name_id == label) return i;
  ADD_FAILURE() << "no row " << label;
  return 0;
}

// Drags the list as a finger does until the row's button stands in the view.
void bringIntoView(Playthrough& t, size_t row) {
  auto button = panel(t).rows()[row]->child("btn0");
  // The margin of 10 at both ends keeps the button clear of the view's edges when it is tapped.
  const double top = qwd::debug_page::VIEW_TOP + 10;
  const double bottom = qwd::debug_page::VIEW_TOP + qwd::debug_page::VIEW_HEIGHT - 10;
  for (int drags = 0; drags < 30; ++drags) {
    const auto box = button->getBounds(t.stage.get());
    if (box.y >= top && box.y + box.height <= bottom) return;
    // A negative distance drags the list up. The extra 60 carries the button past the limit
    // instead of just onto it, and 300 caps one drag. A button 100 too low gives -160, so the
    // finger goes from 600 to 440; one 400 too low gives -300 and needs another round.
    const double by = box.y + box.height > bottom ? -std::min(300.0, box.y + box.height - bottom + 60)
                                                  : std::min(300.0, top - box.y + 60);
    const double from = by < 0 ? 600 : 250;
    t.driver.pressAt(150, from);
    for (int k = 1; k <= 10; ++k) {
      t.driver.moveTo(150, from + by * k / 10);
      t.driver.advance(33);
    }
    t.driver.release();
    // The list gets time to come to rest, because the next round measures the button again.
    t.driver.advance(2000);
  }
  ADD_FAILURE() << "row " << row << " does not come into view";
}

// Presses the row's button and waits for the panel's report of it.
void pressRow(Playthrough& t, const std::string& label) {
  const size_t row = rowOf(label);
  ASSERT_NO_FATAL_FAILURE(bringIntoView(t, row));
  t.tapOn(panel(t).rows()[row]->child("btn0"));
  // The action may take many frames, so time is advanced in small steps until the panel reports it
  // finished; the dialog is read after that.
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !panel(t).actionRunning(); }, 20000));
  t.play(200);
  auto box = panel(t).dialog().box();
  ASSERT_TRUE(box) << label << " is reported";
  EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(box->findChild("tbox.title"))->text(),
            qwd::debug_page::SUCCEEDED)
      << label;
  t.checkLayout("developer-menu-" + label);
  t.tapOn(box);
  t.play(200);
}

// The field must exist in the top bar and be a text field, since the result of the cast is used at
// once.
std::string upMenuText(Playthrough& t, const char* field) {
  return std::dynamic_pointer_cast<platform::TextField>(t.game->upMenu->findChild(field))->text();
}

struct Before {
  double money = 0, stones = 0, potions = 0;
  size_t cards = 0;
};
// Kept outside the steps because their lambdas capture nothing. The first step fills it again on
// each run of the test.
Before before;

const Step kDeveloperMenu[] = {
    {"the panel waits off the screen, its tab showing", [](Playthrough& t) {
       ASSERT_TRUE(t.game->debugMenu());
       EXPECT_EQ(panel(t).clip()->x(), qwd::debug_page::RETRACTED);
       // Taken before any row is pressed; the values follow the order of the fields in Before.
       before = {qwd::Me::my->money, qwd::Me::my->credits(), qwd::Me::my->getQuantityByItemType("potion"),
                 qwd::Me::my->cardsOwned().length()};
       t.tapOn(panel(t).clip()->child("slideBtn"));
       t.play(700);
       EXPECT_EQ(panel(t).clip()->x(), qwd::debug_page::SHOWN);
       t.checkLayout("developer-menu-shown");
     }},
    {"money, magic stones, food and a card", [](Playthrough& t) {
       pressRow(t, "魔石くれ");
       pressRow(t, "セレタくれ");
       pressRow(t, "食料くれ");
       pressRow(t, "指定したIDのカードをデッキに追加");
       // The differences are exact, so a grant applied twice fails here just as a missing one
       // does.
       EXPECT_EQ(qwd::Me::my->credits(), before.stones + 100);
       EXPECT_EQ(qwd::Me::my->money, before.money + 10000);
       EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), before.potions + 10);
       EXPECT_EQ(qwd::Me::my->cardsOwned().length(), before.cards + 1);
     }},
    {"the level and a route", [](Playthrough& t) {
       pressRow(t, "ユーザーレベルを指定の値に変更");
       EXPECT_EQ(qwd::Me::my->level, 10);
       pressRow(t, "指定したルートを開放");
       EXPECT_TRUE(t.game->facade()->isRouteOpened("A1_R1"));
     }},
    {"the close button slides the panel away; the top menu shows the change", [](Playthrough& t) {
       t.tapOn(panel(t).clip()->child("prevBtn"));
       t.play(700);
       EXPECT_EQ(panel(t).clip()->x(), qwd::debug_page::RETRACTED);
       EXPECT_EQ(upMenuText(t, "ulevel"), "10");
       // std::to_string on a double would add six decimals, as in "10000.000000", so the amount
       // becomes a whole number first.
       EXPECT_EQ(upMenuText(t, "umoney"), std::to_string(static_cast<long long>(before.money + 10000)));
       EXPECT_EQ(upMenuText(t, "ustone"), std::to_string(static_cast<long long>(before.stones + 100)));
       t.checkLayout("developer-menu-closed");
     }},
    {"the item box holds the food", [](Playthrough& t) {
       qwd::item_page& box = *t.game->itemBoxClass;
       t.tapOn(box.panel()->child("slideBtn"));
       // The panel has to stand fully open and its lists be filled, as the next check reads the
       // lists' text.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return box.panel()->x() == qwd::item_page::OPEN && !box.lists().empty(); }, 10000));
       EXPECT_TRUE(Playthrough::showsText(*t.game->itemBoxLayer,
                                          std::to_string(static_cast<long long>(before.potions + 10))));
       t.checkLayout("developer-menu-item-box");
       t.tapOn(box.panel()->child("slideBtn"));
       t.play(700);
     }},
    {"the card list counts the new card", [](Playthrough& t) {
       t.open(qwd::Pages::item_list, qwd::Transition::left);
       // Until the slash appears the count is not filled in. With 4 cards before, a text such as
       // "5/30" is cut to "5" and matches 4 + 1.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return t.text("max_member").find('/') != std::string::npos; }, 20000));
       EXPECT_EQ(t.text("max_member").substr(0, t.text("max_member").find('/')), std::to_string(before.cards + 1));
     }},
};

// Debug mode is the run's setting; it is set before the shell is built.
struct DebugMode {
  // Tying the setting to an object's lifetime resets it even when the walk stops early, so later
  // tests in the same process start with debug mode off.
  DebugMode() { qwd::TempStore::debugMode = true; }
  ~DebugMode() { qwd::TempStore::debugMode = false; }
};

TEST_P(Playthrough, TheDeveloperMenu) {
  DebugMode on;
  walk(join(newPlayer(), kDeveloperMenu));
}

}  // namespace
}  // namespace playthrough
