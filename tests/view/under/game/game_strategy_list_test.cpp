/*
 * Opens the strategy list page on a clip from the library and checks it from outside, by its
 * labels, texts and rows and by the taps it answers. A test gives the task rows to useTasks, signs
 * a player in and then calls open(), which pumps the loop until the page says it is ready. The
 * claim box and the yes/no question hang in shell.menu and not in the page, so box() and yes()
 * look for them there. Tests that count requests or need a failing one sign up on the server, the
 * others work offline with a prepared player state.
 */
#include "view/under/game/game_strategy_list.h"

#include <gtest/gtest.h>

#include "controllers/TaskProcessorFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "support/LayoutCheck.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::game_strategy_list;

// The prerequisite of the task in ANewRowIsReadOnceAndThenShowsNoMark, which marks this same event
// as played before it opens the page.
constexpr const char* kStoryEvent = "A1_P1_Bar_radios_01";

// Keeps the clip apart from the page: the clip is on the stage from SetUp on, while the page
// exists from open() on, after the test has chosen its tasks and player.
class GameStrategyListTest : public testtasks::TaskPipelineFixture {
 protected:
  std::shared_ptr<platform::MovieClip> clip;
  std::unique_ptr<game_strategy_list> page;

  // The base runs first because the stage comes from it. Index 0 puts the clip beneath whatever
  // the stage already holds, and the name "page" is the first part of driver paths such as
  // "page.title".
  void SetUp() override {
    TaskPipelineFixture::SetUp();
    clip = platform::Library::instance().createAs<platform::MovieClip>("gameStrategyListPage");
    clip->setName("page");
    stage->addChildAt(clip, 0);
  }
  // The visit ends and the contents close before the page is destroyed. The base goes last, since
  // the page was built on the fixture's facade and shell. A test that stopped before open() has no
  // page to close.
  void TearDown() override {
    if (page) {
      page->endVisit();
      page->closeContents();
    }
    page.reset();
    TaskPipelineFixture::TearDown();
  }
  static Value played() {
    return Value(Record{{"areas", Value::List{}}, {"storyEvents", Record{{kStoryEvent, true}}}});
  }
  // A page that is not ready in time is recorded as a failure and ends open() alone, because
  // ASSERT_TRUE returns from the function it stands in.
  void open() {
    page = std::make_unique<game_strategy_list>(clip, facade.get(), shell);
    page->openContents();
    ASSERT_TRUE(loop.runUntil(
        [&] {
          // The condition itself moves the loop on by 10 before it reads ready(), so each check
          // sees a later moment.
          loop.advance(10);
          return page->ready();
        },
        10000));
  }
  std::string claimFrame() { return driver.label("page.allItemsBtn"); }
  // Null when the menu has no such child, so a false box() is the sign that the claim box is
  // closed or never opened.
  std::shared_ptr<platform::DisplayObjectContainer> box() {
    return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(shell.menu->getChildByName("taskItemsBox"));
  }
  // Taps the yes button of the open question.
  void yes() {
    // The question is found by its button, not by a name of its own: the first child of the menu
    // that contains a "btn0" is taken and tapped once.
    for (const auto& c : shell.menu->children())
      if (auto b = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c))
        if (auto btn = b->findChild("btn0")) {
          // The bounds are taken in the stage's space because tapAt gets stage coordinates. With x
          // 100 and width 80 the tap lands at 140, the middle of the button.
          const auto r = btn->getBounds(stage.get());
          driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
          return;
        }
    FAIL() << "no question is open";
  }
};

TEST_F(GameStrategyListTest, WithoutUnpaidTasksTheClaimButtonIsOutAndTakesNoTap) {
  // Two rows but a total of 1: the task with difficulty "0" is listed with the others and left out
  // of the count in "page.lv".
  useTasks({{{"staticID", "a"}, {"name", "一"}, {"logicToJudge", "communication"}},
            {{"staticID", "sp"}, {"name", "特"}, {"logicToJudge", "communication"}, {"difficulty", "0"}}});
  signInOffline();
  open();
  EXPECT_EQ(claimFrame(), "out");
  driver.tap("page.allItemsBtn");
  EXPECT_FALSE(box());
  EXPECT_EQ(driver.text("page.title"), "作戦会議");
  EXPECT_EQ(driver.text("page.prevBtn.title"), "入口に戻る");
  EXPECT_EQ(driver.text("page.updownBtn.title"), "完了済み");
  EXPECT_EQ(driver.text("page.lv"), "- lv.1 作戦リスト 完 0 / 全 1 -") << "only standard tasks count in the total";
  ASSERT_EQ(page->rows().size(), 2u);
  // The same task gives "1-1." with the last argument true and an empty text with false. The
  // special task stays without a number even with true.
  EXPECT_EQ(game_strategy_list::rowNumber(page->tasks()[0], 1, true), "1-1.");
  EXPECT_EQ(game_strategy_list::rowNumber(page->tasks()[1], 1, true), "") << "a special task shows no number";
  EXPECT_EQ(game_strategy_list::rowNumber(page->tasks()[0], 1, false), "");
  EXPECT_FALSE(page->scrolls());
}

TEST_F(GameStrategyListTest, OpeningClearsFulfilledTasksSilentlyAndTheClaimPaysThemAll) {
  // Two tasks reach their target of 1 and the third stays far from its 9, so the cleared, unpaid
  // and open states can be told apart in one list.
  useTasks({{{"staticID", "s1"}, {"name", "修行"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "fighter"},
             {"targetNumber", "1"}, {"itemSIDAsIncentive", "potion-3"}},
            {{"staticID", "s2"}, {"name", "鍛錬"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "knight"},
             {"targetNumber", "1"}, {"itemSIDAsIncentive", "potion-3"}},
            {{"staticID", "open"}, {"name", "未達"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "thief"},
             {"targetNumber", "9"}}});
  // A counter key joins the task's logic and its job: "stepUp/fighter" at 1 meets the target of
  // s1, "stepUp/knight" that of s2. The thief has no entry, so "open" stays open.
  signInOffline({{"counter", Record{{"stepUp/fighter", 1}, {"stepUp/knight", 1}}}});
  // Read before open(), so that a reward paid during the opening would show as a difference.
  const double potions = qwd::Me::my->getQuantityByItemType("potion");
  open();
  EXPECT_TRUE(qwd::Me::my->hasTaskCleared("s1"));
  EXPECT_FALSE(qwd::Me::my->hasTaskPaid("s1"));
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potions) << "nothing is paid before the claim";
  EXPECT_EQ(driver.text("page.lv"), "- lv.1 作戦リスト 完 2 / 全 3 -");
  EXPECT_TRUE(page->rows()[0]->findChild("cleared"));
  EXPECT_FALSE(page->rows()[2]->findChild("cleared"));
  EXPECT_EQ(claimFrame(), "on");
  // Counts what is cleared and not yet paid, here s1 and s2.
  EXPECT_EQ(driver.text("page.allItemsBtn.c.counter"), "2");

  // Claiming takes three taps: the page's button opens the box, the box's button asks the
  // question, and yes pays.
  driver.tap("page.allItemsBtn");
  ASSERT_TRUE(box());
  EXPECT_EQ(driver.text("menu_layer.taskItemsBox.title"), "報酬リスト");
  EXPECT_EQ(driver.text("menu_layer.taskItemsBox.btnTitle"), "一括受取");
  driver.tap("menu_layer.taskItemsBox.btn");
  yes();
  // The box goes away when the claim has succeeded, so the payment is checked after this wait.
  ASSERT_TRUE(loop.runUntil(
      [&] {
        loop.advance(10);
        return !box();
      },
      10000));
  EXPECT_TRUE(qwd::Me::my->hasTaskPaid("s1"));
  EXPECT_TRUE(qwd::Me::my->hasTaskPaid("s2"));
  // Each of the two tasks gives "potion-3", so 3 + 3 = 6 are added by one claim.
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potions + 6);
  EXPECT_EQ(claimFrame(), "out");
  EXPECT_FALSE(shell.menu->getChildByName("blockLayer"));
  driver.tap("page.allItemsBtn");
  EXPECT_FALSE(box()) << "after the claim the button takes no tap";
  EXPECT_TRUE(page->rows()[0]->findChild("cleared")) << "the rows keep their marks";
}

TEST_F(GameStrategyListTest, ANewRowIsReadOnceAndThenShowsNoMark) {
  useTasks({{{"staticID", "story"}, {"name", "物語"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "thief"},
             {"targetNumber", "9"}, {"eventSIDsAsPrerequisiteStr", kStoryEvent}, {"variation", "1"}}});
  // A server is needed because the test counts the requests that reach "users/markTasksRead".
  signUpOnServer();
  auto marked = qwd::Me::my->markEventsPlayed({kStoryEvent});
  ASSERT_TRUE(settle(marked));
  // Drops the calls made so far, so that the count at the end covers the opening and the two
  // visits.
  newCalls();
  open();
  ASSERT_EQ(page->rows().size(), 1u);
  // Taken once and kept: the mark is judged by its alpha, so the same pointer serves both visits.
  auto flag = page->rows()[0]->findChild("newFlag");
  ASSERT_TRUE(flag);
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    const auto r = page->rows()[0]->child("detailBtn")->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(flag->alpha(), 0);
    ASSERT_TRUE(sheet());
    // The sheet must carry its own new mark at visit 0 and lack it at visit 1; the comparison with
    // visit == 0 covers both.
    EXPECT_EQ(static_cast<bool>(sheet()->findChild("ts.newFlag")), visit == 0);
    ASSERT_TRUE(loop.runUntil(
        [&] {
          loop.advance(10);
          // The close button is tapped again at each step while the sheet is there, so the wait
          // does not depend on which of the taps is taken.
          if (sheet()) driver.tap("menu_layer.strategyTaskMc.ts.clBtn");
          return !sheet();
        },
        5000));
  }
  const auto calls = newCalls();
  // Two visits, one request: the second look at a task already read must not report it again.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.path == "users/markTasksRead"; }), 1);
}

// A row both new and cleared shows its new mark, its cleared stamp and its
// strip (number and title) apart.
TEST_F(GameStrategyListTest, ARowBothNewAndClearedShowsItsMarksApart) {
  useTasks({{{"staticID", "s1"}, {"name", "修行の成果"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "fighter"},
             {"targetNumber", "1"}, {"variation", "1"}},
            {{"staticID", "open"}, {"name", "未達"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "thief"},
             {"targetNumber", "9"}, {"variation", "2"}}});
  // The counter meets the target of s1, so it is cleared on opening, while the list of known tasks
  // starts empty. The test needs both on the same row.
  signInOffline({{"counter", Record{{"stepUp/fighter", 1}}}, {"tasksKnown", Value::List{}}});
  open();
  ASSERT_EQ(page->rows().size(), 2u);
  // The row is looked up by its task's id and not by an assumed order. This relies on tasks() and
  // rows() having the same order, and on there being exactly two.
  const size_t cleared = page->tasks()[0].staticID == "s1" ? 0 : 1;
  ASSERT_TRUE(page->tasks()[cleared].markedAsCleared);
  const auto& row = page->rows()[cleared];
  auto flag = row->findChild("newFlag");
  // The stamp and the strip are pictures of their symbols, each the bitmap of a sprite.
  auto picture = [&](const char* name) -> std::shared_ptr<platform::Bitmap> {
    // Gives null for a missing child, for one that is no container and for one without a bitmap;
    // the assertions below turn each of these into a failure.
    auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(row->findChild(name));
    if (!holder) return nullptr;
    for (const auto& c : holder->children())
      if (auto b = std::dynamic_pointer_cast<platform::Bitmap>(c)) return b;
    return nullptr;
  };
  auto stamp = picture("cleared");
  auto strip = picture("strip");
  ASSERT_TRUE(flag) << "the row is new";
  ASSERT_TRUE(stamp) << "the row is cleared";
  ASSERT_TRUE(strip);
  // The comparisons are strict, so boxes that merely touch do not meet: if a ends at 10 and b
  // begins at 10, then b.x < a.right() is 10 < 10, which is false.
  auto meet = [](const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
  };
  const platform::Rect stampInk = testsupport::LayoutCheck::inkOf(*stamp);
  // A stamp without ink could pass the overlap checks while showing nothing, so that case is ruled
  // out first.
  ASSERT_FALSE(stampInk.empty());
  const platform::Rect flagBox = flag->getBounds(stage.get());
  EXPECT_FALSE(meet(stampInk, flagBox)) << "the stamp [" << stampInk.x << "," << stampInk.y << " " << stampInk.width << "x"
                                        << stampInk.height << "] covers the new mark [" << flagBox.x << "," << flagBox.y << "]";
  EXPECT_FALSE(meet(stampInk, testsupport::LayoutCheck::inkOf(*strip))) << "the stamp covers the number or the title";
  EXPECT_FALSE(meet(flag->getBounds(stage.get()), testsupport::LayoutCheck::inkOf(*strip)))
      << "the new mark covers the number or the title";
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "strategy-list-new-and-cleared"));
}

TEST_F(GameStrategyListTest, SevenRowsScrollAndTheToggleShowsTheCompletedList) {
  std::vector<Record> rows;
  for (int i = 1; i <= 7; ++i)
    rows.push_back({{"staticID", "t" + std::to_string(i)}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "thief"},
                    {"targetNumber", "9"}, {"variation", std::to_string(i)}});
  rows.push_back({{"staticID", "old"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "thief"}, {"targetNumber", "9"},
                  {"difficulty", "1"}});
  // Covers the first seven rows and leaves "old" at difficulty 1. With the player at difficulty 2,
  // t1 to t7 form the current list and "old", marked as done, the completed one.
  for (int i = 0; i < 7; ++i) rows[static_cast<size_t>(i)].set("difficulty", "2");
  useTasks(rows);
  signInOffline({{"difficultyOfTask", 2}, {"taskStatus", Record{{"old", true}}}});
  open();
  EXPECT_EQ(page->rows().size(), 7u);
  EXPECT_TRUE(page->scrolls());
  EXPECT_EQ(game_strategy_list::rowNumber(page->tasks()[1], 2, true), "2-2.");
  driver.tap("page.updownBtn");
  // The list does not change at the tap itself; the texts and rows are read after showingCurrent()
  // has turned.
  ASSERT_TRUE(loop.runUntil(
      [&] {
        loop.advance(10);
        return !page->showingCurrent();
      },
      5000));
  // The button names the list that a tap leads to: "完了済み" while the current list shows, "通常" while
  // the completed one does.
  EXPECT_EQ(driver.text("page.updownBtn.title"), "通常");
  EXPECT_EQ(driver.text("page.lv"), "- 作戦完了リスト 全 1 -");
  EXPECT_EQ(page->rows().size(), 1u);
  EXPECT_FALSE(page->scrolls());
  driver.tap("page.updownBtn");
  ASSERT_TRUE(loop.runUntil(
      [&] {
        loop.advance(10);
        return page->showingCurrent();
      },
      5000));
  // Going back must restore the level and both counts, not just the rows; "old" belongs to another
  // level and is not among the 7.
  EXPECT_EQ(driver.text("page.lv"), "- lv.2 作戦リスト 完 0 / 全 7 -");
}

TEST_F(GameStrategyListTest, BackAsksAndOpensTheBaseCamp) {
  useTasks({{{"staticID", "a"}, {"logicToJudge", "communication"}}});
  signInOffline();
  open();
  // The tap alone asks; the page change follows the yes. The two searches below show that both
  // calls were made, not in which order.
  driver.tap("page.prevBtn");
  yes();
  loop.advance(500);
  EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), testsupport::pageChange(qwd::Pages::game_basecamp)),
            shell.calls.end());
  EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "inUnderMenuWithSoundReset"), shell.calls.end());
}

}  // namespace

namespace {

TEST_F(GameStrategyListTest, AFailedClaimShowsTheRetryDialogWhoseTapClaimsAgainOnce) {
  useTasks({{{"staticID", "s1"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "fighter"}, {"targetNumber", "1"},
             {"itemSIDAsIncentive", "potion-3"}}});
  // The fault is set on the server, so this player must live there and gets the counter through a
  // request instead of a prepared state.
  signUpOnServer();
  auto counted = qwd::Me::my->addToCounter("counter", {{"stepUp/fighter", 1}});
  ASSERT_TRUE(settle(counted));
  const double potions = qwd::Me::my->getQuantityByItemType("potion");
  open();
  ASSERT_EQ(page->unpaid().size(), 1u);
  // Set after the opening, for one failure: the first claim meets it and the retry goes through.
  server->faults().set(devserver::FaultSwitch::Kind::NG, "item/acquire_stuffs", 1);
  driver.tap("page.allItemsBtn");
  driver.tap("menu_layer.taskItemsBox.btn");
  yes();
  ASSERT_TRUE(loop.runUntil([&] { return !shell.retries.empty(); }, 10000));
  EXPECT_TRUE(box()) << "the box stays until the claim succeeds";
  // From here on the calls belong to the retry, which is what the check on "users/markTasksPaid"
  // needs.
  newCalls();
  ASSERT_TRUE(shell.tapRetry());
  ASSERT_TRUE(loop.runUntil(
      [&] {
        loop.advance(10);
        return !box();
      },
      10000));
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potions + 3);
  const auto calls = newCalls();
  // A claim marks the tasks as paid before it fetches the goods. The retry takes up the step that
  // failed, so it sends no second mark, and the potions rise by 3 once.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.path == "users/markTasksPaid"; }), 0)
      << "the task was marked before the failure";
  EXPECT_EQ(claimFrame(), "out");
}

}  // namespace
