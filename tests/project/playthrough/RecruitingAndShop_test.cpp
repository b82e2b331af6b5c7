#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Playthrough.h"
#include "models/dynamics/Me.h"
#include "view/under/gacha/gacha_result.h"

namespace playthrough {
namespace {

// Recruiting and the shop, as a person plays them: the recruiting tab, the
// normal contract with one card, its draw movie and result, one more card
// from the result page, back to the menu and a repeated draw; then the
// shop tab and one card-box extension. Every draw and the extension are
// checked on the player (and at the stand-in) afterwards.

// The dialog of the page shown: its text and a tap on `button`.
void answerPageDialog(Playthrough& t, const std::string& text, const std::string& button) {
  auto& page = *t.game->setup->contents();
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return Playthrough::dialogBox(page) != nullptr; }, 10000))
      << "a dialog: " << text;
  EXPECT_TRUE(Playthrough::showsText(*Playthrough::dialogBox(page), text));
  t.tapDialog(page, button);
}

size_t cardsHeld() { return static_cast<size_t>(qwd::Me::my->numOfMembers()); }

// What the player held before a draw.
struct Held {
  size_t cards = cardsHeld();
  double shards = qwd::Me::my->numOfCrystals();
};

// From the movie page to the finished result page: `cards` more cards are
// held and `shards` fewer shards than `before` when the result page opens
// (the rewards of the tasks the draw completes come later); the task sheets
// that follow are read and closed.
qwd::gacha_result& watchTheDraw(Playthrough& t, const Held& before, const std::string& movie, size_t cards,
                                double shards) {
  const size_t held = before.cards;
  const double had = before.shards;
  t.reach(movie);
  t.reach("gachaResultPage");
  EXPECT_EQ(cardsHeld(), held + cards);
  EXPECT_EQ(qwd::Me::my->numOfCrystals(), had - shards);
  auto* result = dynamic_cast<qwd::gacha_result*>(t.game->setup->clc());
  EXPECT_TRUE(result);
  EXPECT_TRUE(t.loop.runUntil([&] { t.driver.advance(50); return result->finished(); }, 60000)) << "every card shown";
  t.checkLayout("gachaResultPage-finished-" + std::to_string(result->params().timesToPlay));
  for (int quiet = 0, i = 0; quiet < 3 && i < 30; ++i) {
    t.play(500);
    const bool sheet = t.game->menu_layer->getChildByName("strategyTaskMc") || Playthrough::dialogBox(*t.game->menu_layer);
    quiet = sheet ? 0 : quiet + 1;
    if (sheet) closeTaskNotices(t);
  }
  t.shot("gachaResultPage-after-" + std::to_string(result->params().timesToPlay));
  return *result;
}

const Step kRecruitingAndShop[] = {
    {"the entrance's news read", [](Playthrough& t) {
       t.play(500);
       if (auto news = overlayWith(*t.game->menu_layer, "closeBtn")) t.tapOn(news->child("closeBtn"));
       t.play(300);
     }},
    {"shards earned on quests", [](Playthrough& t) {
       // 150 shards: one card, one more from the result page, then all the
       // shards pay for (the first contract's task brings more) at once.
       t.settle(qwd::Me::my->acquireCrystals(150 - qwd::Me::my->numOfCrystals()));
     }},
    {"the recruiting tab", [](Playthrough& t) {
       t.openTab(3);
       EXPECT_EQ(t.text("title"), "傭兵");
       EXPECT_EQ(t.text("ntitle"), "通常契約");
     }},
    {"one card under the normal contract", [](Playthrough& t) {
       t.tap("btn0");
       t.reach("gachaPage");
       EXPECT_EQ(t.text("cp"), "150");
       EXPECT_EQ(t.text("num"), "5");
       const Held before;
       t.tap("btn0");
       answerPageDialog(t, "水晶片30個を消費して1人と通常契約しますか？", "btn0");
       auto& result = watchTheDraw(t, before, "gachaMoviePage", 1, 30);
       EXPECT_EQ(result.params().timesToPlay, 1);
       EXPECT_TRUE(result.params().replay);
       EXPECT_TRUE(t.onPage("replayBtn")->visible());
       if (t.server) {
         EXPECT_EQ(okCalls(t, "card/playGacha").size(), 1u);
       }
     }},
    {"one more from the result page", [](Playthrough& t) {
       const Held before;
       t.tap("replayBtn");
       auto& result = watchTheDraw(t, before, "gachaMoviePage", 1, 30);
       EXPECT_EQ(result.params().timesToPlay, 1);
       if (t.server) {
         EXPECT_EQ(okCalls(t, "card/playGacha").size(), 2u);
       }
     }},
    {"back to the menu and a repeated draw", [](Playthrough& t) {
       t.tap("prevBtn");
       t.reach("myGacha");
       t.tap("btn0");
       t.reach("gachaPage");
       // Every card the shards pay for, at most ten.
       const int n = std::min(10, static_cast<int>(qwd::Me::my->numOfCrystals() / 30));
       ASSERT_GE(n, 2);
       EXPECT_EQ(t.text("num"), std::to_string(n));
       const Held before;
       t.tap("btn1");
       answerPageDialog(t, "水晶片" + std::to_string(30 * n) + "個を消費して" + std::to_string(n) + "人と通常契約しますか？", "btn0");
       auto& result = watchTheDraw(t, before, "gachaMoviePage", n, 30.0 * n);
       EXPECT_EQ(result.params().timesToPlay, n);
       EXPECT_FALSE(result.params().replay) << "a repeated draw never offers the replay";
       EXPECT_FALSE(t.onPage("replayBtn")->visible());
       if (t.server) {
         EXPECT_EQ(okCalls(t, "card/playGacha").size(), 3u);
       }
       t.tap("prevBtn");
       t.reach("myGacha");
     }},
    {"the shop tab and a card-box extension", [](Playthrough& t) {
       if (qwd::Me::my->credits() < 1) t.settle(qwd::Me::my->acquireFreeCredits(1));
       t.openTab(2);
       EXPECT_EQ(t.text("title"), "商店");
       t.tap("btn1");
       t.reach("boxUpgrade");
       const double limit = qwd::Me::my->cardBoxMax();
       const double stones = qwd::Me::my->credits();
       EXPECT_EQ(t.text("ndeck"), platform::numberToText(limit));
       EXPECT_EQ(t.text("deck"), platform::numberToText(limit + 5));
       t.tap("item0");
       answerPageDialog(t, "兵士の上限数を拡張しますか？", "btn0");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return qwd::Me::my->cardBoxMax() == limit + 5; }, 10000));
       t.play(200);
       EXPECT_EQ(qwd::Me::my->credits(), stones - 1);
       EXPECT_EQ(t.text("ndeck"), platform::numberToText(limit + 5));
       EXPECT_EQ(t.text("count0"), platform::numberToText(stones - 1));
       t.checkLayout("boxUpgrade-extended");
       if (t.server) {
         EXPECT_EQ(okCalls(t, "users/extendMemberBoxMax").size(), 1u);
       }
       t.tap("prevBtn");
       t.reach("myShop");
     }},
};

TEST_P(Playthrough, RecruitingAndShop) { walk(join(newPlayer(), kRecruitingAndShop)); }

}  // namespace
}  // namespace playthrough
