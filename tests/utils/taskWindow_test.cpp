/*
 * Opens task sheets on the shell's menu layer and checks their texts, the close button, the read
 * mark sent to the server and the stamp of a cleared task. In the tests that open a sheet,
 * useTasks sets the master data, a sign-in follows, and listed() then yields the TaskObjects
 * handed to the window. Most of them watch closeBound(), which tells when a sheet takes its
 * closing tap: a slide, a pending request or the stamp's animation holds it back.
 */
#include "utils/taskWindow.h"

#include <gtest/gtest.h>

#include "controllers/TaskProcessorFixture.h"
#include "models/consts/LogicToJudge.h"
#include "platform/display/Bitmap.h"
#include "support/LayoutCheck.h"
#include "view/setup/PageController.h"

namespace {

using platform::Record;
using qwd::TaskObject;
using qwd::taskWindow;

class TaskWindowTest : public testtasks::TaskPipelineFixture {
 protected:
  platform::CallbackScope owner;  // the scope of the page or the pipeline served
  std::shared_ptr<platform::DisplayObjectContainer> layer() { return shell.menu; }
  std::vector<TaskObject> listed() {
    auto p = facade->getTaskObjectsToList();
    // This is an EXPECT because a gtest ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(settle(p));
    return p.value();
  }
  std::string text(const char* path) { return driver.text(std::string("menu_layer.strategyTaskMc.ts.") + path); }
};

TEST_F(TaskWindowTest, TheCommentGrowsSixteenCharactersALine) {
  // The heights fit 68 plus 34 for each started line of 16 characters: 40 characters take three
  // lines, 68 + 3 x 34 = 170, and 48 fill the same three exactly.
  struct Case {
    size_t length;
    double height;
  } cases[] = {{0, 68}, {16, 102}, {40, 170}, {48, 170}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(taskWindow::commentHeight(c.length), c.height) << c.length;
}

TEST_F(TaskWindowTest, TheCloseButtonTakesNoTapWhileTheSheetSlides) {
  useTasks({{{"staticID", "a"}, {"name", "一"}, {"logicToJudge", "communication"}},
            {{"staticID", "b"}, {"name", "二"}, {"logicToJudge", "communication"}},
            {{"staticID", "c"}, {"name", "三"}, {"logicToJudge", "communication"}}});
  signInOffline();
  int calls = 0;
  taskWindow w(owner, shell, *facade, nullptr);
  auto objs = listed();
  // With the new flag cleared no read mark has to be sent, so the button is bound as soon as the
  // sheet opens.
  for (auto& o : objs) o.new_flag = false;
  w.setOpenTasks(layer(), objs, {}, [&] { ++calls; });
  EXPECT_EQ(text("title"), "「一」");
  ASSERT_TRUE(w.closeBound()) << "an open task binds its button at once";
  driver.tap("menu_layer.strategyTaskMc.ts.clBtn");
  EXPECT_FALSE(w.closeBound());
  driver.tap("menu_layer.strategyTaskMc.ts.clBtn");  // a double tap during the slide
  loop.advance(1100);
  // Two taps were made, but the second fell in the slide; had it counted, the index would be past
  // 1.
  EXPECT_EQ(w.index(), 1u);
  EXPECT_EQ(text("title"), "「二」") << "no sheet was skipped";
  driver.tap("menu_layer.strategyTaskMc.ts.clBtn");
  loop.advance(1100);
  driver.tap("menu_layer.strategyTaskMc.ts.clBtn");
  // There is no sheet after the third, so its closing tap calls back at once, with no further
  // advance of the clock.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(shell.menu->numChildren(), 0u);
}

TEST_F(TaskWindowTest, RewardTextsAndALotThatDrawsNoCardCountsAsNoReward) {
  // The first task has both an item and a lot of two draws; the second has the lot with zero
  // draws, which leaves it without a reward line and puts its requirement on the same line as the
  // heading.
  useTasks({{{"staticID", "item"}, {"logicToJudge", "communication"}, {"descOfRequirements", "話す"},
             {"itemSIDAsIncentive", "potion-3"}, {"lotSIDAsIncentive", "lot-task-reward"}, {"timesToDrawLot", "2"}},
            {{"staticID", "none"}, {"logicToJudge", "communication"}, {"descOfRequirements", "話す"},
             {"lotSIDAsIncentive", "lot-task-reward"}, {"timesToDrawLot", "0"}}});
  signInOffline();
  auto objects = listed();
  ASSERT_EQ(objects.size(), 2u);
  taskWindow w(owner, shell, *facade, nullptr);
  w.openTask(layer(), objects[0]);
  EXPECT_EQ(text("task"), "達成条件:\n話す\n報酬:" + objects[0].incentive.name.value_or("") + "×3個")
      << "the item set wins over the lot";
  w.closeTask();
  w.openTask(layer(), objects[1]);
  EXPECT_EQ(text("task"), "達成条件:話す");
  EXPECT_FALSE(qwd::Routine::hasIncentive(objects[1]));
}

TEST_F(TaskWindowTest, TheNewMarkShowsOnceAndIsReadOnTheServerOnce) {
  useTasks({{{"staticID", "a"}, {"logicToJudge", "communication"}}});
  signUpOnServer();
  auto objects = listed();
  ASSERT_EQ(objects.size(), 1u);
  objects[0].new_flag = true;
  // The server refuses the first markTasksRead and accepts the next, which takes the test through
  // the shell's retry.
  server->faults().set(devserver::FaultSwitch::Kind::NG, "users/markTasksRead", 1);
  taskWindow w(owner, shell, *facade, nullptr);
  w.openTask(layer(), objects[0]);
  // openTask clears the flag in the caller's own object, before the server has answered. That is
  // why the second opening below sends nothing.
  EXPECT_FALSE(objects[0].new_flag);
  EXPECT_TRUE(sheet()->findChild("ts.newFlag")) << "the mark shows";
  loop.runUntil([&] { return !shell.retries.empty(); }, 5000);
  EXPECT_FALSE(w.closeBound()) << "the sheet waits for the read mark";
  ASSERT_TRUE(shell.tapRetry());
  loop.runUntil([&] { return w.closeBound(); }, 5000);
  EXPECT_TRUE(w.closeBound());
  w.closeTask();
  w.openTask(layer(), objects[0]);
  EXPECT_TRUE(w.closeBound()) << "a second opening sends nothing and waits for nothing";
  const auto calls = newCalls();
  // The refused attempt is in the log too, so the count takes only calls whose outcome is ok.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const auto& c) { return c.path == "users/markTasksRead" && c.outcome == "ok"; }),
            1);
}

TEST_F(TaskWindowTest, ASheetOfTheListShowsTheStampAndPaysNothing) {
  useTasks({{{"staticID", "a"}, {"logicToJudge", "communication"}, {"itemSIDAsIncentive", "potion-3"}}});
  // A taskStatus entry of false gives a task that is marked as cleared but not paid, the state in
  // which a payment by mistake would show.
  signInOffline({{"taskStatus", Record{{"a", false}}}});
  const double potions = qwd::Me::my->getQuantityByItemType("potion");
  auto objects = listed();
  ASSERT_EQ(objects.size(), 1u);
  ASSERT_TRUE(objects[0].markedAsCleared);
  qwd::PlaceholderPage<qwd::PageSteps::None> page(nullptr, facade.get(), shell);
  taskWindow w(owner, shell, *facade, &page);
  w.openTask(layer(), objects[0]);
  // For a cleared task the button stays unbound while the stamp is played, even though no read
  // mark is pending.
  EXPECT_FALSE(w.closeBound());
  loop.advance(2000);
  EXPECT_TRUE(w.closeBound());
  const auto names = sounds.names();
  EXPECT_NE(std::find(names.begin(), names.end(), "kabedon"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "getitem2"), names.end()) << "no drop";
  // The quantity is compared with the one read before the sheet opened, so a reward added without
  // its sound would be found as well.
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potions);
  EXPECT_FALSE(qwd::Me::my->hasTaskPaid("a"));
}

// The cleared stamp goes where the sheet's comment leaves room (higher for
// a longer comment); wherever that is, it covers none of the sheet's texts,
// the new mark's included.
TEST_F(TaskWindowTest, TheStampOfANewClearedTaskCoversNoTextOfTheSheet) {
  const struct {
    const char* name;
    const char* description;
  } cases[] = {
      {"no comment", ""},
      {"a comment of two lines", "村の入口から街道へ出て、最初の敵と戦ってみよう。"},
      {"a comment of six lines",
       "村の入口から街道へ出て、最初の敵と戦ってみよう。戦いに勝つと経験値とお金が手に入る。"
       "仲間を増やして部隊を強くし、道具箱の道具も上手に使おう。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    useTasks({{{"staticID", "a"}, {"name", "はじめての出撃"}, {"logicToJudge", "communication"},
               {"descOfRequirements", "クエストに出発する"}, {"description", c.description}}});
    signInOffline({{"taskStatus", Record{{"a", false}}}});
    auto objects = listed();
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_TRUE(objects[0].markedAsCleared);
    // Setting the flag on a cleared task puts the new mark and the stamp on the same sheet.
    objects[0].new_flag = true;
    qwd::PlaceholderPage<qwd::PageSteps::None> page(nullptr, facade.get(), shell);
    taskWindow w(owner, shell, *facade, &page);
    w.openTask(layer(), objects[0]);
    loop.advance(2000);
    // A bound button shows that the stamp's animation is over, so its box is measured at its final
    // place.
    ASSERT_TRUE(w.closeBound());
    ASSERT_TRUE(sheet()->findChild("ts.newFlag"));
    std::shared_ptr<platform::Bitmap> stamp;
    // Only the direct children of ts are searched, and the last Bitmap among them is taken as the
    // stamp.
    for (const auto& child : sheet()->childAs<platform::DisplayObjectContainer>("ts")->children())
      if (auto b = std::dynamic_pointer_cast<platform::Bitmap>(child)) stamp = b;
    ASSERT_TRUE(stamp) << "the stamp shows";
    const platform::Rect ink = testsupport::LayoutCheck::inkOf(*stamp);
    ASSERT_FALSE(ink.empty());
    // Two boxes overlap when each starts before the other ends on both axes. The comparisons are
    // strict, so a stamp that merely touches a text's edge passes.
    for (const auto& t : testsupport::LayoutCheck::texts(*stage))
      EXPECT_FALSE(ink.x < t.box.right() && t.box.x < ink.right() && ink.y < t.box.bottom() && t.box.y < ink.bottom())
          << "the stamp [" << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height << "] covers \"" << t.text
          << "\" [" << t.box.x << "," << t.box.y << " " << t.box.width << "x" << t.box.height << "]";
    EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, std::string("task-sheet-new-and-cleared-") + c.name));
    w.closeTask();
    // The texts are gathered from the whole stage, so anything left of this sheet would be
    // measured again in the next case.
    shell.menu->removeChildren();
  }
}

}  // namespace
