// The card tab's pages on the manual clock: the parties, the card list, the
// picker in its modes and the sale, offline and against the stand-in.
#include <gtest/gtest.h>

#include <utility>

#include "CardTabFixture.h"
#include "support/DisplaySearch.h"
#include "support/LayoutCheck.h"
#include "view/under/my_items.h"
#include "models/dataController.h"
#include "platform/display/TextField.h"
#include "utils/commentUtil.h"
#include "utils/pagedList.h"
#include "utils/slideBar.h"
#include "utils/sortList.h"
#include "view/under/items/item_list.h"
#include "view/under/items/party_list.h"
#include "view/under/items/select_item.h"
#include "view/under/items/select_list.h"
#include "view/under/items/sell.h"
#include "view/under/items/teamRules.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::Me;
using qwd::TempStore;

// Adds what the tests of several pages share: reading id lists, closing a page and tapping a tile
// in the scrolled picker. Tests sign in first, because the pages show the cards and teams of the
// current player.
class CardTab : public testitems::CardTabFixture {
 protected:
  // Keeps the order of the list, which the sale test relies on.
  std::vector<std::string> ids(const Value& list) {
    std::vector<std::string> out;
    for (const auto& v : list.asList()) out.push_back(v.asText());
    return out;
  }
  // Ends the page shown, so that the next one opens alone on the stage.
  void reopen() {
    // The page is ended and its contents closed while it still exists, then it is released and its
    // clip taken off the stage. References returned by openReady must not be used after this.
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }
  // Finds the tile by the card's id but taps it through its display name. A failed assertion
  // leaves only this helper, and the test goes on.
  void tapTile(qwd::select_list& p, const std::string& id) {
    auto tile = p.tileOf(id);
    ASSERT_TRUE(tile) << id << " has no tile on the page";
    // The player drags the list until the tile is in view.
    clip->childAs<platform::DisplayObjectContainer>("addArea")->setY(qwd::select_list::kTop - tile->y());
    driver.tap("selectList.addArea.tiles." + tile->name() + ".thum");
  }
};

TEST_F(CardTab, PartyPageShowsTheHandedTeamAndOnlyAChosenTeamBecomesMain) {
  signInOffline(player());
  // Team numbers count from 0, so this opens the second team while the first is still the main
  // one.
  auto& p = openReady<qwd::party_list>("partyList", Record{{"party_num", 1.0}});
  ASSERT_EQ(p.cards().size(), 2u);
  EXPECT_EQ(p.shownTeam(), 1);
  EXPECT_FALSE(p.cards()[0]->child("signature")->visible());
  EXPECT_TRUE(p.cards()[1]->child("signature")->visible()) << "the shown team carries the mark";
  auto card0 = p.cards()[0];
  EXPECT_EQ(card0->childAs<platform::TextField>("member")->text(), "2/6");
  // The leader costs 3 and the supporter 8, which makes 11 of the 30 allowed.
  EXPECT_EQ(card0->childAs<platform::TextField>("cost")->text(), "11/30");
  EXPECT_EQ(card0->childAs<platform::TextField>("lv0")->text(), "lv.1");

  // Swiped back to team 0 and left: the main team stays.
  p.carousel()->prevList();
  EXPECT_EQ(p.shownTeam(), 0);
  driver.tap("partyList.prevBtn");
  EXPECT_EQ(lastCall(), testsupport::pageChange(qwd::Pages::my_items, qwd::Transition::right));
  EXPECT_EQ(Me::my->teamsOwned().main, 0);
}

TEST_F(CardTab, PartyPageSelectSetsTheMainTeamAndResetKeepsTheLeader) {
  signInOffline(player());
  auto& p = openReady<qwd::party_list>("partyList", {});
  EXPECT_EQ(p.shownTeam(), 0) << "no parameters: team 0";
  p.carousel()->nextList();
  driver.tap("partyList.selectBtn");
  tapDialog(*clip, "btn0");
  // The choice is carried out on later turns, so the test waits for the player's record before it
  // looks at the marks.
  ASSERT_TRUE(until([&] { return Me::my->teamsOwned().main == 1; }));
  EXPECT_TRUE(p.cards()[1]->child("signature")->visible());
  EXPECT_FALSE(p.cards()[0]->child("signature")->visible());

  p.carousel()->prevList();
  tapOn(p.cards()[0]->child("resetBtn"));
  tapDialog(*clip, "btn0");
  // Only the leader is left. The text fields are checked as well, because the card must be
  // redrawn: the second level goes blank and the cost falls from 11 to 3.
  ASSERT_TRUE(until([&] { return Me::my->teamsOwned().teams[0].size() == 1; }));
  EXPECT_EQ(p.cards()[0]->childAs<platform::TextField>("member")->text(), "1/6");
  EXPECT_EQ(p.cards()[0]->childAs<platform::TextField>("lv1")->text(), "");
  EXPECT_EQ(p.cards()[0]->childAs<platform::TextField>("cost")->text(), "3/30");
}

// A leader just placed is announced once: the banner fades in at (0, 400),
// shrinks away and goes, and the flag is cleared. A leader without stars
// (an SH card) has no bonus to show and leaves the flag for a later
// opening; without the flag no banner shows.
TEST_F(CardTab, PartyPageAnnouncesANewLeaderOnceWhenItHasABonus) {
  struct Case {
    const char* leader;
    bool flagged;
    bool banner;
    bool flaggedAfter;
  };
  const Case cases[] = {{"alice-o1", true, true, false}, {"alice-o1", false, false, false}, {kSh, true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.leader) + (c.flagged ? " flagged" : ""));
    auto rec = player();
    // The team is written into the record directly, so the leader is in place without the picker,
    // which would set the flag itself.
    rec.set("teamsOwned", Record{{"teams", Value::List{Value::List{c.leader, "alice-o2"}}}, {"main", 0.0}});
    signInOffline(rec);
    facade->update();  // the teams of the new player, not those of the case before
    // Set before the page opens, because building the page reads the flag. It is static and
    // outlives the page, so each case gives it a value.
    TempStore::leaderSet = c.flagged;
    auto& p = openReady<qwd::party_list>("partyList", {});
    EXPECT_EQ(TempStore::leaderSet, c.flaggedAfter);
    // Stated as one comparison, so that a banner that shows without cause fails as well as one
    // that is absent.
    ASSERT_EQ(p.banner() != nullptr, c.banner);
    if (c.banner) {
      EXPECT_EQ(p.banner()->x(), 0);
      EXPECT_EQ(p.banner()->y(), 400);
      EXPECT_LT(p.banner()->alpha(), 0.5);
      // Just short of the 2 s of the fade, so the banner is nearly opaque and still there.
      driver.advance(1950);
      ASSERT_TRUE(p.banner());
      EXPECT_GT(p.banner()->alpha(), 0.9) << "faded in over 2 s";
      driver.advance(1200);
      EXPECT_FALSE(p.banner()) << "shrunk away and removed";
      // The page has let go of the banner, and this makes sure that its clip has left the stage
      // too.
      EXPECT_FALSE(testsupport::findNamed(*clip, "leaderAdvantageMc"));
    }
    reopen();
  }
}

TEST_F(CardTab, PartySlotOpensThePickerForThatSlot) {
  signInOffline(player());
  auto& p = openReady<qwd::party_list>("partyList", {});
  // The number of the button is the slot it opens: btn4 hands on party_box_num 4.
  tapOn(p.cards()[0]->child("btn4"));
  EXPECT_EQ(lastCall(), testsupport::pageChange(qwd::Pages::select_list, qwd::Transition::left));
  const Record h = handed();
  EXPECT_EQ(h.get("select_item_type"), Value("party"));
  EXPECT_EQ(h.get("party_num"), Value(0.0));
  // The picker needs both the team and the slot to know where the chosen card goes.
  EXPECT_EQ(h.get("party_box_num"), Value(4.0));
}

TEST_F(CardTab, CardListSortsByTheStoredKeyAndKeepsItsOwnContext) {
  signInOffline(player());
  // Both orders are stored before the page opens. Two different keys under two contexts show that
  // the page reads its own.
  qwd::dataController::saveSortConfig("rareheight", "item_list");
  qwd::dataController::saveSortConfig("lvlow", "sell");
  auto& p = openReady<qwd::item_list>("itemList", {});
  EXPECT_EQ(p.sortKey(), "rareheight");
  ASSERT_EQ(p.cards().size(), 9u);
  // Two cards share the top rarity, and this one is expected to stay ahead of the other.
  EXPECT_EQ(p.cards().front().cardOwnedID, kSsr);
  EXPECT_EQ(driver.text("itemList.max_member"), "9/100");
  EXPECT_FALSE(clip->child("nextP")->visible());
  EXPECT_EQ(p.rows().size(), 9u);

  driver.tap("itemList.sortBtn");
  ASSERT_TRUE(p.sortWindow()->isOpen());
  // The choice takes effect with the tap: the list is sorted again, the window closes and the key
  // is stored under "item_list".
  tapOn(p.sortWindow()->window()->child("btn2"));  // レベルの高い順
  EXPECT_EQ(p.sortKey(), "lvheight");
  EXPECT_FALSE(p.sortWindow()->isOpen());
  EXPECT_EQ(p.cards().front().cardOwnedID, kTopHunter);
  EXPECT_EQ(qwd::dataController::getSortConfig("item_list"), "lvheight");
  EXPECT_EQ(qwd::dataController::getSortConfig("sell"), "lvlow") << "the picker's order is its own";

  driver.advance(2000);  // the rows have slid in
  tapOn(p.rows()[0]->child("btn"));
  EXPECT_EQ(lastCall(), testsupport::pageChange(qwd::Pages::detail_item, qwd::Transition::left));
  // The tapped row must hand on the card it shows after the sorting. The hunter now leads the
  // list, so its id is expected from row 0.
  EXPECT_EQ(handed().get("select_item_id"), Value(kTopHunter));
}

TEST_F(CardTab, CardListPagesThirtyAtATime) {
  signInOffline(player(22));  // 31 cards
  auto& p = openReady<qwd::item_list>("itemList", {});
  // Nine cards and 22 more make 31: one page of 30 and a second with a single card, hence two
  // markers.
  EXPECT_EQ(p.paging()->markers()->numChildren(), 2u);
  EXPECT_TRUE(clip->child("nextP")->visible());
  EXPECT_EQ(p.rows().size(), 30u);
  driver.tap("itemList.nextP");
  EXPECT_EQ(p.rows().size(), 1u);
  EXPECT_FALSE(clip->child("nextP")->visible());
  EXPECT_TRUE(clip->child("prevP")->visible());
  // Markers count from 0, so 1 is the second and last page.
  EXPECT_EQ(p.paging()->range().shownMarker(), 1u);
}

// The picker counts the cards it lists for its operation over the card
// box's size, under its own caption: of Alice's nine cards the parties leave
// out the SH card, fusion also the support card, promotion also the trainees.
TEST_F(CardTab, ThePickersCountTheCardsTheyList) {
  signInOffline(player());
  const std::pair<const char*, const char*> cases[] = {
      {"party", "8/100"}, {"power", "7/100"}, {"evo", "5/100"}, {"sell", "8/100"}, {"power_list_select", "8/100"}};
  for (const auto& [type, count] : cases) {
    SCOPED_TRACE(type);
    // One set of parameters serves every operation: the team and slot matter to the party picker,
    // the card id to those that work on a chosen card.
    openReady<qwd::select_list>("selectList", Record{{"select_item_type", type}, {"party_num", 0.0},
                                                     {"party_box_num", 1.0}, {"select_item_id", kSsr}});
    EXPECT_EQ(driver.text("selectList.max_member"), count);
    EXPECT_EQ(driver.text("selectList.max_title"), qwd::select_list::COUNT_TITLE);
    reopen();
  }
}

TEST_F(CardTab, PartyPickerMarksWhatTheTeamRulesForbid) {
  signInOffline(player());
  // Slot 0 is the leader's place. The support card may not lead and is marked "supporter", while
  // alice-o1 is marked "used" because it is already in the team.
  auto& leader = openReady<qwd::select_list>(
      "selectList", Record{{"select_item_type", "party"}, {"party_num", 0.0}, {"party_box_num", 0.0}});
  EXPECT_EQ(driver.text("selectList.title"), "参加兵士");
  EXPECT_EQ(leader.cards().size(), 8u) << "no SH card is listed";
  EXPECT_EQ(leader.tileOf("alice-o2")->currentLabel(), "supporter");
  EXPECT_EQ(leader.tileOf(kTopHunter)->currentLabel(), "normal");
  EXPECT_EQ(leader.tileOf("alice-o1")->currentLabel(), "used");
  EXPECT_EQ(driver.label("selectList.icon3"), "out");
  reopen();

  auto& slot3 = openReady<qwd::select_list>(
      "selectList", Record{{"select_item_type", "party"}, {"party_num", 0.0}, {"party_box_num", 3.0}});
  EXPECT_EQ(slot3.tileOf("alice-o2")->currentLabel(), "used") << "a supporter may follow but is in the team";
  EXPECT_EQ(slot3.tileOf(kSsr)->currentLabel(), "normal") << "11 + 16 fits 30";
  // The tap does not place the card. It goes to select_item with the card and the slot, and the
  // placing is confirmed there.
  tapTile(slot3, kSsr);
  EXPECT_EQ(lastCall(), testsupport::pageChange(qwd::Pages::select_item, qwd::Transition::left));
  const Record h = handed();
  EXPECT_EQ(h.get("select_item_id"), Value(kSsr));
  EXPECT_EQ(h.get("party_box_num"), Value(3.0));
}

TEST_F(CardTab, SalePickerCountsToTenAndKeepsTheChoiceOverSorting) {
  signInOffline(player(10));
  // Starts with one card chosen, handed over as if the player came back from the sale page.
  auto& p = openReady<qwd::select_list>("selectList", Record{{"select_item_type", "sell"},
                                                             {"sell_selected_list", Value::List{"alice-x0"}}});
  // Cards that may not be sold keep a mark of their own: the favourite "used_favorite", a team
  // member "used".
  EXPECT_EQ(p.tileOf(kFavourite)->currentLabel(), "used_favorite");
  EXPECT_EQ(p.tileOf("alice-o1")->currentLabel(), "used");
  EXPECT_EQ(p.tileOf("alice-x0")->currentLabel(), "selected") << "the handed list is chosen";
  // Nine taps and the handed card make ten, the most that may be chosen.
  for (int i = 1; i < 10; ++i) tapTile(p, "alice-x" + std::to_string(i));
  ASSERT_EQ(p.selection().size(), 10u);
  // The hunter could be sold, so only the limit stands against this eleventh card. The selection
  // stays as it was and the player is told why.
  tapTile(p, kTopHunter);
  EXPECT_EQ(p.selection().size(), 10u);
  EXPECT_TRUE(shows(*clip, qwd::pickerRules::LIMIT_REACHED));
  p.dialog()->closeCommentWindow();

  // A second tap takes a card out again. alice-x3 was the fourth chosen, so alice-x4 moves from 5
  // to 4.
  tapTile(p, "alice-x3");  // frees a place; the marks follow
  EXPECT_EQ(p.tileOf("alice-x4")->childAs<platform::DisplayObjectContainer>("thum")->childAs<platform::TextField>("selectedNum.num")->text(), "4");
  driver.tap("selectList.sortBtn");
  tapOn(p.sortWindow()->window()->child("btn0"));
  // Sorting lays the tiles out anew, so the selection has to be kept by card id and the marks put
  // back from it.
  EXPECT_EQ(p.selection().size(), 9u) << "sorting keeps the cards chosen";
  EXPECT_EQ(p.tileOf("alice-x9")->currentLabel(), "selected");
  EXPECT_EQ(qwd::dataController::getSortConfig("sell"), "rareheight");

  tapOn(clip->findChild("btnBar.btn"));
  EXPECT_EQ(lastCall(), testsupport::pageChange(qwd::Pages::sell, qwd::Transition::left));
  // The ids are handed on in the order of choosing, not of the new sorting: x0, x1, x2 and then
  // x4, since x3 was taken out.
  const auto chosen = ids(handed().get("sell_selected_list"));
  ASSERT_EQ(chosen.size(), 9u);
  EXPECT_EQ(chosen[0], "alice-x0");
  EXPECT_EQ(chosen[3], "alice-x4");
}

TEST_F(CardTab, FodderPickerLeavesOutTheTargetAndAsksForAChoice) {
  signInOffline(player());
  auto& p = openReady<qwd::select_list>("selectList", Record{{"select_item_type", "power_list_select"},
                                                             {"select_item_id", kTopHunter},
                                                             {"power_selected_list", Value::List{}}});
  // The card being strengthened stays in the list but is marked as used, so it cannot look like
  // free fodder.
  EXPECT_EQ(p.tileOf(kTopHunter)->currentLabel(), "used");
  EXPECT_EQ(p.tileOf(kTopHunter)->childAs<platform::TextField>("state")->text(), "使用中");
  // Going on with an empty selection only shows a message. The page stays open, which lets the
  // test close the dialog and go back from here.
  tapOn(clip->findChild("btnBar.btn"));
  EXPECT_TRUE(shows(*clip, qwd::pickerRules::NOTHING_CHOSEN));
  p.dialog()->closeCommentWindow();
  driver.tap("selectList.prevBtn");
  EXPECT_EQ(lastCall(), testsupport::pageChange(qwd::Pages::powerup, qwd::Transition::right));
  EXPECT_EQ(handed().get("power_selected_list"), Value(Value::List{})) << "back hands the list back as it came";
}

TEST_F(CardTab, ChosenCardRefusesACostOverTheCapacityAndPlacesALeader) {
  signInOffline(player());
  // Placed through the player and not through the pages, so that the team is nearly at its
  // capacity before the picker is tried.
  auto placed = Me::my->setCardOwnedAsAMemberOfTheParty(kSsr, 0, 2);  // the team's cost: 3 + 8 + 16 = 27
  ASSERT_TRUE(settle(placed));
  auto params = [](const char* id, double slot) {
    return Record{{"select_item_type", "party"}, {"select_item_id", id}, {"select_item_obj", id},
                  {"party_num", 0.0}, {"party_box_num", slot}};
  };
  // A second SSR in the free slot 3 would take the team from 27 past its capacity of 30.
  openReady<qwd::select_item>("selectItem", params(kSecondSsr, 3));
  EXPECT_EQ(driver.text("selectItem.name_id"), "盗賊ギーナ") << "the card handed on is shown";
  driver.tap("selectItem.btn0");
  EXPECT_TRUE(shows(*clip, qwd::teamRules::COST_OVER));
  // The message alone is not enough: the team must still have the three members it had before the
  // tap.
  EXPECT_EQ(Me::my->teamsOwned().teams[0].size(), 3u) << "nothing is placed";
  reopen();

  // A swap of equal cost at slot 0 stays at 27; the new leader is announced.
  TempStore::leaderSet = false;
  openReady<qwd::select_item>("selectItem", params(kTopHunter, 0));
  EXPECT_EQ(driver.text("selectItem.lv"), "lv.20");
  driver.tap("selectItem.btn0");
  // Placing ends on a later turn, and the change of page marks the end. The team and the flag are
  // read only after it.
  ASSERT_TRUE(
      until([&] { return lastCall() == testsupport::pageChange(qwd::Pages::party_list, qwd::Transition::right); }));
  EXPECT_EQ(Me::my->teamsOwned().teams[0][0], kTopHunter);
  EXPECT_TRUE(TempStore::leaderSet);
  EXPECT_EQ(handed().get("party_num"), Value(0.0)) << "the party page shows the edited team";
}

TEST_F(CardTab, SalePageSumsThePricesAndSellsOnce) {
  signInOffline(player());
  // Kept before the sale, since the check at the end compares the gain and not a fixed amount.
  const double money = Me::my->money;
  auto& p = openReady<qwd::sell>("sellPage", Record{{"sell_selected_list", Value::List{kTopHunter, kTrainee1}}});
  // Level 20 × 10 for the hunter, level 1 × 5 for the trainee.
  EXPECT_EQ(p.total(), 205);
  EXPECT_EQ(driver.text("sellPage.get_money"), "205");
  // Places count from 0: two cards fill item0 and item1, and item2 is the first empty one.
  EXPECT_EQ(driver.label("sellPage.item1"), "selected");
  EXPECT_EQ(driver.label("sellPage.item2"), "normal");
  driver.tap("sellPage.sellBtn");
  tapDialog(*clip, "btn0");
  ASSERT_TRUE(
      until([&] { return lastCall() == testsupport::pageChange(qwd::Pages::my_items, qwd::Transition::right); }));
  // The player must gain exactly the total shown on the page, and the sold card must be gone from
  // the record.
  EXPECT_EQ(Me::my->money, money + 205);
  EXPECT_FALSE(Me::my->cardsOwned().findOneByID(kTopHunter));
  // An empty list is handed back, so the picker does not start with cards that are already sold.
  EXPECT_EQ(handed().get("sell_selected_list"), Value(Value::List{}));
}

TEST_F(CardTab, SaleAgainstTheStandInGrantsOnceWhenTheReplyIsLost) {
  signUpOnServer();
  std::string trainee;
  // The server gives the owned ids, so the trainee is looked up by its kind of card.
  for (const auto& c : Me::my->cardsOwned().array())
    if (c->cardSID() == "esa-dark-1") trainee = c->cardOwnedID();
  ASSERT_FALSE(trainee.empty());
  const double money = Me::my->money;
  // The server carries out the first sale but its reply is lost, so server and player disagree
  // until the retry.
  server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, "card/sell", 1);
  auto& p = openReady<qwd::sell>("sellPage", Record{{"sell_selected_list", Value::List{trainee}}});
  EXPECT_EQ(p.total(), 5);
  driver.tap("sellPage.sellBtn");
  tapDialog(*clip, "btn0");
  ASSERT_TRUE(until([&] { return lastCall() == "loadingOut"; }));
  // Nothing is added on the player's side before a reply arrives, even though the server has
  // already sold the card.
  EXPECT_EQ(Me::my->money, money) << "the player stays as he was";
  // The retry dialog's tap sells again: the same request, answered with the
  // first reply.
  ASSERT_TRUE(shell.tapRetry()) << "the dialog offers the retry";
  ASSERT_TRUE(
      until([&] { return lastCall() == testsupport::pageChange(qwd::Pages::my_items, qwd::Transition::right); }));
  const auto calls = newCalls();
  std::vector<std::string> outcomes;
  for (const auto& c : calls)
    if (c.path == "card/sell") outcomes.push_back(c.outcome);
  // The server saw two requests but carried out one sale: the second was answered from the first,
  // so the card is paid for once.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"ok", "replayed"}));
  // One trainee at level 1 brings 5, and after two requests the gain must still be 5 and not 10.
  EXPECT_EQ(Me::my->money, money + 5);
  EXPECT_FALSE(Me::my->cardsOwned().findOneByID(trainee));

  // A total that is not the cards' price is refused.
  auto wrong = Me::my->sellCards({"nobody"}, 1);
  ASSERT_TRUE(settle(wrong));
  EXPECT_TRUE(wrong.isRejected());
}

}  // namespace

namespace {

TEST_F(CardTab, EveryPageOfTheTabReadsAsAScreen) {
  signInOffline(player(4));
  // Lets the page come to rest, checks the layout of the whole stage and then closes the page.
  // Without the closing, the next page would be measured together with this one.
  const auto check = [&](const char* name) {
    driver.advance(3000);  // rows slid in, banners faded
    EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, std::string("cards-") + name));
    reopen();
  };
  // Opened with plain open and not openReady, so here the time advanced in check is what the page
  // has to settle.
  open<qwd::my_items>("myItems");
  check("menu");
  openReady<qwd::party_list>("partyList", {});
  check("party");
  openReady<qwd::item_list>("itemList", {});
  check("list");
  // The picker and the sale page get cards already chosen, so their filled state is what the
  // layout check sees.
  openReady<qwd::select_list>("selectList", Record{{"select_item_type", "sell"},
                                                   {"sell_selected_list", Value::List{"alice-x0", "alice-x1"}}});
  check("picker");
  openReady<qwd::select_item>("selectItem", Record{{"select_item_type", "power"}, {"select_item_id", kTopHunter},
                                                   {"select_item_obj", kTopHunter}});
  check("chosen");
  openReady<qwd::sell>("sellPage", Record{{"sell_selected_list", Value::List{"alice-x0", "alice-x1", kTopHunter}}});
  check("sell");
}

}  // namespace
