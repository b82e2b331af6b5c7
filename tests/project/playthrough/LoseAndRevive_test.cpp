/*
 * Drives a party to defeat twice, accepting the revive the first time and declining it the second,
 * and checks what each answer costs. fightUntilAsked does the long part: it walks, meets enemies
 * and fights until the wanted dialog is open. Draws are steered by setting meet_num and event_num
 * in TempStore before a step, so the walk meets enemies or stays quiet as the step needs.
 * Baselines taken in the first step are kept in loseAndRevive and compared by the two defeat
 * steps. Calls to the server are compared as differences from an earlier count, so calls made
 * before the baseline do not matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Playthrough.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "utils/random/RandomUniformedPercent.h"
#include "view/under/game/battleExits.h"
#include "view/under/game/game_battle.h"
#include "view/under/game/game_dungeons.h"

namespace playthrough {
namespace {

// Lose and revive: a new player whose journey has taken him to the lake
// road meets its enemies at the first step. When the party falls the revive
// offer spends one magic stone and the fight goes on at full HP; when it
// falls again the player declines, sees the defeat and escapes to the area
// map with the run's loot and experience gone.
struct LoseAndRevive {
  // Magic stones held once the player has been topped up, before any revive.
  double stones = 0;
  // Successful credit/consume calls up to that same moment; the revive must add exactly one, and
  // the later refusal none.
  size_t consumed = 0;
};
// Lives outside the steps because their lambdas capture nothing. The test is parameterized and can
// run more than once in a process, so the first step resets it.
LoseAndRevive loseAndRevive;

// Fights on by taps, through won battles and the next encounters of the
// walk (each next step meets enemies), until a dialog showing `text` is open
// on the battle page.
::testing::AssertionResult fightUntilAsked(Playthrough& t, const std::string& text) {
  // The bound turns a party that never falls into a failure with a description of the screen,
  // where an open loop would hang.
  for (int step = 0; step < 20000; ++step) {
    // The page and the dialog are fetched anew in each pass, because won battles and new
    // encounters swap the page and a pointer kept from the last pass could be stale.
    auto* battle = dynamic_cast<qwd::game_battle*>(t.game->setup->clc());
    auto box = Playthrough::dialogBox(*t.game->setup->contents());
    if (battle && box && Playthrough::showsText(*box, text)) return ::testing::AssertionSuccess();
    closeTaskNotices(t);
    if (auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc())) {
      if (dungeon->takesSteps()) {
        const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
        // The first argument holds the two weights of the draw and the second the index wanted.
        // With hit_percent 30 the weights are 30 and 70, and index 0 asks for the encounter. Both
        // numbers must be set before the tap that takes the step.
        qwd::TempStore::meet_num = chooserDrawing({place.hit_percent, 100 - place.hit_percent}, 0);
        qwd::TempStore::event_num = chooserDrawing({place.monster_hit_num, 100 - place.monster_hit_num}, 0);
        t.driver.tapAt(300, 450);
      }
    } else if (battle) {
      tapTheFight(t, *battle);
    } else if (t.page() != "gameBattlePage" && t.page() != "gameDungeonsPage") {
      // Leaving both the battle and the dungeon means the dialog can no longer come, so the walk
      // ends at once and names the page it landed on.
      return ::testing::AssertionFailure() << "no \"" << text << "\"; on " << t.page();
    }
    t.play(50);
  }
  return ::testing::AssertionFailure() << "no \"" << text << "\" in time; " << whatIsShown(t);
}

const Step kLoseAndRevive[] = {
    {"two magic stones to spare", [](Playthrough& t) {
       // Only the shortfall is acquired: a player with 0 stones gets 2, one with 5 gets none. Two
       // is the least that works, as one pays for the revive and another must remain for the offer
       // to be made again.
       if (qwd::Me::my->credits() < 2) t.settle(qwd::Me::my->acquireFreeCredits(2 - qwd::Me::my->credits()));
       loseAndRevive = {};
       // Read after the top-up has settled; read before it, the check for one stone spent would
       // compare with too low a number.
       loseAndRevive.stones = qwd::Me::my->credits();
       loseAndRevive.consumed = okCalls(t, "credit/consume").size();
     }},
    {"the lake road", [](Playthrough& t) {
       if (auto news = overlayWith(*t.game->menu_layer, "closeBtn")) t.tapOn(news->child("closeBtn"));
       ASSERT_NO_FATAL_FAILURE(startQuestAt(t, "A6_P2"));
       auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
       ASSERT_TRUE(dungeon);
       const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
       // Quiet steps until the party has picked something up.
       for (int i = 0; i < 20 && !qwd::TempStore::stock.isStocked(); ++i) {
         // Index 1 picks the other weight, 100 - hit_percent, so this step meets nobody. It is set
         // again for each step, and the loop stops early once the stock holds something, after 20
         // steps at most.
         qwd::TempStore::meet_num = chooserDrawing({place.hit_percent, 100 - place.hit_percent}, 1);
         ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return dungeon->takesSteps(); }, 20000));
         t.driver.tapAt(300, 450);
         t.play(700);
       }
       ASSERT_TRUE(qwd::TempStore::stock.isStocked()) << "the walk found money";
     }},
    {"the party falls and a stone revives it", [](Playthrough& t) {
       ASSERT_TRUE(fightUntilAsked(t, qwd::battleExits::REVIVE_QUESTION));
       t.shot("revive-offer");
       EXPECT_LT(qwd::TempStore::myHp, 1);
       t.tapOn(Playthrough::dialogBox(*t.game->setup->contents())->child("btn0"));
       auto* battle = dynamic_cast<qwd::game_battle*>(t.game->setup->clc());
       ASSERT_TRUE(battle);
       // Full HP is awaited as an exact match with the party's maximum, so a revive that heals
       // only partly times out and prints the HP reached.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return qwd::TempStore::myHp == battle->state().partyMaxHp; }, 20000))
           << "healed to the full, HP " << qwd::TempStore::myHp;
       EXPECT_EQ(qwd::Me::my->credits(), loseAndRevive.stones - 1) << "one stone spent";
       if (t.online()) {
         EXPECT_EQ(okCalls(t, "credit/consume").size(), loseAndRevive.consumed + 1);
       }
       // It must be the player's turn and the page must also take presses, since either alone
       // could hold while the fight is still unable to go on.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return battle->playersTurn() && battle->takesPresses(); }, 20000))
           << "the fight goes on";
       EXPECT_EQ(t.page(), "gameBattlePage");
     }},
    {"it falls again and the player gives up", [](Playthrough& t) {
       ASSERT_TRUE(fightUntilAsked(t, qwd::battleExits::REVIVE_QUESTION)) << "asked again while a stone is left";
       // Taken anew here, since the first stone is already spent and battles may have been won
       // since the revive. Both must be read before the refusal, whose effects they measure.
       const double stones = qwd::Me::my->credits();
       const size_t wins = okCalls(t, "battle/win").size();
       // Without loot at this point, the later check that the stock is empty would pass without
       // showing anything.
       ASSERT_TRUE(qwd::TempStore::stock.isStocked()) << "the run holds loot when the party falls";
       t.tapOn(Playthrough::dialogBox(*t.game->setup->contents())->child("btn1"));
       // btn1 is the refusal, where btn0 accepted the offer in the step before. The title then
       // announces the defeat before the escape dialog opens.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return t.text("title") == qwd::battleExits::WIPED_OUT; }, 20000));
       EXPECT_TRUE(madeFrom(*t.game, "loseBattle")) << "the defeat movie";
       t.shot("defeat");
       std::shared_ptr<platform::DisplayObjectContainer> box;
       // The poll stores the dialog in box, so the very one whose text matched is tapped below.
       // The text has to be tested too, as another dialog could be found first.
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(50);
             box = Playthrough::dialogBox(*t.game->setup->contents());
             return box && Playthrough::showsText(*box, qwd::battleExits::ESCAPED);
           },
           30000));
       t.play(1500);
       t.tapOn(box);
       t.reach("gameMapPage");
       EXPECT_EQ(qwd::Me::my->credits(), stones) << "a no spends nothing";
       if (t.online()) {
         EXPECT_EQ(okCalls(t, "credit/consume").size(), loseAndRevive.consumed + 1) << "one revive posted";
       }
       EXPECT_FALSE(qwd::TempStore::stock.isStocked()) << "the lost run's loot is gone";
       EXPECT_EQ(qwd::TempStore::mission_exp, 0);
       EXPECT_EQ(okCalls(t, "battle/win").size(), wins) << "a defeat posts no result";
     }},
};

TEST_P(Playthrough, LoseAndRevive) { walk(join(newPlayer(), kLoseAndRevive)); }

}  // namespace
}  // namespace playthrough
