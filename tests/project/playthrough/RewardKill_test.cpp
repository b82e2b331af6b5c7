#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "Playthrough.h"
#include "models/dynamics/Me.h"
#include "support/Subprocess.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/game_city.h"
#include "view/under/game/storyCheck.h"

namespace playthrough {
namespace {

namespace fs = std::filesystem;
using devserver::FaultSwitch;

// The daily gift goes as "story/markEventPlayed" then "item/acquire_stuffs".
// The client is a process of its own (this binary, running the driver road
// below), killed with SIGKILL between the two calls: no orderly shutdown,
// nothing of its memory kept. Its next start signs in and finishes the
// pair, and the stand-in's record shows the gift marked and granted, each
// exactly once.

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
  const char* armAt;  // "news": the entrance's news mark; "mark": the gift's mark
  const char* killAt;  // "mark" or "grant": the gift's item grant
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
  testsupport::TempDir serverDir;
  testsupport::TempDir clientDir;
  std::unique_ptr<devserver::DevServer> server = std::make_unique<devserver::DevServer>(
      devserver::DevServer::Options{0, serverDir.path(), "test-wire-key-16", 300, {}, true});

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
  // naming `eventSID`, and the item grants after the gift's mark, each with
  // the outcome `outcome` ("ok": applied).
  struct Seen {
    size_t news = 0, marks = 0, grants = 0, repeatedGrants = 0;
  };
  Seen seen() {
    Seen s;
    const auto names = [](const platform::Value& payload, const std::string& id) {
      if (!payload["eventSIDs"].isList()) return false;
      for (const auto& e : payload["eventSIDs"].asList())
        if (e.textOr("") == id) return true;
      return false;
    };
    for (const auto& c : server->calls()) {
      if (c.path == "story/markEventPlayed" && c.outcome == "ok") {
        s.news += names(c.payload, "hasNewsRead");
        s.marks += names(c.payload, qwd::storyCheck::ID_UNCLE_AND_LADY);
      } else if (c.path == "item/acquire_stuffs" && s.marks > 0) {
        s.grants += c.outcome == "ok";
        s.repeatedGrants += c.outcome == "replayed";
      }
    }
    return s;
  }

  void killBetweenTheMarkAndTheGrant(const KillCase& c) {
    bool armed = !c.fault;
    size_t polls = 0;
    const auto killed = runDriver("gift", [&] {
      // The record is read every few polls: the driver takes many
      // milliseconds for each step it makes.
      if (++polls % 5) return false;
      const Seen s = seen();
      if (!armed && (std::string_view(c.armAt) == "news" ? s.news > 0 : s.marks > 0)) {
        server->faults().set(*c.fault, c.faultPath, 1);
        armed = true;
      }
      return std::string_view(c.killAt) == "mark" ? s.marks > 0 : s.grants > 0;
    });
    server->faults().clear();
    ASSERT_TRUE(killed.killed) << "the driver was not killed at the gift:\n" << tail(killed.out) << tail(killed.err);
    const Seen atTheKill = seen();
    ASSERT_EQ(atTheKill.marks, 1u) << "the gift was marked before the kill";

    const auto restarted = runDriver("restart");
    ASSERT_EQ(restarted.status, 0) << tail(restarted.out) << tail(restarted.err);
    const Seen after = seen();
    EXPECT_EQ(after.marks, 1u) << "marked once";
    EXPECT_EQ(after.grants, 1u) << "granted once (" << atTheKill.grants << " at the kill)";
    std::printf("killed with %zu grant(s) applied; after the restart %zu applied, %zu answered as a repeat\n",
                atTheKill.grants, after.grants, after.repeatedGrants);
  }
};

TEST_F(RewardKill, KilledWhenTheMarkIsApplied) { killBetweenTheMarkAndTheGrant({std::nullopt, "", "", "mark"}); }
TEST_F(RewardKill, KilledAfterTheMarksReplyWasLost) {
  killBetweenTheMarkAndTheGrant({FaultSwitch::Kind::DropAfterApply, "story/markEventPlayed", "news", "mark"});
}
TEST_F(RewardKill, KilledAfterTheGrantsReplyWasLost) {
  killBetweenTheMarkAndTheGrant({FaultSwitch::Kind::DropAfterApply, "item/acquire_stuffs", "mark", "grant"});
}

}  // namespace
}  // namespace playthrough
