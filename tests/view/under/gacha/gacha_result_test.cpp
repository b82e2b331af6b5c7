/*
 * Checks the result page from the first card sliding in to the way back or the replay. A test
 * picks cards, hands them on through drawResultParams and opens the page, which shows one card a
 * tick, then opens the item box, raises the comment panel and counts as finished. The replay
 * button is usable from then on, so the replay tests wait for finished() before tapping it. The
 * server tests also check the counter request and the charge of a replay.
 */
#include "view/under/gacha/gacha_result.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "view/under/game/PageFixture.h"
#include "utils/slideBar.h"
#include "view/under/gacha/drawResultParams.h"

namespace {

using qwd::Me;
using qwd::drawResultParams;
using qwd::gacha_result;

class GachaResultTest : public testgame::PageFixture {
 protected:
  // EXPECT is used because ASSERT cannot return from a function that has a result. If the pick
  // fails, value() is therefore still read.
  std::vector<qwd::CardObject> pick(int n, const std::string& lot = "gacha-free") {
    auto picked = facade->pickAndGetCardObject(lot, n);
    EXPECT_TRUE(settle(picked));
    return picked.value();
  }
  gacha_result& openWith(const std::string& mode, std::vector<qwd::CardObject> cards, bool replay) {
    drawResultParams p;
    p.mode = mode;
    // The size has to be read before the cards are moved into the parameters below.
    p.timesToPlay = static_cast<int>(cards.size());
    p.replay = replay;
    p.gachaDataArray = std::move(cards);
    p.handOn();
    return openOnHandedParams<gacha_result>("gachaResultPage");
  }
  bool called(const std::string& call) {
    return std::find(shell.calls.begin(), shell.calls.end(), call) != shell.calls.end();
  }
  std::string comment() { return driver.text("gachaResultPage.detailCommentMc.comment"); }
};

// Card 1 is in view at the start and nine ticks bring in the other nine. The tenth tick finds no
// further card and begins the ending.
TEST_F(GachaResultTest, TenCardsSlideInOneEveryTickAndThenThePageFinishes) {
  useTasks({});
  signInOffline();
  const auto cards = pick(10);
  auto& page = openWith("normal", cards, false);
  ASSERT_EQ(page.panels().size(), 10u);
  EXPECT_EQ(page.cardInView(), 0);
  EXPECT_EQ(comment(), cards[0].detail_text) << "every visit starts at the first card";
  EXPECT_FALSE(clip->child("prevBtn")->visible());
  EXPECT_FALSE(clip->child("replayBtn")->visible());
  for (int i = 1; i <= 9; ++i) {
    driver.advance(gacha_result::TICK_MS);
    EXPECT_EQ(page.cardInView(), i) << "card " << i + 1 << " comes into view at " << i * 1.5 << " s";
  }
  // A short step past the ninth tick lets the comment change to the last card while the ending has
  // not begun.
  driver.advance(100);
  EXPECT_EQ(comment(), cards[9].detail_text);
  EXPECT_FALSE(called("itemBoxOpen"));
  // Completes the tenth tick: the 100 ms already run are taken off, so the clock stands exactly on
  // it.
  driver.advance(gacha_result::TICK_MS - 100);
  EXPECT_TRUE(called("itemBoxOpen")) << "the tick after the last card";
  EXPECT_FALSE(page.finished());
  // The page is not finished at the tick itself but once the panel has come to rest at COMMENT_Y.
  driver.advance(1100);
  EXPECT_TRUE(page.finished()) << "the panel has risen";
  EXPECT_DOUBLE_EQ(clip->findChild("detailCommentMc")->y(), gacha_result::COMMENT_Y);
  EXPECT_TRUE(clip->child("prevBtn")->visible());
  EXPECT_EQ(driver.text("gachaResultPage.prevBtn.btnText"), "戻る");
  EXPECT_FALSE(clip->child("replayBtn")->visible()) << "no replay after a repeated draw";
  // The view rests on the last card, so there is a card before it and none after it.
  EXPECT_TRUE(page.bar()->prevBtn()->visible()) << "only the previous-card arrow";
  EXPECT_FALSE(page.bar()->nextBtn()->visible());
  EXPECT_EQ(page.cardInView(), 9);
  driver.tap("gachaResultPage.prevBtn");
  EXPECT_TRUE(called(testsupport::pageChange(qwd::Pages::my_gacha, qwd::Transition::right)));
  EXPECT_TRUE(called("inUnderMenuWithSoundReset"));
}

TEST_F(GachaResultTest, OneCardOffersTheReplayWhenTheBalanceCoversIt) {
  for (bool replay : {true, false}) {
    SCOPED_TRACE(replay);
    signInOffline({{"numOfCrystals", 30}});
    auto& page = openWith("normal", pick(1), replay);
    // With one card the first tick already begins the ending, yet the page is not finished until
    // the panel has risen.
    driver.advance(gacha_result::TICK_MS);
    EXPECT_FALSE(page.finished());
    EXPECT_FALSE(page.bar()->prevBtn()->visible()) << "no arrow for one card";
    driver.advance(1100);
    ASSERT_TRUE(page.finished());
    // The button follows the flag handed on with the draw. The balance is 30 in both passes, so it
    // cannot be what makes the difference.
    EXPECT_EQ(clip->child("replayBtn")->visible(), replay);
    EXPECT_EQ(driver.text("gachaResultPage.replay"), replay ? "再契約する" : "");
    EXPECT_EQ(driver.text("gachaResultPage.consumption0"), replay ? "消費水晶片:30" : "");
    page.endVisit();
    page.closeContents();
    this->page.reset();
    // The clip outlives the page object, which allows a check that the card panels were taken out
    // and the one base child was left.
    EXPECT_EQ(clip->childAs<platform::DisplayObjectContainer>("addArea")->numChildren(), 1u) << "only the base stays";
    clip->removeFromParent();
  }
}

TEST_F(GachaResultTest, PanelsOfSpecialKindsShowNoAttacksNorElement) {
  qwd::CardObject regular, esa;
  regular.title = "SR";
  regular.bsa_name = "烈火斬";
  regular.ssa_name = "連撃";
  regular.element = "fire";
  regular.style = "fighter";
  regular.stars = "★★★★★";
  regular.name_id = "剣士";
  regular.titleName = "アラン";
  // The copy keeps the attacks, element and style filled in, so their blank texts below can come
  // only from the title.
  esa = regular;
  esa.title = "ESA1";
  // The stars are emptied in the data itself; unlike the other four fields, they are not shown to
  // be hidden by the title.
  esa.stars = "";
  const auto a = gacha_result::panelTexts(regular, 1);
  EXPECT_EQ(a.bsa, "BS:烈火斬");
  EXPECT_EQ(a.ssa, "SS:連撃");
  EXPECT_EQ(a.element, "属性:fire");
  EXPECT_EQ(a.style, "職種:fighter");
  EXPECT_EQ(a.name_id, "剣士 アラン");
  EXPECT_EQ(a.num, "1");
  for (const char* kind : {"ESA1", "ESA2", "SH"}) {
    esa.title = kind;
    const auto b = gacha_result::panelTexts(esa, 2);
    // Joining the five texts checks them at once: the sum is empty only if each part is.
    EXPECT_EQ(b.bsa + b.ssa + b.element + b.style + b.stars, "") << kind;
    EXPECT_EQ(b.num, "2");
  }
}

TEST_F(GachaResultTest, TheDrawIsCountedOnlyWhenAnEmploymentTaskIsOpen) {
  for (bool withTask : {false, true}) {
    SCOPED_TRACE(withTask);
    if (withTask)
      useTasks({{{"staticID", "hire"}, {"name", "傭兵を雇う"}, {"logicToJudge", "employmentCounter"},
                 {"targetNumber", "99"}}});
    else
      useTasks({});
    signUpOnServer();
    const auto cards = pick(2);
    // The first card is used twice, so the request has to merge copies: 3 for the lottery and 2
    // for that card.
    auto& page = openWith("normal", {cards[0], cards[0], cards[1]}, false);
    // counted() becomes true in both passes, so it marks the end of the counting step and not that
    // a request was sent.
    ASSERT_TRUE(until([&] { return page.counted(); }, 30000));
    std::vector<devserver::AccountStore::Call> counts;
    // Other requests run as well, so the counter calls are filtered out by path.
    for (const auto& c : newCalls())
      if (c.path == "users/addToCounter") counts.push_back(c);
    if (!withTask) {
      EXPECT_TRUE(counts.empty()) << "no request without an open employment task";
    } else {
      ASSERT_EQ(counts.size(), 1u);
      const auto& amounts = counts[0].payload["id2numberToBeAdded"];
      EXPECT_EQ(counts[0].payload["counterName"].textOr(""), "employmentCounter");
      EXPECT_EQ(amounts["gacha-free"].numberOr(0), 3);
      // The two picked cards may turn out to be the same one, in which case all three copies fall
      // under one ID.
      const double same = cards[0].cardSID == cards[1].cardSID ? 3 : 2;
      EXPECT_EQ(amounts[cards[0].cardSID].numberOr(0), same);
    }
    page.endVisit();
    page.closeContents();
    this->page.reset();
    clip->removeFromParent();
    // The next pass signs up again and needs a server without this pass's player and calls.
    server.reset();
  }
}

TEST_F(GachaResultTest, TheReplayDrawsOneCardOfTheSameContractAndPlaysItsMovie) {
  signUpOnServer();
  // 60 shards pay for the replay and leave 30, just enough for the next page to offer another.
  ASSERT_TRUE(settle(Me::my->acquireCrystals(60)));
  auto& page = openWith("normal", pick(1), true);
  ASSERT_TRUE(until([&] { return page.finished(); }, 30000));
  // Read after the page has finished and before the tap, so the difference is the one card that
  // the replay grants.
  const size_t before = Me::my->cardsOwned().array().size();
  driver.tap("gachaResultPage.replayBtn");
  ASSERT_TRUE(
      until([&] { return called(testsupport::pageChange(qwd::Pages::gacha_movie, qwd::Transition::right)); }, 30000));
  EXPECT_EQ(Me::my->numOfCrystals(), 30);
  EXPECT_EQ(Me::my->cardsOwned().array().size(), before + 1);
  // The replay fills the parameters anew for the movie page, with one card and a replay flag
  // worked out from the balance after the charge.
  const auto next = drawResultParams::take();
  EXPECT_EQ(next.mode, "normal");
  EXPECT_EQ(next.timesToPlay, 1);
  EXPECT_TRUE(next.replay) << "30 shards still cover one more";
  ASSERT_EQ(next.gachaDataArray.size(), 1u);
  EXPECT_FALSE(called("inUnderMenuWithSoundReset")) << "the bottom menu stays out";
}

TEST_F(GachaResultTest, AnAreaReplayWithoutItsSettingIsRefusedBeforeAnyRequest) {
  // 300 shards would pay for an area card at 150, so the refusal below cannot be due to the
  // balance.
  signInOffline({{"numOfCrystals", 300}});
  auto& page = openWith("area", pick(1), true);
  ASSERT_TRUE(until([&] { return page.finished(); }));
  driver.tap("gachaResultPage.replayBtn");
  ASSERT_TRUE(dialogBox(*clip));
  EXPECT_TRUE(shows(*dialogBox(*clip), gacha_result::NO_SETTING));
  // The unchanged balance shows that the refusal came before anything was charged.
  EXPECT_EQ(Me::my->numOfCrystals(), 300);
}

}  // namespace
