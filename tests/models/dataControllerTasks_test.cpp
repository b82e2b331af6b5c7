// Tasks in the facade: the judges of the seventeen logics, finalizing with
// failures and retries against the stand-in, difficulty, borders and lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

#include "TasksFacadeFixture.h"
#include "models/consts/LogicToJudge.h"
#include "models/RewardJournal.h"
#include "models/dynamics/CardOwned.h"
#include "models/io/LocalKVS.h"
#include "models/statics/Task.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"

namespace {

using platform::Record;
using platform::Value;
using Counts = qwd::TempStore::CountMap;

// Every place is filed under area A1, so a row can only name places of that area. The story events
// map an id to whether it was played, and an id with false is known but unplayed.
Value situation(const std::vector<std::string>& clearedPlaces, const Record& storyEvents = {}) {
  Value::List places;
  for (const auto& p : clearedPlaces) places.emplace_back(Record{{"placeSID", p}, {"cleared", 1}});
  return Value(Record{{"areas", Value::List{Record{{"areaSID", "A1"}, {"places", places}}}},
                      {"storyEvents", storyEvents}});
}

// The cards are numbered c1, c2 and so on in the order given, so two cards of the same kind still
// have different ids.
Value cards(const std::vector<std::pair<std::string, double>>& sidAndExp) {
  Value::List out;
  int n = 0;
  for (const auto& [sid, exp] : sidAndExp)
    out.push_back(testplayers::ownedCard(std::string("c").append(std::to_string(++n)), sid, exp));
  return Value(out);
}

// A player state: own-record fields merged over the bundled player, the
// place he stands on and the current mission's counters.
struct State {
  // All parameters have defaults and the constructor isn't explicit, so a table row can write {}
  // or stop after the last part it needs. The order matters: a row that sets items has to pass {}
  // for the attributes first.
  State(Record o = {}, std::string p = "A1_P1", Counts at = {}, Counts it = {}, Counts ac = {})
      : own(std::move(o)), place(std::move(p)), attributes(std::move(at)), items(std::move(it)), attacks(std::move(ac)) {}
  Record own;
  std::string place;
  Counts attributes, items, attacks;
};

// The task is given without a staticID; the loop adds "t", the id that fulfilled() looks for.
struct JudgeCase {
  const char* name;
  Record task;
  State meets;
  std::optional<State> misses;  // none: the logic cannot be missed
};

class TasksTest : public testtasks::TasksFacadeFixture {
 protected:
  // Puts a player into the given state. Each call signs in anew, so nothing from the state before
  // it, such as a task marked as cleared, carries over.
  void enter(const State& s) {
    Record own = s.own;
    // A row that brings its own cards gets one empty team unless it names teams itself. Otherwise
    // the bundled player's teams would stay beside a card list they weren't made for.
    if (!own.has("teamsOwned") && own.has("cardObjsOwned"))
      own.set("teamsOwned", Record{{"teams", Value::List{Value::List{}}}, {"main", 0}});
    // Set last, so it replaces any position in the row's own record. The area is fixed to A1, so
    // s.place has to be a place of that area.
    own.set("position", Record{{"areaSID", "A1"}, {"placeSID", s.place}});
    signInOffline(own);
    // The counters are reached through pointers, so they have to be set up before the three
    // assignments below write through them.
    qwd::TempStore::initializeCountersOfCurrentMission();
    *qwd::TempStore::countersOfCurrentMission.numOfEachAttributesDefeated = s.attributes;
    *qwd::TempStore::countersOfCurrentMission.numOfEachItemsUsed = s.items;
    *qwd::TempStore::countersOfCurrentMission.numOfEachAttacksDone = s.attacks;
  }
  // True only when the judge returns exactly one task and it is "t". That is why each row loads a
  // single task.
  bool fulfilled(const std::string& logic) {
    const auto found = facade->getTasksFulfilled({logic});
    return found.size() == 1 && found[0]->staticID == "t";
  }
};

TEST_F(TasksTest, EachLogicJudgesAStateThatFulfilsItAndOneThatJustMisses) {
  using L = qwd::LogicToJudge;
  // Most pairs sit on the boundary: the first state reaches the target exactly and the second
  // falls one short. Many of the second states also hold a large count of the wrong kind. In
  // "defeat", slimeLv1 has 2 of 3 while goblinLv1 has 9, so a judge that added up everything would
  // be caught. Where no subject is named the counts are summed: wind 1 and fire 2 reach 3. The
  // "employment under any lot" row sums the gacha counts and leaves out card0001-1 with its 5.
  const JudgeCase cases[] = {
      {"event", {{"logicToJudge", L::event}, {"eventSIDsAsRequirements", "A1_P1_B_strategy_tutorial"}},
       {{{"situation", situation({}, {{"A1_P1_B_strategy_tutorial", true}})}}},
       State{{{"situation", situation({}, {{"A1_P1_B_strategy_tutorial", false}})}}}},
      {"event without required events", {{"logicToJudge", L::event}}, {}, std::nullopt},
      {"communication", {{"logicToJudge", L::communication}}, {}, std::nullopt},
      {"employment of a kind", {{"logicToJudge", L::employmentCounter}, {"typeOfEmployment", "gacha-premium"}, {"targetNumber", "10"}},
       {{{"employmentCounter", Record{{"gacha-premium", 10}}}}},
       State{{{"employmentCounter", Record{{"gacha-premium", 9}}}}}},
      {"employment without a counter", {{"logicToJudge", L::employmentCounter}, {"typeOfEmployment", "gacha-premium"}, {"targetNumber", "0"}},
       {{{"employmentCounter", Record{{"gacha-premium", 1}}}}},
       State{}},
      {"employment of rarities", {{"logicToJudge", L::employmentCounter}, {"raritiesAsSubjectStr", "HR,SR"}, {"targetNumber", "2"}},
       {{{"employmentCounter", Record{{"card0037-1", 1}, {"card0038-1", 1}, {"card0001-1", 5}}}}},
       State{{{"employmentCounter", Record{{"card0037-1", 1}, {"card0001-1", 5}}}}}},
      {"employment of cards", {{"logicToJudge", L::employmentCounter}, {"cardSIDsAsSubjectStr", "card0001-1"}, {"targetNumber", "2"}},
       {{{"employmentCounter", Record{{"card0001-1", 2}}}}},
       State{{{"employmentCounter", Record{{"card0001-1", 1}, {"card0002-1", 5}}}}}},
      {"employment under any lot", {{"logicToJudge", L::employmentCounter}, {"targetNumber", "3"}},
       {{{"employmentCounter", Record{{"gacha-free", 2}, {"gacha-premium", 1}}}}},
       State{{{"employmentCounter", Record{{"gacha-free", 2}, {"card0001-1", 5}}}}}},
      {"promotion (ESA cards do not count)", {{"logicToJudge", L::promotionStatus}, {"targetLevel", "2"}, {"targetNumber", "2"}},
       {{{"cardObjsOwned", cards({{"card0005-2", 0}, {"card0010-2", 0}})}}},
       State{{{"cardObjsOwned", cards({{"card0005-2", 0}, {"esa-fire-2", 0}, {"card0001-1", 0}})}}}},
      {"training of subject cards", {{"logicToJudge", L::trainingStatus}, {"cardSIDsAsSubjectStr", "card0001-1"}, {"targetLevel", "5"}, {"targetNumber", "1"}},
       {{{"cardObjsOwned", cards({{"card0001-1", 1e6}})}}},
       State{{{"cardObjsOwned", cards({{"card0001-1", 0}, {"card0002-1", 1e6}})}}}},
      {"consumed in training", {{"logicToJudge", L::trainingConsumingCounter}, {"targetNumber", "5"}},
       {{{"counter", Record{{"trainingConsumingCounter", 5}}}}},
       State{{{"counter", Record{{"trainingConsumingCounter", 4}}}}}},
      {"step-up", {{"logicToJudge", L::stepUp}, {"jobSIDAsSubject", "fighter"}, {"targetNumber", "10"}},
       {{{"counter", Record{{"stepUp/fighter", 10}}}}},
       State{{{"counter", Record{{"stepUp/fighter", 9}, {"stepUp/knight", 20}}}}}},
      {"step-up of target 0 needs a count", {{"logicToJudge", L::stepUp}, {"jobSIDAsSubject", "fighter"}, {"targetNumber", "0"}},
       {{{"counter", Record{{"stepUp/fighter", 1}}}}},
       State{{{"counter", Record{{"stepUp/fighter", 0}}}}}},
      {"known", {{"logicToJudge", L::known}, {"targetNumber", "2"}},
       {{{"knownEnemies", Value::List{"slimeLv1", "goblinLv1"}}}},
       State{{{"knownEnemies", Value::List{"slimeLv1"}}}}},
      {"known of target 0 needs the list", {{"logicToJudge", L::known}, {"targetNumber", "0"}},
       {{{"knownEnemies", Value::List{}}}},
       State{}},
      {"conquer a place", {{"logicToJudge", L::conquer}, {"placeSIDAsSubject", "A1_P3"}},
       {{{"situation", situation({"A1_P3"})}}},
       State{{{"situation", situation({"A1_P5"})}}}},
      {"conquer without a place", {{"logicToJudge", L::conquer}},
       {{{"situation", situation({"A1_P6"})}}},
       State{{{"situation", situation({"A1_P3"})}}}},
      {"clear a mission", {{"logicToJudge", L::clearMission}, {"placeSIDAsSubject", "A1_P2"}},
       {{}, "A1_P2"},
       State{{}, "A1_P3"}},
      {"defeat", {{"logicToJudge", L::defeat}, {"enemySIDAsSubject", "slimeLv1"}, {"targetNumber", "3"}},
       {{{"defeatCounter", Record{{"slimeLv1", 3}}}}},
       State{{{"defeatCounter", Record{{"slimeLv1", 2}, {"goblinLv1", 9}}}}}},
      {"weak point of an attribute", {{"logicToJudge", L::weakPoint}, {"placeSIDAsSubject", "A1_P4"}, {"attributeAsSubject", "wind"}, {"targetNumber", "3"}},
       {{}, "A1_P4", {{"wind", 3}}},
       State{{}, "A1_P4", {{"wind", 2}, {"fire", 5}}}},
      {"weak point elsewhere", {{"logicToJudge", L::weakPoint}, {"placeSIDAsSubject", "A1_P4"}, {"attributeAsSubject", "wind"}, {"targetNumber", "3"}},
       {{}, "A1_P4", {{"wind", 3}}},
       State{{}, "A1_P2", {{"wind", 3}}}},
      {"weak point of any attribute", {{"logicToJudge", L::weakPoint}, {"targetNumber", "3"}},
       {{}, "A1_P1", {{"wind", 1}, {"fire", 2}}},
       State{{}, "A1_P1", {{"wind", 2}}}},
      {"use an item", {{"logicToJudge", L::useItem}, {"placeSIDAsSubject", "A1_P2"}, {"itemTypeSIDAsSubject", "potion"}, {"targetNumber", "1"}},
       {{}, "A1_P2", {}, {{"potion", 1}}},
       State{{}, "A1_P2", {}, {{"sp_potion", 1}}}},
      {"use no item", {{"logicToJudge", L::nonUseItem}, {"placeSIDAsSubject", "A1_P2"}, {"itemTypeSIDAsSubject", "potion"}},
       {{}, "A1_P2", {}, {{"potion", 0}}},
       State{{}, "A1_P2", {}, {{"potion", 1}}}},
      {"use no item, standing elsewhere", {{"logicToJudge", L::nonUseItem}, {"placeSIDAsSubject", "A1_P2"}, {"itemTypeSIDAsSubject", "potion"}},
       {{}, "A1_P2"},
       State{{}, "A1_P3"}},
      {"use skills", {{"logicToJudge", L::useSkill}, {"attackSIDsAsSubjectStr", "sp_fighter_1,sp_knight_1"}, {"targetNumber", "3"}},
       {{}, "A1_P1", {}, {}, {{"sp_fighter_1", 2}, {"sp_knight_1", 1}}},
       State{{}, "A1_P1", {}, {}, {{"sp_fighter_1", 2}, {"sp_wizard_1", 5}}}},
      {"workout for combo", {{"logicToJudge", L::workoutForCombo}, {"targetNumber", "30"}},
       {{{"record", Record{{"trainingBattleCombo", 30}}}}},
       State{{{"record", Record{{"trainingBattleCombo", 29}, {"trainingSiegeCombo", 99}}}}}},
      {"workout for score", {{"logicToJudge", L::workoutForScore}, {"targetNumber", "5000"}},
       {{{"record", Record{{"trainingBattleScore", 5000}}}}},
       State{{{"record", Record{{"trainingBattleScore", 4999}}}}}},
  };
  // Gathers the logics that had a row. Compared with the full list after the loop, it makes the
  // test fail when a logic is added without a case.
  std::set<std::string> logicsSeen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is const, so the row's record is copied before the id is added.
    Record task = c.task;
    task.set("staticID", "t");
    useTasks({task});
    const std::string logic = task.get("logicToJudge").asText();
    logicsSeen.insert(logic);
    enter(c.meets);
    EXPECT_TRUE(fulfilled(logic)) << "fulfilled";
    if (c.misses) {
      enter(*c.misses);
      EXPECT_FALSE(fulfilled(logic)) << "just missed";
    }
    // A cleared task is no longer open, so it is not judged again.
    enter(c.meets);
    // The mark is made on the player signed in just before. With the state that fulfils the task
    // entered again, only the mark can explain why the task is no longer found.
    auto cleared = qwd::Me::my->markTasksCleared({"t"});
    ASSERT_TRUE(settle(cleared));
    EXPECT_FALSE(fulfilled(logic));
  }
  EXPECT_EQ(logicsSeen.size(), qwd::LogicToJudge::all.size()) << "every logic has a row";
  // An unknown logic is an error, not an empty answer.
  EXPECT_THROW(facade->getTasksFulfilled({"juggling"}), platform::Error);
}

TEST_F(TasksTest, FulfilledTasksComeLogicByLogicStandardBeforeSpecial) {
  // Difficulty "0" makes a task special. "std" names no difficulty and is treated as one of
  // difficulty 1, where this player stands, while "other-difficulty" belongs to 2.
  useTasks({{{"staticID", "sp"}, {"difficulty", "0"}, {"logicToJudge", "communication"}},
            {{"staticID", "other-difficulty"}, {"difficulty", "2"}, {"logicToJudge", "communication"}},
            {{"staticID", "std"}, {"logicToJudge", "communication"}},
            {{"staticID", "known"}, {"logicToJudge", "known"}, {"targetNumber", "0"}}});
  signInOffline({{"knownEnemies", Value::List{}}});
  std::vector<std::string> ids;
  for (const auto& t : facade->getTasksFulfilled({"known", "communication"})) ids.push_back(t->staticID.str());
  // The outer order is that of the logics asked for: "known" comes first although it is last in
  // the master data. Within "communication" the standard task goes before the special one, though
  // it is listed later.
  EXPECT_EQ(ids, (std::vector<std::string>{"known", "std", "sp"}));
  signInOffline({{"difficultyOfTask", 2}});
  ids.clear();
  for (const auto& t : facade->getCurrentRestTasks(std::string("communication"))) ids.push_back(t->staticID.str());
  // At difficulty 2 the standard task of that level takes the place of "std". The special task
  // stays, as it belongs to no level.
  EXPECT_EQ(ids, (std::vector<std::string>{"other-difficulty", "sp"}));
}

TEST_F(TasksTest, FinishingAnEventTellsWhetherItFulfilsATask) {
  useTasks({{{"staticID", "two"}, {"logicToJudge", "event"}, {"eventSIDsAsRequirements", "ev-a,ev-b"}}});
  signInOffline({{"situation", situation({}, {{"ev-a", true}})}});
  // Judged as if ev-b had been played already: ev-a is marked true and ev-b completes the pair.
  // ev-c completes nothing, because ev-b would still be open.
  EXPECT_TRUE(facade->haveTasksToBeFulfilledByFinishingEvent("ev-b"));
  EXPECT_FALSE(facade->haveTasksToBeFulfilledByFinishingEvent("ev-c"));
  signInOffline();
  EXPECT_FALSE(facade->haveTasksToBeFulfilledByFinishingEvent("ev-b")) << "ev-a is not played";
}

TEST_F(TasksTest, DifficultyStepUpBorderAndOrderValues) {
  useTasks({{{"staticID", "d1-a"}, {"logicToJudge", "communication"}},
            {{"staticID", "d1-b"}, {"logicToJudge", "communication"}},
            {{"staticID", "d2-a"}, {"difficulty", "2"}, {"logicToJudge", "communication"}},
            {{"staticID", "su-10"}, {"difficulty", "0"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "fighter"}, {"targetNumber", "10"}},
            {{"staticID", "su-20"}, {"difficulty", "0"}, {"logicToJudge", "stepUp"}, {"jobSIDAsSubject", "fighter"}, {"targetNumber", "20"}}});
  signInOffline({{"taskStatus", Record{{"d1-a", true}, {"d1-b", false}}}});
  // The outer list is indexed by the difficulty itself, so 0, 1 and 2 make three entries. Entry 0
  // stays empty although there are tasks of difficulty "0", since special tasks aren't filed here.
  EXPECT_EQ(facade->getTasksIndexedByDifficulty().size(), 3u);
  EXPECT_TRUE(facade->getTasksIndexedByDifficulty()[0].empty());
  // In taskStatus true means paid and false means cleared but not yet paid. Both count as done, so
  // difficulty 1 is finished and the player moves on to 2.
  EXPECT_EQ(facade->getCurrentDifficultyOfTask(), 2);
  signInOffline({{"taskStatus", Record{{"d1-a", true}, {"d1-b", false}, {"d2-a", true}}}});
  // With difficulty 2 done as well the result is 3, one past the highest difficulty that has
  // tasks. Code that uses it as an index has to allow for that.
  EXPECT_EQ(facade->getCurrentDifficultyOfTask(), 3);

  // The border is the target of the lowest step still open for the job: 10 at first, and 20 once
  // su-10 is done.
  EXPECT_EQ(facade->getCurrentStepUpBorder("fighter"), 10);
  signInOffline({{"taskStatus", Record{{"su-10", true}}}});
  EXPECT_EQ(facade->getCurrentStepUpBorder("fighter"), 20) << "the next step's target";
  // A job without step-up tasks gives NaN, which has to be tested with isnan since it compares
  // unequal even to itself.
  EXPECT_TRUE(std::isnan(facade->getCurrentStepUpBorder("knight")));
}

TEST_F(TasksTest, TheStrategyListsSortByOrderValueAndShowWhatTheyShould) {
  useTasks({{{"staticID", "stepup"}, {"logicToJudge", "stepUp"}, {"variation", "0"}},
            {{"staticID", "dated"}, {"logicToJudge", "communication"}, {"variation", "0"},
             {"datetimeToEnableStr", "2000-01-01 00:00:00"}},
            {{"staticID", "prereq"}, {"logicToJudge", "communication"}, {"variation", "7"},
             {"eventSIDsAsPrerequisiteStr", "A1_P1_B_strategy_tutorial"}},
            {{"staticID", "cleared-std"}, {"logicToJudge", "communication"}, {"variation", "2"}},
            {{"staticID", "past"}, {"logicToJudge", "communication"}, {"difficulty", "0"}},
            {{"staticID", "cleared-sp"}, {"logicToJudge", "communication"}, {"rulesToRotateAndReset", "resetDaily"}},
            {{"staticID", "lower"}, {"logicToJudge", "communication"}, {"difficulty", "1"}}});
  // Difficulty 1: "lower" is current too. Prerequisite events are played.
  signInOffline({{"situation", situation({}, {{"A1_P1_B_strategy_tutorial", true}})},
                 {"taskStatus", Record{{"cleared-std", true}, {"cleared-sp", false}}},
                 {"tasksKnown", Value::List{"dated"}}});
  auto list = facade->getTaskObjectsToList();
  ASSERT_TRUE(settle(list));
  ASSERT_TRUE(list.isFulfilled()) << list.error().message();
  std::vector<std::string> ids;
  for (const auto& o : list.value()) ids.push_back(o.staticID);
  // "cleared-sp" isn't listed: a cleared special task disappears, while "cleared-std" stays and is
  // shown near the end. "prereq" leads although it is third in the master data, so the order comes
  // from the sort and not from the load.
  EXPECT_EQ(ids, (std::vector<std::string>{"prereq", "dated", "lower", "past", "cleared-std", "stepup"}));
  const auto& dated = list.value()[1];
  EXPECT_TRUE(dated.isScheduled);
  EXPECT_FALSE(dated.new_flag) << "seen";
  // The flag comes from tasksKnown, which holds only "dated"; "prereq" isn't in it and so shows as
  // new.
  EXPECT_TRUE(list.value()[0].new_flag);
  EXPECT_TRUE(list.value()[0].hasEventsAsPrerequisite);
  EXPECT_TRUE(list.value()[3].isSp);
  EXPECT_FALSE(list.value()[3].markedAsCleared);
  EXPECT_TRUE(list.value()[4].markedAsCleared) << "a cleared standard task stays listed";
  EXPECT_TRUE(list.value()[5].isStepUp);

  // A new record, not an addition to the old one: "cleared-std" has no mark here and is listed for
  // its lower difficulty alone. Special tasks go the other way round from the first list:
  // "cleared-sp" is shown because it is cleared, and the open "past" is left out.
  signInOffline({{"difficultyOfTask", 2}, {"taskStatus", Record{{"cleared-sp", false}}}});
  auto past = facade->getTaskObjectsUnderCurrentDifficulty();
  ASSERT_TRUE(settle(past));
  ASSERT_TRUE(past.isFulfilled()) << past.error().message();
  // The vector is used again, so the ids of the first list have to go before the new ones are
  // added.
  ids.clear();
  for (const auto& o : past.value()) ids.push_back(o.staticID);
  // "prereq" needs its event: not offered to this player at all.
  EXPECT_EQ(ids, (std::vector<std::string>{"dated", "cleared-sp", "lower", "cleared-std", "stepup"}));
}

TEST_F(TasksTest, TheRewardRecordOfAnItemALotAndNone) {
  useTasks({{{"staticID", "item"}, {"logicToJudge", "communication"}, {"itemSIDAsIncentive", "potion-3"}},
            {{"staticID", "lot"}, {"logicToJudge", "communication"}, {"lotSIDAsIncentive", "lot-task-reward"}, {"timesToDrawLot", "3"}},
            {{"staticID", "none"}, {"logicToJudge", "communication"}}});
  signInOffline();
  auto list = facade->getTaskObjectsToList();
  ASSERT_TRUE(settle(list));
  ASSERT_TRUE(list.isFulfilled()) << list.error().message();
  ASSERT_EQ(list.value().size(), 3u);
  const auto& item = list.value()[0].incentive;
  EXPECT_EQ(item.itemTypeSID, "potion");
  // The 3 comes from the item "potion-3", which is given as three of the type "potion".
  EXPECT_EQ(item.quantity, 3);
  EXPECT_EQ(item.unit, "個");
  EXPECT_TRUE(item.itemType);
  EXPECT_EQ(list.value()[0].summaryOfLot, std::nullopt);
  const auto& lot = list.value()[1];
  EXPECT_EQ(lot.incentive.itemTypeSID, "card");
  // For a lot the quantity is the number of draws, here timesToDrawLot, and the unit counts people
  // and not pieces.
  EXPECT_EQ(lot.incentive.quantity, 3);
  EXPECT_EQ(lot.incentive.unit, "人");
  EXPECT_EQ(lot.summaryOfLot, "HN");
  EXPECT_EQ(lot.incentive.name, "兵士");
  const auto& none = list.value()[2].incentive;
  EXPECT_EQ(none.name, std::nullopt);
  // A task without a reward still has the unit for people, so the unit can't tell whether there is
  // a reward. The absent name can.
  EXPECT_EQ(none.unit, "人");
}

TEST_F(TasksTest, CountersAreResetOnlyForTheLogicsThatHaveOne) {
  signUpOnServer();
  auto reset = facade->initializeCounters({"stepUp", "defeat", "known", "trainingConsumingCounter"});
  ASSERT_TRUE(settle(reset));
  ASSERT_TRUE(reset.isFulfilled()) << reset.error().message();
  // There is one result for each logic asked, even for those that send nothing. Four results
  // therefore go with only two calls.
  EXPECT_EQ(reset.value().size(), 4u);
  auto calls = newCalls();
  // "stepUp" and "known" send nothing. The two calls follow the order of the logics in the
  // request.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].payload["counterName"], Value("defeatCounter"));
  EXPECT_EQ(calls[1].payload["counterName"], Value("counter"));
  // The "counter" record is shared by several logics, among them the stepUp counts, so the request
  // names the one key to reset and leaves the others as they are.
  EXPECT_EQ(calls[1].payload["keysOfCounters"], Value(Value::List{"trainingConsumingCounter"}));
}

TEST_F(TasksTest, UnpaidTasksFollowTheMarksAndSkipUnknownOnes) {
  useTasks({{{"staticID", "a"}, {"logicToJudge", "communication"}}, {{"staticID", "b"}, {"logicToJudge", "communication"}}});
  // "b" is cleared but unpaid, "a" is paid, and "gone" is a mark whose task isn't in the master
  // data. Only "b" is returned, and the unknown mark is skipped without an error.
  signInOffline({{"taskStatus", Record{{"b", false}, {"gone", false}, {"a", true}}}});
  platform::LogCapture quiet;
  const auto unpaid = facade->getUnpaidTasks();
  ASSERT_EQ(unpaid.size(), 1u);
  EXPECT_EQ(unpaid[0]->staticID, "b");
  const auto given = facade->getCardOwnedObjectsGiven({"card0001-1", "no-such-card"});
  // The unknown card is dropped, so the result can be shorter than the list given and its indexes
  // need not match the input.
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(given[0].get("cardSID"), Value("card0001-1"));
}

// Paying two tasks against the stand-in: "item" gives three potions,
// "cards" two cards of a lot. Each attempt may fail at one step; the retry
// runs the whole list again.
class FinalizeTest : public TasksTest {
 protected:
  // The order matters: tasks are loaded before the account is made, and the two starting amounts
  // are read only once there is a player. The fixed seed makes the lot draw the same cards on each
  // run.
  void SetUp() override {
    TasksTest::SetUp();
    platform::RandomSource::useSeed(99);
    useTasks({{{"staticID", "item"}, {"logicToJudge", "communication"}, {"itemSIDAsIncentive", "potion-3"}},
              {{"staticID", "cards"}, {"logicToJudge", "communication"}, {"lotSIDAsIncentive", "lot-task-reward"},
               {"timesToDrawLot", "2"}}});
    signUpOnServer();
    cardsBefore = qwd::Me::my->cardsOwned().length();
    potionsBefore = qwd::Me::my->getQuantityByItemType("potion");
  }
  // Gives the random source back to the machine before the base class cleans up, so the fixed seed
  // doesn't reach other tests. The tests below also call this by hand between rows, so it must
  // work more than once per test.
  void TearDown() override {
    platform::RandomSource::useMachine();
    TasksTest::TearDown();
  }
  // Looks the tasks up by id at each call and always passes the same two in the same order:
  // results[0] belongs to "item" and results[1] to "cards".
  platform::Promise<qwd::dataController::FinalizedTasks> pay() {
    return facade->finalizeTasks(
        {qwd::Task::findOneBySID("item"), qwd::Task::findOneBySID("cards")},
        [this](const std::shared_ptr<qwd::Task>& t) { return facade->markTheTaskAsPaidThenAcquireItemsOrCards(t); });
  }
  int okCalls(const std::vector<devserver::AccountStore::Call>& calls, const std::string& path) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& c) {
      return c.path == path && (c.outcome == "ok");
    }));
  }
  size_t cardsBefore = 0;
  double potionsBefore = 0;
};

TEST_F(FinalizeTest, AFailureAtEachStepThenACleanRetryPaysEachTaskOnce) {
  using devserver::FaultSwitch;
  struct Case {
    const char* name;
    std::vector<std::pair<FaultSwitch::Kind, const char*>> failures;  // one per failed attempt
  } cases[] = {
      {"first mark", {{FaultSwitch::Kind::NG, "users/markTasksPaid"}}},
      {"item grant", {{FaultSwitch::Kind::NG, "item/acquire_stuffs"}}},
      {"item grant, then the second mark", {{FaultSwitch::Kind::NG, "item/acquire_stuffs"}, {FaultSwitch::Kind::NG, "users/markTasksPaid"}}},
      {"card grant", {{FaultSwitch::Kind::NG, "card/makeOwned"}}},
      {"card grant applied, its reply lost", {{FaultSwitch::Kind::DropAfterApply, "card/makeOwned"}}},
      {"item grant applied, its reply lost", {{FaultSwitch::Kind::DropAfterApply, "item/acquire_stuffs"}}},
      {"every step once", {{FaultSwitch::Kind::NG, "users/markTasksPaid"}, {FaultSwitch::Kind::NG, "item/acquire_stuffs"},
                           {FaultSwitch::Kind::NG, "card/makeOwned"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new server and player. The first row throws away the setup made by the
    // framework, and the framework's own TearDown cleans up after the last row, so the calls stay
    // paired.
    TearDown();
    SetUp();
    std::vector<std::vector<qwd::dataController::TaskCards>> results;
    for (const auto& [kind, path] : c.failures) {
      // The fault hits one call to this path and no other. Each entry in failures therefore makes
      // one whole attempt fail, and the next attempt gets past that step.
      server->faults().set(kind, path, 1);
      auto attempt = pay();
      ASSERT_TRUE(settle(attempt));
      ASSERT_TRUE(attempt.isRejected()) << "the attempt fails";
      server->faults().clear();
    }
    auto retry = pay();
    ASSERT_TRUE(settle(retry));
    ASSERT_TRUE(retry.isFulfilled()) << retry.error().message();
    // Read only after the retry, so it covers the failed attempts too. The two counts below are
    // totals for the whole row.
    const auto calls = newCalls();
    EXPECT_EQ(okCalls(calls, "item/acquire_stuffs"), 1);
    EXPECT_EQ(okCalls(calls, "card/makeOwned"), 1);
    // The same amounts are expected in every row, whichever step failed: three potions from
    // "potion-3" and two cards from two draws.
    EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potionsBefore + 3);
    EXPECT_EQ(qwd::Me::my->cardsOwned().length(), cardsBefore + 2);
    EXPECT_TRUE(qwd::Me::my->hasTaskPaid("item"));
    EXPECT_TRUE(qwd::Me::my->hasTaskPaid("cards"));
    ASSERT_EQ(retry.value().results.size(), 2u);
    // The item task has an entry as well, an empty one, so the results stay in line with the tasks
    // passed in.
    EXPECT_TRUE(retry.value().results[0].empty());
    ASSERT_EQ(retry.value().results[1].size(), 2u);
    // Compared by the kind of card and not by the id of the owned card: it shows that such a card
    // is owned, while the length check above shows that two were added.
    for (const auto& card : retry.value().results[1])
      EXPECT_TRUE(qwd::Me::my->cardsOwned().find([&](const qwd::CardOwned& c) { return c.cardSID() == card.cardSID; }))
          << "the cards shown are cards owned";
    ASSERT_EQ(retry.value().taskObjects.size(), 2u);
    EXPECT_TRUE(retry.value().taskObjects[0].markedAsCleared);

    // Yet another run over the same list sends nothing.
    auto again = pay();
    ASSERT_TRUE(settle(again));
    ASSERT_TRUE(again.isFulfilled());
    EXPECT_TRUE(newCalls().empty());
  }
}

// A run cut off between a task's mark and its grants (the reply that never
// came stands for a kill there): the next sign-in of a fresh client, which
// remembers nothing of the run but its store, finishes the pair; each reward
// is granted once, and a mark that never took grants nothing.
TEST_F(FinalizeTest, ARunCutOffBetweenTheMarkAndTheGrantIsFinishedAtTheNextSignIn) {
  using devserver::FaultSwitch;
  struct Case {
    const char* name;
    FaultSwitch::Kind kind;
    const char* path;
    bool paid;             // the mark took
    int itemGrants;        // "item/acquire_stuffs" applied, over both runs
    int cardGrants;        // "card/makeOwned" applied
    const char* repeated;  // a grant the restart sent again and the server answered with its first reply
  } cases[] = {
      {"the mark applied, its reply lost", FaultSwitch::Kind::DropAfterApply, "users/markTasksPaid", true, 1, 1, ""},
      {"the item grant applied, its reply lost", FaultSwitch::Kind::DropAfterApply, "item/acquire_stuffs", true, 1, 1,
       "item/acquire_stuffs"},
      {"the card grant applied, its reply lost", FaultSwitch::Kind::DropAfterApply, "card/makeOwned", true, 1, 1,
       "card/makeOwned"},
      {"the item grant refused", FaultSwitch::Kind::NG, "item/acquire_stuffs", true, 1, 1, ""},
      {"the mark refused", FaultSwitch::Kind::NG, "users/markTasksPaid", false, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Runs the mark and the grants of a single task, without finalizeTasks around them, so exactly
    // one pair is cut off.
    const auto both = [this](const char* task) {
      return facade->markTheTaskAsPaidThenAcquireItemsOrCards(qwd::Task::findOneBySID(task));
    };
    // "cards" carries the lot; "item" the potions, granted in a run of its own.
    const char* task = std::string_view(c.path) == "card/makeOwned" ? "cards" : "item";
    server->faults().set(c.kind, c.path, 1);
    auto cut = both(task);
    ASSERT_TRUE(settle(cut));
    ASSERT_TRUE(cut.isRejected());
    server->faults().clear();
    // The entry is there even in the row where the mark is refused, so it is written before the
    // mark is sent. Written any later, a run cut off at the mark would leave nothing to finish.
    ASSERT_EQ(qwd::RewardJournal::pending(qwd::RewardJournal::currentUser()).size(), 1u) << "the pair is written down";

    // The next start: nothing of the run is left in memory.
    startAgainAndSignIn();
    // A failed ASSERT inside the helper returns only from the helper. Without this check the row
    // would go on with a client that never signed in.
    ASSERT_FALSE(HasFatalFailure());

    // Holds the calls of the cut run and of the restart together, which is what the totals in the
    // table count.
    const auto calls = newCalls();
    // Only the task under test may have granted something; the path of the other one is expected
    // to have no applied call.
    EXPECT_EQ(okCalls(calls, "item/acquire_stuffs"), std::string_view(task) == "item" ? c.itemGrants : 0);
    EXPECT_EQ(okCalls(calls, "card/makeOwned"), std::string_view(task) == "cards" ? c.cardGrants : 0);
    const bool repeated = std::any_of(calls.begin(), calls.end(),
                                      [&](const auto& call) { return call.path == c.repeated && call.outcome == "replayed"; });
    // Reads the first character, which is zero for an empty literal. A row that names no path thus
    // says that no replay is expected, and an unexpected one fails too.
    EXPECT_EQ(repeated, *c.repeated != 0) << "the grant that left was sent again as it went";
    EXPECT_EQ(qwd::Me::my->hasTaskPaid(task), c.paid);
    if (std::string_view(task) == "item") {
      // Amounts scale with the expected grants: 3 potions for 1 grant, and none when the mark was
      // refused and the count is 0.
      EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potionsBefore + 3 * c.itemGrants);
    } else {
      EXPECT_EQ(qwd::Me::my->cardsOwned().length(), cardsBefore + 2 * c.cardGrants);
    }
    EXPECT_TRUE(qwd::RewardJournal::pending(qwd::RewardJournal::currentUser()).empty()) << "the pair is struck";

    // A later start has nothing left to do.
    auto again = facade->finishRewardsLeftHalfGranted();
    ASSERT_TRUE(settle(again));
    EXPECT_TRUE(newCalls().empty());
  }
}

// A run cut off after its grant left, started again once the stand-in no
// longer keeps the grant's first reply: what the stand-in says of the repeat
// decides. Applied (its reply pushed out by other players' calls, or its key
// expired) counts as granted and the player is fetched again; never applied
// (the grant never arrived, its key expired) is granted afresh; a refusal
// that says neither (the key's mark gone too) grants nothing more. The
// reward is never granted twice.
TEST_F(FinalizeTest, ARepeatWhoseReplyHasGoneGrantsByWhatTheServerSaysOfIt) {
  using devserver::FaultSwitch;
  constexpr long long kDay = 24 * 3600;
  struct Case {
    const char* name;
    FaultSwitch::Kind kind;  // drop: applied, its reply lost; 5xx: never applied
    int othersChanges;       // other players' changes while the client is off
    long long later;         // seconds the stand-in's clock moves on
    int applied;             // "item/acquire_stuffs" applied, over both runs
    const char* repeat;      // what the restart's repeat was answered with
  } cases[] = {
      {"applied, its reply pushed out", FaultSwitch::Kind::DropAfterApply, 3, 0, 1, "applied"},
      {"applied, its key expired", FaultSwitch::Kind::DropAfterApply, 0, 2 * kDay, 1, "applied"},
      {"never applied, its key expired", FaultSwitch::Kind::Empty5xx, 0, 2 * kDay, 1, "not-applied"},
      {"applied, its key's mark gone", FaultSwitch::Kind::DropAfterApply, 0, 60 * kDay, 1, "neither"},
      {"never applied, its key's mark gone", FaultSwitch::Kind::Empty5xx, 0, 60 * kDay, 0, "neither"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Kept as a string before the restart, so the pair is looked up under the same name at both
    // ends of the row.
    const std::string user = qwd::RewardJournal::currentUser();
    server->faults().set(c.kind, "item/acquire_stuffs", 1);
    auto cut = facade->markTheTaskAsPaidThenAcquireItemsOrCards(qwd::Task::findOneBySID("item"));
    ASSERT_TRUE(settle(cut));
    ASSERT_TRUE(cut.isRejected());
    ASSERT_EQ(qwd::RewardJournal::pending(user).size(), 1u);
    // Has to be read before the server object is replaced below. A dropped reply leaves 1 here
    // since the grant was applied; a 5xx leaves 0.
    const int before = okCalls(newCalls(), "item/acquire_stuffs");

    // The stand-in goes on without the client, keeping two replies at most.
    server.reset();
    devserver::AccountStore::Limits limits;
    // With room for two replies, the three changes by other players in the first row are enough to
    // push out the reply to this client's grant.
    limits.maxReplies = 2;
    // The shift is captured by value, so the clock doesn't depend on the loop's row. The rows move
    // it by 2 days, where the key has expired but is still recognised, or by 60, where the mark of
    // the key is gone as well.
    limits.clock = [later = c.later] { return devserver::AccountStore::now() + later; };
    // The same directory keeps the accounts and what was granted; only the limits differ from the
    // first server.
    server = testsupport::startStandIn(serverDir.path(), kWireKey, 300, limits);
    ASSERT_TRUE(testsupport::changesOfAnotherPlayer(*server, c.othersChanges));
    // The result is dropped on purpose: it clears away the other players' calls, so that the next
    // reading holds only those of the restart.
    newCalls();
    startAgainAndSignIn();
    ASSERT_FALSE(HasFatalFailure());

    const auto calls = newCalls();
    // Adds up both servers. Applied and then repeated gives 1 + 0, never applied but granted
    // afresh 0 + 1, and never applied with an unknown key 0 + 0.
    EXPECT_EQ(before + okCalls(calls, "item/acquire_stuffs"), c.applied);
    EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potionsBefore + 3 * c.applied);
    // The repeat is the first item grant that wasn't answered "ok". A fresh grant that follows it
    // is "ok" and so isn't taken for it.
    const auto repeated = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
      return call.path == "item/acquire_stuffs" && call.outcome != "ok";
    });
    // An ASSERT, because the iterator is dereferenced below and end() must not be.
    ASSERT_NE(repeated, calls.end()) << "the grant was sent again as it went";
    const std::string said = std::string_view(c.repeat) == "applied"       ? "no longer kept"
                             : std::string_view(c.repeat) == "not-applied" ? "expired"
                                                                           : "unknown";
    EXPECT_NE(repeated->outcome.find(said), std::string::npos) << repeated->outcome;
    if (std::string_view(c.repeat) == "applied") {
      // The search starts at the repeat, so a fetch made earlier during the sign-in doesn't count.
      // The grant's own reply is gone, so the new amounts have to come from a fetch after it.
      EXPECT_TRUE(std::any_of(repeated, calls.end(), [](const auto& call) { return call.path == "users/me"; }))
          << "the player is fetched again";
    }
    // Struck in all five rows, even where the server couldn't say and nothing was granted. A later
    // start won't ask again.
    EXPECT_TRUE(qwd::RewardJournal::pending(user).empty()) << "the pair is struck";
  }
}

// A pair goes from the store once its grants have succeeded; a pair of
// another account on the device is left for that account.
TEST_F(FinalizeTest, ThePairIsStruckOnceGrantedAndOtherAccountsPairsWait) {
  // Saved under the journal's own key, this replaces the whole stored list. It has to come before
  // pay(), which adds its pairs beside this one.
  qwd::LocalKVS::save(qwd::RewardJournal::KEY,
                      Value(Value::List{Record{{"username", "someone-else"}, {"kind", "task"}, {"id", "item"},
                                               {"items", Record{}}, {"grants", Value::List{}}}}));
  auto paid = pay();
  ASSERT_TRUE(settle(paid));
  ASSERT_TRUE(paid.isFulfilled()) << paid.error().message();
  EXPECT_TRUE(qwd::RewardJournal::pending(qwd::RewardJournal::currentUser()).empty());
  auto finished = facade->finishRewardsLeftHalfGranted();
  ASSERT_TRUE(settle(finished));
  newCalls();
  // Neither the payment nor the finishing run touched the foreign pair. Both would lose another
  // account's reward if they emptied the list instead of striking single entries.
  EXPECT_EQ(qwd::RewardJournal::pending("someone-else").size(), 1u);
  // Nobody in this test signs in as the other account, so its pair is never struck and has to be
  // removed by hand.
  qwd::LocalKVS::remove(qwd::RewardJournal::KEY);
}

TEST_F(FinalizeTest, ClearingSilentlyMarksOnceAndKeepsAPaidMark) {
  // "item" is paid before the run, so the list below mixes a task already paid with one that has
  // no mark at all.
  auto paid = qwd::Me::my->markTasksPaid({"item"});
  ASSERT_TRUE(settle(paid));
  newCalls();
  // The same finalizeTasks with another step for each task: this one only marks as cleared and
  // grants nothing.
  auto clear = [this] {
    return facade->finalizeTasks({qwd::Task::findOneBySID("item"), qwd::Task::findOneBySID("cards")},
                                 [this](const std::shared_ptr<qwd::Task>& t) { return facade->markTheTaskAsCleared(t); });
  };
  // "item" needs no clearing call, so the one fault is left for "cards" and makes the first run
  // fail there.
  server->faults().set(devserver::FaultSwitch::Kind::NG, "users/markTasksCleared", 1);
  auto failed = clear();
  ASSERT_TRUE(settle(failed));
  EXPECT_TRUE(failed.isRejected());
  auto done = clear();
  ASSERT_TRUE(settle(done));
  ASSERT_TRUE(done.isFulfilled()) << done.error().message();
  const auto calls = newCalls();
  // Counted over the failed and the successful run. The single applied call is the one for
  // "cards".
  EXPECT_EQ(okCalls(calls, "users/markTasksCleared"), 1);
  EXPECT_TRUE(qwd::Me::my->hasTaskPaid("item")) << "a paid task is not marked back to cleared";
  EXPECT_TRUE(qwd::Me::my->hasTaskCleared("cards"));
  // Cleared and paid are separate states: clearing leaves the reward still to be paid.
  EXPECT_FALSE(qwd::Me::my->hasTaskPaid("cards"));
}

}  // namespace
