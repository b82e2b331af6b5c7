/*
 * Plays the card tab as one ordered road, tapping through the pages and comparing what they show
 * with the player's model in qwd::Me::my. The steps cannot be reordered freely: they begin on the
 * page where the step before ended and use the state it left. The cards given midway, for example,
 * fill the second page of the list and then supply the two that are sold. The whole road runs once
 * for each parameter of the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardSteps.h"
#include "Playthrough.h"
#include "models/dynamics/Me.h"
#include "platform/display/TextField.h"
#include "utils/sortList.h"
#include "view/under/items/item_list.h"
#include "view/under/items/party_list.h"
#include "view/under/items/select_list.h"
#include "view/under/items/sell.h"

namespace playthrough {
namespace {

std::string textOf(const platform::DisplayObjectContainer& card, const std::string& name) {
  return card.childAs<platform::TextField>(name)->text();
}

// The card tab as a person plays it: the card menu; the parties (a card put
// into the second team, that team made the main one, then cleared down to
// its leader again); the card list sorted and paged; the sale of two cards
// chosen in the picker, which adds their price to the money.
const Step kCardTab[] = {
    {"the card menu", [](Playthrough& t) {
       t.openTab(1);
       EXPECT_EQ(t.text("title"), "部隊");
       EXPECT_EQ(t.text("mt0"), "部隊編成");
     }},
    {"a card put into the second team", [](Playthrough& t) {
       t.tap("btn0");
       t.reach(qwd::Pages::party_list);
       auto* parties = cardPage<qwd::party_list>(t);
       ASSERT_TRUE(parties);
       EXPECT_EQ(parties->shownTeam(), 0) << "the main team first";
       swipeLeft(t, "addArea");
       // Teams are counted from 0, so 1 is the second team. This is an ASSERT because the taps
       // that follow act on that team's card.
       ASSERT_EQ(parties->shownTeam(), 1);
       EXPECT_EQ(textOf(*parties->cards()[1], "member"), "1/6");
       t.tapOn(parties->cards()[1]->child("btn1"));
       t.reach(qwd::Pages::select_list);
       EXPECT_EQ(t.text("title"), "参加兵士");
       const std::string chosen = tapFirstChoosableTile(t);
       ASSERT_FALSE(chosen.empty());
       t.reach(qwd::Pages::select_item);
       t.tap("btn0");
       t.reach(qwd::Pages::party_list);
       // The controller is fetched again after the visit to the two selection pages, so nothing
       // rests on the earlier pointer still being valid.
       parties = cardPage<qwd::party_list>(t);
       ASSERT_TRUE(parties);
       EXPECT_EQ(parties->shownTeam(), 1) << "the edited team is in view";
       // The size is asserted first because the next line reads index 1. The leader keeps index 0
       // and the added card follows it.
       ASSERT_EQ(qwd::Me::my->teamsOwned().teams[1].size(), 2u);
       EXPECT_EQ(qwd::Me::my->teamsOwned().teams[1][1], chosen);
       EXPECT_EQ(textOf(*parties->cards()[1], "member"), "2/6");
     }},
    {"the second team made the main team", [](Playthrough& t) {
       t.tap("selectBtn");
       t.tapDialog(*t.game->setup->contents(), "btn0");
       // The model is polled rather than read once, since the change need not be there as soon as
       // the dialog is answered.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return qwd::Me::my->teamsOwned().main == 1; }, 10000));
       auto* parties = cardPage<qwd::party_list>(t);
       EXPECT_TRUE(parties->cards()[1]->child("signature")->visible());
       EXPECT_FALSE(parties->cards()[0]->child("signature")->visible());
     }},
    {"the second team cleared down to its leader", [](Playthrough& t) {
       auto* parties = cardPage<qwd::party_list>(t);
       t.tapOn(parties->cards()[1]->child("resetBtn"));
       t.tapDialog(*t.game->setup->contents(), "btn0");
       // Clearing keeps the leader, so the size to wait for is 1 and not 0.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return qwd::Me::my->teamsOwned().teams[1].size() == 1; }, 10000));
       EXPECT_EQ(textOf(*parties->cards()[1], "member"), "1/6");
       t.tap("prevBtn");
       t.reach(qwd::Pages::my_items);
       // Clearing the team's members must not hand the main role back to the first team.
       EXPECT_EQ(qwd::Me::my->teamsOwned().main, 1);
     }},
    {"cards enough for two pages", [](Playthrough& t) { giveCards(t, "esa-fire-1", 24); }},
    {"the card list sorted and paged", [](Playthrough& t) {
       t.tap("btn4");
       t.reach(qwd::Pages::item_list);
       auto* list = cardPage<qwd::item_list>(t);
       ASSERT_TRUE(list);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return list->ready(); }, 10000));
       const size_t owned = qwd::Me::my->cardsOwned().array().size();
       // With one page or less there would be nothing to turn to, and the subtraction below would
       // wrap round, as both sizes are unsigned.
       ASSERT_GT(owned, qwd::item_list::kPageSize);
       EXPECT_EQ(list->rows().size(), qwd::item_list::kPageSize);
       t.tap("sortBtn");
       ASSERT_TRUE(list->sortWindow()->isOpen());
       t.checkLayout("card-list-sort-window");
       t.tapOn(list->sortWindow()->window()->child("btn3"));  // レベルの低い順
       EXPECT_EQ(list->sortKey(), "lvlow");
       EXPECT_FALSE(list->sortWindow()->isOpen());
       // Starts at 1 so that each card has a predecessor. Equal levels pass, which matters because
       // the given cards are all alike.
       for (size_t i = 1; i < list->cards().size(); ++i)
         EXPECT_LE(list->cards()[i - 1].level, list->cards()[i].level) << i;
       t.tap("nextP");
       // Holds only while the cards fit on two pages: with a page size of 20 and 27 cards owned,
       // the second page has 7 rows. Giving many more cards would break this check.
       EXPECT_EQ(list->rows().size(), owned - qwd::item_list::kPageSize);
       t.checkLayout("card-list-second-page");
       t.tap("prevP");
       EXPECT_EQ(list->rows().size(), qwd::item_list::kPageSize);
       t.tap("prevBtn");
       t.reach(qwd::Pages::my_items);
     }},
    {"two cards sold", [](Playthrough& t) {
       t.tap("btn3");
       t.reach(qwd::Pages::select_list);
       EXPECT_EQ(t.text("title"), "契約解除");
       auto* picker = cardPage<qwd::select_list>(t);
       const std::string first = tapFirstChoosableTile(t, "esa-fire-1");
       // The same call yields another card because the helper skips the one already in the
       // selection.
       const std::string second = tapFirstChoosableTile(t, "esa-fire-1");
       ASSERT_FALSE(first.empty());
       ASSERT_FALSE(second.empty());
       // The order counts too: the selection must list the cards as they were tapped.
       EXPECT_EQ(picker->selection(), (std::vector<std::string>{first, second}));
       t.checkLayout("sale-picker-two-chosen");
       // The path names btnBar itself, so the search starts from its parent.
       t.tapOn(Playthrough::named(*t.game->setup->contents(), "btnBar")->parent()->findChild("btnBar.btn"));
       t.reach(qwd::Pages::sell);
       auto* sale = cardPage<qwd::sell>(t);
       ASSERT_TRUE(sale);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return sale->ready(); }, 10000));
       // Both amounts are read before the sale: the money is about to change, and the sale page is
       // left once the sale is confirmed.
       const double money = qwd::Me::my->money, total = sale->total();
       EXPECT_EQ(total, 10) << "two cards of level 1 at 5 each";
       EXPECT_EQ(t.text("get_money"), "10");
       t.tap("sellBtn");
       t.tapDialog(*t.game->setup->contents(), "btn0");
       t.reach(qwd::Pages::my_items);
       EXPECT_EQ(qwd::Me::my->money, money + total);
       EXPECT_FALSE(qwd::Me::my->cardsOwned().findOneByID(first));
       EXPECT_FALSE(qwd::Me::my->cardsOwned().findOneByID(second));
       // Both cards must go in a single call, which can be checked only when the road runs against
       // a server.
       if (t.online()) {
         EXPECT_EQ(okCalls(t, "card/sell").size(), 1u);
       }
     }},
};

// The news is closed before the first card step because it lies over the menus that step has to
// tap.
TEST_P(Playthrough, TheCardTab) { walk(join(newPlayer(), std::vector<Step>{closeTheNews()}, kCardTab)); }

}  // namespace
}  // namespace playthrough
