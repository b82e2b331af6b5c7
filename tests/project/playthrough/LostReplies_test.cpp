/*
 * Checks that a request whose reply is lost takes effect once, for a sale, a fusion, a promotion,
 * a draw and a mail's claim. The steps share a pattern: note the state, arm the fault with
 * loseTheReplyOf, act by taps, answer the retry dialog with tapTheRetry, then compare the player's
 * record and the count of successful calls. They close with theScreenIsTheServers, which would
 * expose a change made on one side alone. The goods are handed out in the first step in amounts
 * that the later ones spend, so the order matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CardSteps.h"
#include "FaultSwitch.h"
#include "Playthrough.h"
#include "models/dynamics/CardOwnedGroup.h"
#include "models/dynamics/Me.h"
#include "platform/display/TextField.h"
#include "utils/countText.h"
#include "view/under/friend/article.h"
#include "view/under/friend/mails.h"
#include "view/under/items/evolution.h"
#include "view/under/items/parameterController.h"
#include "view/under/items/powerup.h"
#include "view/under/items/sell.h"

namespace playthrough {
namespace {

// The cards the road sells and fuses away, and the hunter at its top level
// it promotes (its recipe takes a second hunter and two water trainees).
constexpr const char* kFodder = "esa-fire-1";
constexpr const char* kHunter = "card0005-1";
constexpr const char* kWaterTrainee = "esa-water-1";

// What the screen and the player object hold of the own record.
struct Held {
  double money = 0, shards = 0, stones = 0;
  // A set of ids, so two records with the same cards in a different order compare equal.
  std::set<std::string> cards;
  bool operator==(const Held&) const = default;
};
Held held() {
  Held h{qwd::Me::my->money, qwd::Me::my->numOfCrystals(), qwd::Me::my->credits(), {}};
  // Copies ids and not card pointers, so the snapshot stays valid when a reload replaces the
  // cards.
  for (const auto& c : qwd::Me::my->cardsOwned().array()) h.cards.insert(c->cardOwnedID());
  return h;
}

// The top menu bar shows the player's money and stones, and the player is
// what the stand-in holds: the own record asked for again changes nothing.
void theScreenIsTheServers(Playthrough& t) {
  auto text = [&](const char* field) {
    return std::dynamic_pointer_cast<platform::TextField>(t.game->upMenu->findChild(field))->text();
  };
  EXPECT_EQ(text("umoney"), qwd::countText(qwd::Me::my->money, qwd::Rounding::None));
  EXPECT_EQ(text("ustone"), qwd::countText(qwd::Me::my->credits(), qwd::Rounding::None));
  // The snapshot must come before the reload, which overwrites the player object. If the game had
  // charged 200 locally and the server 100, the two values of money would differ here.
  const Held shown = held();
  t.settle(qwd::Me::reload());
  EXPECT_TRUE(shown == held()) << "the player shown is the server's";
}

// The next request of `path` is applied by the stand-in, whose reply then
// never comes.
void loseTheReplyOf(Playthrough& t, const char* path) {
  // The count of 1 limits the fault to one request, so the retry of the same path gets its reply.
  // It has to be armed before the tap that sends the request, and needs a fixture with a server.
  t.server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, path, 1);
}

// Waits for the retry dialog and taps it.
void tapTheRetry(Playthrough& t) {
  // The text is looked for in the menu layer, above the pages, so this helper works whichever page
  // sent the request.
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return t.hasText(*t.game->menu_layer, kRetryText); }, 30000))
      << "the retry dialog: " << whatIsShown(t);
  t.checkLayout("retry-" + t.page());
  t.driver.tapAt(320, 380);
  t.play(200);
}

// Each of these is sent once and its reply lost: the stand-in applies it and
// closes the connection. The retry dialog's tap sends the same request
// again, which the stand-in answers with its first reply, so each is
// applied once, and the screen ends on the server's record.
const Step kLostReplies[] = {
    {"cards, money and shards to spend", [](Playthrough& t) {
       // Four fodder cards cover two for the sale and two for the fusion.
       giveCards(t, kFodder, 4);
       // This hunter gets the large experience that takes it to its top level; the plain one given
       // next is the material its promotion uses up.
       giveCards(t, kHunter, 1, 1e6);
       giveCards(t, kHunter, 1);
       giveCards(t, kWaterTrainee, 2);
       t.settle(qwd::Me::my->acquireMoney(100000));
       // Brings the shards to exactly 30 whatever the player already has: with 12 held, 18 are
       // acquired. The draw further on expects them to end at 0, so a surplus here would break it.
       t.settle(qwd::Me::my->acquireCrystals(30 - qwd::Me::my->numOfCrystals()));
       t.openTab(1);
     }},
    {"a sale whose reply is lost", [](Playthrough& t) {
       t.tap("btn3");
       t.reach(qwd::Pages::select_list);
       // The two ids are picked one after the other and kept, so the step can later show that
       // precisely these cards are gone. An empty id means no tile could be chosen.
       const std::string first = tapFirstChoosableTile(t, kFodder), second = tapFirstChoosableTile(t, kFodder);
       ASSERT_FALSE(first.empty());
       ASSERT_FALSE(second.empty());
       // The path starts with the bar's own name, so the lookup begins at its parent.
       t.tapOn(Playthrough::named(*t.game->setup->contents(), "btnBar")->parent()->findChild("btnBar.btn"));
       t.reach(qwd::Pages::sell);
       auto* sale = cardPage<qwd::sell>(t);
       ASSERT_TRUE(sale);
       // The total is read only once the page reports ready, since the money expected after the
       // sale is computed from it.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return sale->ready(); }, 10000));
       const double money = qwd::Me::my->money, total = sale->total();
       loseTheReplyOf(t, "card/sell");
       t.tap("sellBtn");
       t.tapDialog(*t.game->setup->contents(), "btn0");
       tapTheRetry(t);
       t.reach(qwd::Pages::my_items);
       EXPECT_EQ(qwd::Me::my->money, money + total);
       EXPECT_FALSE(qwd::Me::my->cardsOwned().findOneByID(first));
       EXPECT_FALSE(qwd::Me::my->cardsOwned().findOneByID(second));
       EXPECT_EQ(okCalls(t, "card/sell").size(), 1u) << "sold once";
       theScreenIsTheServers(t);
     }},
    {"a fusion whose reply is lost", [](Playthrough& t) {
       const auto& teams = qwd::Me::my->teamsOwned();
       // The target is the first card of the main team, so it is not one of the fodder cards
       // picked below.
       const std::string target = teams.teams[static_cast<size_t>(teams.main)][0];
       const double expBefore = qwd::Me::my->cardsOwned().findOneByID(target)->expTotal();
       ASSERT_NO_FATAL_FAILURE(openTheFodderPicker(t, target));
       const std::string first = tapFirstChoosableTile(t, kFodder), second = tapFirstChoosableTile(t, kFodder);
       ASSERT_FALSE(first.empty());
       ASSERT_FALSE(second.empty());
       t.tapOn(Playthrough::named(*t.game->setup->contents(), "btnBar")->parent()->findChild("btnBar.btn"));
       t.reach(qwd::Pages::powerup);
       auto* fusion = cardPage<qwd::powerup>(t);
       ASSERT_TRUE(fusion);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return fusion->ready(); }, 10000));
       loseTheReplyOf(t, "card/powerUp");
       t.tap("mixBtn");
       t.reach(qwd::Pages::mix);
       // Here the retry dialog is answered after the movie has played and the powerup page is
       // back, unlike the promotion, where it comes before the movie.
       watchTheMovieTo(t, qwd::Pages::powerup);
       tapTheRetry(t);
       // The page was left for the movie and entered again, so the pointer from before is fetched
       // anew.
       fusion = cardPage<qwd::powerup>(t);
       ASSERT_TRUE(fusion);
       // Readiness alone could be seen before the retried reply is applied. The first fodder
       // card's absence shows that it has arrived, so the experience can be compared.
       ASSERT_TRUE(t.loop.runUntil([&] {
         t.driver.advance(20);
         closeTaskNotices(t);
         return fusion->ready() && !qwd::Me::my->cardsOwned().findOneByID(first);
       }, 20000));
       EXPECT_GT(qwd::Me::my->cardsOwned().findOneByID(target)->expTotal(), expBefore);
       EXPECT_FALSE(qwd::Me::my->cardsOwned().findOneByID(second));
       EXPECT_EQ(okCalls(t, "card/powerUp").size(), 1u) << "fused once";
       theScreenIsTheServers(t);
       // The bonus box does not have to appear. If it is open it must be closed before prevBtn is
       // tapped, and the wait accepts both a closed box and one already removed.
       if (fusion->bonusBox() && fusion->bonusBox()->isOpen()) {
         t.tapOn(fusion->bonusBox()->box()->findChild("closeBtn"));
         ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return !fusion->bonusBox() || !fusion->bonusBox()->isOpen(); }, 10000));
       }
       t.tap("prevBtn");
       t.reach(qwd::Pages::select_list);
       t.tap("prevBtn");
       t.reach(qwd::Pages::my_items);
     }},
    {"a promotion whose reply is lost", [](Playthrough& t) {
       // Compared as a difference, so promotions done by the new player's own steps would not
       // upset the check.
       const size_t promotions = okCalls(t, "card/evolve2").size();
       std::string promoted;
       // Fills promoted with the id of the chosen card. The id outlives the promotion while the
       // card's SID changes, which is how the result is found below.
       auto* promotion = openThePromotion(t, kHunter, promoted);
       ASSERT_TRUE(promotion);
       const double money = qwd::Me::my->money, price = promotion->price();
       loseTheReplyOf(t, "card/evolve2");
       t.tap("evoBtn");
       tapTheRetry(t);
       t.reach(qwd::Pages::growup);
       watchTheMovieTo(t, qwd::Pages::select_list);
       EXPECT_EQ(qwd::Me::my->cardsOwned().findOneByID(promoted)->cardSID(), "card0005-2");
       EXPECT_EQ(qwd::Me::my->money, money - price) << "paid once";
       EXPECT_EQ(okCalls(t, "card/evolve2").size(), promotions + 1) << "promoted once";
       theScreenIsTheServers(t);
     }},
    {"a draw whose reply is lost", [](Playthrough& t) {
       const size_t cards = qwd::Me::my->cardsOwned().array().size();
       t.openTab(3);
       t.tap("btn0");
       t.reach("gachaPage");
       loseTheReplyOf(t, "card/playGacha");
       t.tap("btn0");
       auto& page = *t.game->setup->contents();
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return Playthrough::dialogBox(page) != nullptr; }, 10000));
       t.tapDialog(page, "btn0");
       tapTheRetry(t);
       t.reach("gachaMoviePage");
       EXPECT_EQ(qwd::Me::my->cardsOwned().array().size(), cards + 1) << "one card drawn";
       // The 30 shards of the first step pay for one draw exactly, so a balance of 0 also shows
       // the price was taken in full.
       EXPECT_EQ(qwd::Me::my->numOfCrystals(), 0) << "paid once";
       EXPECT_EQ(okCalls(t, "card/playGacha").size(), 1u) << "drawn once";
       theScreenIsTheServers(t);
       t.reach("gachaResultPage");
     }},
    {"a mail's claim whose reply is lost", [](Playthrough& t) {
       const double stones = qwd::Me::my->credits();
       t.openTab(4);
       t.tap("btn2");
       t.reach("mailsPage");
       qwd::mails* list = nullptr;
       // The list is filled some time after the page is reached. Exactly one row is expected, so
       // rows()[0] below can only be the welcome gift.
       ASSERT_TRUE(t.loop.runUntil([&] {
         t.driver.advance(20);
         list = shownPage<qwd::mails>(t);
         return list && list->rows().size() == 1;
       }, 20000));
       t.play(1500);
       loseTheReplyOf(t, "messages/takeMessage");
       t.tapOn(list->rows()[0]->findChild("btn"));
       t.reach("articlePage");
       tapTheRetry(t);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return shownPage<qwd::article>(t)->shown(); }, 20000));
       // With 2 stones before, the player must end with 7; a claim applied twice would give 12.
       EXPECT_EQ(qwd::Me::my->credits(), stones + 5) << "the welcome gift's stones, once";
       EXPECT_EQ(okCalls(t, "messages/takeMessage").size(), 1u) << "claimed once";
       theScreenIsTheServers(t);
     }},
};

// Uses the online fixture because the faults are set on its server. The news is closed first so
// that it does not cover the tabs and buttons the steps tap.
TEST_P(OnlinePlaythrough, LostReplies) { walk(join(newPlayer(), std::vector<Step>{closeTheNews()}, kLostReplies)); }

}  // namespace
}  // namespace playthrough
