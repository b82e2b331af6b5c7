/*
 * Checks which tasks a player is offered on a given day, and how task rows are read and linked to
 * their prerequisites. Tests write short table lines with a helper, set the clock to a local time
 * and compare the keys of today's tasks in order. The result depends on the clock, on the
 * signed-in player's record and on an event that may be finishing just now. Tasks are built before
 * the relation rows, because building a relation writes its prerequisites into the task.
 */
#include "models/statics/Task.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <set>

#include "models/relations/TaskRelation.h"
#include "models/statics/SignedInPlayer.h"
#include "models/statics/StoryEvent.h"
#include "platform/core/Error.h"
#include "support/CatalogueRows.h"

namespace {

using qwd::Task;
using testsupport::loadCsv;

// Answers from two plain sets of keys and does not check that a key belongs to a loaded row; a
// test below relies on this.
class RecordPlayer : public qwd::SignedInPlayer {
 public:
  double level() const override { return 1; }
  bool hasTaskCleared(std::string_view sid) const override { return tasks.count(std::string(sid)) > 0; }
  bool hasEventPlayed(std::string_view sid) const override { return events.count(std::string(sid)) > 0; }
  bool isPointCleared(std::string_view) const override { return false; }
  std::set<std::string> tasks, events;
};

int64_t localMs(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // A negative flag lets mktime work out itself whether daylight saving applies; a fixed 0 could
  // shift the result by an hour in some zones.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

const char* kHeader =
    "staticID,name,difficulty,typeName,variation,description,rulesToRotateAndReset,eventSIDsAsPrerequisiteStr,"
    "itemSIDAsIncentive,lotSIDAsIncentive,timesToDrawLot,descOfRequirements,logicToJudge,eventSIDsAsRequirements,"
    "placeSIDAsSubject,enemySIDAsSubject,itemTypeSIDAsSubject,raritiesAsSubjectStr,cardSIDsAsSubjectStr,"
    "typeOfEmployment,attackSIDsAsSubjectStr,attributeAsSubject,jobSIDAsSubject,targetLevel,targetNumber,"
    "datetimeToEnableStr,datetimeToDisableStr\n";

// A task line with a rule, a level, prerequisite events and a window.
std::string task(const std::string& sid, const std::string& rule, const std::string& level = "1",
                 const std::string& events = "", const std::string& from = "", const std::string& to = "") {
  // The events go in quotes because the list itself has commas. The run of empty fields must match
  // the header column by column, so a new column there needs a field here.
  return sid + ",名前," + level + ",種類,1,説明," + rule + ",\"" + events + "\",,,0,,known,,,,,,,,,,,0,1," + from + "," +
         to + "\n";
}

class TaskTest : public testsupport::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    qwd::SignedInPlayer::setCurrent(player);
    loadCsv<qwd::StoryEvent>("staticID,name,indexInTheType\nev1,一,1\nev2,二,2\n");
  }
  void load(const std::string& lines) {
    loadCsv<Task>(std::string(kHeader) + lines);
    testsupport::buildAll<Task>();
  }
  void at(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) { clock.setWallMs(localMs(y, mo, d, h, mi, s)); }
  // The optional event is one the player is finishing at this moment, which counts as played
  // although the record lacks it.
  std::vector<std::string> today(std::optional<std::string_view> event = std::nullopt) {
    std::vector<std::string> out;
    for (const auto& t : Task::todaysInstances(event)) out.emplace_back(*t->staticID);
    return out;
  }
  std::shared_ptr<RecordPlayer> player = std::make_shared<RecordPlayer>();
};

using V = std::vector<std::string>;

TEST_F(TaskTest, DailyRotationByDayOfYear) {
  load(task("A", "rotateAndResetDaily") + task("B", "rotateAndResetDaily") + task("C", "rotateAndResetDaily"));
  struct {
    int mo, d;
    // The index is the day of the year modulo the number of tasks, counted from day 1 and not from
    // 0: day 1 gives 1, task B, and day 3 gives 0, task A. Day 365 leaves 2, task C.
    const char* task;
  } cases[] = {{1, 1, "B"}, {1, 2, "C"}, {1, 3, "A"}, {1, 4, "B"}, {12, 31, "C"}};
  for (auto c : cases) {
    at(2025, c.mo, c.d);  // a common year
    EXPECT_EQ(today(), V{c.task}) << c.mo << "/" << c.d;
  }
}

TEST_F(TaskTest, WeeklyRotationAcrossAWeek) {
  load(task("W1", "rotateAndResetWeekly") + task("W2", "rotateAndResetWeekly"));
  // 2025-01-01 is a Wednesday: week 0 until Saturday the 4th, week 1 from
  // just after midnight on Sunday the 5th.
  for (int d = 1; d <= 4; ++d) {
    at(2025, 1, d);
    EXPECT_EQ(today(), V{"W1"}) << d;
  }
  // The change falls at midnight, so the last second of Saturday still belongs to the old week.
  at(2025, 1, 4, 23, 59, 59);
  EXPECT_EQ(today(), V{"W1"});
  for (int d = 5; d <= 11; ++d) {
    at(2025, 1, d);
    EXPECT_EQ(today(), V{"W2"}) << d;
  }
  // Week 2 modulo two tasks is 0, and the rotation is back at the first.
  at(2025, 1, 12);
  EXPECT_EQ(today(), V{"W1"});
  // 2023-01-01 is a Sunday: already week 1.
  at(2023, 1, 1);
  EXPECT_EQ(today(), V{"W2"});
}

TEST_F(TaskTest, GroupsInOrderAndWindowsOnNormalTasksOnly) {
  load(task("everyday", "resetDaily") + task("daily", "rotateAndResetDaily") + task("open", "normal") +
       task("weekly", "rotateAndResetWeekly", "1", "", "2030-01-01 00:00:00") +
       task("startsNow", "normal", "1", "", "2025-03-10 12:00:00") +
       task("endsNow", "normal", "1", "", "", "2025-03-10 12:00:00") +
       task("later", "normal", "1", "", "2025-03-10 12:00:01") +
       task("over", "normal", "1", "", "", "2025-03-10 11:59:59") + task("noRule", ""));
  at(2025, 3, 10, 12, 0, 0);
  // Order of the groups: normal, weekly, daily, then the ones offered every day, whatever the
  // order of the rows. Both ends of a window are inclusive. The weekly task shows although its
  // window opens years later, and a task without a rule is left out.
  EXPECT_EQ(today(), (V{"open", "startsNow", "endsNow", "weekly", "daily", "everyday"}));
}

TEST_F(TaskTest, PrerequisiteEventsAndTasks) {
  load(task("free", "normal") + task("afterEv1", "normal", "1", "ev1") + task("afterBoth", "normal", "1", "ev1,ev2") +
       task("afterFree", "normal") + task("afterGhost", "resetDaily"));
  // Relations come after load(), whose build has made the tasks they refer to. The task afterFree
  // has two rows here, to show which one counts.
  loadCsv<qwd::TaskRelation>("taskSID,taskSIDsAsPrerequisiteStr\nafterFree,nothing\nafterFree,free\nafterGhost,ghost\n");
  testsupport::buildAll<qwd::TaskRelation>();
  at(2025, 3, 10);
  EXPECT_EQ(today(), V{"free"});
  // Passing ev1 opens afterEv1 only; afterBoth also needs ev2, which is neither recorded nor being
  // finished.
  EXPECT_EQ(today("ev1"), (V{"free", "afterEv1"}));
  player->events.insert("ev1");
  player->tasks.insert("free");
  EXPECT_EQ(today(), (V{"free", "afterEv1", "afterFree"}));
  // A recorded event and the one being finished add up: ev1 comes from the record and ev2 from the
  // argument, which opens afterBoth.
  EXPECT_EQ(today("ev2"), (V{"free", "afterEv1", "afterBoth", "afterFree"}));
  // The second relation row replaced the first.
  EXPECT_EQ(Task::findOneBySID("afterFree")->taskSIDsAsPrerequisite, std::vector<qwd::Text>{"free"});
  // The prerequisite keeps its position as a null entry. It is not dropped, so afterGhost stays
  // closed instead of looking like a task without conditions.
  EXPECT_FALSE(Task::findOneBySID("afterGhost")->tasksAsPrerequisite[0]);
}

TEST_F(TaskTest, PrerequisiteThatNamesNoRowIsNeverMet) {
  // "ghost" is neither a task nor a story event, yet the player's record and
  // the event being finished both name it.
  load(task("free", "normal") + task("afterGhostTask", "normal") + task("afterGhostEvent", "normal", "1", "ghost") +
       task("afterEv1AndGhost", "normal", "1", "ev1,ghost"));
  loadCsv<qwd::TaskRelation>("taskSID,taskSIDsAsPrerequisiteStr\nafterGhostTask,ghost\n");
  testsupport::buildAll<qwd::TaskRelation>();
  at(2025, 3, 10);
  player->tasks.insert("ghost");
  player->events.insert("ghost");
  // With ev1 played, the unknown event is the only thing left that can hold back afterEv1AndGhost.
  player->events.insert("ev1");
  EXPECT_EQ(today(), V{"free"});
  EXPECT_EQ(today("ghost"), V{"free"});
}

TEST_F(TaskTest, EnabledTasksAloneRotate) {
  load(task("D1", "rotateAndResetDaily") + task("D2", "rotateAndResetDaily", "1", "ev1"));
  at(2025, 1, 2);  // day 2
  EXPECT_EQ(today(), V{"D1"});
  player->events.insert("ev1");
  // A second task has joined the rotation, but day 2 still picks index 0. Only the next day tells
  // the two apart: 3 mod 2 = 1, which is D2.
  EXPECT_EQ(today(), V{"D1"});  // 2 mod 2 = 0
  at(2025, 1, 3);
  EXPECT_EQ(today(), V{"D2"});
}

TEST_F(TaskTest, SpecialAndStandardGroups) {
  load(task("std", "normal", "2") + task("zero", "normal", "0") + task("week", "rotateAndResetWeekly", "3"));
  at(2025, 3, 10);
  EXPECT_FALSE(Task::findOneBySID("std")->isSp());
  // A difficulty of 0 makes a task special even though its rule is the normal one.
  EXPECT_TRUE(Task::findOneBySID("zero")->isSp());
  EXPECT_TRUE(Task::findOneBySID("week")->isSp());
  auto g = Task::getGroupsOfInstance();
  ASSERT_EQ(g.sps.size(), 2u);
  EXPECT_EQ(g.sps[0]->staticID, "zero");
  EXPECT_EQ(g.sps[1]->staticID, "week");
  ASSERT_EQ(g.standards.size(), 1u);
  EXPECT_EQ(Task::instancesOfStandard().size(), 1u);
  EXPECT_EQ(Task::instancesOfSp().size(), 2u);
  // Loading replaces the earlier tasks. The one left has no rule and therefore belongs to neither
  // group.
  load(task("none", ""));
  g = Task::getGroupsOfInstance();
  EXPECT_TRUE(g.sps.empty());
  EXPECT_TRUE(g.standards.empty());
}

TEST_F(TaskTest, ColumnsAndRelationFailure) {
  load(task("t", "normal", "1", "[ev1, ghost]", "2014-07-01 12:00:00"));
  auto t = Task::findOneBySID("t");
  // The dashes of the table become slashes in the stored text, and the parsed time is read as
  // local time. A blank column stays an empty text with no time at all.
  EXPECT_EQ(t->datetimeToEnableStr, "2014/07/01 12:00:00");
  EXPECT_EQ(t->datetimeToDisableStr, "");
  EXPECT_EQ(t->datetimeToEnable->ms, localMs(2014, 7, 1, 12));
  EXPECT_FALSE(t->datetimeToDisable);
  EXPECT_EQ(t->arrayOfEventSIDsAsPrerequisite, (std::vector<qwd::Text>{"ev1", "ghost"}));
  EXPECT_TRUE(t->eventsAsPrerequisite[0]);
  EXPECT_FALSE(t->eventsAsPrerequisite[1]);
  loadCsv<qwd::TaskRelation>("taskSID,taskSIDsAsPrerequisiteStr\nnobody,t\n");
  // An unknown prerequisite only leaves a null entry, but a relation whose own task is unknown has
  // nowhere to write its list, and its build throws.
  EXPECT_THROW(testsupport::buildAll<qwd::TaskRelation>(), platform::Error);
}

}  // namespace
