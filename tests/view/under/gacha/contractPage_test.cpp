/*
 * Plays the contract pages gacha, k_gacha and a_gacha through taps and a driven clock, checking
 * what a balance arms, what a draw sends and what the next page receives. Offline tests set
 * balances directly, while tests signed up on the server also check requests, charges and granted
 * cards. A draw runs from a button tap to a question dialog, then through its btn0 to the
 * card/playGacha request and a page change, with the cards waiting in drawResultParams. A visit
 * ends in a fixed order: endVisit, closeContents, then the reset of the page object.
 */
#include "view/under/gacha/contractPage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "models/dynamics/CardOwnedGroup.h"
#include "view/under/game/PageFixture.h"
#include "view/under/gacha/a_gacha.h"
#include "view/under/gacha/drawResultParams.h"
#include "view/under/gacha/gacha.h"
#include "view/under/gacha/k_gacha.h"

namespace {

using platform::Record;
using qwd::Me;
using qwd::contractPage;

class ContractPageTest : public testgame::PageFixture {
 protected:
  // Gives an empty string when the panel is not attached, so a missing panel fails a text
  // comparison instead of stopping the test on a null child.
  std::string panelText() {
    auto panel = clip->findChild("detailCommentMc");
    return panel ? driver.text(clip->name() + ".detailCommentMc.comment") : "";
  }
  size_t cardsOwned() { return Me::my->cardsOwned().array().size(); }
  // Searches everything recorded in shell.calls so far, so a call from an earlier visit also
  // matches. A test that waits for the same page change twice has to clear the list in between.
  bool movedTo(const std::string& call) {
    return std::find(shell.calls.begin(), shell.calls.end(), call) != shell.calls.end();
  }
  // An amount of zero sends no request. The ASSERTs leave this helper alone: after a failed grant
  // the calling test still runs on, with the balance it had.
  void grantOnServer(double crystals, double stones = 0) {
    if (crystals > 0) {
      ASSERT_TRUE(settle(Me::my->acquireCrystals(crystals)));
    }
    if (stones > 0) {
      ASSERT_TRUE(settle(Me::my->acquireFreeCredits(stones)));
    }
  }
};

TEST_F(ContractPageTest, TheNormalPageOffersWhatTheShardsPayFor) {
  // The panel's two texts: what a draw costs, and that the shards are short.
  const std::string costs =
      "通常契約一回に消費する水晶片は 30個必要です。連続で契約を行う場合はその回数分水晶片を消費します。"
      "※所持水晶片が足りなくなると契約できません。";
  const std::string shortOfShards = "水晶が足りません!!※所持している水晶が足りない場合は契約ができません。";
  struct Case {
    double shards;
    const char* single;
    const char* repeated;
    // The count shown for the repeated draw. It reads "0" at 30 and 59 shards although one card is
    // affordable, because a repeated draw starts at two.
    const char* num;
    const std::string& panel;
    const char* consumption0;
    const char* consumption1;
  };
  // The balances sit on both sides of each step at 30 shards a card: 29 pays for none, 59 / 30
  // rounds down to 1, 60 gives 2 and 300 gives 10. 9999 would pay for 333 cards, but the count
  // stops at 10.
  const Case cases[] = {
      {29, "block", "block", "0", shortOfShards, "", ""},
      {30, "out", "block", "0", costs, "消費水晶片:30", ""},
      {59, "out", "block", "0", costs, "消費水晶片:30", ""},
      {60, "out", "out", "2", costs, "消費水晶片:30", "消費水晶片: 30×2=60"},
      {300, "out", "out", "10", costs, "消費水晶片:30", "消費水晶片: 30×10=300"},
      {9999, "out", "out", "10", costs, "消費水晶片:30", "消費水晶片: 30×10=300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shards);
    signInOffline({{"numOfCrystals", c.shards}});
    auto& page = open<qwd::gacha>("gachaPage");
    driver.advance(1100);
    EXPECT_EQ(driver.label("gachaPage.btn0"), c.single);
    EXPECT_EQ(driver.label("gachaPage.btn1"), c.repeated);
    EXPECT_EQ(driver.text("gachaPage.num"), c.num);
    // The cast drops the decimals that std::to_string would print for a double: "29" rather than
    // "29.000000".
    EXPECT_EQ(driver.text("gachaPage.cp"), std::to_string(static_cast<int>(c.shards)));
    EXPECT_EQ(driver.text("gachaPage.title"), "通常契約");
    EXPECT_EQ(driver.text("gachaPage.prevBtn.btnText"), "戻る");
    EXPECT_DOUBLE_EQ(clip->findChild("detailCommentMc")->y(), contractPage::PANEL_Y);
    EXPECT_EQ(panelText(), c.panel);
    EXPECT_EQ(driver.text("gachaPage.consumption0"), c.consumption0);
    EXPECT_EQ(driver.text("gachaPage.consumption1"), c.consumption1);
    driver.tap("gachaPage.btn1");
    // A blocked button must not open the question dialog, so the dialog's presence has to match
    // the "out" label.
    EXPECT_EQ(static_cast<bool>(dialogBox(*clip)), std::string(c.repeated) == "out") << "a blocked button asks nothing";
    page.endVisit();
    page.closeContents();
    // The local reference named page hides the fixture's member, hence this->page. The reference
    // dangles from here on, while clip is still there to show that the panel was removed.
    this->page.reset();
    EXPECT_FALSE(clip->findChild("detailCommentMc")) << "the panel goes with the visit";
    // The next pass opens a page under the same name, so the old clip has to leave the stage
    // first.
    clip->removeFromParent();
  }
}

TEST_F(ContractPageTest, ADrawIsReportedOnceEvenWhenItsReplyIsLostAndRetried) {
  signUpOnServer();
  // 70 shards arm a repeated draw of two: 60 are spent and 10 remain, which tells one charge from
  // two.
  grantOnServer(70);
  const size_t before = cardsOwned();
  open<qwd::gacha>("gachaPage");
  ASSERT_EQ(driver.label("gachaPage.btn1"), "out");
  // Drops the calls made by the sign-up, the grant and the opening, so that the later newCalls()
  // holds the traffic of the draw alone.
  newCalls();

  // The first report is applied by the server, but its reply never comes.
  server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, "card/playGacha", 1);
  driver.tap("gachaPage.btn1");
  ASSERT_TRUE(dialogBox(*clip));
  EXPECT_TRUE(shows(*dialogBox(*clip), "水晶片60個を消費して2人と通常契約しますか？"));
  tapDialog(*clip, "btn0");
  // Waits for the loading display to go away after the lost reply. At that point the draw must
  // count as over, or the buttons would stay locked behind the retry dialog.
  ASSERT_TRUE(until([&] { return movedTo("loadingOut"); }, 30000));
  EXPECT_FALSE(static_cast<contractPage&>(*page).drawing());
  EXPECT_TRUE(static_cast<contractPage&>(*page).repeatedArmed()) << "the buttons are armed again";

  // The retry dialog's tap draws again: the same cards go again, and the
  // server's answer to the repeat is its first reply.
  ASSERT_TRUE(shell.tapRetry()) << "the dialog offers the retry";
  ASSERT_TRUE(
      until([&] { return movedTo(testsupport::pageChange(qwd::Pages::gacha_movie, qwd::Transition::left)); }, 30000));
  const auto calls = newCalls();
  std::vector<platform::Value> reports;
  for (const auto& c : calls)
    if (c.path == "card/playGacha") reports.push_back(c.payload);
  ASSERT_EQ(reports.size(), 2u);
  // Comparing the whole payloads shows that the retry neither picks new cards nor changes any
  // other field; the server can then answer it as a repeat of the first.
  EXPECT_EQ(reports[0].toJson(), reports[1].toJson()) << "the retry repeats its request exactly";
  // 70 - 60 = 10: two requests arrived, but the shards were charged once.
  EXPECT_EQ(Me::my->numOfCrystals(), 10);
  EXPECT_EQ(cardsOwned(), before + 2) << "the cards are granted once";
  EXPECT_TRUE(movedTo("outUpMenu"));
  EXPECT_TRUE(movedTo("outUnderMenuWidthSound"));

  const auto params = qwd::drawResultParams::take();
  EXPECT_EQ(params.mode, "normal");
  EXPECT_EQ(params.timesToPlay, 2);
  EXPECT_FALSE(params.replay) << "a repeated draw never offers the replay";
  ASSERT_EQ(params.gachaDataArray.size(), 2u);
  for (const auto& card : params.gachaDataArray) {
    EXPECT_TRUE(card.img);
    EXPECT_TRUE(card.detail_img);
  }
}

// The replay flag depends on what is left after this draw: 60 - 30 = 30 pays for one more card, 59
// - 30 = 29 does not.
TEST_F(ContractPageTest, ASingleDrawSetsTheReplayOnlyWhenOneMoreCardIsPaid) {
  for (double shards : {60.0, 59.0}) {
    SCOPED_TRACE(shards);
    signInOffline({{"numOfCrystals", shards}});
    // Without this the second pass would find the first pass's page change and stop waiting before
    // its own draw is done.
    shell.calls.clear();
    open<qwd::gacha>("gachaPage");
    driver.tap("gachaPage.btn0");
    tapDialog(*clip, "btn0");
    ASSERT_TRUE(
        until([&] { return movedTo(testsupport::pageChange(qwd::Pages::gacha_movie, qwd::Transition::left)); }));
    const auto params = qwd::drawResultParams::take();
    EXPECT_EQ(params.timesToPlay, 1);
    EXPECT_EQ(params.replay, shards - 30 >= 30);
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }
}

TEST_F(ContractPageTest, LeavingDuringTheDrawOpensNoMovieAndTheServerKeepsTheDraw) {
  signUpOnServer();
  grantOnServer(30);
  const size_t before = cardsOwned();
  open<qwd::gacha>("gachaPage");
  driver.tap("gachaPage.btn0");
  tapDialog(*clip, "btn0");
  // The draw has to be still in flight here, otherwise the test would close a page that has
  // nothing left to abandon.
  ASSERT_TRUE(static_cast<contractPage&>(*page).drawing());
  page->endVisit();
  page->closeContents();
  page.reset();
  // The player's balance falls to 0 after the page object is gone, so the draw's bookkeeping must
  // not depend on the page.
  ASSERT_TRUE(until([&] { return callsTo("card/playGacha") == 1 && Me::my->numOfCrystals() == 0; }, 30000));
  // Gives a late page change time to show up before its absence is checked.
  driver.advance(500);
  EXPECT_FALSE(movedTo(testsupport::pageChange(qwd::Pages::gacha_movie, qwd::Transition::left)));
  EXPECT_EQ(cardsOwned(), before + 1);
}

TEST_F(ContractPageTest, AStaleCountIsRecomputedBeforeTheDrawAndNothingIsSent) {
  // At 5 stones a card, 10 stones arm a repeated draw of two. Taking one away leaves 9, which pays
  // for a single card.
  signInOffline({{"creditsFree", 10}, {"creditsPremium", 0}});
  auto& page = open<qwd::k_gacha>("k_gachaPage");
  ASSERT_TRUE(until([&] { return page.repeatedArmed(); }));
  EXPECT_EQ(page.repeatCount(), 2);
  driver.tap("k_gachaPage.btn1");
  // The item box's stamina refill spends a stone meanwhile.
  Me::my->creditsFree = 9;
  // Confirms the question asked for two cards, which cost 10 stones, when the balance is already
  // 9. The page has to count again at this tap rather than trust the count from when the dialog
  // opened.
  tapDialog(*shell.menu, "btn0");
  EXPECT_FALSE(page.drawing());
  ASSERT_TRUE(dialogBox(*shell.menu));
  EXPECT_TRUE(shows(*dialogBox(*shell.menu), Me::NOT_ENOUGH_CREDITS));
  // 9 / 5 rounds down to 1, so the single button stays armed and the repeated one is blocked.
  EXPECT_EQ(page.repeatCount(), 1);
  EXPECT_TRUE(page.singleArmed());
  EXPECT_FALSE(page.repeatedArmed());
  EXPECT_EQ(driver.label("k_gachaPage.btn1"), "block");
  EXPECT_EQ(driver.text("k_gachaPage.credit"), "9");
  EXPECT_EQ(Me::my->credits(), 9) << "nothing was drawn";
}

TEST_F(ContractPageTest, TheAreaPageStepsThroughTheChaptersAndRefusesWithoutAnEntry) {
  // Chapter 1: no entry, so the draw is refused before any request.
  signInOffline({{"numOfCrystals", 1500}});
  auto* area = &open<qwd::a_gacha>("a_gachaPage");
  EXPECT_TRUE(area->entries().empty());
  EXPECT_FALSE(clip->child("prevP")->visible());
  EXPECT_FALSE(clip->child("nextP")->visible());
  // The count follows the balance alone, 1500 / 150 = 10, even though there is no entry to draw
  // from. The refusal therefore comes after the question is confirmed, not from a blocked button.
  EXPECT_EQ(area->repeatCount(), 10);
  driver.tap("a_gachaPage.btn0");
  tapDialog(*clip, "btn0");
  ASSERT_TRUE(dialogBox(*clip));
  EXPECT_TRUE(shows(*dialogBox(*clip), qwd::a_gacha::NO_ENTRY));
  EXPECT_EQ(Me::my->numOfCrystals(), 1500);
  EXPECT_TRUE(area->singleArmed());
}

TEST_F(ContractPageTest, TheSpecialPageCarouselTurnsEverySevenSecondsAndStopsWithThePage) {
  signInOffline({{"creditsFree", 3}, {"creditsPremium", 2}});
  auto& page = open<qwd::k_gacha>("k_gachaPage");
  EXPECT_FALSE(page.singleArmed()) << "nothing is armed before the banners";
  // The buttons are armed once the banners are ready, so the count and the texts are read after
  // this wait.
  ASSERT_TRUE(until([&] { return page.singleArmed(); }));
  // 3 free and 2 bought stones make 5, the price of one card; neither kind would pay for it by
  // itself.
  EXPECT_EQ(page.repeatCount(), 1) << "free and bought stones count together";
  EXPECT_EQ(driver.text("k_gachaPage.consumption0"), "消費魔石:5");
  ASSERT_EQ(page.bannerCount(), 3u);
  EXPECT_TRUE(page.carouselRunning());
  auto strip = clip->child("b0");
  EXPECT_DOUBLE_EQ(strip->x(), qwd::k_gacha::STRIP_X);
  // Each turn moves the strip 544 to the left of its start at 45: -499 for the second banner,
  // -1043 for the third, then back to 45 for the first.
  const std::pair<size_t, double> turns[] = {{1, 45 - 544}, {2, 45 - 1088}, {0, 45}};
  int64_t settled = 0;  // the time already run since the last tick
  for (const auto& [index, x] : turns) {
    // The 1100 ms spent on the slide already count towards the next tick, so later passes advance
    // by CAROUSEL_MS - 1100. Advancing the full period each time would drift past the ticks.
    driver.advance(qwd::k_gacha::CAROUSEL_MS - settled);
    EXPECT_EQ(page.bannerIndex(), index);
    driver.advance(1100);
    settled = 1100;
    // The small tolerance allows for rounding in the slide's end position.
    EXPECT_NEAR(strip->x(), x, 0.5);
  }
  page.endVisit();
  page.closeContents();
  EXPECT_FALSE(page.carouselRunning());
  EXPECT_EQ(static_cast<platform::DisplayObjectContainer&>(*strip).numChildren(), 0u);
}

TEST_F(ContractPageTest, ThePurchaseQuestionComesAtOnceAndOnlyOnThePageThatAsks) {
  // 4 stones are one short of a card, which is what makes this page ask about buying more.
  signInOffline({{"creditsFree", 4}, {"creditsPremium", 0}});
  auto& page = open<qwd::k_gacha>("k_gachaPage");
  // Left before the banners are ready: nothing of the visit shows up later.
  page.endVisit();
  page.closeContents();
  this->page.reset();
  // Time enough for a callback left over from the closed visit to open its question, if one had
  // survived.
  driver.advance(2000);
  EXPECT_FALSE(dialogBox(*shell.menu));

  // The first reference died with its page object, so the second visit needs one of its own.
  auto& again = open<qwd::k_gacha>("k_gachaPage");
  ASSERT_TRUE(until([&] { return static_cast<bool>(dialogBox(*shell.menu)); }));
  EXPECT_TRUE(shows(*dialogBox(*shell.menu), qwd::k_gacha::BUY_QUESTION));
  EXPECT_EQ(driver.label("k_gachaPage.btn0"), "block");
  EXPECT_EQ(driver.text("k_gachaPage.consumption1"), "");
  tapDialog(*shell.menu, "btn0");
  EXPECT_TRUE(movedTo(testsupport::pageChange(qwd::Pages::point_shop_android, qwd::Transition::left)));
  (void)again;
}

}  // namespace
