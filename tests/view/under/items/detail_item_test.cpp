// The card detail page: its fields, the choose and favourite buttons, the
// release and its blocks, the bonus-point button and the books.
#include "view/under/items/detail_item.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CardTabFixture.h"
#include "models/statics/ItemType.h"
#include "utils/commentUtil.h"
#include "support/LayoutCheck.h"
#include "view/under/items/parameterController.h"
#include "view/under/items/teamRules.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::Me;

// A test holds one page at a time: the fixture's clip and page are replaced at the next opening,
// so reopen() has to come between two openings.
class CardDetail : public testitems::CardTabFixture {
 protected:
  // The id is handed on twice, as the selected id and as the selected object. The type defaults to
  // "member"; the promotion flow passes "evo". The returned reference dies with the page, so it
  // must not be used after reopen().
  qwd::detail_item& openCard(const std::string& id, const char* type = "member") {
    return openReady<qwd::detail_item>("detailItem", Record{{"select_item_type", type}, {"select_item_id", id},
                                                            {"select_item_obj", id}});
  }
  // Takes the current page down and opens nothing itself; the caller opens the next one. The visit
  // is ended and the contents closed while the page still exists, then the page is dropped, and
  // its clip leaves the stage last.
  void reopen() {
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }
  // Gives the markup instead of the plain text, because the colours of a field show nowhere else.
  std::string html(const std::string& path) { return clip->childAs<platform::TextField>(path)->htmlText(); }
};

TEST_F(CardDetail, TheFieldsOfACardAtItsTopLevelAndOfATrustedCard) {
  signInOffline(player());
  openCard(kTopHunter);
  EXPECT_EQ(driver.text("detailItem.exp"), "----");
  EXPECT_NE(html("lv").find("#FF0000"), std::string::npos) << "the top level in red";
  EXPECT_EQ(driver.text("detailItem.element"), "水");
  EXPECT_EQ(driver.label("detailItem.cardTypeIcons"), "n");
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "cards-detail"));
  reopen();
  openCard("alice-o2");  // the support card, trust 100
  EXPECT_NE(html("trust").find("#FF9900"), std::string::npos);
  EXPECT_NE(html("strength").find("#FF9900"), std::string::npos);
  EXPECT_EQ(driver.label("detailItem.cardTypeIcons"), "p");
  EXPECT_FALSE(clip->child("btn1")->visible()) << "a support card has no release";
}

TEST_F(CardDetail, ReleaseIsBlockedForTeamMembersAndFavouritesAndSellsOtherwise) {
  signInOffline(player());
  openCard("alice-o1");
  EXPECT_EQ(driver.label("detailItem.btn1"), "block") << "a team member";
  reopen();
  openCard(kFavourite);
  EXPECT_EQ(driver.label("detailItem.btn1"), "block") << "a favourite";
  EXPECT_EQ(driver.text("detailItem.btnText0"), "お気に入りを解除");
  // The button opens a dialog first, and the flag changes some time after the dialog is confirmed,
  // hence the polling of the owned card.
  driver.tap("detailItem.btn0");
  tapDialog(*clip, "btn0");
  ASSERT_TRUE(until([&] { return !Me::my->cardsOwned().findOneByID(kFavourite)->isFav(); }));
  EXPECT_EQ(driver.label("detailItem.btn1"), "out") << "no longer a favourite";
  // Read after the favourite is undone and just before the release, so the difference of 10
  // belongs to the release alone.
  const double money = Me::my->money;
  driver.tap("detailItem.btn1");
  tapDialog(*clip, "btn0");
  // The request to go back marks the end of the release; money and ownership are compared after
  // it.
  ASSERT_TRUE(until([&] { return lastCall() == "goBackPrev"; }));
  EXPECT_EQ(Me::my->money, money + 10);
  EXPECT_FALSE(Me::my->cardsOwned().findOneByID(kFavourite));
}

TEST_F(CardDetail, ChoosingForAPartyChecksTheTeamRulesAndBackFollowsTheFlow) {
  signInOffline(player());
  // Box 0 is the leader's place, and alice-o2 is a support card, so the choice has to be refused
  // by the leader rule.
  auto& p = openReady<qwd::detail_item>("detailItem", Record{{"select_item_type", "party"}, {"select_item_id", "alice-o2"},
                                                             {"select_item_obj", "alice-o2"}, {"party_num", 1.0},
                                                             {"party_box_num", 0.0}});
  EXPECT_EQ(driver.text("detailItem.btnText0"), "選択する");
  driver.tap("detailItem.btn0");
  EXPECT_TRUE(shows(*clip, qwd::teamRules::SUPPORTER_AS_LEADER));
  p.dialog()->closeCommentWindow();
  driver.tap("detailItem.prevBtn");
  EXPECT_EQ(lastCall(), testsupport::pageChange(qwd::Pages::select_list, qwd::Transition::right));
  reopen();
  // The flag is stored outside the page, so it is set before the page opens, together with the
  // type "evo".
  qwd::TempStore::appDataItems.evo = true;
  openCard(kTrainee1, "evo");
  driver.tap("detailItem.prevBtn");
  EXPECT_EQ(lastCall(), testsupport::pageChange(qwd::Pages::evolution, qwd::Transition::right))
      << "back to the promotion page";
}

// Choosing a card for a party slot: a card that fits is placed and the page
// goes back to the party; one that would take the team's cost over the
// capacity shows why and sends nothing. (Alice's level gives 30; her team
// costs 3 + 8.)
TEST_F(CardDetail, ChoosingForAPartyRefusesACostOverTheCapacity) {
  // Signing in once, before the loop, is deliberate: the card placed by the first case is still in
  // the team when the second is tried. The team starts at 3 + 8 = 11 of 30, which leaves 19 for
  // both cards. The order of the cases therefore matters.
  signInOffline(player());
  struct Case {
    const char* card;
    double slot;
    bool placed;
  };
  const Case cases[] = {{kSsr, 2, true}, {kSecondSsr, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    openReady<qwd::detail_item>("detailItem", Record{{"select_item_type", "party"}, {"select_item_id", c.card},
                                                     {"select_item_obj", c.card}, {"party_num", 0.0},
                                                     {"party_box_num", c.slot}});
    // Marking the card read changes the player too. Letting it finish before the count is taken
    // keeps it from being mistaken for something the tap sent.
    driver.advance(100);  // the read mark has been set
    const auto changes = facade->playerChanges();
    const auto members = Me::my->teamsOwned().teams[0].size();
    driver.tap("detailItem.btn0");
    if (c.placed) {
      ASSERT_TRUE(until(
          [&] { return lastCall() == testsupport::pageChange(qwd::Pages::party_list, qwd::Transition::right); }));
      EXPECT_EQ(Me::my->teamsOwned().teams[0].size(), members + 1);
    } else {
      // A refusal brings no page change to wait for, so a fixed 100 ms passes before the checks
      // that nothing was sent.
      driver.advance(100);
      EXPECT_TRUE(shows(*clip, qwd::teamRules::COST_OVER));
      EXPECT_EQ(facade->playerChanges(), changes) << "nothing is sent";
      EXPECT_NE(lastCall(), testsupport::pageChange(qwd::Pages::party_list, qwd::Transition::right));
    }
    reopen();
  }
}

// Against the stand-in: every set-up of the page marks its card read, the
// first opening and every later one, without the busy indicator.
TEST_F(CardDetail, EverySetUpMarksTheCardRead) {
  // A fatal failure inside a helper ends just the helper; the macro ends the test as well, before
  // the next line takes the front of a card list that might be empty.
  ASSERT_NO_FATAL_FAILURE(signUpOnServer());
  const std::string id = Me::my->cardsOwned().array().front()->cardOwnedID();
  for (size_t visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    // Cleared for each visit, so that the "hideLoading" found below cannot stem from the sign-up
    // or the visit before.
    shell.calls.clear();
    openCard(id);
    // This count runs on across the visits, 1 after the first and 2 after the second, so a
    // repeated or left-out mark fails the comparison.
    ASSERT_TRUE(until([&] { return callsTo("card/markRead") == visit; }, 20000));
    ASSERT_TRUE(until([&] { return lastCall() == "showLoading"; }, 20000));
    EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "hideLoading"), shell.calls.end());
    EXPECT_TRUE(Me::my->cardsOwned().findOneByID(id)->hasBeenRead());
    reopen();
  }
}

TEST_F(CardDetail, BonusPointsAndBooks) {
  auto card = testplayers::ownedCard("alice-b", "card0001-1");
  card.set("bonusPoint", 1.0);
  auto rec = player();
  // The card joins the record before the sign-in, which is what makes it one of the player's owned
  // cards.
  rec.at("cardObjsOwned").push(card);
  signInOffline(rec);
  auto& p = openCard("alice-b");
  ASSERT_TRUE(clip->child("btn2")->visible());
  EXPECT_EQ(driver.text("detailItem.btnText2"), "能力値画面");
  driver.tap("detailItem.btn2");
  // Fatal on purpose, since the next lines go through the box.
  ASSERT_TRUE(p.bonusBox() && p.bonusBox()->isOpen());
  tapOn(p.bonusBox()->box()->findChild("up0.upBtn"));
  tapOn(p.bonusBox()->box()->findChild("closeBtn"));
  // The single point goes to row 0, and closing the box applies it. The page's own card is tested
  // for null while polling; the player's list is checked separately afterwards.
  ASSERT_TRUE(until([&] { return p.card() && p.card()->bonusPoint == 0 && !clip->child("btn2")->visible(); }));
  EXPECT_EQ(Me::my->cardsOwned().findOneByID("alice-b")->bonusPoint(), 0);

  // A skill book raises the shown skill level at once.
  qwd::ItemOwnedObject book;
  // The book lives on the test's stack and is passed by address, so it has to outlast the effect;
  // the wait below ends before it goes out of scope.
  book.itemType = qwd::ItemType::findOneBySID("bs_rise_of_book");
  ASSERT_TRUE(book.itemType);
  ASSERT_TRUE(p.itemEffect({"Books", &book, nullptr}));
  ASSERT_TRUE(until([&] { return p.card()->bslv == 2; }));
  EXPECT_EQ(driver.text("detailItem.bslv"), "2/10");
  EXPECT_EQ(p.field(), "detail_item");
  EXPECT_EQ(p.getCardOwnedID(), "alice-b");
}

}  // namespace
