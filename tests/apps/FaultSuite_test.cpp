// The built client's own start-up against the game-server stand-in, under
// the faults of a real device: the process killed at random moments of a
// cold start and of a store write, the disk full while the cache is saved,
// and every fault the stand-in can play on each step of the start-up. After
// each, a normal start reaches the title page, the stored account and its
// credentials are as they were, and every cache file is whole or was fetched
// again. A full run's output holds no secret of the settings file.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FaultSwitch.h"
#include "FaultWorld.h"
#include "models/io/RESTClientRails.h"

namespace {

using namespace faultworld;
using devserver::FaultSwitch;

// How long a cold start takes to the title page, measured once.
int64_t msUntilTitle() {
  static const int64_t ms = [] {
    World w;
    const auto start = std::chrono::steady_clock::now();
    const auto r = w.run();
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  }();
  return ms;
}

class FaultSuite : public FaultTest {};

TEST_F(FaultSuite, AKillAtAnyMomentOfAColdStartLosesNothing) {
  const int64_t coldMs = msUntilTitle();
  auto rng = random();
  std::uniform_int_distribution<int64_t> moment(0, coldMs);
  for (int k = 0; k < 4; ++k) {
    World w;
    const int64_t killAt = moment(rng);
    const auto start = std::chrono::steady_clock::now();
    testsupport::ProgramOptions options;
    options.killWhen = [&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(killAt); };
    const auto killed = w.run(options);
    EXPECT_TRUE(killed.killed || killed.status == 0) << killed.out << killed.err;
    expectRecovery(w, "killed " + std::to_string(killAt) + " ms into a cold start");
  }
}

TEST_F(FaultSuite, AKillInTheMiddleOfAStoreWriteLosesNothing) {
  World w;
  w.fillStore();
  ASSERT_EQ(w.run().status, 0);
  auto rng = random();
  std::uniform_int_distribution<int> delayUs(0, 3000);
  fs::path journal = w.store;
  journal += "-journal";
  int killedInWrite = 0;
  for (int k = 0; k < 4; ++k) {
    // Killed once the store's journal shows that a write has begun, a
    // moment later.
    const int delay = delayUs(rng);
    std::optional<std::chrono::steady_clock::time_point> seen;
    testsupport::ProgramOptions options;
    options.killWhen = [&] {
      if (!seen && fs::exists(journal)) seen = std::chrono::steady_clock::now();
      return seen && std::chrono::steady_clock::now() - *seen >= std::chrono::microseconds(delay);
    };
    const auto r = w.run(options);
    killedInWrite += r.killed;
    EXPECT_TRUE(r.killed || r.status == 0) << r.out << r.err;
    expectRecovery(w, "killed " + std::to_string(delay) + " us into a store write", true);
  }
  std::printf("%d of 4 runs killed while writing the store\n", killedInWrite);
  EXPECT_GT(killedInWrite, 0) << "no run was caught writing its store";
}

TEST_F(FaultSuite, ADiskThatFillsDuringTheCacheSaveLosesNothing) {
  for (uint64_t limit : {uint64_t{8} * 1024, uint64_t{64} * 1024}) {
    World w;
    testsupport::ProgramOptions limited;
    limited.fileSizeLimit = limit;
    const auto full = w.run(limited);
    EXPECT_FALSE(full.timedOut);
    EXPECT_TRUE(full.status == 0 || full.status == 1) << "status " << full.status << "\n" << full.out << full.err;
    EXPECT_NE((full.out + full.err).find("not written"), std::string::npos) << "no save failed\n" << full.out << full.err;
    expectRecovery(w, "files limited to " + std::to_string(limit) + " bytes");
  }
}

// The steps of a cold start, as the stand-in saw them: the list of updates,
// a collection, a picture, an animation, and each player path.
std::vector<std::string> startUpSteps() {
  World w;
  const size_t from = w.callCount();  // after the world's own sign-up
  EXPECT_EQ(w.run().status, 0);
  std::vector<std::string> steps;
  bool collection = false, picture = false, animation = false;
  std::set<std::string> api;
  for (const auto& p : w.pathsSince(from)) {
    const auto at = p.find("collections/");
    if (at != std::string::npos) {
      if (p.ends_with("updates.csvc")) steps.push_back(p.substr(at));
      else if (!collection) steps.push_back(p.substr(at)), collection = true;
    } else if (p.find("resources/images/") != std::string::npos) {
      if (!picture) steps.push_back(p.substr(p.find("resources/"))), picture = true;
    } else if (p.find("resources/") != std::string::npos) {
      if (!animation) steps.push_back(p.substr(p.find("resources/"))), animation = true;
    } else if (api.insert(p).second) {
      steps.push_back(p);
    }
  }
  return steps;
}

// A fault the stand-in plays, by the name its command line gives it.
struct ServerFault {
  const char* name;
  FaultSwitch::Kind kind;
};
const ServerFault kServerFaults[] = {
    {"hold", FaultSwitch::Kind::Hold},           {"ng", FaultSwitch::Kind::NG},
    {"upgrade", FaultSwitch::Kind::Upgrade},     {"maintenance", FaultSwitch::Kind::Maintenance},
    {"garbage", FaultSwitch::Kind::Garbage},     {"5xx", FaultSwitch::Kind::Empty5xx},
    {"close", FaultSwitch::Kind::CloseMidReply}, {"drop", FaultSwitch::Kind::DropAfterApply},
    {"empty", FaultSwitch::Kind::EmptyReply},    {"used", FaultSwitch::Kind::Used}};
void PrintTo(const ServerFault& f, std::ostream* os) { *os << f.name; }

// How many of one fault's worlds run side by side: each runs a built client
// (about a GB under the sanitizers); CTest counts each shard of this binary
// as a few processors (tests/CMakeLists.txt), which bounds them.
constexpr int kWorldsAtOnce = 2;

// For a hold, the faulted start waits for the stand-in's replies no longer
// than this (its settings lower the client's time-outs), and the hold lasts
// seconds past it.
constexpr int kLoweredTimeOutMs = 3000;
constexpr int kHoldMs = 8000;

void lowerTheTimeOuts(const World& w) {
  Value settings = Value::fromJson(readFile(w.settings));
  settings.set("requestTimeoutMs", kLoweredTimeOutMs);
  settings.set("resourceIdleTimeoutMs", kLoweredTimeOutMs);
  std::ofstream(w.settings, std::ios::trunc) << settings.toJson();
}

// One fault on each step of a cold start, one case per fault, so that the
// faults spread over CTest's shards.
class EveryServerFault : public FaultTest, public ::testing::WithParamInterface<ServerFault> {};

TEST_P(EveryServerFault, OnEachStartUpStepIsSurvived) {
  static const std::vector<std::string> steps = startUpSteps();
  ASSERT_GE(steps.size(), 3u);
  const ServerFault fault = GetParam();

  // Each step is a world of its own.
  auto runStep = [&fault](const std::string& step) {
    const std::string what = std::string(fault.name) + " on " + step;
    SCOPED_TRACE(what);
    const bool hold = fault.kind == FaultSwitch::Kind::Hold;
    World w(hold ? kHoldMs : 300);
    if (hold) lowerTheTimeOuts(w);
    w.server().faults().set(fault.kind, step, 1);
    const auto faulted = w.run();
    EXPECT_FALSE(faulted.timedOut) << faulted.out << faulted.err;
    EXPECT_TRUE(faulted.status == 0 || faulted.status == 1) << "status " << faulted.status << "\n"
                                                            << faulted.out << faulted.err;
    if (hold) {
      // The hold outlasted the client's time-out: the start-up gave up on
      // the held reply.
      EXPECT_EQ(faulted.status, 1) << faulted.out << faulted.err;
      const std::string shown = faulted.out + faulted.err;
      EXPECT_NE(shown.find(qwd::RESTClientRails::TIMEOUT_ERROR), std::string::npos) << shown;
      // The normal start that follows runs with the normal time-outs.
      w.server().writeSettings(w.settings);
    }
    w.server().faults().clear();
    expectRecovery(w, what);
  };
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < kWorldsAtOnce; ++i)
    workers.emplace_back([&] {
      for (size_t k; (k = next++) < steps.size();) runStep(steps[k]);
    });
  for (auto& t : workers) t.join();
}

INSTANTIATE_TEST_SUITE_P(StandIn, EveryServerFault, ::testing::ValuesIn(kServerFaults),
                         [](const ::testing::TestParamInfo<ServerFault>& f) { return std::string(f.param.name); });

TEST_F(FaultSuite, AFullRunShowsNoSecretOfTheSettingsAndNoPassword) {
  World w;
  // Every secret the settings can hold, and the debug output on.
  Value settings = Value::fromJson(readFile(w.settings));
  const std::map<std::string, std::string> secrets = {
      {"zohoAuthToken", "zoho-token-5521aa"},      {"googlePlayLicenseKey", "play-license-9931bb"},
      {"facebookAppSecret", "facebook-secret-7714cc"}, {"password", "settings-password-3318dd"},
      {"username", "settings-username-6620ee"}};
  for (const auto& [name, value] : secrets) settings.set(name, value);
  settings.set("debugMode", true);
  {
    std::ofstream(w.settings, std::ios::trunc) << settings.toJson();
  }
  const auto run = w.run();
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(kTitlePage), std::string::npos);
  const std::string shown = run.out + run.err;
  std::vector<std::string> hidden = {kWireKey, kPassword};
  for (const auto& [name, value] : secrets) hidden.push_back(value);
  {
    platform::KeyValueStore s(w.store);
    hidden.push_back(s.get("password").textOr("no stored password"));
  }
  for (const auto& secret : hidden) EXPECT_EQ(shown.find(secret), std::string::npos) << secret << " shows";
}

}  // namespace
