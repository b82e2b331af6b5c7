// The reward road of the quest battle in the real client on the manual
// clock, offline and against the game-server stand-in: what each kind of
// win posts and leaves in the run state, a second battle of the same run,
// and a lost reply of "battle/win" retried without granting twice.
#include "view/under/game/battleVictory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "models/TempStore.h"
#include "models/consts/LogicToJudge.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Task.h"
#include "view/under/game/BattleEndFixture.h"

namespace {

using qwd::TempStore;

class BattleVictoryTest : public testbattle::BattleEndFixture, public testing::WithParamInterface<bool> {
 protected:
  bool online() const { return GetParam(); }
};

// The wins of one run, in order, each against the raven of party-A1-5 (the
// boss battle by the run state: a trap's party fought on the last step).
TEST_P(BattleVictoryTest, EachWinPostsAndLeavesAsItsBattleIs) {
  ASSERT_NO_FATAL_FAILURE(startQuest(online()));
  const double stones = qwd::Me::my->credits();
  struct Case {
    const char* name;
    bool boss;
    const char* next;      // the page the win leaves for
    size_t wins;           // "battle/win" posted so far
    double stonesGained;   // magic stones gained so far
    bool lootKept;         // the run loot and experience stay for the run
  };
  const Case cases[] = {
      {"an ordinary battle", false, "gameDungeonsPage", 0, 0, true},
      {"a second battle of the same run", false, "gameDungeonsPage", 0, 0, true},
      {"the first boss win of the place", true, "gameMapPage", 1, 1, false},
      {"a boss win of a cleared place", true, "gameMapPage", 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.boss) {
      qwd::questStart::setRunState(game->facade()->currentPlaceObject(), *qwd::Me::my);
      atTheBoss();
    }
    const double expBefore = TempStore::mission_exp;
    const size_t from = callCount();
    ASSERT_NO_FATAL_FAILURE(open("party-A1-5"));
    fightToTheEnd();
    ASSERT_TRUE(battle() && battle()->state().won()) << "the raven falls";
    ASSERT_TRUE(leaveFor(c.next)) << "on " << page() << ", dialog " << dialogOpen() << ", title "
                                  << game->setup->contents()->childAs<platform::TextField>("title")->text() << ", overlays " << overlays();
    if (c.lootKept) {
      EXPECT_GT(TempStore::mission_exp, expBefore) << "the raven's experience joins the run";
    } else {
      EXPECT_EQ(TempStore::mission_exp, 0);
      EXPECT_FALSE(TempStore::stock.isStocked()) << "the boss win hands the run loot over";
      EXPECT_TRUE(game->facade()->isPointCleared("A1_P2"));
    }
    EXPECT_EQ(qwd::Me::my->credits(), stones + c.stonesGained);
    if (!online()) continue;
    const auto paths = pathsSince(from);
    EXPECT_EQ(callsOf("battle/win"), c.wins);
    const auto counter = std::find(paths.begin(), paths.end(), "users/addToCounter");
    ASSERT_NE(counter, paths.end()) << "the general counter is posted even without mastery counts";
    if (c.boss) {
      const auto win = std::find(paths.begin(), paths.end(), "battle/win");
      ASSERT_NE(win, paths.end());
      EXPECT_LT(counter - paths.begin(), win - paths.begin()) << "the counters come before the result";
    }
  }
  if (online()) {
    // The first clear's stone went with the loot of "battle/win".
    const auto calls = server->calls();
    auto first = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.path == "battle/win"; });
    ASSERT_NE(first, calls.end());
    EXPECT_EQ(first->payload["items"]["credit"].numberOr(0), 1);
    EXPECT_EQ(first->payload["placeSID"].textOr(""), "A1_P2");
  }
}

// The boss win at the colosseum, reached by its warp: "battle/win" is posted,
// no task pass follows it (the colosseum clears no mission), and the quest's
// end takes the player back to the place he warped from before the area map
// opens.
TEST_P(BattleVictoryTest, AColosseumBossWinSkipsTheMissionTasksAndWarpsBack) {
  ASSERT_NO_FATAL_FAILURE(startQuest(online()));
  const std::string home = qwd::Me::my->position().placeSID;
  ASSERT_NO_FATAL_FAILURE(settle(TempStore::warp.go("A5_P4")));
  const auto colosseum = game->facade()->currentPlaceObject();
  ASSERT_EQ(colosseum.label, "colosseo");
  qwd::questStart::setRunState(colosseum, *qwd::Me::my);
  atTheBoss();
  // A week later the weekly task is to clear a mission anywhere: the pass
  // that a mission's clear runs would find it fulfilled.
  clock.setWallMs(clock.wallMs() + 7 * 86400000LL);
  std::vector<std::string> logics(qwd::LogicToJudge::enableToJudgeOnlyWhenClearedMission.begin(),
                                  qwd::LogicToJudge::enableToJudgeOnlyWhenClearedMission.end());
  logics.emplace_back(qwd::LogicToJudge::conquer);
  std::vector<std::string> waiting;
  for (const auto& task : game->facade()->getTasksFulfilled(logics)) waiting.push_back(task->staticID.str());
  ASSERT_FALSE(waiting.empty()) << "a task that the pass would clear";
  const size_t from = callCount();
  ASSERT_NO_FATAL_FAILURE(open("party-A1-5"));
  fightToTheEnd();
  ASSERT_TRUE(battle() && battle()->state().won());
  ASSERT_TRUE(leaveFor("gameMapPage"));
  EXPECT_EQ(qwd::Me::my->position().placeSID, home) << "back from the colosseum";
  EXPECT_EQ(TempStore::mission_exp, 0);
  EXPECT_FALSE(TempStore::stock.isStocked());
  EXPECT_TRUE(game->facade()->isPointCleared("A5_P4"));
  for (const auto& sid : waiting) EXPECT_FALSE(qwd::Me::my->hasTaskCleared(sid)) << sid << " is judged by no pass";
  if (!online()) return;
  const auto paths = pathsSince(from);
  const auto win = std::find(paths.begin(), paths.end(), "battle/win");
  ASSERT_NE(win, paths.end());
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "battle/win"), 1);
  const auto calls = server->calls();
  const auto posted = std::find_if(calls.begin() + static_cast<long>(from), calls.end(),
                                   [](const auto& c) { return c.path == "battle/win"; });
  EXPECT_EQ(posted->payload["placeSID"].textOr(""), "A5_P4");
  EXPECT_EQ(std::find(win, paths.end(), "users/markTasksCleared"), paths.end()) << "no task pass after the result";
  EXPECT_EQ(std::find(win, paths.end(), "users/markTasksPaid"), paths.end());
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.back(), "story/setCurrentPosition") << "the warp back is the last request";
}

TEST_P(BattleVictoryTest, ALostReplyOfTheResultIsRetriedAndGrantedOnce) {
  if (!online()) GTEST_SKIP() << "a lost reply needs a server";
  ASSERT_NO_FATAL_FAILURE(startQuest(true));
  const double stones = qwd::Me::my->credits();
  const double level = qwd::Me::my->level;
  atTheBoss();
  server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, "battle/win", 1);
  ASSERT_NO_FATAL_FAILURE(open("party-A1-5"));
  fightToTheEnd();
  int retries = 0;
  ASSERT_TRUE(leaveFor("gameMapPage", &retries));
  EXPECT_EQ(retries, 1);
  const auto calls = server->calls();
  std::vector<devserver::AccountStore::Call> wins;
  for (const auto& c : calls)
    if (c.path == "battle/win") wins.push_back(c);
  ASSERT_EQ(wins.size(), 2u);
  EXPECT_EQ(wins[1].outcome, "replayed");
  EXPECT_EQ(wins[0].payload.toJson(), wins[1].payload.toJson()) << "the retry repeats its request exactly";
  EXPECT_EQ(qwd::Me::my->credits(), stones + 1) << "the first clear's stone is granted once";
  EXPECT_GE(qwd::Me::my->level, level);
}

// A party with the same enemy twice (two bandits and a raven): the enemies
// met are reported once each, and not at all once they are known; a win
// with a defeat task open counts each enemy of the party, the bandit twice.
TEST_P(BattleVictoryTest, RepeatedEnemiesAreMetOnceAndDefeatedTwice) {
  ASSERT_NO_FATAL_FAILURE(startQuest(online()));
  ASSERT_FALSE(game->facade()->getCurrentRestTasks(std::string(qwd::LogicToJudge::defeat)).empty())
      << "a new player has a defeat task open";
  const double bandits = qwd::Me::my->getCountByKey("defeatCounter", "banditLv1");
  const double ravens = qwd::Me::my->getCountByKey("defeatCounter", "blackRavenLv1");
  const auto metPosts = [&](size_t from) {
    std::vector<platform::Value> posts;
    if (!server) return posts;
    const auto calls = server->calls();
    for (size_t i = from; i < calls.size(); ++i)
      if (calls[i].path == "users/addKnownEnemies") posts.push_back(calls[i].payload["enemySIDs"]);
    return posts;
  };
  size_t from = callCount();
  ASSERT_NO_FATAL_FAILURE(open("party-punish-r1"));
  ASSERT_EQ(battle()->state().enemies.size(), 3u);
  const platform::Value known = qwd::Me::my->ownRecord().get("knownEnemies");
  for (const char* sid : {"banditLv1", "blackRavenLv1"}) {
    size_t n = 0;
    if (known.isList())
      for (const auto& k : known.asList()) n += k.isText() && k.asText() == sid;
    EXPECT_EQ(n, 1u) << sid << " is known once";
  }
  if (online()) {
    const auto posts = metPosts(from);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].toJson(), platform::Value(platform::Value::List{platform::Value("banditLv1"),
                                                                        platform::Value("blackRavenLv1")})
                                     .toJson());
  }
  from = callCount();
  // Blows that fell an enemy each: the fight is about what its end counts.
  for (auto& m : battle()->stateForTests().team) m.card.attack = 1e5;
  for (auto& e : battle()->stateForTests().enemies) e.fighter.agility = 0;
  winByTaps();
  ASSERT_TRUE(battle() && battle()->state().won())
      << "on " << page() << " hp " << TempStore::myHp << " players " << battle()->playersTurn() << " presses "
      << battle()->takesPresses() << " enemies " << battle()->state().enemies[0].hp << "/"
      << battle()->state().enemies[1].hp << "/" << battle()->state().enemies[2].hp << " title "
      << game->setup->contents()->childAs<platform::TextField>("title")->text();
  ASSERT_TRUE(leaveFor("gameDungeonsPage"));
  EXPECT_EQ(qwd::Me::my->getCountByKey("defeatCounter", "banditLv1"), bandits + 2);
  EXPECT_EQ(qwd::Me::my->getCountByKey("defeatCounter", "blackRavenLv1"), ravens + 1);
  if (online()) {
    const auto calls = server->calls();
    const auto defeats = std::find_if(calls.begin() + static_cast<long>(from), calls.end(), [](const auto& c) {
      return c.path == "users/addToCounter" && c.payload["counterName"].textOr("") == "defeatCounter";
    });
    ASSERT_NE(defeats, calls.end());
    EXPECT_EQ(defeats->payload["id2numberToBeAdded"]["banditLv1"].numberOr(0), 2);
    EXPECT_EQ(defeats->payload["id2numberToBeAdded"]["blackRavenLv1"].numberOr(0), 1);
  }
  // The same party again: every enemy is known, nothing is reported.
  from = callCount();
  ASSERT_NO_FATAL_FAILURE(open("party-punish-r1"));
  EXPECT_TRUE(metPosts(from).empty());
}

INSTANTIATE_TEST_SUITE_P(Servers, BattleVictoryTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "StandIn" : "Offline"; });

}  // namespace
