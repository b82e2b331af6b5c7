#include <gtest/gtest.h>

#include <string>

#include "CardSteps.h"
#include "Playthrough.h"
#include "models/dynamics/Me.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "view/under/items/detail_item.h"
#include "view/under/items/evolution.h"
#include "view/under/items/growup.h"
#include "view/under/items/item_list.h"
#include "view/under/items/parameterController.h"
#include "view/under/items/powerup.h"

namespace playthrough {
namespace {

// The fodder the road feeds the main team's leader.
constexpr const char* kFodder = "esa-fire-1";
// The promoted card: a hunter at its top level, whose recipe takes a second
// hunter and two water trainees.
constexpr const char* kHunter = "card0005-1";
constexpr const char* kWaterTrainee = "esa-water-1";

// The main team's leader, the card the road grows.
std::string leader() {
  const auto& teams = qwd::Me::my->teamsOwned();
  return teams.teams[static_cast<size_t>(teams.main)][0];
}


// Card growth as a person plays it: a card's detail page with the
// favourite mark set and taken off again; a fusion of two trainees into the
// main team's leader, its movie and the levels gained, the bonus points
// the levels brought spread in the box; and the promotion of a hunter at
// its top level with its movie.
const Step kCardGrowth[] = {
    {"cards to grow and money", [](Playthrough& t) {
       giveCards(t, kFodder, 2);
       giveCards(t, kHunter, 1, 1e6);
       giveCards(t, kHunter, 1);
       giveCards(t, kWaterTrainee, 2);
       t.settle(qwd::Me::my->acquireMoney(100000));
     }},
    {"a card's detail page and its favourite mark", [](Playthrough& t) {
       t.openTab(1);
       t.tap("btn4");
       t.reach(qwd::Pages::item_list);
       auto* list = cardPage<qwd::item_list>(t);
       ASSERT_TRUE(list);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return list->ready() && !list->rows().empty(); }, 10000));
       t.play(3000);  // the rows have slid in
       // The first card in view that may be released: no support card, in no team.
       size_t row = 0;
       while (row < 4 && (list->cards()[row].support_chara || !list->cards()[row].belongsTo.empty())) ++row;
       ASSERT_LT(row, 4u) << "a card that may be released is in view";
       const std::string shown = list->cards()[row].cardOwnedID;
       t.tapOn(list->rows()[row]->child("btn"));
       t.reach(qwd::Pages::detail_item);
       auto* detail = cardPage<qwd::detail_item>(t);
       ASSERT_TRUE(detail);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return detail->ready(); }, 10000));
       EXPECT_EQ(detail->getCardOwnedID(), shown);
       EXPECT_FALSE(t.text("name_id").empty());
       EXPECT_EQ(t.text("btnText0"), "お気に入りに追加");
       t.tap("btn0");
       t.tapDialog(*t.game->setup->contents(), "btn0");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return qwd::Me::my->cardsOwned().findOneByID(shown)->isFav(); }, 10000));
       EXPECT_EQ(t.text("btnText0"), "お気に入りを解除");
       EXPECT_EQ(t.game->setup->contents()->childAs<platform::MovieClip>("btn1")->currentLabel(), "block")
           << "a favourite cannot be released";
       t.checkLayout("card-detail-favourite");
       t.tap("btn0");
       t.tapDialog(*t.game->setup->contents(), "btn0");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !qwd::Me::my->cardsOwned().findOneByID(shown)->isFav(); }, 10000));
       t.tap("prevBtn");
       t.reach(qwd::Pages::item_list);
       t.tap("prevBtn");
       t.reach(qwd::Pages::my_items);
     }},
    {"a fusion of two trainees, with its movie", [](Playthrough& t) {
       const std::string target = leader();
       const double expBefore = qwd::Me::my->cardsOwned().findOneByID(target)->expTotal();
       const double levelBefore = qwd::Me::my->cardsOwned().findOneByID(target)->level();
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
       const std::string first = tapFirstChoosableTile(t, kFodder), second = tapFirstChoosableTile(t, kFodder);
       ASSERT_FALSE(first.empty());
       ASSERT_FALSE(second.empty());
       t.tapOn(Playthrough::named(*t.game->setup->contents(), "btnBar")->parent()->findChild("btnBar.btn"));
       t.reach(qwd::Pages::powerup);
       auto* fusion = cardPage<qwd::powerup>(t);
       ASSERT_TRUE(fusion);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return fusion->ready(); }, 10000));
       EXPECT_NE(t.text("get_exp"), "0");
       EXPECT_TRUE(t.onPage("mixBtn")->visible());
       const double money = qwd::Me::my->money;
       t.tap("mixBtn");
       t.reach(qwd::Pages::mix);
       t.play(1500);
       t.checkLayout("fusion-movie");
       watchTheMovieTo(t, qwd::Pages::powerup);
       fusion = cardPage<qwd::powerup>(t);
       ASSERT_TRUE(fusion);
       ASSERT_TRUE(t.loop.runUntil([&] {
         t.driver.advance(20);
         closeTaskNotices(t);
         return fusion->ready() && !qwd::Me::my->cardsOwned().findOneByID(first);
       }, 20000));
       const auto after = qwd::Me::my->cardsOwned().findOneByID(target);
       ASSERT_TRUE(after);
       EXPECT_GT(after->expTotal(), expBefore);
       EXPECT_GT(after->level(), levelBefore) << "the level rises";
       EXPECT_LT(qwd::Me::my->money, money) << "the fusion is paid";
       EXPECT_FALSE(qwd::Me::my->cardsOwned().findOneByID(second));
       if (t.online()) {
         EXPECT_EQ(okCalls(t, "card/powerUp").size(), 1u);
       }
     }},
    {"the bonus points the levels brought", [](Playthrough& t) {
       auto* fusion = cardPage<qwd::powerup>(t);
       ASSERT_TRUE(fusion);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); closeTaskNotices(t); return fusion->bonusBox() && fusion->bonusBox()->isOpen(); }, 20000))
           << "the bonus-point box opens after the fusion";
       auto box = fusion->bonusBox()->box();
       const std::string target = leader();
       const double points = qwd::Me::my->cardsOwned().findOneByID(target)->bonusPoint();
       ASSERT_GT(points, 0);
       t.play(5000);  // the gains have shown
       t.checkLayout("bonus-point-box");
       t.tapOn(box->findChild("up0")->parent()->findChild("up0.upBtn"));
       EXPECT_EQ(box->childAs<platform::TextField>("ppoint")->text(), std::to_string(static_cast<int>(points) - 1));
       t.tapOn(box->findChild("closeBtn"));
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return !fusion->bonusBox() || !fusion->bonusBox()->isOpen(); }, 10000));
       EXPECT_EQ(qwd::Me::my->cardsOwned().findOneByID(target)->bonusPoint(), points - 1);
       t.tap("prevBtn");
       t.reach(qwd::Pages::select_list);
       t.tap("prevBtn");
       t.reach(qwd::Pages::my_items);
     }},
    {"a promotion at the top level, with its movie", [](Playthrough& t) {
       t.tap("btn2");
       t.reach(qwd::Pages::select_list);
       EXPECT_EQ(t.text("title"), "階級昇格");
       const std::string promoted = tapFirstChoosableTile(t, kHunter);
       ASSERT_FALSE(promoted.empty()) << "the hunter at its top level can be promoted";
       EXPECT_GT(qwd::Me::my->cardsOwned().findOneByID(promoted)->expTotal(), 0);
       t.reach(qwd::Pages::select_item);
       t.tap("btn0");
       t.reach(qwd::Pages::evolution);
       auto* promotion = cardPage<qwd::evolution>(t);
       ASSERT_TRUE(promotion);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return promotion->ready(); }, 10000));
       ASSERT_TRUE(promotion->canPromote());
       const double money = qwd::Me::my->money, price = promotion->price();
       const size_t cards = qwd::Me::my->cardsOwned().array().size();
       t.tap("evoBtn");
       t.reach(qwd::Pages::growup);
       t.play(1500);
       t.checkLayout("promotion-movie");
       // The promoted card shows from the movie's frame 222 until its fade.
       auto* movie = cardPage<qwd::growup>(t);
       ASSERT_TRUE(movie && movie->movie());
       t.play(6500);
       auto layer = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(movie->movie()->child("cardLayer"));
       ASSERT_TRUE(layer);
       EXPECT_EQ(layer->alpha(), 1);
       ASSERT_EQ(layer->numChildren(), 1u);
       auto picture = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(layer->getChildAt(0));
       ASSERT_TRUE(picture);
       EXPECT_GE(picture->numChildren(), 2u) << "the card's picture is composed in the movie";
       t.checkLayout("promotion-movie-card");
       watchTheMovieTo(t, qwd::Pages::select_list);
       EXPECT_EQ(qwd::Me::my->cardsOwned().findOneByID(promoted)->cardSID(), "card0005-2");
       EXPECT_EQ(qwd::Me::my->cardsOwned().array().size(), cards - 3) << "the recipe's hunter and two trainees are consumed";
       EXPECT_EQ(qwd::Me::my->money, money - price);
       if (t.online()) {
         EXPECT_EQ(okCalls(t, "card/evolve2").size(), 2u) << "the tutorial's swap and this promotion";
       }
     }},
};

TEST_P(Playthrough, CardGrowth) { walk(join(newPlayer(), std::vector<Step>{closeTheNews()}, kCardGrowth)); }

}  // namespace
}  // namespace playthrough
