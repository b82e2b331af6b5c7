// The task pipeline against the game-server stand-in and offline: request
// order of silent and shown runs, counter resets, retries that pay once,
// the order of the sheets and the level check, and the bulk claim.

#include "controllers/TaskProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controllers/TaskProcessorFixture.h"
#include "models/consts/LogicToJudge.h"
#include "models/io/JobManager.h"
#include "models/io/RESTClient.h"
#include "platform/core/RandomSource.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::LogicToJudge;
using qwd::TaskProcessor;

// Holds the processor under test and turns the server's call record into short strings and counts.
// A test sets up tasks and the player first, then asks pipeline() for the processor.
class TaskProcessorTest : public testtasks::TaskPipelineFixture {
 protected:
  std::unique_ptr<TaskProcessor> processor;

  void SetUp() override {
    TaskPipelineFixture::SetUp();
    // A fixed seed makes random draws repeat from run to run. TearDown gives the machine's source
    // back, since the setting is global.
    platform::RandomSource::useSeed(5);
  }
  void TearDown() override {
    // The processor was built on *facade and shell, so it goes before the base fixture is torn
    // down.
    processor.reset();
    platform::RandomSource::useMachine();
    TaskPipelineFixture::TearDown();
  }
  // Built on first use, after the test has set up its tasks and player. Following
  // processor.reset() the next call makes a new one, which is how a test moves on to another page.
  TaskProcessor& pipeline() {
    if (!processor) processor = std::make_unique<TaskProcessor>(*facade, shell);
    return *processor;
  }
  // Adds counts on the stand-in and forgets the calls it took.
  void count(const char* counterName, const Record& amounts) {
    // The ASSERT macros need a function returning void, and a failing one leaves only this helper;
    // the calling test runs on.
    auto added = qwd::Me::my->addToCounter(counterName, amounts);
    ASSERT_TRUE(settle(added));
    ASSERT_TRUE(added.isFulfilled()) << added.error().message();
    newCalls();
  }
  // Counts only answered requests, so one that a fault made fail does not add to the number and
  // its successful retry counts once.
  int okCalls(const std::vector<devserver::AccountStore::Call>& calls, const std::string& path) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const auto& c) { return c.path == path && c.outcome == "ok"; }));
  }
  // Gives one string for each successful call: the path, then the taskSIDs as JSON, which reads
  // null where the payload has none. A counter reset also carries its counter name and keys, as in
  // users/initializeCounters null "defeatCounter" null.
  std::vector<std::string> okPaths(const std::vector<devserver::AccountStore::Call>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.outcome == "ok")
        out.push_back(c.path + " " + c.payload["taskSIDs"].toJson() +
                      (c.path == "users/initializeCounters"
                           ? " " + c.payload["counterName"].toJson() + " " + c.payload["keysOfCounters"].toJson()
                           : ""));
    return out;
  }
};

// Tasks judged by counters: d1 and d2 by defeats, s1 by step-ups.
const std::vector<Record> kCounterTasks = {
    {{"staticID", "d1"}, {"logicToJudge", "defeat"}, {"enemySIDAsSubject", "slimeLv1"}, {"targetNumber", "1"}},
    {{"staticID", "d2"}, {"logicToJudge", "defeat"}, {"enemySIDAsSubject", "goblinLv1"}, {"targetNumber", "5"}},
    {{"staticID", "s1"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "fighter"}, {"targetNumber", "1"}},
};

TEST_F(TaskProcessorTest, NothingFulfilledResolvesOnALaterTurnAndSendsNothing) {
  useTasks(kCounterTasks);
  signUpOnServer();
  auto run = pipeline().finalizeTasksAndShow(LogicToJudge::enableToJudgeStatically);
  EXPECT_TRUE(run.isPending());
  loop.drain();
  EXPECT_TRUE(run.isFulfilled());
  EXPECT_TRUE(newCalls().empty());
  EXPECT_EQ(shell.menu->numChildren(), 0u);
}

TEST_F(TaskProcessorTest, ASilentRunMarksClearedThenResetsOnlyTheFulfilledLogicsCounters) {
  struct Case {
    const char* name;
    Record defeats;
    std::vector<std::string> requests;
    std::vector<std::string> cleared;
  } cases[] = {
      {"only the step-up task",
       {{"goblinLv1", 2}},
       {R"(users/markTasksCleared ["s1"])"},
       {"s1"}},
      {"a defeat task too: the whole defeat counter goes",
       {{"slimeLv1", 1}, {"goblinLv1", 2}},
       {R"(users/markTasksCleared ["s1"])", R"(users/markTasksCleared ["d1"])",
        R"(users/initializeCounters null "defeatCounter" null)"},
       {"s1", "d1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Running the pair by hand gives each case a fresh player and server within one test. The
    // framework's own SetUp came before the loop and its TearDown follows it, so the calls stay
    // balanced.
    TearDown();
    SetUp();
    useTasks(kCounterTasks);
    signUpOnServer();
    // Three step-ups against s1's target of 1 fulfil it in both cases. The expected requests hold
    // no reset for this counter.
    count("counter", {{"stepUp/fighter", 3}});
    // One slime reaches d1's target of 1, while two goblins stay below d2's target of 5, so d2
    // must remain open in both cases.
    count("defeatCounter", c.defeats);
    auto run = pipeline().finalizeTasksAndShow({LogicToJudge::stepUp, LogicToJudge::defeat}, true);
    ASSERT_TRUE(play(run));
    EXPECT_EQ(okPaths(newCalls()), c.requests);
    for (const auto& id : c.cleared) {
      EXPECT_TRUE(qwd::Me::my->hasTaskCleared(id)) << id;
      EXPECT_FALSE(qwd::Me::my->hasTaskPaid(id)) << id << " waits for the claim";
    }
    EXPECT_FALSE(qwd::Me::my->hasTaskCleared("d2"));
    const double goblins = qwd::Me::my->getCountByKey("defeatCounter", "goblinLv1");
    // With s1 alone cleared, the 2 goblins survive. Once d1 clears too, the reset is sent with
    // null keys and empties the whole defeat counter, so d2 loses its progress without having been
    // cleared.
    EXPECT_EQ(goblins, c.cleared.size() == 2 ? 0 : 2);
    EXPECT_EQ(shell.menu->numChildren(), 0u) << "a silent run shows nothing";
  }
}

// Two standard tasks of difficulty 1 that "communication" fulfils: one pays
// three potions, the other two cards of a lot.
const std::vector<Record> kRewardTasks = {
    {{"staticID", "item"}, {"name", "薬の作戦"}, {"logicToJudge", "communication"}, {"itemSIDAsIncentive", "potion-3"}},
    {{"staticID", "cards"}, {"name", "兵の作戦"}, {"logicToJudge", "communication"},
     {"lotSIDAsIncentive", "lot-task-reward"}, {"timesToDrawLot", "2"}},
};

TEST_F(TaskProcessorTest, AShownRunPaysEachTaskThenShowsItsSheetAndRaisesTheLevelOnce) {
  useTasks(kRewardTasks);
  signUpOnServer();
  // Measured after sign-up and compared as a difference, so the test does not depend on what a new
  // account starts with.
  const double potions = qwd::Me::my->getQuantityByItemType("potion");
  const size_t cards = qwd::Me::my->cardsOwned().length();
  auto run = pipeline().finalizeTasksAndShow({LogicToJudge::communication});
  ASSERT_TRUE(play(run));
  // Both tasks are paid and granted before the first is marked read. The level request stands
  // between the two reads and comes once: with both paid, the first sheet finds nothing of level 1
  // open, and the second finds the level already at 2.
  EXPECT_EQ(okPaths(newCalls()),
            (std::vector<std::string>{R"(users/markTasksPaid ["item"])", "item/acquire_stuffs null",
                                      R"(users/markTasksPaid ["cards"])", "card/makeOwned null",
                                      R"(users/markTasksRead ["item"])", "users/setDifficultyOfTask null",
                                      R"(users/markTasksRead ["cards"])"}));
  EXPECT_EQ(sheetTitles, (std::vector<std::string>{"「薬の作戦」", "「兵の作戦」"}));
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potions + 3);
  EXPECT_EQ(qwd::Me::my->cardsOwned().length(), cards + 2);
  EXPECT_EQ(facade->getDifficultyOfTask(), 2);
  EXPECT_EQ(shell.menu->numChildren(), 0u) << "the sheets are gone";
  const auto names = sounds.names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "getitem2"), 2) << "one drop per sheet";
  EXPECT_EQ(std::count(names.begin(), names.end(), "congratulations"), 1) << "the second sheet finds the new level";
}

TEST_F(TaskProcessorTest, ATaskWithAnItemSetAndACardLotteryGrantsBoth) {
  useTasks({{{"staticID", "both"}, {"name", "両方の作戦"}, {"logicToJudge", "communication"},
             {"itemSIDAsIncentive", "potion-3"}, {"lotSIDAsIncentive", "lot-task-reward"}, {"timesToDrawLot", "2"}}});
  signUpOnServer();
  const double potions = qwd::Me::my->getQuantityByItemType("potion");
  const size_t cards = qwd::Me::my->cardsOwned().length();
  auto run = pipeline().finalizeTasksAndShow({LogicToJudge::communication});
  ASSERT_TRUE(play(run));
  const auto paths = okPaths(newCalls());
  const auto item = std::find(paths.begin(), paths.end(), "item/acquire_stuffs null");
  ASSERT_NE(item, paths.end());
  // The search starts at the item grant, not at the beginning, so finding the card grant also
  // proves the order. The assertion before it makes sure there is a grant to start from.
  EXPECT_NE(std::find(item, paths.end(), "card/makeOwned null"), paths.end()) << "the item grant goes first";
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potions + 3);
  EXPECT_EQ(qwd::Me::my->cardsOwned().length(), cards + 2);
}

TEST_F(TaskProcessorTest, AFailureAtEachRequestThenTheRetryPaysEachTaskOnce) {
  using devserver::FaultSwitch;
  const char* paths[] = {"users/markTasksPaid", "item/acquire_stuffs", "card/makeOwned", "users/initializeCounters",
                         "users/markTasksRead", "users/setDifficultyOfTask"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    TearDown();
    SetUp();
    auto tasks = kRewardTasks;
    // Adds d1, judged by defeats, so that the run also sends a counter reset. Without it the fault
    // on users/initializeCounters would have no request to fail.
    tasks.push_back(kCounterTasks[0]);
    useTasks(tasks);
    signUpOnServer();
    count("defeatCounter", {{"slimeLv1", 1}});
    const double potions = qwd::Me::my->getQuantityByItemType("potion");
    const size_t cards = qwd::Me::my->cardsOwned().length();
    // Set after sign-up and counting, and good for one failure: the first request of the run to
    // this path fails and its retry passes.
    server->faults().set(FaultSwitch::Kind::NG, path, 1);
    auto run = pipeline().finalizeTasksAndShow({LogicToJudge::communication, LogicToJudge::defeat});
    ASSERT_TRUE(play(run, true));
    EXPECT_TRUE(run.isFulfilled());
    EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "loadingOut"), shell.calls.end())
        << "the failure showed the retry dialog";
    const auto calls = newCalls();
    // Three tasks make three payments, though only one pays an item and one pays cards, as d1 has
    // no reward. These numbers must be the same whichever request failed.
    EXPECT_EQ(okCalls(calls, "users/markTasksPaid"), 3);
    EXPECT_EQ(okCalls(calls, "item/acquire_stuffs"), 1);
    EXPECT_EQ(okCalls(calls, "card/makeOwned"), 1);
    EXPECT_EQ(okCalls(calls, "users/initializeCounters"), 1);
    EXPECT_EQ(okCalls(calls, "users/setDifficultyOfTask"), 1);
    EXPECT_EQ(okCalls(calls, "users/markTasksRead"), 3) << "each sheet's task is read once";
    EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potions + 3);
    EXPECT_EQ(qwd::Me::my->cardsOwned().length(), cards + 2);
    EXPECT_EQ(sheetTitles.size(), 3u);
  }
}

// The page that owns the processor goes (the player leaves it) while a run
// is still on screen: the run ends there and then, with nothing left on the
// menu layer, nothing kept alive and no callback made, and what it had paid
// stays paid, so a later run on the next page pays only the rest.
TEST_F(TaskProcessorTest, LeavingThePageEndsTheRunAndALaterRunPaysOnlyWhatIsLeft) {
  struct Case {
    const char* name;
    int failPaymentAfter;  // the payments that pass before one fails; -1: none fails
    std::vector<std::string> laterSheets;
    int laterPayments, laterItemGrants, laterCardGrants;
  } cases[] = {
      {"left with the first sheet open: both were paid before it", -1, {}, 0, 0, 0},
      {"left at the retry dialog of the second payment", 1, {"「兵の作戦」"}, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    useTasks(kRewardTasks);
    signUpOnServer();
    const double potions = qwd::Me::my->getQuantityByItemType("potion");
    const size_t cards = qwd::Me::my->cardsOwned().length();
    // With a value of 1, the payment of "item" passes and that of "cards" fails. The player then
    // leaves with the potions granted, and with the cards neither paid nor drawn.
    if (c.failPaymentAfter >= 0)
      server->faults().set(devserver::FaultSwitch::Kind::NG, "users/markTasksPaid", 1, c.failPaymentAfter);
    bool calledBack = false;
    auto run = pipeline().finalizeTasksAndShow({LogicToJudge::communication});
    run.then([&calledBack] { calledBack = true; }).done();
    // The moment to leave differs by case: the retry dialog where a payment fails, otherwise the
    // first sheet.
    auto onScreen = [&] { return c.failPaymentAfter >= 0 ? !shell.retries.empty() : sheet() != nullptr; };
    // Real I/O and the game's clock are moved by turns, since the run waits on both. The bound of
    // 600 rounds turns a run that never shows anything into a failed assertion instead of a hang.
    for (int i = 0; i < 600 && !onScreen(); ++i) {
      loop.runUntil(onScreen, 20);
      loop.advance(100);
    }
    ASSERT_TRUE(onScreen());
    // Held weakly so that the test itself does not keep the sheet alive. Without a sheet on screen
    // the pointer is made from null and counts as expired from the start.
    std::weak_ptr<platform::DisplayObjectContainer> shown = sheet();

    // Stands for the page going away, since it owned the processor.
    processor.reset();
    // What was in flight ends (a socket: real time, at most 10 s), then the
    // game's clock runs on.
    ASSERT_TRUE(loop.runUntil([] { return !qwd::RESTClient::jobManager().isRunning(); }, 10000));
    loop.advance(2000);
    EXPECT_EQ(shell.menu->numChildren(), 0u) << "the sheet went with the page";
    EXPECT_TRUE(shown.expired()) << "nothing holds the sheet any more";
    // tapRetry() returns false when no dialog is stored, so one comparison covers both cases.
    // Where there is a dialog, this runs its stored function after the processor has gone, and the
    // checks below require that to have no effect.
    EXPECT_TRUE(shell.tapRetry() == (c.failPaymentAfter >= 0)) << "the stale retry dialog is tapped away";
    loop.drain();
    // An abandoned run is neither fulfilled nor rejected; its promise stays pending, so no handler
    // attached to it runs.
    EXPECT_TRUE(run.isPending());
    EXPECT_FALSE(calledBack) << "no callback into the page that is gone";
    const auto leftBehind = newCalls();
    EXPECT_EQ(okCalls(leftBehind, "item/acquire_stuffs"), 1);
    EXPECT_EQ(okCalls(leftBehind, "users/markTasksPaid"), c.failPaymentAfter >= 0 ? 1 : 2)
        << "a tap on the stale retry dialog pays nothing";
    EXPECT_TRUE(qwd::Me::my->hasTaskPaid("item"));

    sheetTitles.clear();
    // The processor was reset above, so this builds a new one, as the next page would. It has to
    // work out from the player's paid marks what is still owed.
    auto later = pipeline().finalizeTasksAndShow({LogicToJudge::communication});
    ASSERT_TRUE(play(later));
    EXPECT_EQ(sheetTitles, c.laterSheets);
    const auto calls = newCalls();
    EXPECT_EQ(okCalls(calls, "users/markTasksPaid"), c.laterPayments);
    EXPECT_EQ(okCalls(calls, "item/acquire_stuffs"), c.laterItemGrants);
    EXPECT_EQ(okCalls(calls, "card/makeOwned"), c.laterCardGrants);
    EXPECT_TRUE(qwd::Me::my->hasTaskPaid("cards"));
    // Compared with the amounts from before the first run, so a reward given twice across the two
    // runs would show here.
    EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potions + 3);
    EXPECT_EQ(qwd::Me::my->cardsOwned().length(), cards + 2);
    EXPECT_EQ(shell.menu->numChildren(), 0u);
    EXPECT_EQ(pipeline().runsGoing(), 0u) << "a settled run is let go";
  }
}

TEST_F(TaskProcessorTest, SheetsFollowTheLogicsPassedStandardBeforeSpecial) {
  // The special task, the one with difficulty 0, comes first in the table and last among the
  // sheets, so table order cannot pass the test by chance. Within the run, stepUp is passed before
  // communication, which puts s1 ahead of c1.
  useTasks({{{"staticID", "sp"}, {"name", "特別"}, {"logicToJudge", "communication"}, {"difficulty", "0"}},
            {{"staticID", "c1"}, {"name", "交流"}, {"logicToJudge", "communication"}},
            {{"staticID", "s1"}, {"name", "修行"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "fighter"},
             {"targetNumber", "1"}}});
  signInOffline({{"counter", Record{{"stepUp/fighter", 1}}}});
  auto run = pipeline().finalizeTasksAndShow({LogicToJudge::stepUp, LogicToJudge::communication});
  ASSERT_TRUE(play(run));
  EXPECT_EQ(sheetTitles, (std::vector<std::string>{"「修行」", "「交流」", "「特別」"}));
}

TEST_F(TaskProcessorTest, TheLevelOnlyRisesAndOnlyFromAPipelineSheet) {
  // A stored difficulty above the current one stays.
  useTasks({{{"staticID", "c1"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "thief"}, {"targetNumber", "9"}},
            {{"staticID", "c3"}, {"name", "上級"}, {"logicToJudge", "communication"}, {"difficulty", "3"}}});
  signInOffline({{"difficultyOfTask", 3}});
  auto run = pipeline().finalizeTasksAndShow({LogicToJudge::communication});
  ASSERT_TRUE(play(run));
  EXPECT_EQ(sheetTitles, std::vector<std::string>{"「上級」"});
  EXPECT_EQ(facade->getCurrentDifficultyOfTask(), 1);
  EXPECT_EQ(facade->getDifficultyOfTask(), 3) << "the level never falls";

  // A silent run that clears the last task of level 1 leaves the level; the
  // next pipeline sheet raises it.
  useTasks({{{"staticID", "a"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "fighter"}, {"targetNumber", "1"}},
            {{"staticID", "b"}, {"logicToJudge", "communication"}, {"difficulty", "0"}}});
  signInOffline({{"counter", Record{{"stepUp/fighter", 1}}}});
  // Drops the processor of the first half, so the next pipeline() call builds one after the new
  // tasks and sign-in.
  processor.reset();
  auto silent = pipeline().finalizeTasksAndShow(LogicToJudge::enableToJudgeStatically, true);
  ASSERT_TRUE(play(silent));
  EXPECT_TRUE(qwd::Me::my->hasTaskCleared("a"));
  EXPECT_EQ(facade->getDifficultyOfTask(), 1);
  auto shown = pipeline().finalizeTasksAndShow({LogicToJudge::communication});
  ASSERT_TRUE(play(shown));
  EXPECT_TRUE(shown.isFulfilled());
  EXPECT_EQ(facade->getDifficultyOfTask(), 2) << "nothing of level 1 was open, so the next sheet raised it";
  // The first half's sheet and the one for "b": the titles are not cleared in between, and the
  // silent run added none.
  EXPECT_EQ(sheetTitles.size(), 2u);
}

TEST_F(TaskProcessorTest, NewTaskBannersFollowTheSheetsForTasksUnlockedByThem) {
  useTasks({{{"staticID", "first"}, {"name", "最初"}, {"logicToJudge", "communication"}},
            {{"staticID", "next"}, {"name", "次の作戦"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "fighter"},
             {"targetNumber", "99"}}});
  signInOffline();
  // The relation writes the prerequisites; here the row says it directly.
  auto next = qwd::Task::findOneBySID("next");
  // Both the list of IDs and the references are filled in, so the row agrees with itself. "next"
  // stays locked until "first" is cleared, and its logic is not passed to the run, so it can be
  // announced but not fulfilled.
  next->taskSIDsAsPrerequisite = {qwd::Text("first")};
  next->tasksAsPrerequisite = {qwd::Ref<qwd::Task>::to(qwd::Task::findOneBySID("first"))};
  auto run = pipeline().finalizeTasksAndShow({LogicToJudge::communication});
  ASSERT_TRUE(play(run));
  const auto names = sounds.names();
  // One sound for the one task that the run unlocked.
  EXPECT_EQ(std::count(names.begin(), names.end(), "trust_get"), 1);
  EXPECT_EQ(shell.menu->numChildren(), 0u);
}

TEST_F(TaskProcessorTest, TheBulkClaimPaysTheUnpaidAndASecondClaimOnlyWhatIsLeft) {
  useTasks(kRewardTasks);
  signUpOnServer();
  // Marks the tasks cleared directly, without a run, which leaves both cleared and unpaid: the
  // state that the bulk claim works on.
  auto cleared = qwd::Me::my->markTasksCleared({"item", "cards"});
  ASSERT_TRUE(settle(cleared));
  newCalls();
  const size_t cards = qwd::Me::my->cardsOwned().length();
  // Fails only the card grant, so the first claim is rejected after the potions have been given.
  // The second must make up the cards without granting the item again.
  server->faults().set(devserver::FaultSwitch::Kind::NG, "card/makeOwned", 1);
  auto failed = pipeline().markTasksAsPaidThenAcquireItemsOrCards();
  ASSERT_TRUE(settle(failed));
  EXPECT_TRUE(failed.isRejected());
  EXPECT_TRUE(qwd::Me::my->hasTaskPaid("item"));
  auto claim = pipeline().markTasksAsPaidThenAcquireItemsOrCards();
  ASSERT_TRUE(settle(claim));
  ASSERT_TRUE(claim.isFulfilled()) << claim.error().message();
  ASSERT_TRUE(claim.value().has_value());
  ASSERT_EQ(claim.value()->taskObjects.size(), 1u) << "only the task whose cards are not given yet";
  EXPECT_EQ(claim.value()->taskObjects[0].staticID, "cards");
  ASSERT_EQ(claim.value()->results.size(), 1u);
  EXPECT_EQ(claim.value()->results[0].size(), 2u) << "the failed claim's cards are given now";
  EXPECT_EQ(qwd::Me::my->cardsOwned().length(), cards + 2);
  // The record was last emptied before the first claim, so these counts cover both claims
  // together.
  const auto calls = newCalls();
  EXPECT_EQ(okCalls(calls, "item/acquire_stuffs"), 1);
  EXPECT_EQ(okCalls(calls, "card/makeOwned"), 1);
  auto none = pipeline().markTasksAsPaidThenAcquireItemsOrCards();
  // A claim with nothing to pay also settles on a later turn. It then yields an empty optional
  // rather than a result with empty lists, so a caller has to test for a value first.
  EXPECT_TRUE(none.isPending());
  ASSERT_TRUE(settle(none));
  EXPECT_FALSE(none.value().has_value());
  EXPECT_EQ(shell.menu->numChildren(), 0u);
}

}  // namespace
