#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Playthrough.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "platform/display/TextField.h"
#include "view/under/game/game_dungeons.h"

namespace playthrough {
namespace {

// A whole quest: the new player walks from the village to the road, plays
// its departure on the map, starts the first mission at the road's entrance
// and walks every floor by presses on the tap area, fighting each encounter
// by taps. Each floor's clear chain (the report, the clear movie, a level-up,
// the loot summary, the tasks) ends with the continue question, answered
// yes; on the last floor the boss is met and beaten, and its reward road
// shows the loot summary before the quest ends on the area map.
//
// What a person saw of an end-of-floor or end-of-quest chain.
struct ChainSeen {
  bool clearMovie = false;
  bool levelUp = false;
  bool summary = false;
  size_t summaryRows = 0;
  platform::Value lootShown;  // the run loot's item counts while the summary played
  int taskSheets = 0;
};
// One look at the stage during a chain whose clear movie is `clearMovie`;
// the pictures taken are named after `moment`.
void lookAtChain(Playthrough& t, ChainSeen& seen, const std::string& clearMovie, const std::string& moment) {
  if (!seen.clearMovie && madeFrom(*t.game, clearMovie)) {
    seen.clearMovie = true;
    t.shot(moment + "-clear-movie");
  }
  if (!seen.levelUp && madeFrom(*t.game, "levelUpEvent")) {
    seen.levelUp = true;
    t.shot(moment + "-level-up");
  }
  if (auto summary = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(madeFrom(*t.game, "itemGetMc"));
      summary && !seen.summary) {
    seen.summary = true;
    t.shot(moment + "-loot-summary");
    seen.lootShown = platform::Value(qwd::TempStore::stock.getStuffsObject());
    if (auto base = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(summary->findChild("base")))
      for (const auto& row : base->children()) seen.summaryRows += row->symbol() && row->symbol()->name == "getItemsList";
  }
  seen.taskSheets += closeTaskNotices(t);
}
// The kinds of the run loot's items and cards (the rows a summary shows).
size_t lootKinds() {
  size_t n = 0;
  for (const auto& entry : qwd::TempStore::stock.getStuffsObject()) n += entry.second.numberOr(0) > 0;
  return n + qwd::TempStore::stock.getQuantitiesOfEachFrameLabelOfIcon().size();
}

// Walks the floor fighting every ordinary encounter by taps (a won battle
// brings the exploration page back); `battles` counts them.
void walkAndFight(Playthrough& t, int& battles, const std::function<void()>& look = {}) {
  walkFloor(
      t,
      [&battles](Playthrough& p) {
        if (battles == 0) p.shot("quest-battle");
        fightByTaps(p);
        ++battles;
        if (p.page() == "gameBattlePage") {
          p.shot("battle-stuck");
          FAIL() << "battle " << battles << " did not end: " << whatIsShown(p);
        }
        p.reach("gameDungeonsPage");
        if (p.HasFatalFailure()) return;
        ASSERT_GE(qwd::TempStore::myHp, 1) << "the party won battle " << battles;
      },
      look);
}

// What the whole quest met on its way.
struct WholeQuest {
  int battles = 0;
  int levelUps = 0;
  double level = 0;
};
WholeQuest wholeQuest;

// The clear chain of the floor just completed, watched to its continue
// question, which is answered yes.
struct BeforeTheFloor {
  size_t reports = 0;  // the floor reports the stand-in has had
  double level = 0;
};
BeforeTheFloor beforeTheFloor(Playthrough& t) { return {okCalls(t, "story/clearMission").size(), qwd::Me::my->level}; }
void clearChainToGoOn(Playthrough& t, const BeforeTheFloor& before, const std::string& nextTitle) {
  const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
  const bool loot = qwd::TempStore::stock.isStocked();
  const size_t kinds = lootKinds();
  ChainSeen seen;
  std::shared_ptr<platform::DisplayObject> yes;
  ASSERT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(50);
        lookAtChain(t, seen, place.mission_mov, "floor-" + nextTitle);
        if (auto box = Playthrough::dialogBox(*t.game->setup->contents());
            box && Playthrough::showsText(*box, qwd::game_dungeons::HEALED)) {
          t.shot("healed-by-the-level-up");
          t.tapOn(box);
        }
        yes = t.hasText(*t.game, qwd::game_dungeons::CONTINUE_QUESTION) ? findNamed(*t.game->setup->contents(), "btn0")
                                                                         : nullptr;
        return yes != nullptr;
      },
      30000))
      << "the continue question";
  EXPECT_TRUE(seen.clearMovie) << "the floor-clear movie " << place.mission_mov;
  EXPECT_EQ(seen.levelUp, qwd::Me::my->level > before.level) << "the level-up movie shows when the level rose";
  wholeQuest.levelUps += seen.levelUp;
  EXPECT_EQ(seen.summary, loot) << "the loot summary shows when the floor found loot";
  if (loot) {
    EXPECT_EQ(seen.summaryRows, kinds) << "one row per kind of the loot";
  }
  if (t.online()) {
    const auto sent = okCalls(t, "story/clearMission");
    ASSERT_EQ(sent.size(), before.reports + 1) << "the floor is reported once";
    EXPECT_EQ(sent.back().payload["missionNum"].numberOr(-1), qwd::TempStore::mission_num);
    if (seen.summary) {
      EXPECT_EQ(sent.back().payload["items"], seen.lootShown) << "the floor's loot is sent";
    }
  }
  EXPECT_EQ(qwd::Me::my->getMissionNum(place.staticID), qwd::TempStore::mission_num) << "the record holds the new floor";
  EXPECT_FALSE(qwd::TempStore::stock.isStocked()) << "the floor's loot was handed over";
  EXPECT_EQ(qwd::TempStore::mission_exp, 0);
  t.shot("continue-question-" + nextTitle);
  t.tapOn(yes);
  // The walk goes on; its first step names the new floor.
  auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
  ASSERT_TRUE(dungeon);
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return dungeon->takesSteps(); }, 20000)) << "the walk goes on";
  t.driver.tapAt(300, 450);
  EXPECT_EQ(t.text("title"), nextTitle);
}

const Step kWholeQuest[] = {
    {"the first floor", [](Playthrough& t) {
       wholeQuest = {};
       wholeQuest.level = qwd::Me::my->level;
       EXPECT_EQ(t.text("title"), "経路1");
       const BeforeTheFloor before = beforeTheFloor(t);
       ASSERT_NO_FATAL_FAILURE(walkAndFight(t, wholeQuest.battles));
       clearChainToGoOn(t, before, "経路2");
     }},
    {"the second floor", [](Playthrough& t) {
       const BeforeTheFloor before = beforeTheFloor(t);
       ASSERT_NO_FATAL_FAILURE(walkAndFight(t, wholeQuest.battles));
       clearChainToGoOn(t, before, "経路3");
     }},
    {"the last floor to the boss", [](Playthrough& t) {
       const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
       bool bossMovie = false;
       ASSERT_NO_FATAL_FAILURE(walkAndFight(t, wholeQuest.battles, [&] {
         if (!bossMovie && madeFrom(*t.game, place.boss.mov)) {
           bossMovie = true;
           t.shot("boss-movie");
         }
       }));
       EXPECT_TRUE(bossMovie) << "the boss movie " << place.boss.mov << " at the first visit";
       EXPECT_GT(wholeQuest.battles, 0) << "encounters on the way were fought";
       EXPECT_EQ(qwd::TempStore::mission_task, 0);
       EXPECT_EQ(qwd::TempStore::mission_num, 2) << "the boss of the last floor";
     }},
    {"the boss beaten and the loot summed up", [](Playthrough& t) {
       const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
       ASSERT_FALSE(t.game->facade()->isPointCleared(place.staticID));
       const double exp = qwd::TempStore::mission_exp;
       const double level = qwd::Me::my->level;
       ChainSeen seen;
       size_t kinds = 0;
       double expSent = -1;
       std::string expShown;
       fightByTaps(t, [&] {
         const bool before = seen.summary;
         lookAtChain(t, seen, place.event_mov, "boss");
         if (auto movie = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(madeFrom(*t.game, place.event_mov)))
           if (auto text = std::dynamic_pointer_cast<platform::TextField>(movie->findChild("win_exp")); text && !text->text().empty())
             expShown = text->text();
         if (seen.summary && !before) {
           kinds = lootKinds();
           expSent = qwd::TempStore::mission_exp;
         }
       });
       t.reach("gameMapPage");
       EXPECT_TRUE(seen.clearMovie) << "the quest-clear movie " << place.event_mov;
       EXPECT_EQ(seen.levelUp, qwd::Me::my->level > level) << "the level-up movie shows when the level rose";
       wholeQuest.levelUps += seen.levelUp;
       ASSERT_TRUE(seen.summary) << "the boss's loot summary";
       EXPECT_GT(seen.summaryRows, 0u);
       EXPECT_EQ(seen.summaryRows, kinds) << "one row per kind of the run loot";
       EXPECT_GE(seen.lootShown["credit"].numberOr(0), 1) << "the first clear's magic stone is in the loot";
       EXPECT_GT(expSent, exp) << "the boss's experience joined the run";
       EXPECT_EQ(expShown, platform::numberToText(expSent)) << "the clear movie counts in the run's experience";
       if (t.online()) {
         const auto won = okCalls(t, "battle/win");
         ASSERT_EQ(won.size(), 1u) << "the quest's result is posted once";
         EXPECT_EQ(won[0].payload["placeSID"].textOr(""), place.staticID);
         EXPECT_EQ(won[0].payload["items"], seen.lootShown) << "with the run loot";
         EXPECT_EQ(won[0].payload["expAcquired"].numberOr(-1), expSent);
       }
       EXPECT_TRUE(t.game->facade()->isPointCleared(place.staticID)) << "the road is cleared";
       EXPECT_FALSE(qwd::TempStore::stock.isStocked()) << "the run loot was emptied";
       EXPECT_EQ(qwd::TempStore::mission_exp, 0);
       EXPECT_GT(qwd::Me::my->level, wholeQuest.level) << "the quest's experience raised the level";
       EXPECT_GT(wholeQuest.levelUps, 0) << "a level-up movie on the way";
     }},
};


TEST_P(Playthrough, AWholeQuest) {
  walk(join(newPlayer(), toTheRoadThroughTheMap(), std::vector<Step>{theFirstMission()}, kWholeQuest));
}

}  // namespace
}  // namespace playthrough
