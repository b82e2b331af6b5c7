#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardSteps.h"
#include "Playthrough.h"
#include "models/dynamics/Me.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "models/statics/Card.h"
#include "view/under/game/game_bar.h"
#include "view/under/game/game_basecamp.h"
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


// On the card menu: the fusion page with `target` as its base and `count`
// cards of `fodder` chosen by hand, its movie, and the page back with the
// experience, the level and the money changed.
void fuseInto(Playthrough& t, const std::string& target, const std::string& fodder, size_t count) {
  const double expBefore = qwd::Me::my->cardsOwned().findOneByID(target)->expTotal();
  const double levelBefore = qwd::Me::my->cardsOwned().findOneByID(target)->level();
  ASSERT_NO_FATAL_FAILURE(openTheFodderPicker(t, target));
  std::vector<std::string> fed;
  for (size_t i = 0; i < count; ++i) {
    fed.push_back(tapFirstChoosableTile(t, fodder));
    ASSERT_FALSE(fed.back().empty()) << "fodder " << i;
    ASSERT_NE(fed.back(), target);
  }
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
    return fusion->ready() && !qwd::Me::my->cardsOwned().findOneByID(fed.front());
  }, 20000));
  const auto after = qwd::Me::my->cardsOwned().findOneByID(target);
  ASSERT_TRUE(after);
  EXPECT_GT(after->expTotal(), expBefore);
  EXPECT_GT(after->level(), levelBefore) << "the level rises";
  EXPECT_LT(qwd::Me::my->money, money) << "the fusion is paid";
  for (const auto& id : fed) EXPECT_FALSE(qwd::Me::my->cardsOwned().findOneByID(id)) << "fed " << id;
  if (t.online()) {
    EXPECT_EQ(okCalls(t, "card/powerUp").size(), 1u);
  }
}

// On the card menu: the promotion of the first card of `cardSID` the picker
// offers, with its movie; it becomes `nextSID` and its recipe's cards are
// consumed. `recipe` names them for the failure messages.
void promoteTheFirst(Playthrough& t, const std::string& cardSID, const std::string& nextSID, const std::string& recipe) {
  std::string promoted;
  auto* promotion = openThePromotion(t, cardSID, promoted);
  ASSERT_TRUE(promotion);
  EXPECT_GT(qwd::Me::my->cardsOwned().findOneByID(promoted)->expTotal(), 0);
  const double money = qwd::Me::my->money, price = promotion->price();
  const size_t cards = qwd::Me::my->cardsOwned().array().size();
  const size_t consumed = qwd::Me::my->cardsOwned().findOneByID(promoted)->base()->cardSIDsToEvolve.size();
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
  EXPECT_EQ(qwd::Me::my->cardsOwned().findOneByID(promoted)->cardSID(), nextSID);
  EXPECT_EQ(qwd::Me::my->cardsOwned().array().size(), cards - consumed) << recipe << " are consumed";
  EXPECT_EQ(qwd::Me::my->money, money - price);
  if (t.online()) {
    EXPECT_EQ(okCalls(t, "card/evolve2").size(), 2u) << "the tutorial's swap and this promotion";
  }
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
    {"a fusion of two trainees, with its movie", [](Playthrough& t) { fuseInto(t, leader(), kFodder, 2); }},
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
       promoteTheFirst(t, kHunter, "card0005-2", "the recipe's hunter and two trainees");
     }},
};

// The first promotion, as the story brings it to a new player: the tavern's
// story opens the strategy meeting's talk at the base camp, whose task
// brings five fire trainees; four fed to Rod, the starting team's wizard,
// bring him to his top level, and he is promoted with the last one.
constexpr const char* kFireTrainee = "esa-fire-1";
// Rod, the fire wizard of the starting team, whose first rank ends at level 10.
constexpr const char* kFirstPromoted = "card0008-1";

std::string firstOwned(const std::string& cardSID) {
  for (const auto& card : qwd::Me::my->cardsOwned().array())
    if (card->cardSID() == cardSID) return card->cardOwnedID();
  return "";
}

size_t owned(const std::string& cardSID) {
  size_t n = 0;
  for (const auto& card : qwd::Me::my->cardsOwned().array()) n += card->cardSID() == cardSID;
  return n;
}

const Step kTheFirstPromotion[] = {
    {"the tavern's story", [](Playthrough& t) {
       t.tap("under.btn3");
       t.reach("gameBarPage");
       talkTheStoryThrough<qwd::game_bar>(t, "A1_P1_Bar_radios_01");
     }},
    {"the strategy meeting's talk and its task's trainees", [](Playthrough& t) {
       const size_t before = owned(kFireTrainee);
       t.tap("under.btn1");
       t.reach("gameBasecampPage");
       talkTheStoryThrough<qwd::game_basecamp>(t, "A1_P1_B_strategy_tutorial");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); closeTaskNotices(t); return owned(kFireTrainee) >= before + 5; },
                                   20000))
           << "the task's five fire trainees; " << owned(kFireTrainee) << " owned";
     }},
    {"the money of the first missions", [](Playthrough& t) {
       // What the first area's enemies pay, 15 to 35 each (the whole
       // quest's road fights them): the fusion and the promotion.
       t.settle(qwd::Me::my->acquireMoney(1200));
       t.openTab(1);
     }},
    {"four trainees bring Rod to his top level", [](Playthrough& t) {
       const std::string base = firstOwned(kFirstPromoted);
       ASSERT_FALSE(base.empty()) << "the starting team's wizard";
       ASSERT_NO_FATAL_FAILURE(fuseInto(t, base, kFireTrainee, 4));
       const auto grown = qwd::Me::my->cardsOwned().findOneByID(base);
       EXPECT_EQ(grown->level(), grown->base()->maxLevelOfThisRank) << "the top level of its rank";
       auto* fusion = cardPage<qwd::powerup>(t);
       ASSERT_TRUE(fusion);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); closeTaskNotices(t); return fusion->bonusBox() && fusion->bonusBox()->isOpen(); }, 20000))
           << "the levels brought bonus points";
       t.play(5000);
       t.tapOn(fusion->bonusBox()->box()->findChild("closeBtn"));
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return !fusion->bonusBox() || !fusion->bonusBox()->isOpen(); }, 10000));
       t.tap("prevBtn");
       t.reach(qwd::Pages::select_list);
       t.tap("prevBtn");
       t.reach(qwd::Pages::my_items);
     }},
    {"and he is promoted with the last one", [](Playthrough& t) {
       const std::string base = firstOwned(kFirstPromoted);
       promoteTheFirst(t, kFirstPromoted, "card0008-2", "the recipe's fire trainee");
       EXPECT_EQ(qwd::Me::my->cardsOwned().findOneByID(base)->cardSID(), "card0008-2");
       EXPECT_EQ(owned(kFireTrainee), 0u);
     }},
};

TEST_P(Playthrough, CardGrowth) { walk(join(newPlayer(), std::vector<Step>{closeTheNews()}, kCardGrowth)); }
TEST_P(Playthrough, TheFirstPromotion) { walk(join(newPlayer(), std::vector<Step>{closeTheNews()}, kTheFirstPromotion)); }

}  // namespace
}  // namespace playthrough
