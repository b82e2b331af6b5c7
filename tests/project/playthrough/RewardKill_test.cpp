#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "Playthrough.h"
#include "models/io/Crypt.h"
#include "support/StandIn.h"
#include "models/dynamics/Me.h"
#include "support/Subprocess.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/game_city.h"
#include "view/under/game/storyCheck.h"

namespace playthrough {
namespace {

namespace fs = std::filesystem;
using devserver::FaultSwitch;

// The daily gift goes as "story/markEventPlayed" then "item/acquire_stuffs";
// the task it fulfils is paid as "users/markTasksPaid" then its reward. The
// client is a process of its own (this binary, running the driver road
// below), killed with SIGKILL between the two calls of a pair: no orderly
// shutdown, nothing of its memory kept. Its next start signs in and
// finishes the pair, and the stand-in's record shows each reward marked and
// granted exactly once: also when the stand-in no longer keeps the grant's
// first reply by then, or the grant's key has expired.

// The driver's orders, from the killing test: "<port> <data folder> <road>".
constexpr const char* kDriverOrders = "CARDRPG_REWARD_DRIVER";
constexpr const char* kDriverTest = "Roads/RewardKillDriver.Road/DevServer";

class RewardKillDriver : public OnlinePlaythrough {
 protected:
  RewardKillDriver() {
    if (const char* orders = std::getenv(kDriverOrders)) {
      std::istringstream in(orders);
      std::string dir;
      in >> externalServerPort >> dir >> road;
      externalDataDir = dir;
    }
  }
  std::string road;
};
INSTANTIATE_TEST_SUITE_P(Roads, RewardKillDriver, ::testing::Values(Server::DevServer),
                         [](const auto&) { return "DevServer"; });

// "gift": a new player takes the city's daily gift and plays on until he is
// killed. "restart": the stored player starts the client and signs in.
TEST_P(RewardKillDriver, Road) {
  if (road.empty()) GTEST_SKIP() << "run by the kill test only";
  if (road == "gift") {
    walk(newPlayer());
    ASSERT_FALSE(HasFatalFailure());
    game->autoPageChange(qwd::Pages::game_city);
    reach("gameCityPage");
    auto* city = waitForTalker<qwd::game_city>(*this);
    ASSERT_TRUE(city);
    ASSERT_EQ(city->events()->object()->type, "item");
    tapOn(city->events()->talker());
    driver.advance(3000);
    auto box = dialogBox(*game->setup->contents());
    ASSERT_TRUE(box);
    tapOn(box);
    for (int i = 0; i < 6000; ++i) play(10);
    FAIL() << "the driver was not killed";
  }
  launchToTitle();
  tap("btn0");
  reach("logoPage");
  reach("myGame");
  play(2000);
}

// Where a run is killed: the stand-in has just applied `killAt`, with
// `fault` played once on `faultPath` from the moment it applied `armAt`.
struct KillCase {
  std::optional<FaultSwitch::Kind> fault;
  const char* faultPath;
  const char* armAt;   // "news": the entrance's news mark; "mark": the gift's mark; "grant": the gift's grant
  const char* killAt;  // "mark" or "grant": the gift's item grant; "task": the task's reward
};

// What the stand-in goes through while the killed client is off.
struct Meanwhile {
  const char* name;
  long long maxReplies;  // the replies the stand-in keeps for all accounts
  int othersChanges;     // other players' changes in the meantime
  long long seconds;     // how far the stand-in's clock moves on
  bool replayed;         // the repeat gets the first reply (else: refused as applied)
};
constexpr long long kDay = 24 * 3600;
constexpr Meanwhile kMeanwhile[] = {
    {"the grant's reply kept", 5000, 0, 0, true},
    {"the grant's reply pushed out by other players' calls", 2, 3, 0, false},
    {"the grant's key expired", 5000, 0, 2 * kDay, false},
};

// Takes an environment variable away for its lifetime.
class ScopedUnset {
 public:
  explicit ScopedUnset(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) value_ = v;
    ::unsetenv(name);
  }
  ~ScopedUnset() {
    if (value_) ::setenv(name_, value_->c_str(), 1);
  }
  ScopedUnset(const ScopedUnset&) = delete;
  ScopedUnset& operator=(const ScopedUnset&) = delete;

 private:
  const char* name_;
  std::optional<std::string> value_;
};

class RewardKill : public ::testing::Test {
 protected:
  static constexpr const char* kWireKey = "test-wire-key-16";
  testsupport::TempDir serverDir;
  testsupport::TempDir clientDir;
  std::unique_ptr<devserver::DevServer> server = start();

  std::unique_ptr<devserver::DevServer> start(devserver::AccountStore::Limits limits = {}) {
    return std::make_unique<devserver::DevServer>(
        devserver::DevServer::Options{0, serverDir.path(), kWireKey, 300, {}, true, std::move(limits)});
  }

  testsupport::KillableRun runDriver(const std::string& road, std::function<bool()> killWhen = {}) {
    const std::string orders = std::to_string(server->port()) + " " + clientDir.path().string() + " " + road;
    ::setenv(kDriverOrders, orders.c_str(), 1);
    // The driver runs whole, whatever shard of this binary the test runs in.
    const ScopedUnset shards("GTEST_TOTAL_SHARDS"), index("GTEST_SHARD_INDEX");
    testsupport::ProgramOptions options;
    options.timeoutMs = 240000;
    options.killWhen = std::move(killWhen);
    auto run = testsupport::runProgramWith(
        {fs::canonical("/proc/self/exe").string(), std::string("--gtest_filter=") + kDriverTest}, options);
    ::unsetenv(kDriverOrders);
    return run;
  }
  static std::string tail(const std::string& s) { return s.substr(s.size() > 3000 ? s.size() - 3000 : 0); }

  // What the stand-in's record holds: the marks of "story/markEventPlayed"
  // naming the news and the gift, the task marks after the gift's, and the
  // grants of each pair applied ("ok") or answered as repeats (replayed, or
  // refused as a repeat whose reply is no longer kept or whose key has
  // expired).
  struct Seen {
    size_t news = 0, marks = 0, grants = 0, taskMarks = 0, taskGrants = 0, repeatedGrants = 0;
    size_t refusedAsApplied = 0;  // of the repeats
    // A repeat refused as applied was followed by "users/me".
    bool fetchedAfterAppliedRepeat = false;
  };
  Seen seen() {
    Seen s;
    const auto names = [](const platform::Value& payload, const std::string& id) {
      if (!payload["eventSIDs"].isList()) return false;
      for (const auto& e : payload["eventSIDs"].asList())
        if (e.textOr("") == id) return true;
      return false;
    };
    // The gift's grant is the first after its mark; the task's reward is
    // any other grant after the task's mark.
    std::optional<platform::Value> giftItems;
    bool appliedRepeat = false;
    for (const auto& c : server->calls()) {
      const bool applied = c.outcome == "ok";
      if (c.path == "story/markEventPlayed" && applied) {
        s.news += names(c.payload, "hasNewsRead");
        s.marks += names(c.payload, qwd::storyCheck::ID_UNCLE_AND_LADY);
      } else if (c.path == "users/markTasksPaid" && applied && s.marks > 0) {
        ++s.taskMarks;
      } else if ((c.path == "item/acquire_stuffs" || c.path == "card/makeOwned") && s.marks > 0) {
        if (!giftItems && c.path == "item/acquire_stuffs") giftItems = c.payload["items"];
        const bool gift = c.path == "item/acquire_stuffs" && c.payload["items"] == *giftItems;
        if (!gift && s.taskMarks == 0) continue;
        (gift ? s.grants : s.taskGrants) += applied;
        const bool refusedAsApplied = c.outcome.find("no longer kept") != std::string::npos;
        s.repeatedGrants += c.outcome == "replayed" || refusedAsApplied;
        s.refusedAsApplied += refusedAsApplied;
        appliedRepeat = appliedRepeat || refusedAsApplied;
      } else if (c.path == "users/me" && appliedRepeat && applied) {
        s.fetchedAfterAppliedRepeat = true;
      }
    }
    return s;
  }

  // Runs the gift's road and kills it as `c` says; returns the record as it
  // stood at the kill.
  Seen killAt(const KillCase& c) {
    bool armed = !c.fault;
    size_t polls = 0;
    const std::string_view arm = c.armAt, kill = c.killAt;
    const auto killed = runDriver("gift", [&] {
      // The record is read every few polls: the driver takes many
      // milliseconds for each step it makes.
      if (++polls % 5) return false;
      const Seen s = seen();
      if (!armed && (arm == "news" ? s.news > 0 : arm == "mark" ? s.marks > 0 : s.grants > 0)) {
        server->faults().set(*c.fault, c.faultPath, 1);
        armed = true;
      }
      return kill == "mark" ? s.marks > 0 : kill == "grant" ? s.grants > 0 : s.taskGrants > 0;
    });
    server->faults().clear();
    EXPECT_TRUE(killed.killed) << "the driver was not killed:\n" << tail(killed.out) << tail(killed.err);
    return seen();
  }

  void killBetweenTheMarkAndTheGrant(const KillCase& c) {
    const Seen atTheKill = killAt(c);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(atTheKill.marks, 1u) << "the gift was marked before the kill";

    const auto restarted = runDriver("restart");
    ASSERT_EQ(restarted.status, 0) << tail(restarted.out) << tail(restarted.err);
    const Seen after = seen();
    EXPECT_EQ(after.marks, 1u) << "marked once";
    EXPECT_EQ(after.grants, 1u) << "granted once (" << atTheKill.grants << " at the kill)";
    std::printf("killed with %zu grant(s) applied; after the restart %zu applied, %zu answered as a repeat\n",
                atTheKill.grants, after.grants, after.repeatedGrants);
  }

  // Kills the run once its grant was applied and its reply lost, then starts
  // the client again from that moment once for each of kMeanwhile: the
  // stand-in's data and the device's copied back each time.
  void killAfterTheGrantAndStartAgainLater(const KillCase& c, bool task) {
    const Seen atTheKill = killAt(c);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(task ? atTheKill.taskGrants : atTheKill.grants, 1u) << "the grant was applied before the kill";
    server.reset();
    testsupport::TempDir kept;
    const auto copy = [](const fs::path& from, const fs::path& to) {
      fs::remove_all(to);
      fs::copy(from, to, fs::copy_options::recursive);
    };
    copy(serverDir.path(), kept.path() / "server");
    copy(clientDir.path(), kept.path() / "client");
    qwd::Crypt::setKey(kWireKey);
    for (const Meanwhile& m : kMeanwhile) {
      SCOPED_TRACE(m.name);
      copy(kept.path() / "server", serverDir.path());
      copy(kept.path() / "client", clientDir.path());
      devserver::AccountStore::Limits limits;
      limits.maxReplies = m.maxReplies;
      limits.clock = [later = m.seconds] { return devserver::AccountStore::now() + later; };
      server = start(limits);
      ASSERT_TRUE(testsupport::changesOfAnotherPlayer(*server, m.othersChanges));
      const auto restarted = runDriver("restart");
      ASSERT_EQ(restarted.status, 0) << tail(restarted.out) << tail(restarted.err);
      const Seen after = seen();
      EXPECT_EQ(after.marks, 1u);
      EXPECT_EQ(after.grants, 1u) << "the gift granted once";
      if (task) {
        EXPECT_EQ(after.taskMarks, 1u);
        EXPECT_EQ(after.taskGrants, 1u) << "the task's reward granted once";
      }
      EXPECT_EQ(after.repeatedGrants, 1u) << "the grant that left was sent again as it went";
      EXPECT_EQ(after.refusedAsApplied, m.replayed ? 0u : 1u);
      if (!m.replayed) {
        EXPECT_TRUE(after.fetchedAfterAppliedRepeat) << "the player fetched again after the refused repeat";
      }
      server.reset();
    }
    qwd::Crypt::clearKey();
  }
};

TEST_F(RewardKill, KilledWhenTheMarkIsApplied) { killBetweenTheMarkAndTheGrant({std::nullopt, "", "", "mark"}); }
TEST_F(RewardKill, KilledAfterTheMarksReplyWasLost) {
  killBetweenTheMarkAndTheGrant({FaultSwitch::Kind::DropAfterApply, "story/markEventPlayed", "news", "mark"});
}
TEST_F(RewardKill, KilledAfterTheGrantsReplyWasLost) {
  killBetweenTheMarkAndTheGrant({FaultSwitch::Kind::DropAfterApply, "item/acquire_stuffs", "mark", "grant"});
}
TEST_F(RewardKill, TheGiftIsGrantedOnceWhateverBecameOfItsFirstReply) {
  killAfterTheGrantAndStartAgainLater({FaultSwitch::Kind::DropAfterApply, "item/acquire_stuffs", "mark", "grant"}, false);
}
TEST_F(RewardKill, TheTasksRewardIsGrantedOnceWhateverBecameOfItsFirstReply) {
  killAfterTheGrantAndStartAgainLater({FaultSwitch::Kind::DropAfterApply, "item/acquire_stuffs", "grant", "task"}, true);
}

}  // namespace
}  // namespace playthrough
