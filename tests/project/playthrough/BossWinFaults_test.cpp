#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Playthrough.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "platform/core/Log.h"
#include "view/under/game/battlePage.h"

namespace playthrough {
namespace {

using devserver::FaultSwitch;

// The boss beaten on the first road while the stand-in loses one reply of
// the victory road (it applies the request and closes the connection) or
// holds it past the client's time-out (and applies it when the hold ends):
// the retry dialog's tap repeats the request exactly, so the stand-in grants
// the victory, its counters and the tasks it fulfils exactly once, and the
// quest ends on the area map with the road cleared.
// Before the boss the player has defeated two of the three black ravens of
// the first task; the boss's party holds the third, so the victory road
// pays that task: the general counter, the defeat counter, the task's mark,
// its potions and its counter reset, then the victory; the road's cleared
// floors then pay the task of the road ("users/markTasksPaid" and its
// crystals) before the warp back.
struct Fault {
  FaultSwitch::Kind kind;
  const char* path;
  int skip = 0;  // matching requests that pass untouched first
};

// What the stand-in applied for the player, per path ("ok" calls).
std::map<std::string, size_t> applied(Playthrough& t) {
  std::map<std::string, size_t> n;
  for (const auto& c : t.server->calls())
    if (c.outcome == "ok") ++n[c.path];
  return n;
}

class BossWinFaults : public OnlinePlaythrough {
 protected:
  BossWinFaults() { serverHoldMs = 4000; }

  // A new player at the road's last floor meets the boss.
  void toTheBoss() {
    walk(newPlayer());
    if (HasFatalFailure()) return;
    settle(qwd::Me::my->setMissionNum("A1_P2", 2));
    settle(qwd::Me::my->addToCounter(qwd::Me::counterName_defeat, platform::Record{{"blackRavenLv1", 2}}));
    if (HasFatalFailure()) return;
    startQuestAt(*this, "A1_P2");
    ASSERT_EQ(qwd::TempStore::mission_num, 2);
    walkFloor(*this, [](Playthrough& p) {
      p.game->autoPageChange(qwd::Pages::game_dungeons);
      p.reach("gameDungeonsPage");
    });
    if (HasFatalFailure()) return;
    reach("gameBattlePage");
  }

  // Fights the boss by taps to the area map. A reply on its way is waited
  // for in real time with the game's clock standing, however loaded the
  // machine; while the stand-in holds the fault's reply the clock runs on,
  // so that the client gives up waiting. The retry dialog is tapped as a
  // person taps it. Returns how many retry dialogs were tapped.
  int fightToTheMap(const Fault& fault, size_t callsBefore) {
    // Whether the stand-in has taken the request whose reply it holds.
    const auto heldTaken = [&] {
      if (fault.kind != FaultSwitch::Kind::Hold) return false;
      int seen = 0;
      const auto calls = server->calls();
      for (size_t i = callsBefore; i < calls.size(); ++i) seen += calls[i].path == fault.path;
      return seen > fault.skip;
    };
    int retries = 0;
    for (int step = 0; step < 12000 && page() != "gameMapPage"; ++step) {
      if (hasText(*game->menu_layer, kRetryText)) {
        driver.tapAt(320, 380);
        driver.advance(500);
        retries += !hasText(*game->menu_layer, kRetryText);
      } else if (auto* battle = dynamic_cast<qwd::battlePage*>(game->setup->clc())) {
        closeTaskNotices(*this);
        tapTheFight(*this, *battle);
      }
      if (!loop.ioBusy()) {
        play(50);
      } else if (retries == 0 && heldTaken()) {
        driver.advance(200);
      } else {
        loop.runUntil([&] { return !loop.ioBusy() || (retries == 0 && heldTaken()); }, 20000);
      }
    }
    return retries;
  }

  void beatTheBossUnder(const Fault& fault) {
    toTheBoss();
    if (HasFatalFailure()) return;
    const auto before = applied(*this);
    const size_t calls = server->calls().size();
    const double potions = qwd::Me::my->getQuantityByItemType("potion");
    server->faults().set(fault.kind, fault.path, 1, fault.skip);
    platform::LogCapture quiet;
    const int retries = fightToTheMap(fault, calls);
    ASSERT_EQ(page(), "gameMapPage") << whatIsShown(*this);
    const auto repeats = [&] {
      size_t n = 0;
      for (size_t i = calls; i < server->calls().size(); ++i)
        n += server->calls()[i].path == fault.path && server->calls()[i].outcome == "replayed";
      return n;
    };
    // A held request is applied when its hold ends: as a repeat of the retry.
    loop.runUntil([&] { return repeats() > 0; }, 10000);
    const auto after = applied(*this);

    EXPECT_EQ(retries, 1) << "one retry dialog, for the lost reply";
    std::string seen;  // the road's calls, for a failure's message
    for (size_t i = calls; i < server->calls().size(); ++i)
      seen += server->calls()[i].path + " " + server->calls()[i].outcome + "; ";
    const auto count = [&](const char* path) {
      const auto a = after.find(path);
      const auto b = before.find(path);
      return (a == after.end() ? 0 : a->second) - (b == before.end() ? 0 : b->second);
    };
    EXPECT_EQ(count("battle/win"), 1u) << seen;
    EXPECT_EQ(count("users/addToCounter"), 2u) << "the general and the defeat counter: " << seen;
    EXPECT_EQ(count("users/markTasksPaid"), 2u) << "the ravens' task and the road's: " << seen;
    EXPECT_EQ(count("item/acquire_stuffs"), 2u) << seen;
    EXPECT_EQ(count("users/initializeCounters"), 1u) << seen;
    EXPECT_TRUE(qwd::Me::my->hasTaskPaid("task-1-1"));
    EXPECT_TRUE(qwd::Me::my->hasTaskPaid("task-1-2"));
    EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potions + 3) << "the task's potions, once";
    EXPECT_EQ(repeats(), 1u) << "the repeat was answered with the first reply: " << seen;
    EXPECT_TRUE(game->facade()->isPointCleared("A1_P2"));
    EXPECT_FALSE(qwd::TempStore::stock.isStocked());
  }
};

INSTANTIATE_TEST_SUITE_P(Roads, BossWinFaults, ::testing::Values(Server::DevServer), [](const auto&) { return "DevServer"; });

using K = FaultSwitch::Kind;
TEST_P(BossWinFaults, TheGeneralCounterLost) { beatTheBossUnder({K::DropAfterApply, "users/addToCounter"}); }
TEST_P(BossWinFaults, TheGeneralCounterHeld) { beatTheBossUnder({K::Hold, "users/addToCounter"}); }
TEST_P(BossWinFaults, TheDefeatCounterLost) { beatTheBossUnder({K::DropAfterApply, "users/addToCounter", 1}); }
TEST_P(BossWinFaults, TheDefeatCounterHeld) { beatTheBossUnder({K::Hold, "users/addToCounter", 1}); }
TEST_P(BossWinFaults, TheTaskMarkLost) { beatTheBossUnder({K::DropAfterApply, "users/markTasksPaid"}); }
TEST_P(BossWinFaults, TheTaskMarkHeld) { beatTheBossUnder({K::Hold, "users/markTasksPaid"}); }
TEST_P(BossWinFaults, TheTaskRewardLost) { beatTheBossUnder({K::DropAfterApply, "item/acquire_stuffs"}); }
TEST_P(BossWinFaults, TheTaskRewardHeld) { beatTheBossUnder({K::Hold, "item/acquire_stuffs"}); }
TEST_P(BossWinFaults, TheCounterResetLost) { beatTheBossUnder({K::DropAfterApply, "users/initializeCounters"}); }
TEST_P(BossWinFaults, TheCounterResetHeld) { beatTheBossUnder({K::Hold, "users/initializeCounters"}); }
TEST_P(BossWinFaults, TheVictoryLost) { beatTheBossUnder({K::DropAfterApply, "battle/win"}); }
TEST_P(BossWinFaults, TheVictoryHeld) { beatTheBossUnder({K::Hold, "battle/win"}); }

}  // namespace
}  // namespace playthrough
