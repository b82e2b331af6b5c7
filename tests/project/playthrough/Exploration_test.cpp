#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Playthrough.h"
#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "view/under/game/game_dungeons.h"

namespace playthrough {
namespace {

// The exploration page: the quest start puts the player at a road with the
// run state set (as the map's quest start does) and opens page ("game", 4);
// the party walks and clears the floors, answering yes to go on, and on the
// last floor meets the boss on the quest battle page.
// Walks the floor, leaving each ordinary encounter at once the way a won
// battle does (the quest battle road fights through the battle).
void walkTheFloor(Playthrough& t) {
  walkFloor(t, [](Playthrough& p) {
    p.game->autoPageChange(qwd::Pages::game_dungeons);
    p.reach("gameDungeonsPage");
  });
}

// The clear chain ends with the continue question; yes goes on walking.
void answerToGoOn(Playthrough& t, const std::string& nextTitle) {
  std::shared_ptr<platform::DisplayObject> yes;
  ASSERT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(50);
        yes = t.hasText(*t.game, qwd::game_dungeons::CONTINUE_QUESTION) ? findNamed(*t.game->setup->contents(), "btn0")
                                                                         : nullptr;
        return yes != nullptr;
      },
      20000));
  EXPECT_EQ(qwd::Me::my->getMissionNum("A1_P2"), qwd::TempStore::mission_num) << "the record holds the new floor";
  EXPECT_FALSE(qwd::TempStore::stock.isStocked()) << "the floor's loot was handed over";
  t.shot("gameDungeonsPage-continue");
  t.tapOn(yes);
  t.driver.advance(200);
  EXPECT_EQ(t.text("title"), nextTitle);
}

const Step kExploration[] = {
    {"title", [](Playthrough& t) { t.launchToTitle(); }},
    {"a new player", [](Playthrough& t) { signUpAndPlayTheTutorial(t, "たんけん"); }},
    questStartAtTheRoad(),
    {"walk and clear the first floor", [](Playthrough& t) { walkTheFloor(t); answerToGoOn(t, "経路2"); }},
    {"walk and clear the second floor", [](Playthrough& t) { walkTheFloor(t); answerToGoOn(t, "経路3"); }},
    {"walk the last floor and meet the boss", [](Playthrough& t) {
       ASSERT_NO_FATAL_FAILURE(walkTheFloor(t));
       EXPECT_EQ(qwd::TempStore::mission_task, 0);
       t.reach("gameBattlePage");
       EXPECT_EQ(qwd::TempStore::mission_num, 2) << "the battle page fights the boss of the last floor";
     }},
};

TEST_P(Playthrough, Exploration) { walk(join(kExploration)); }

}  // namespace
}  // namespace playthrough
