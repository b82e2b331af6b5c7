#include <gtest/gtest.h>

#include "Playthrough.h"
#include "models/dynamics/Me.h"
#include "models/io/LocalKVS.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/game_bar.h"
#include "view/under/game/game_basecamp.h"
#include "view/under/game/game_city.h"
#include "view/under/game/storyCheck.h"

namespace playthrough {
namespace {

// The town of a new player, its pages opened as the place menu's buttons
// open them: the city's daily gift, the tavern's bartender (its story talk
// heard on an earlier visit), the daily soldier on the next visit of the
// city, and a member's card in the base camp's weekly ranking.
// Taps the dialog without buttons open on the page once its text is typed.
void tapThroughDialog(Playthrough& t) {
  t.driver.advance(3000);
  auto box = Playthrough::dialogBox(*t.game->setup->contents());
  ASSERT_TRUE(box) << "no dialog on the page";
  t.checkLayout("dialog-" + t.page());
  t.tapOn(box);
  t.driver.advance(100);
}
// Closes the task sheets and their reward dialogs the city's reward brought,
// until none has come for a while.
void closeTaskSheets(Playthrough& t) {
  int quiet = 0;
  for (int i = 0; i < 4000 && quiet < 500; ++i) {
    t.driver.advance(10);
    auto sheet = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
        t.game->menu_layer->getChildByName("strategyTaskMc"));
    if (sheet) {
      quiet = 0;
      if (auto close = sheet->findChild("ts.clBtn")) t.tapOn(close);
      continue;
    }
    if (auto box = Playthrough::dialogBox(*t.game->menu_layer); box && !box->findChild("btn0")) {
      quiet = 0;
      t.driver.advance(2000);
      t.tapOn(box);
      continue;
    }
    ++quiet;
  }
}
const Step kTown[] = {
    {"the city's daily gift", [](Playthrough& t) {
       t.game->autoPageChange(qwd::Pages::game_city);
       t.reach("gameCityPage");
       auto* found = waitForTalker<qwd::game_city>(t);
       ASSERT_TRUE(found);
       auto& city = *found;
       EXPECT_EQ(city.events()->object()->type, "item");
       t.shot("city-gift");
       t.tapOn(city.events()->talker());
       tapThroughDialog(t);
       t.driver.advance(1500);
       t.shot("city-gift-drop");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !city.blocked(); }, 30000));
       EXPECT_TRUE(qwd::Me::my->hasEventPlayed(qwd::storyCheck::ID_UNCLE_AND_LADY));
       EXPECT_TRUE(Playthrough::showsText(*t.game->setup->contents(), qwd::game_city::GOT_ITEM));
       t.shot("city-gift-taken");
       closeTaskSheets(t);
     }},
    {"the tavern's bartender", [](Playthrough& t) {
       t.settle(qwd::Me::my->markEventsPlayed({"A1_P1_Bar_radios_01"}));
       t.game->autoPageChange(qwd::Pages::game_bar);
       t.reach("gameBarPage");
       closeTaskSheets(t);
       t.shot("bar-after-sheets");
       auto* found = waitForTalker<qwd::game_bar>(t);
       ASSERT_TRUE(found);
       auto& bar = *found;
       t.tapOn(bar.events()->talker());
       t.driver.advance(3000);
       t.shot("bartender");
       EXPECT_TRUE(Playthrough::showsText(*t.game->setup->contents(), "誰か紹介しましょうか？"));
       t.tapDialog(*t.game->setup->contents(), "btn1");
       t.driver.advance(500);
       t.tapOn(bar.events()->talker());
       t.tapDialog(*t.game->setup->contents(), "btn0");
       t.reach("gamePlayersPage");
     }},
    {"the city's soldier", [](Playthrough& t) {
       // Today's soldier has come to the gate.
       qwd::LocalKVS::remove(qwd::storyCheck::KEY_SOLDIER_OF_DAY);
       qwd::storyCheck(nullptr, nullptr).soldierOfToday(100, 0);
       const size_t cards = qwd::Me::my->cardsOwned().array().size();
       t.game->autoPageChange(qwd::Pages::game_city);
       t.reach("gameCityPage");
       auto* found = waitForTalker<qwd::game_city>(t);
       ASSERT_TRUE(found);
       auto& city = *found;
       EXPECT_EQ(city.events()->object()->type, "card");
       t.tapOn(city.events()->talker());
       tapThroughDialog(t);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !city.blocked(); }, 30000));
       EXPECT_EQ(qwd::Me::my->cardsOwned().array().size(), cards + 1);
       EXPECT_TRUE(Playthrough::showsText(*t.game->setup->contents(), qwd::game_city::GOT_SOLDIER));
       t.shot("city-soldier-taken");
       closeTaskSheets(t);
     }},
    {"a ranking member's card", [](Playthrough& t) {
       // Offline there are no other players whose teams could be ranked.
       if (!t.server) return;
       t.game->autoPageChange(qwd::Pages::game_basecamp);
       t.reach("gameBasecampPage");
       t.driver.advance(2000);
       t.tap("ranking");
       qwd::game_basecamp* camp = nullptr;
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             camp = shownPage<qwd::game_basecamp>(t);
             return camp && camp->rankingPopup();
           },
           20000));
       t.shot("ranking");
       auto member = camp->rankingPopup()->child("thum0.n0");
       ASSERT_TRUE(member->visible()) << "the first team shows its leader";
       t.tapOn(member);
       t.driver.advance(1500);
       ASSERT_TRUE(camp->cardDetail());
       t.shot("ranking-card");
       t.tapOn(camp->cardDetail()->child("cbtn"));
       t.driver.advance(100);
       EXPECT_FALSE(camp->cardDetail());
     }},
};

TEST_P(Playthrough, TheTown) { walk(join(newPlayer(), kTown)); }

}  // namespace
}  // namespace playthrough
