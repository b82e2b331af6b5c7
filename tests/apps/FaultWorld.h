// The end-to-end fault cases' shared world: the built client run headless
// against the game-server stand-in over a folder of its own, with a signed-up
// account in the client's data folder, and the checks that a damaged run lost
// nothing. Each fault test file includes it; every case makes its own World.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DevServer.h"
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

namespace faultworld {

namespace fs = std::filesystem;
using devserver::DevServer;
using platform::Record;
using platform::Value;

inline constexpr const char* kWireKey = "test-wire-key-16";
inline constexpr const char* kPassword = "fault-suite-password-8431";
inline constexpr const char* kTitlePage = "up 1\n";
inline constexpr int kRunMs = 240000;
inline constexpr int kFillerRows = 2000;

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline fs::path clientProgram() {
  return fs::canonical("/proc/self/exe").parent_path().parent_path() / "apps" / "cardrpg";
}

// The test process reads the client's files with the client's own code,
// which keeps its data directory class-level: one world at a time.
inline std::mutex& dataDirectoryLock() {
  static std::mutex m;
  return m;
}

// The test speaks to the stand-in as the client does, with the client's
// cipher key, which is one for the process: the worlds of a case table,
// made side by side, set it once and only read it after that (FaultTest
// clears it when the test is over).
inline void useWireKey() {
  static std::mutex m;
  std::lock_guard lock(m);
  if (!qwd::Crypt::hasKey()) qwd::Crypt::setKey(kWireKey);
}

// One case's world: the stand-in over its own folder, the client's data
// folder holding a signed-up account, and the stand-in's settings.
class World {
 public:
  explicit World(int holdMs = 300)
      : server_(std::make_unique<DevServer>(DevServer::Options{0, temp_.path() / "server", kWireKey, holdMs, {}})) {
    useWireKey();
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
        std::string bytes = readFile(it->path());
        if (decodedPictures().count(bytes)) continue;
        const auto picture = platform::ImageDecoder::decode(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), name);
        EXPECT_GT(picture.width(), 0) << "a damaged picture was kept: " << it->path();
        if (picture.width() > 0) decodedPictures().insert(std::move(bytes));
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

  // The bytes of every picture that decoded, for the process: the worlds
  // cache the same pictures, and the same bytes decode the same way.
  // Behind dataDirectoryLock.
  static std::set<std::string>& decodedPictures() {
    static std::set<std::string> pictures;
    return pictures;
  }

  std::unique_ptr<DevServer> server_;
  std::string username_, storedPassword_, deviceKey_;
};

inline bool servedCollection(const std::vector<std::string>& paths, const std::string& name) {
  for (const auto& p : paths)
    if (p.ends_with("collections/" + name + ".csvc")) return true;
  return false;
}

// After a damaged run: a normal start reaches the title page, the account
// is intact, and every collection whose cache file the damage broke is
// fetched again; then every cache file is whole.
inline void expectRecovery(World& w, const std::string& what, bool filled = false) {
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

// The base of every fault test: the client must be built; the cipher key
// that a case's own reads set is cleared after it.
class FaultTest : public ::testing::Test {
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

}  // namespace faultworld
