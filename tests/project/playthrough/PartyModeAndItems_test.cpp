/*
 * Takes a new player into one battle and tries the item effects and party mode there, with the
 * steps sharing that running battle and the static TempStore. The first step sets the bars and the
 * hit points before the battle page is opened, the second needs them to show a healing effect, the
 * third needs the SP panel the second has checked, and the last leaves by the escape item.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Playthrough.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "utils/gameGesture.h"
#include "utils/questStart.h"
#include "utils/spAllMode.h"
#include "utils/spAttackPanel.h"
#include "view/under/game/game_battle.h"

namespace playthrough {
namespace {

// A battle's party mode and items: an encounter opens the battle
// with every SP bar full; the item box's effect calls (made here as the item
// box makes them) heal the party and refill the bars, the party-mode button
// arms, the traced combined gesture starts party mode, and the escape item
// takes the party back to the exploration page.
const Step kPartyModeAndItems[] = {
    {"an encounter with full SP bars", [](Playthrough& t) {
       // The move gives a promise, and the place is read from the facade once it is fulfilled, so
       // that setRunState gets the new position.
       auto moved = qwd::Me::my->setCurrentPosition(0, 1);
       ASSERT_TRUE(t.loop.runUntil([&] { return !moved.isPending(); }, 5000));
       ASSERT_TRUE(moved.isFulfilled());
       qwd::questStart::setRunState(t.game->facade()->currentPlaceObject(), *qwd::Me::my);
       qwd::TempStore::spArray = std::vector<double>(7, 170);
       // With the hit points halved the potion has something to heal; at full health the later
       // comparison with partyMaxHp would hold without any healing.
       qwd::TempStore::myHp = qwd::TempStore::myHp / 2;
       t.game->autoPageChange(qwd::Pages::game_battle);
       t.reach("gameBattlePage");
       // The page is looked up on each call, and the cast gives null while another page is shown,
       // which the wait below allows for.
       const auto battle = [&] { return dynamic_cast<qwd::game_battle*>(t.game->setup->clc()); };
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return battle() && battle()->takesPresses(); }, 20000));
     }},
    {"a potion and a nostrum", [](Playthrough& t) {
       auto* battle = dynamic_cast<qwd::game_battle*>(t.game->setup->clc());
       ASSERT_TRUE(battle->itemEffect({"PotionUsed", nullptr, nullptr}));
       ASSERT_TRUE(battle->itemEffect({"NostrumUsed", nullptr, nullptr}));
       // Fifty ticks of 50 ms give the two effects 2.5 seconds to play out before the hit points
       // are compared.
       for (int i = 0; i < 50; ++i) t.driver.advance(50);
       EXPECT_NEAR(qwd::TempStore::myHp, battle->state().partyMaxHp, 1e-6);
       ASSERT_TRUE(battle->spPanel() && battle->spPanel()->shown()) << "a full front bar brings the SP panel";
       t.shot("battle-sp-panel");
     }},
    {"party mode armed and its gesture traced", [](Playthrough& t) {
       auto* battle = dynamic_cast<qwd::game_battle*>(t.game->setup->clc());
       t.tapOn(t.onPage("sp_all"));
       ASSERT_TRUE(battle->partyModeButton() && battle->partyModeButton()->spAllUsed());
       t.tapOn(battle->spPanel()->panel()->child("attBtn"));
       for (int i = 0; i < 14; ++i) t.driver.advance(50);
       auto* grid = battle->spPanel()->grid();
       ASSERT_TRUE(grid);
       t.shot("battle-gesture");
       // Traced after three ticks, so that no chain gives party mode up.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return battle->spPanel()->phase().ticks() >= 3; }, 20000));
       std::vector<platform::Point> points;
       for (int c : battle->spPanel()->shownGesture()) {
         // A cell's position is moved by 44 in both directions and then turned into stage
         // coordinates. The trace crosses that point from 10 px left to 10 px right of it: for a
         // stage point of (300, 500) it passes (290, 500) and (310, 500).
         const platform::Point p = qwd::gameGesture::cellPosition(c);
         const platform::Point g = battle->spPanel()->panel()->localToGlobal({p.x + 44, p.y + 44});
         points.push_back({g.x - 10, g.y});
         points.push_back({g.x + 10, g.y});
       }
       t.driver.trace(points);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return battle->state().spAllCounter > 0; }, 20000));
       // The counter starts at the number of team members, so a team of five gives 5.
       EXPECT_EQ(battle->state().spAllCounter, static_cast<int>(battle->state().team.size()));
       for (int i = 0; i < 10; ++i) t.driver.advance(50);
       t.shot("battle-party-mode");
     }},
    {"the escape item at the next turn", [](Playthrough& t) {
       const auto battle = [&] { return dynamic_cast<qwd::game_battle*>(t.game->setup->clc()); };
       // The present turn has to end first; without this wait the next one would be met at once by
       // the turn still running. Both waits also end when the battle page is gone, so a lost fight
       // fails at the assertion below instead of running out the time.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !battle() || !battle()->playersTurn(); }, 20000));
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             return !battle() || (battle()->playersTurn() && battle()->takesPresses());
           },
           20000));
       ASSERT_TRUE(battle()) << "the party survived the enemies' turn";
       ASSERT_TRUE(battle()->itemEffect({"Escape", nullptr, nullptr}));
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return t.hasText(*t.game->setup->contents(), qwd::game_battle::ESCAPED); }, 5000));
       t.driver.tapAt(320, 480);
       t.reach("gameDungeonsPage");
     }},
};

TEST_P(Playthrough, PartyModeAndItems) { walk(join(newPlayer(), kPartyModeAndItems)); }

}  // namespace
}  // namespace playthrough
