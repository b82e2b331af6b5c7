/*
 * Plays one new player through a meat-for-potions trade and three gesture trials, driving the real
 * pages by taps and traced strokes. The steps run in array order in one session, so later ones
 * rest on earlier ones: the meat and the guild event given first are what the trade uses, and
 * passing the trials comes before the ranking is opened. Waiting is done by runUntil, whose
 * predicate advances the driver a little and then tests the screen, so a step goes on as soon as
 * its condition holds and fails when the limit runs out. passTrial starts and ends on the training
 * room, which lets the last step call it in a loop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Playthrough.h"
#include "models/dynamics/Me.h"
#include "utils/gameGesture.h"
#include "utils/webViewer.h"
#include "view/under/game/game_training.h"
#include "view/under/game/game_training_room.h"

namespace playthrough {
namespace {

// Passes trial `trial` of the training room shown, `turns` turns, by
// retracing each gesture, and comes back to the room.
void passTrial(Playthrough& t, size_t trial, int turns) {
  // The trial's row may not be there yet when the room page is reached, so it is awaited before
  // its button is looked up by the same name.
  ASSERT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(50);
        return t.game->setup->contents()->findChild("room.trial" + std::to_string(trial)) != nullptr;
      },
      10000));
  t.tap("room.trial" + std::to_string(trial) + ".trainingBtn");
  t.tapDialog(*t.game->setup->contents(), "btn0");
  t.reach("gameTrainingPage");
  auto* page = dynamic_cast<qwd::game_training*>(t.game->setup->clc());
  ASSERT_TRUE(page);
  for (int turn = 0; turn < turns; ++turn) {
    SCOPED_TRACE(turn);
    // Both conditions matter: the phase says a stroke is accepted, and the panel's x says it has
    // stopped at its resting place. The points below are converted through the panel's position,
    // so reading them during the slide would aim the stroke beside the cells.
    ASSERT_TRUE(t.loop.runUntil(
        [&] {
          t.driver.advance(20);
          return page->phase() == qwd::game_training::Phase::Turn && page->panel() &&
                 page->panel()->x() == qwd::game_training::kPanelInX;
        },
        20000));
    ASSERT_FALSE(page->transparentTurn()) << "every gesture of a trial is shown";
    // The finger lands on the first cell and moves over it before it goes
    // on, as a player's does.
    std::vector<platform::Point> points;
    // Cells are turned into screen points in gesture order. Each gets 44 added to x and y before
    // conversion, so a cell placed at (100, 0) in the panel is touched at local (144, 44).
    for (const auto& cell : page->gesture()->gesture.asList()) {
      const auto p = qwd::gameGesture::cellPosition(static_cast<int>(cell.asNumber()));
      points.push_back(page->panel()->localToGlobal({p.x + 44, p.y + 44}));
    }
    // Cells A, B, C become the points A, A, B, C. The gesture must hold at least one cell, because
    // front() needs a non-empty vector.
    points.insert(points.begin(), points.front());
    if (turn == 0) t.shot("training-turn");
    t.driver.trace(points, 2);
    // Waiting for the phase to leave Turn keeps the next pass of the loop from taking this same
    // turn for a new one and tracing its gesture twice.
    ASSERT_TRUE(t.loop.runUntil(
        [&] {
          t.driver.advance(20);
          return page->phase() != qwd::game_training::Phase::Turn;
        },
        5000));
  }
  // The reward drops first and says what it is; its tap goes on.
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return Playthrough::showsText(*t.game->setup->contents(), "を獲得しました!"); }, 20000));
  // The same spot is tapped twice, once per message. Each tap waits for its own text, since a tap
  // sent before the message is up would not dismiss it and the return to the room would never
  // come.
  t.driver.tapAt(320, 480);
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return Playthrough::showsText(*t.game->setup->contents(), "全て訓練に成功しました!"); }, 20000));
  t.shot("trial-passed");
  t.driver.tapAt(320, 480);
  t.reach("gameTrainingRoomPage");
}

// The guild and the training ground from the base camp (opened as the place
// menu's button opens it): a player with meat trades five sets of potions at
// the guild; in the training room the help button says its page is not set,
// and the player passes the three trials by retracing each gesture, which
// opens the competition's ranking.
const Step kGuildAndTraining[] = {
    {"the meat of earlier quests", [](Playthrough& t) {
       // The request settles while the loop runs, so the pending state is waited out first and the
       // result checked afterwards, with the error's message printed on failure.
       auto got = qwd::Me::my->acquireItems(platform::Record{{"variant_meat", 14}});
       ASSERT_TRUE(t.loop.runUntil([&] { return !got.isPending(); }, 10000));
       ASSERT_TRUE(got.isFulfilled()) << got.error().message();
       // The story has opened the guild.
       auto opened = qwd::Me::my->markEventsPlayed({"C_cailum_event_guild_open"});
       // The event has to be recorded before the base camp is opened in the next step, which
       // expects the guild to be there under its title.
       ASSERT_TRUE(t.loop.runUntil([&] { return !opened.isPending(); }, 10000));
     }},
    {"base camp", [](Playthrough& t) {
       t.game->autoPageChange(qwd::Pages::game_basecamp);
       t.reach("gameBasecampPage");
       EXPECT_EQ(t.text("guild.title"), "ギルド");
       t.driver.advance(2000);
       t.tap("guild");
       t.tapDialog(*t.game->menu_layer, "btn0");
     }},
    {"guild", [](Playthrough& t) {
       t.reach("gameGuildPage");
       EXPECT_EQ(t.text("title"), "盗賊ギルド");
       EXPECT_EQ(t.text("categoryBtn0.title"), "回復");
       t.tap("categoryBtn0.trainingBtn");
       t.reach("guildItemPage");
     }},
    {"five sets of potions", [](Playthrough& t) {
       // The row is looked up afresh in each poll and counts as arrived once its x is below 2, so
       // the tap that follows meets it at its place and not on the way in.
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(50);
             auto row = t.game->setup->contents()->findChild("addArea.row0");
             return row && row->x() < 2;
           },
           10000));
       EXPECT_EQ(t.text("addArea.row0.num"), "3");
       t.tap("addArea.row0.btn");
       t.shot("trade-dialog");
       t.tapDialog(*t.game->menu_layer, "btn1");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return Playthrough::showsText(*t.game->menu_layer, "を5個獲得しました！"); }, 10000));
       // The counter is compared with 5 outright, not with a value read before, so this step
       // relies on the player having made no such trade earlier.
       EXPECT_EQ(qwd::Me::my->getCountByKey("counter", "trade/trade-potion"), 5);
       t.driver.tapAt(320, 480);
       t.driver.advance(500);
       t.shot("obtained-list");
       auto list = Playthrough::named(*t.game->menu_layer, "taskItemsBox");
       ASSERT_TRUE(list);
       t.tapOn(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(list)->child("clBtn"));
       t.driver.advance(100);
       // The list has to be gone before prevBtn is tapped, since it lies in the menu layer and not
       // in the page.
       EXPECT_FALSE(Playthrough::named(*t.game->menu_layer, "taskItemsBox"));
       t.tap("prevBtn");
       t.reach("gameGuildPage");
     }},
    {"training room", [](Playthrough& t) {
       t.game->autoPageChange(qwd::Pages::game_basecamp, qwd::Transition::right);
       t.reach("gameBasecampPage");
       t.driver.advance(2000);
       t.tap("training");
       t.tapDialog(*t.game->menu_layer, "btn0");
       t.reach("gameTrainingRoomPage");
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(50);
             return t.game->setup->contents()->findChild("room.trial0") != nullptr;
           },
           10000));
       // No trial has been passed in this session yet, so the rank shows that there is no record.
       EXPECT_EQ(t.text("timeAttack.rank"), "NO REC");
       t.shot("training-lobby");
     }},
    {"the help page, which a build without its address has not", [](Playthrough& t) {
       t.tapOn(madeFrom(*t.game->setup->contents(), "trainingTraialHelp"));
       // The expected dialog is the page's HELP text with NOT_SET joined straight on, so a change
       // to either constant is followed here without an edit.
       ASSERT_TRUE(t.pageDialogShows(std::string(qwd::game_training_room::HELP) + qwd::webViewer::NOT_SET));
       t.checkLayout("training-help-not-set");
       t.tapOn(Playthrough::dialogBox(*t.game->setup->contents()));
       t.driver.advance(500);
     }},
    {"the three trials, and the ranking they open", [](Playthrough& t) {
       const auto settings = t.game->facade()->getTrainingSettings("battle");
       // The loop below indexes trials 0 to 2, so fewer than three must stop the step here.
       ASSERT_GE(settings.trials.size(), 3u);
       for (size_t trial = 0; trial < 3; ++trial) {
         SCOPED_TRACE(trial);
         // The number of turns comes from the settings, so a trial with 4 tasks is retraced 4
         // times before its reward is awaited.
         passTrial(t, trial, static_cast<int>(settings.trials[trial].numOfTasks));
         // A failed ASSERT inside passTrial returns from that helper alone. Without this check the
         // next trial would start from whatever page the failed one left.
         if (t.HasFatalFailure()) return;
         EXPECT_TRUE(qwd::Me::my->hasEventPlayed(settings.trials[trial].staticID));
       }
       // Being back in the room is not enough: the timeAttack part must be on the page before its
       // layout is checked and its ranking button tapped.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(50); return t.onPage("timeAttack") != nullptr; }, 10000));
       t.checkLayout("training-lobby-all-passed");
       t.tap("timeAttack.rankingBtn");
       t.reach(qwd::Pages::game_ranking);
     }},
};

TEST_P(Playthrough, GuildAndTraining) { walk(join(newPlayer(), kGuildAndTraining)); }

}  // namespace
}  // namespace playthrough
