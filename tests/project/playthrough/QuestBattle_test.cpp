#include <gtest/gtest.h>

#include "Playthrough.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "utils/questStart.h"
#include "view/under/game/game_battle.h"

namespace playthrough {
namespace {

// A quest battle: from the entrance, an encounter on the first road opens
// the battle with the quest's run state; taps on the tap area win it, and the
// battle hands back to the exploration page.
const Step kQuestBattle[] = {
    {"an encounter on the road", [](Playthrough& t) {
       auto moved = qwd::Me::my->setCurrentPosition(0, 1);
       ASSERT_TRUE(t.loop.runUntil([&] { return !moved.isPending(); }, 5000));
       ASSERT_TRUE(moved.isFulfilled());
       qwd::questStart::setRunState(t.game->facade()->currentPlaceObject(), *qwd::Me::my);
       t.game->autoPageChange(qwd::Pages::game_battle);
       t.reach("gameBattlePage");
     }},
    {"taps win the fight", [](Playthrough& t) {
       const auto battle = [&] { return dynamic_cast<qwd::game_battle*>(t.game->setup->clc()); };
       for (int step = 0; step < 4000 && battle(); ++step) {
         // A hunter in front picks its target: a person taps the first enemy.
         if (auto zones = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(t.named(*t.game, "hunterPointLayer"))) {
           chooseTheFirstTarget(t, *zones);
         } else if (auto box = t.dialogBox(*t.game->setup->contents())) {
           // The win's dialogs: the drop, then the rest of the sequence.
           t.play(1500);
           if (box->parent()) t.tapOn(box->findChild("btn0") ? box->findChild("btn0") : box);
         } else if (battle()->playersTurn() && battle()->takesPresses()) {
           t.driver.tapAt(300, 450);
         }
         t.play(50);
         if (step == 60) t.shot("battle-under-way");
       }
       t.reach("gameDungeonsPage");
       EXPECT_GT(qwd::TempStore::myHp, 0);
     }},
};

TEST_P(Playthrough, QuestBattle) { walk(join(newPlayer(), kQuestBattle)); }

}  // namespace
}  // namespace playthrough
