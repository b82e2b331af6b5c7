/*
 * Scripts a walk through the strategy list as named steps appended to those of newPlayer(), which
 * the test at the end hands to walk(). The steps depend on their order: the task sheet is opened
 * from the list that the first step has filled, and the way back starts on that page once the
 * sheet is gone. Waiting is done by advancing the driver inside a polled condition, so game time
 * moves on only as the condition is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Playthrough.h"

namespace playthrough {
namespace {

// A new player reaches the entrance, goes to the strategy list as the base
// camp's link opens it, reads a task sheet and goes back to the base camp.
std::vector<Step> strategyListRoad() {
  std::vector<Step> steps = newPlayer();
  steps.push_back({"to the strategy list", [](Playthrough& t) {
                     t.game->outUnderMenuWidthSound();
                     t.game->autoPageChange(qwd::Pages::game_strategy_list, qwd::Transition::left);
                     t.reach("gameStrategyListPage");
                     // Reaching the page is not enough, as its texts may still be empty; an empty
                     // "lv" would fail the comparisons below.
                     ASSERT_TRUE(t.loop.runUntil(
                         [&] {
                           t.driver.advance(10);
                           return !t.text("lv").empty();
                         },
                         20000));
                     EXPECT_EQ(t.text("title"), "作戦会議");
                     // Only the beginning is compared, so whatever follows the last space is left
                     // open.
                     EXPECT_TRUE(t.text("lv").starts_with("- lv.1 作戦リスト 完 "));
                   }});
  steps.push_back({"a task sheet", [](Playthrough& t) {
                     auto row = t.game->setup->contents()->findChild("addArea");
                     auto area = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(row);
                     ASSERT_TRUE(area);
                     std::shared_ptr<platform::DisplayObjectContainer> first;
                     // Children without a detailBtn are passed over; the first one that has it
                     // serves as the row to open.
                     for (const auto& c : area->children())
                       if (auto r = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c); r && r->findChild("detailBtn")) {
                         first = r;
                         break;
                       }
                     ASSERT_TRUE(first) << "the list shows today's tasks";
                     t.tapOn(first->child("detailBtn"));
                     t.driver.advance(3000);
                     auto sheet = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
                         t.game->menu_layer->getChildByName("strategyTaskMc"));
                     ASSERT_TRUE(sheet);
                     t.checkLayout("task-sheet");
                     t.shot("task-sheet");
                     // The close button answers once the sheet has sent its read mark.
                     EXPECT_TRUE(t.loop.runUntil(
                         [&] {
                           t.driver.advance(10);
                           // The sheet is looked up again on each turn because the advance just
                           // before may have removed it; tapping repeats until it is gone.
                           if (t.game->menu_layer->getChildByName("strategyTaskMc")) t.tapOn(sheet->child("ts.clBtn"));
                           return !t.game->menu_layer->getChildByName("strategyTaskMc");
                         },
                         20000));
                   }});
  steps.push_back({"back to the base camp", [](Playthrough& t) {
                     t.tap("prevBtn");
                     t.driver.advance(500);
                     ASSERT_TRUE(t.hasText(*t.game->menu_layer, "拠点に戻りますか？"));
                     // The loop has no break, so with several matching boxes the last child's btn0
                     // is the one tapped.
                     std::shared_ptr<platform::DisplayObject> yes;
                     for (const auto& c : t.game->menu_layer->children())
                       if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c))
                         if (auto b = box->findChild("btn0")) yes = b;
                     ASSERT_TRUE(yes) << "the question has a yes button";
                     t.tapOn(yes);
                     t.reach("gameBasecampPage");
                   }});
  return steps;
}

TEST_P(Playthrough, StrategyList) { walk(strategyListRoad()); }

}  // namespace
}  // namespace playthrough
