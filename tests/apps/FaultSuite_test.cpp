// The built client's own start-up against the game-server stand-in, under
// the faults of a real device: the process killed at random moments of a
// cold start and of a store write, the disk full while the cache is saved,
// and every fault the stand-in can play on each step of the start-up. After
// each, a normal start reaches the title page, the stored account and its
// credentials are as they were, and every cache file is whole or was fetched
// again. A full run's output holds no secret of the settings file.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DevServer.h"
#include "FaultSwitch.h"
#include "models/ModelClass.h"
#include "models/ModelManager.h"
#include "models/io/Crypt.h"
#include "models/io/LocalKVS.h"
#include "models/io/PasswordVault.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/media/ImageDecoder.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/KeyValueStore.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using devserver::DevServer;
using devserver::FaultSwitch;
using platform::Record;
using platform::Value;

constexpr const char* kWireKey = "test-wire-key-16";
constexpr const char* kPassword = "fault-suite-password-8431";
constexpr const char* kTitlePage = "up 1\n";
constexpr int kRunMs = 240000;
constexpr int kFillerRows = 2000;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path clientProgram() {
  return fs::canonical("/proc/self/exe").parent_path().parent_path() / "apps" / "cardrpg";
}

// The test process reads the client's files with the client's own code,
// which keeps its data directory class-level: one world at a time.
std::mutex& dataDirectoryLock() {
  static std::mutex m;
  return m;
}

// One case's world: the stand-in over its own folder, the client's data
// folder holding a signed-up account, and the stand-in's settings.
class World {
 public:
  explicit World(int holdMs = 300)
      : server_(std::make_unique<DevServer>(DevServer::Options{0, temp_.path() / "server", kWireKey, holdMs, {}})) {
    server_->writeSettings(settings);
    signUp();
  }

  DevServer& server() { return *server_; }
  testsupport::KillableRun run(testsupport::ProgramOptions options = {}) const {
    options.timeoutMs = kRunMs;
    return testsupport::runProgramWith(
        {clientProgram().string(), "--headless", "--data-dir", data.string(), "--settings", settings.string()}, options);
  }

  // Fills the store with rows the client knows nothing of, as a device
  // that has played a while holds them.
  void fillStore() {
    platform::KeyValueStore s(store);
    for (int i = 0; i < kFillerRows; ++i) s.set("filler" + std::to_string(i), std::string(60, 'f'));
    s.flush();
  }

  // The account, its credentials and the filler rows are as stored.
  void expectAccountIntact(bool filled) const {
    std::lock_guard lock(dataDirectoryLock());
    platform::DataDirectory::setRoot(data);
    EXPECT_EQ(readFile(data / qwd::PasswordVault::KEY_FILE_NAME), deviceKey_);
    platform::KeyValueStore s(store);
    EXPECT_EQ(s.get("username"), Value(username_));
    EXPECT_EQ(s.get("password"), Value(storedPassword_));
    try {
      EXPECT_EQ(qwd::PasswordVault::unprotect(s.get("password").textOr("")), kPassword);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the stored password does not read back: " << e.what();
    }
    if (filled) {
      int kept = 0;
      for (int i = 0; i < kFillerRows; ++i) kept += s.contains("filler" + std::to_string(i));
      EXPECT_EQ(kept, kFillerRows);
    }
    platform::DataDirectory::setRoot("");
  }

  // The collections whose cache file opens whole, with the client's own
  // reader; every picture in the cache decodes.
  std::set<std::string> wholeCollections() const {
    std::lock_guard lock(dataDirectoryLock());
    platform::DataDirectory::setRoot(data);
    std::set<std::string> whole;
    {
      platform::LogCapture quiet;
      for (const auto* c : qwd::ModelManager::collectionList())
        if (c->readCache()()) whole.emplace(c->collectionName());
      qwd::ModelManager::clearAll();
      std::error_code ec;
      for (auto it = fs::recursive_directory_iterator(data / "cache", ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file() || !(name.ends_with(".png") || name.ends_with(".jpg"))) continue;
        const std::string bytes = readFile(it->path());
        const auto picture = platform::ImageDecoder::decode(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), name);
        EXPECT_GT(picture.width(), 0) << "a damaged picture was kept: " << it->path();
      }
    }
    platform::DataDirectory::setRoot("");
    return whole;
  }

  static const std::vector<std::string>& collectionNames() {
    static const std::vector<std::string> names = [] {
      std::vector<std::string> n;
      for (const auto* c : qwd::ModelManager::collectionList()) n.emplace_back(c->collectionName());
      return n;
    }();
    return names;
  }

  // The static and player paths the stand-in answered from call `from` on.
  std::vector<std::string> pathsSince(size_t from) {
    std::vector<std::string> paths;
    const auto calls = server_->calls();
    for (size_t i = from; i < calls.size(); ++i) paths.push_back(calls[i].path);
    return paths;
  }
  size_t callCount() { return server_->calls().size(); }

  testsupport::TempDir temp_;
  fs::path data = temp_.path() / "data";
  fs::path settings = temp_.path() / "settings.json";
  fs::path store = data / (std::string(qwd::LocalKVS::STORE_NAME) + ".sqlite");

 private:
  void signUp() {
    httplib::Client client("127.0.0.1", server_->port());
    auto created = client.Post("/v1/users/create", qwd::Crypt::encryptSimple(Value(Record{{"password", kPassword}}).toJson()),
                               "application/json");
    ASSERT_TRUE(created);
    ASSERT_EQ(created->status, 200);
    username_ = Value::fromJson(qwd::Crypt::decryptSimple(created->body))["_id"].textOr("");
    ASSERT_FALSE(username_.empty());
    std::lock_guard lock(dataDirectoryLock());
    platform::DataDirectory::setRoot(data);
    fs::create_directories(data);
    storedPassword_ = qwd::PasswordVault::protect(kPassword);
    deviceKey_ = readFile(data / qwd::PasswordVault::KEY_FILE_NAME);
    {
      platform::KeyValueStore s(store);
      s.set("username", username_);
      s.set("password", storedPassword_);
      s.flush();
    }
    platform::DataDirectory::setRoot("");
  }

  std::unique_ptr<DevServer> server_;
  std::string username_, storedPassword_, deviceKey_;
};

bool servedCollection(const std::vector<std::string>& paths, const std::string& name) {
  for (const auto& p : paths)
    if (p.ends_with("collections/" + name + ".csvc")) return true;
  return false;
}

// After a damaged run: a normal start reaches the title page, the account
// is intact, and every collection whose cache file the damage broke is
// fetched again; then every cache file is whole.
void expectRecovery(World& w, const std::string& what, bool filled = false) {
  SCOPED_TRACE(what);
  w.expectAccountIntact(filled);
  const std::set<std::string> wholeBefore = w.wholeCollections();
  const size_t from = w.callCount();
  const auto good = w.run();
  ASSERT_FALSE(good.timedOut) << good.out << good.err;
  EXPECT_EQ(good.status, 0) << good.out << good.err;
  EXPECT_NE(good.out.find(kTitlePage), std::string::npos) << good.out << good.err;
  const auto served = w.pathsSince(from);
  for (const auto& name : World::collectionNames()) {
    if (wholeBefore.count(name)) continue;
    EXPECT_TRUE(servedCollection(served, name)) << name << " was neither whole nor fetched";
  }
  std::printf("%s: %zu of %zu cache files whole, then the title page\n", what.c_str(), wholeBefore.size(),
              World::collectionNames().size());
  const std::set<std::string> wholeAfter = w.wholeCollections();
  for (const auto& name : World::collectionNames()) EXPECT_TRUE(wholeAfter.count(name)) << name << " is not whole";
  w.expectAccountIntact(filled);
}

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

class FaultSuite : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(clientProgram())) GTEST_FAIL() << "the client is not built: " << clientProgram();
  }
  void TearDown() override { qwd::Crypt::clearKey(); }

  // A seed of its own per run, printed, so that a failing order repeats.
  std::mt19937 random() {
    const char* fixed = std::getenv("FAULT_SUITE_SEED");
    const unsigned seed = fixed ? static_cast<unsigned>(std::stoul(fixed)) : std::random_device{}();
    std::printf("fault suite seed: %u (FAULT_SUITE_SEED repeats it)\n", seed);
    return std::mt19937(seed);
  }
};

TEST_F(FaultSuite, AKillAtAnyMomentOfAColdStartLosesNothing) {
  const int64_t coldMs = msUntilTitle();
  auto rng = random();
  std::uniform_int_distribution<int64_t> moment(0, coldMs);
  for (int k = 0; k < 4; ++k) {
    World w;
    const int64_t killAt = moment(rng);
    const auto start = std::chrono::steady_clock::now();
    const auto killed = w.run({.killWhen = [&] {
      return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(killAt);
    }});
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
    const auto r = w.run({.killWhen = [&] {
      if (!seen && fs::exists(journal)) seen = std::chrono::steady_clock::now();
      return seen && std::chrono::steady_clock::now() - *seen >= std::chrono::microseconds(delay);
    }});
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

TEST_F(FaultSuite, EveryServerFaultOnEachStartUpStepIsSurvived) {
  using Kind = FaultSwitch::Kind;
  const std::vector<std::pair<const char*, Kind>> faults = {
      {"hold", Kind::Hold},       {"ng", Kind::NG},         {"upgrade", Kind::Upgrade},
      {"maintenance", Kind::Maintenance}, {"garbage", Kind::Garbage}, {"5xx", Kind::Empty5xx},
      {"close", Kind::CloseMidReply}, {"drop", Kind::DropAfterApply}, {"empty", Kind::EmptyReply},
      {"used", Kind::Used}};
  const auto steps = startUpSteps();
  ASSERT_GE(steps.size(), 3u);
  struct Case {
    std::string step;
    std::pair<const char*, Kind> fault;
  };
  std::vector<Case> cases;
  for (const auto& s : steps)
    for (const auto& f : faults) cases.push_back({s, f});

  // Each case is a world of its own: a few run side by side.
  auto runCase = [](const Case& c) {
    const std::string what = std::string(c.fault.first) + " on " + c.step;
    SCOPED_TRACE(what);
    // A hold outlasts the client's time-out.
    World w(c.fault.second == Kind::Hold ? 21000 : 300);
    w.server().faults().set(c.fault.second, c.step, 1);
    const auto faulted = w.run();
    EXPECT_FALSE(faulted.timedOut) << faulted.out << faulted.err;
    EXPECT_TRUE(faulted.status == 0 || faulted.status == 1) << "status " << faulted.status << "\n"
                                                            << faulted.out << faulted.err;
    w.server().faults().clear();
    expectRecovery(w, what);
  };
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i)
    workers.emplace_back([&] {
      for (size_t k; (k = next++) < cases.size();) runCase(cases[k]);
    });
  for (auto& t : workers) t.join();
}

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
