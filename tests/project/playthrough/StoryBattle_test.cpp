#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Playthrough.h"
#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "models/statics/Battle.h"
#include "models/statics/StoryEvent.h"
#include "utils/gameGesture.h"
#include "utils/spAttackPanel.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/battleExits.h"
#include "view/under/game/battlePage.h"
#include "view/under/game/game_basecamp.h"

namespace playthrough {
namespace {

// The story battle as the story leads to it: a new player whose journey has
// reached Bodoit finds Beletto at its base camp; his talk asks for the
// battle's stamina and opens the fight, which the person wins by taps, an SP
// potion from the item box and a traced special; the win finishes the story
// event and returns to the base camp. Later at the gate town, with his team
// broken up to its leader, the player meets Beletto's harder fight and
// loses it: the defeat leaves the event unfinished and opens the area map.
// The story so far, as earlier play left it: the events before `event`
// played and the places it needs cleared; the player at `area`, `place`.
void storySoFar(Playthrough& t, std::initializer_list<const char*> played, std::initializer_list<const char*> cleared,
                double area, double place) {
  for (const char* sid : played) t.settle(qwd::Me::my->finishEvent(*qwd::StoryEvent::fromDic(sid)));
  for (const char* sid : cleared) t.settle(qwd::Me::my->winBattle(sid, platform::Record{}, {}, 0));
  t.settle(qwd::Me::my->setCurrentPosition(area, place));
}

// From the base camp's talker through the talk to the stamina question,
// answered yes: the story battle opens.
// `openThePage`: the base camp is opened first (else it is shown already).
void talkIntoTheBattle(Playthrough& t, const char* event, bool openThePage = true) {
  if (openThePage) {
    t.game->autoPageChange(qwd::Pages::game_basecamp);
    t.reach("gameBasecampPage");
  }
  ASSERT_TRUE(qwd::Me::my->hasEventMeetsConditions(event)) << event << " waits at the base camp";
  auto* camp = waitForTalker<qwd::game_basecamp>(t);
  ASSERT_TRUE(camp);
  t.shot(std::string("talker-") + event);
  t.tapOn(camp->events()->talker());
  const double stamina = qwd::Me::my->stamina;
  int lines = 0;
  for (int step = 0; step < 600 && t.page() == "gameBasecampPage"; ++step) {
    t.play(100);
    auto box = Playthrough::dialogBox(*t.game->setup->contents());
    if (!box) box = Playthrough::dialogBox(*t.game->menu_layer);
    if (!box) continue;
    if (Playthrough::showsText(*box, "戦闘を始めますか?") && box->findChild("btn0")) {
      t.checkLayout(std::string("stamina-question-") + event);
      t.shot(std::string("stamina-question-") + event);
      t.tapOn(box->findChild("btn0"));
      continue;
    }
    if (lines++ == 0) {
      t.checkLayout(std::string("talk-") + event);
      t.shot(std::string("talk-") + event);
    }
    t.play(1500);
    if (box->parent()) t.tapOn(box);
  }
  t.reach("gameCityBattlePage");
  EXPECT_GT(lines, 0) << "the talk's lines";
  auto* battle = dynamic_cast<qwd::battlePage*>(t.game->setup->clc());
  ASSERT_TRUE(battle);
  EXPECT_EQ(battle->eventToFinishAfterBattle(), event);
  EXPECT_EQ(battle->sceneNameToGoBack(), "basecamp");
  EXPECT_EQ(qwd::Me::my->stamina, stamina - qwd::Battle::fromDic(battle->battleToGo())->staminaNeeded)
      << "the battle's stamina";
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return battle->takesPresses(); }, 20000)) << "the first turn";
  EXPECT_EQ(t.text("title"), "味方の攻撃ターン!");
  EXPECT_EQ(t.text("prevBtn.title"), "戦闘を離脱する");
  t.checkLayout("story-battle-first-turn");
}

// Traces the gesture the story battle's SP panel shows, as a finger does.
void traceTheShownGesture(Playthrough& t, qwd::battlePage& battle) {
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return battle.spPanel()->grid() != nullptr; }, 20000));
  t.driver.advance(700);  // the panel has slid over the play area
  t.shot("story-battle-gesture");
  std::vector<platform::Point> points;
  for (int c : battle.spPanel()->shownGesture()) {
    const platform::Point p = qwd::gameGesture::cellPosition(c);
    const platform::Point g = battle.spPanel()->panel()->localToGlobal({p.x + 44, p.y + 44});
    points.push_back({g.x - 10, g.y});
    points.push_back({g.x + 10, g.y});
  }
  t.driver.trace(points);
}

constexpr const char* kBeletto = "A1_P5_B_beletto_01";
constexpr const char* kGateBeletto = "A3_P3_B_3_beletto_01";

const Step kStoryBattle[] = {
    {"Bodoit's story so far: the village left before its base camp's talk", [](Playthrough& t) {
       storySoFar(t, {"A1_P1_Bar_radios_01"}, {"A1_P4"}, 0, 4);
       t.settle(qwd::Me::my->acquireItems(platform::Record{{"sp_potion", 1}}));
     }},
    {"the strategy meeting's talk waits at Bodoit's base camp, then Beletto", [](Playthrough& t) {
       t.game->autoPageChange(qwd::Pages::game_basecamp);
       t.reach("gameBasecampPage");
       EXPECT_FALSE(qwd::Me::my->hasEventMeetsConditions(kBeletto)) << "Beletto waits for the strategy meeting";
       ASSERT_NO_FATAL_FAILURE(talkTheStoryThrough<qwd::game_basecamp>(t, "A1_P1_B_strategy_tutorial"));
       EXPECT_EQ(t.page(), "gameBasecampPage");
     }},
    {"Beletto's talk at the base camp starts the fight", [](Playthrough& t) {
       // He comes on in the same visit.
       ASSERT_NO_FATAL_FAILURE(talkIntoTheBattle(t, kBeletto, false));
     }},
    {"taps, an SP potion and a special", [](Playthrough& t) {
       auto* battle = dynamic_cast<qwd::battlePage*>(t.game->setup->clc());
       ASSERT_TRUE(battle);
       // A first tap window and the enemies' turn.
       t.driver.tapAt(300, 450);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !battle->playersTurn(); }, 20000));
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return battle->playersTurn() && battle->takesPresses(); }, 30000))
           << "the party's next turn";
       ASSERT_NO_FATAL_FAILURE(useItem(t, 0, "sp_potion"));
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return battle->spPanel() && battle->spPanel()->buttonOn(); }, 10000))
           << "the full bar brings the SP panel";
       t.shot("story-battle-sp-panel");
       double left = 0;
       for (const auto& e : battle->state().enemies) left += e.hp;
       t.tapOn(battle->spPanel()->panel()->child("attBtn"));
       ASSERT_NO_FATAL_FAILURE(traceTheShownGesture(t, *battle));
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return battle->spPanel()->inPhase(); }, 10000));
       // A quick trace may lead a co-attack's chain and its second phase first.
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             return !battle->spPanel()->inPhase() && (!battle->playersTurn() || battle->state().won());
           },
           30000));
       double after = 0;
       for (const auto& e : battle->state().enemies) after += e.hp;
       EXPECT_LT(after, left) << "the special struck";
     }},
    {"the fight won, back at the base camp with the event finished", [](Playthrough& t) {
       const size_t wins = okCalls(t, "battle/win").size();
       bool clearMovie = false;
       for (int step = 0; step < 8000; ++step) {
         auto* battle = dynamic_cast<qwd::battlePage*>(t.game->setup->clc());
         if (!battle) break;
         if (!clearMovie && madeFrom(*t.game, "battleClear")) {
           clearMovie = true;
           t.shot("story-battle-clear-movie");
         }
         closeTaskNotices(t);
         tapTheFight(t, *battle);
         t.play(50);
       }
       t.reach("gameBasecampPage");
       EXPECT_TRUE(clearMovie) << "the clear movie";
       EXPECT_TRUE(qwd::Me::my->hasEventPlayed(kBeletto)) << "the story event is finished";
       EXPECT_FALSE(qwd::TempStore::stock.isStocked());
       if (t.online()) {
         EXPECT_EQ(okCalls(t, "battle/win").size(), wins + 1) << "the win is reported once";
       }
     }},
};

const Step kStoryBattleLost[] = {
    {"the gate town's story so far", [](Playthrough& t) {
       storySoFar(t, {"A3_P3_B_2_beletto_01"}, {}, 2, 2);
       // The player has broken his team up to its leader.
       t.settle(qwd::Me::my->breakupTeam(qwd::Me::my->teamsOwned().main));
       const double stones = qwd::Me::my->credits();
       if (stones > 0) t.settle(qwd::Me::my->consumeCredits(stones));
     }},
    {"Beletto's second talk starts a fight too hard", [](Playthrough& t) {
       ASSERT_NO_FATAL_FAILURE(talkIntoTheBattle(t, kGateBeletto));
     }},
    {"the party falls: the defeat, the area map", [](Playthrough& t) {
       bool movie = false;
       std::shared_ptr<platform::DisplayObjectContainer> box;
       for (int step = 0; step < 20000; ++step) {
         auto* battle = dynamic_cast<qwd::battlePage*>(t.game->setup->clc());
         ASSERT_TRUE(battle) << "on " << t.page();
         ASSERT_FALSE(battle->state().won()) << "the party was to lose";
         if (!movie && madeFrom(*t.game, "loseBattle")) {
           movie = true;
           t.shot("story-battle-defeat");
         }
         box = Playthrough::dialogBox(*t.game->setup->contents());
         if (box && Playthrough::showsText(*box, qwd::battleExits::ESCAPED)) break;
         if (!movie) tapTheFight(t, *battle);
         t.play(50);
       }
       ASSERT_TRUE(box) << "the defeat's dialog";
       EXPECT_TRUE(movie) << "the defeat movie";
       t.checkLayout("story-battle-defeat-dialog");
       t.play(1500);
       t.tapOn(box);
       t.reach("gameMapPage");
       EXPECT_FALSE(qwd::Me::my->hasEventPlayed(kGateBeletto)) << "the event is left unfinished";
       EXPECT_EQ(okCalls(t, "battle/win").size(), 0u);
     }},
};

TEST_P(Playthrough, TheStoryBattle) { walk(join(newPlayer(), kStoryBattle)); }
TEST_P(Playthrough, AStoryBattleLost) { walk(join(newPlayer(), kStoryBattleLost)); }

}  // namespace
}  // namespace playthrough
