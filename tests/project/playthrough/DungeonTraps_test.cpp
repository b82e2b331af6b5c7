#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Playthrough.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "platform/display/TextField.h"
#include "utils/battle/BattleRandom.h"
#include "utils/random/RandomUniformedPercent.h"
#include "view/under/game/dungeonEventController.h"
#include "view/under/game/dungeonTrapEvent.h"
#include "view/under/game/game_dungeons.h"

namespace playthrough {
namespace {

// The dungeon's traps: on the first road the next step's three draws are
// seeded to meet a trap, and the trap rolls come from a fixed draw. The
// starting party (with its thief and hunter) finds the first trap and
// disarms it; the second it finds too, but the disarm and its retry fail
// and the trap springs.
struct FixedDraw : qwd::BattleRandom {
  explicit FixedDraw(double v) : value(v) {}
  double next() override { return value; }
  double value;
};

// The next step meets a trap, whose rolls all draw `draw`.
void nextStepMeetsATrap(Playthrough& t, double draw) {
  const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
  qwd::TempStore::meet_num = chooserDrawing({place.hit_percent, 100 - place.hit_percent}, 0);
  qwd::TempStore::event_num = chooserDrawing({place.monster_hit_num, 100 - place.monster_hit_num}, 1);
  qwd::TempStore::item_num = chooserDrawing(
      {place.box_hit_num, place.happening_hit_num, 100 - place.box_hit_num - place.happening_hit_num}, 2);
  ASSERT_TRUE(qwd::TempStore::meet_num && qwd::TempStore::event_num && qwd::TempStore::item_num);
  const auto floor = static_cast<size_t>(qwd::TempStore::mission_num);
  ASSERT_LT(floor, place.mission.size());
  ASSERT_FALSE(place.mission[floor].traps.empty()) << "the floor has traps";
  auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
  ASSERT_TRUE(dungeon && dungeon->engine());
  dungeon->engine()->traps().setRandom(std::make_unique<FixedDraw>(draw));
  // A notice still open (the end of the last event, a task sheet) is tapped away.
  ASSERT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(100);
        if (!dungeon->takesSteps() && Playthrough::dialogBox(*t.game->setup->contents())) t.driver.tapAt(320, 300);
        return dungeon->takesSteps();
      },
      20000))
      << "the tap area takes steps again";
  t.driver.tapAt(300, 450);
}

::testing::AssertionResult waitForText(Playthrough& t, const std::string& text) {
  if (t.loop.runUntil(
          [&] {
            t.driver.advance(20);
            return Playthrough::showsText(*t.game, text);
          },
          20000))
    return ::testing::AssertionSuccess();
  auto comment = std::dynamic_pointer_cast<platform::TextField>(Playthrough::named(*t.game->setup->contents(), "comment"));
  return ::testing::AssertionFailure() << "no \"" << text << "\"; the comment panel reads \""
                                       << (comment ? comment->text() : "") << "\"";
}

std::vector<Step> trapRoad() {
  std::vector<Step> steps = {
      {"title", [](Playthrough& t) { t.launchToTitle(); }},
      {"a new player", [](Playthrough& t) { signUpAndPlayTheTutorial(t, "たんけん"); }},
      questStartAtTheRoad(),
  };
  steps.push_back({"a trap found and disarmed", [](Playthrough& t) {
                     ASSERT_NO_FATAL_FAILURE(nextStepMeetsATrap(t, 0.0));
                     ASSERT_TRUE(waitForText(t, "仲間が前方に罠を発見しました！"));
                     t.shot("trap-found");
                     t.tapDialog(*t.game->setup->contents(), "btn0");
                     ASSERT_TRUE(waitForText(t, "仲間が罠の解除中…"));
                     ASSERT_TRUE(waitForText(t, "仲間が罠を解除した!!"));
                     t.shot("trap-disarmed");
                     for (double sp : qwd::TempStore::spArray) EXPECT_EQ(sp, 170);
                     t.driver.tapAt(320, 300);
                   }});
  steps.push_back({"another trap springs", [](Playthrough& t) {
                     const double hp = qwd::TempStore::myHp;
                     ASSERT_NO_FATAL_FAILURE(nextStepMeetsATrap(t, 0.99));
                     ASSERT_TRUE(waitForText(t, "罠の解除を試みますか?"));
                     t.tapDialog(*t.game->setup->contents(), "btn0");
                     ASSERT_TRUE(waitForText(t, "罠が発動した!!"));
                     t.shot("trap-sprung");
                     auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
                     ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return dungeon->takesSteps(); }, 10000));
                     EXPECT_LT(qwd::TempStore::myHp, hp) << "the trap's damage";
                   }});
  return steps;
}

TEST_P(Playthrough, DungeonTraps) { walk(trapRoad()); }

}  // namespace
}  // namespace playthrough
