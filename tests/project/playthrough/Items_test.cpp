/*
 * Sells a potion from the item box at the entrance, then starts a quest and uses a potion, an
 * incense and a whistle in the dungeon. The items are given in the first step and used up by the
 * later ones, so the order of the steps is fixed. The last step has two outcomes, depending on
 * whether the fixture has a server, and both must leave the dungeon ready for the next step of the
 * walk.
 */
#include <gtest/gtest.h>

#include <string>

#include "Playthrough.h"
#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "view/under/game/game_dungeons.h"
#include "view/up/item_page.h"

namespace playthrough {
namespace {

const Step kItems[] = {
    {"items to try", [](Playthrough& t) {
       // Two potions are needed because one is sold at the entrance and another used in the
       // dungeon.
       t.settle(qwd::Me::my->acquireItems(platform::Record{{"potion", 2}, {"incense_hp", 1}, {"wood_whistle", 1}}));
     }},
    {"sell a potion on the entrance", [](Playthrough& t) {
       ASSERT_NO_FATAL_FAILURE(openItemBox(t));
       t.shot("itemBox-open");
       ASSERT_NO_FATAL_FAILURE(tapItem(t, 0, "potion"));
       // Both values are read before the sale is confirmed, as the baseline for the checks after
       // it. With 2 potions held the wait below ends at exactly 1, so selling two at once would
       // time out.
       const double money = qwd::Me::my->money, potions = qwd::Me::my->getQuantityByItemType("potion");
       t.tapDialog(*t.game->itemBoxLayer, "btn0");
       EXPECT_TRUE(Playthrough::showsText(*t.game->itemBoxLayer, "本当に食料を売却しますか？"));
       // btn0 is tapped twice on the same layer: the first tap brings up the question checked
       // above, the second answers it and sells.
       t.tapDialog(*t.game->itemBoxLayer, "btn0");
       ASSERT_TRUE(t.loop.runUntil(
           [&] { t.driver.advance(10); return qwd::Me::my->getQuantityByItemType("potion") == potions - 1; }, 10000));
       EXPECT_GT(qwd::Me::my->money, money);
       EXPECT_EQ(t.game->itemBoxClass->panel()->x(), qwd::item_page::OPEN) << "the panel stays open after a sale";
       t.tapOn(t.game->itemBoxClass->panel()->child("slideBtn"));
       t.driver.advance(600);
     }},
    questStartAtTheRoad(),
    {"a potion in the dungeon", [](Playthrough& t) {
       useItem(t, 0, "potion");
       // The count is of items used in the current mission, so the potion sold earlier must not
       // appear in it.
       EXPECT_EQ((*qwd::TempStore::countersOfCurrentMission.numOfEachItemsUsed)["potion"], 1);
     }},
    {"an incense in the dungeon", [](Playthrough& t) {
       useItem(t, 3, "incense_hp");
       EXPECT_EQ(t.game->setup->contents()->childAs<platform::MovieClip>("perfume")->currentLabel(), "hp");
       EXPECT_EQ(t.text("title"), qwd::game_dungeons::INCENSE);
     }},
    {"a whistle in the dungeon", [](Playthrough& t) {
       useItem(t, 4, "wood_whistle");
       if (t.server) {
         // The stand-in's players answer: one joins for the next battle.
         ASSERT_TRUE(t.loop.runUntil(
             [&] { t.driver.advance(10); return Playthrough::showsText(*t.game->setup->contents(), "が援軍に駆け付けた！"); }, 10000));
         t.shot("gameDungeonsPage-partner");
         ASSERT_TRUE(qwd::TempStore::currentPartner);
         t.driver.tapAt(320, 100);
         t.driver.advance(200);
       } else {
         // Offline nobody else plays: the run goes on without a partner.
         t.driver.advance(500);
         EXPECT_FALSE(qwd::TempStore::currentPartner);
       }
       auto* page = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
       ASSERT_TRUE(page);
       // Whichever branch ran, the dungeon must accept steps again; a partner message left open or
       // an unfinished item effect would show up here.
       EXPECT_TRUE(page->takesSteps());
     }},
};

TEST_P(Playthrough, Items) { walk(join(newPlayer(), kItems)); }

}  // namespace
}  // namespace playthrough
