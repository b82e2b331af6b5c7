// The built client's own start-up, run headless against a loopback server
// with a prepared data folder: what a damaged machine or a broken server
// does to it, and that a later run against a good server reaches the title
// page.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "models/io/BundledFiles.h"
#include "models/io/Crypt.h"
#include "models/io/LocalKVS.h"
#include "models/io/RESTClientDummy.h"
#include "models/io/RemoteStoreDummy.h"
#include "platform/store/KeyValueStore.h"
#include "support/LoopbackServer.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace qwd {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWireKey = "test-wire-key-16";
constexpr int kRunMs = 120000;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

fs::path clientProgram() {
  return fs::canonical("/proc/self/exe").parent_path().parent_path() / "apps" / "cardrpg";
}

// The static content and resource endpoints, serving the bundled master
// data (enciphered, as the server does) and the bundled pictures, with the
// faults a case switches on.
class ContentServer {
 public:
  // Changes the CSV text of a collection before it is served.
  using Edit = std::function<std::string(std::string csv)>;
  struct Reply {
    int status = 200;
    std::string body;
  };

  ContentServer() {
    server_.onRequest([this](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
  }

  std::string collections() const { return server_.url("collections/"); }
  std::string resources() const { return server_.url("resources/"); }
  int port() const { return server_.port(); }

  void edit(const std::string& collection, Edit e) {
    std::lock_guard lock(mutex_);
    edits_[collection] = std::move(e);
  }
  // Answers `path` (below the server's root) with `reply`.
  void answer(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    answers_["/" + path] = std::move(reply);
  }
  void mend() {
    std::lock_guard lock(mutex_);
    edits_.clear();
    answers_.clear();
  }

 private:
  void serve(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    if (auto it = answers_.find(req.path); it != answers_.end()) {
      res.status = it->second.status;
      res.body = it->second.body;
      return;
    }
    const std::string collectionsAt = "/collections/", resourcesAt = "/resources/";
    if (req.path.starts_with(collectionsAt) && req.path.ends_with(".csvc")) {
      const std::string name = req.path.substr(collectionsAt.size(), req.path.size() - collectionsAt.size() - 5);
      const fs::path file = BundledFiles::installDir() / RESTClientDummy::fileName(name);
      if (name.find('/') != std::string::npos || !fs::exists(file)) {
        res.status = 404;
        return;
      }
      std::string csv = readFile(file);
      Edit e = edits_.count(name) ? edits_[name] : nullptr;
      lock.unlock();
      if (e) csv = e(std::move(csv));
      res.body = Crypt::encryptSimple(csv);
      return;
    }
    if (req.path.starts_with(resourcesAt)) {
      const std::string name = req.path.substr(resourcesAt.size());
      const fs::path file = BundledFiles::installDir() / RemoteStoreDummy::basePath / name;
      if (name.find("..") != std::string::npos || !fs::is_regular_file(file)) {
        res.status = 404;
        return;
      }
      res.body = readFile(file);
      return;
    }
    res.status = 404;
  }

  testsupport::LoopbackServer server_;
  std::mutex mutex_;
  std::map<std::string, Edit> edits_;
  std::map<std::string, Reply> answers_;
};

// One case's world: a data folder, a settings file and the server.
struct World {
  testsupport::TempDir temp;
  ContentServer server;
  fs::path data = temp.path() / "data";
  fs::path settings = temp.path() / "settings.json";
  fs::path cache = data / "cache";
  fs::path store = data / (std::string(LocalKVS::STORE_NAME) + ".sqlite");

  std::string goodSettings(const std::string& collections = "") const {
    return std::string("{\"dataSource\": \"server\", \"imageSource\": \"server\", \"syncRemote\": false, ") +
           "\"wireKey\": \"" + kWireKey + "\", \"endpointStatic\": \"" +
           (collections.empty() ? server.collections() : collections) + "\", \"baseUrl\": \"" +
           server.resources() + "\"}";
  }
  testsupport::ProgramRun run() const {
    return testsupport::runProgramCapturing(
        {clientProgram().string(), "--headless", "--data-dir", data.string(), "--settings", settings.string()}, kRunMs);
  }
};

// The first row of `csv` after its header, with the cell in `column`
// replaced by `cell`.
std::string withCell(std::string csv, const std::string& column, const std::string& cell) {
  const size_t headerEnd = csv.find('\n');
  std::vector<std::string> names;
  size_t at = 0;
  const std::string header = csv.substr(0, headerEnd);
  while (at <= header.size()) {
    size_t comma = header.find(',', at);
    if (comma == std::string::npos) comma = header.size();
    names.push_back(header.substr(at, comma - at));
    at = comma + 1;
  }
  size_t index = 0;
  while (index < names.size() && names[index] != column) ++index;
  size_t cellStart = headerEnd + 1;
  for (size_t i = 0; i < index; ++i) cellStart = csv.find(',', cellStart) + 1;
  const size_t cellEnd = csv.find_first_of(",\r\n", cellStart);
  return csv.replace(cellStart, cellEnd - cellStart, cell);
}

std::string withRow(std::string csv, const std::string& row) {
  if (!csv.empty() && csv.back() != '\n') csv += '\n';
  return csv + row + "\n";
}

// The name of the first picture of chapter 1 that the bundled data lists.
std::string firstPicture() {
  const std::string csv = readFile(BundledFiles::installDir() / RESTClientDummy::fileName("images"));
  const size_t row = csv.find('\n') + 1;
  return csv.substr(row, csv.find(',', row) - row);
}

constexpr int kStoredRows = 3000;

// A store the way a device fills it: the sound switches and the credentials
// first, then thousands of later entries.
void fillStore(const fs::path& file) {
  fs::create_directories(file.parent_path());
  platform::KeyValueStore s(file);
  s.set("enabled_se", true);
  s.set("username", "0123456789abcdef01234567");
  s.set("password", "protected-password");
  s.flush();
  for (int i = 0; i < kStoredRows; ++i) {
    s.set("row" + std::to_string(100000 + i), "entry " + std::to_string(i) + std::string(40, 'x'));
    if (i % 500 == 499) s.flush();
  }
  s.flush();
}

// How many of the rows of `fillStore` a store holds, and whether it kept
// the credentials.
struct Kept {
  size_t rows = 0;
  bool credentials = false;
};
Kept keptIn(const fs::path& file) {
  platform::KeyValueStore s(file);
  Kept k;
  for (int i = 0; i < kStoredRows; ++i)
    if (s.contains("row" + std::to_string(100000 + i))) ++k.rows;
  k.credentials = s.get("username") == platform::Value("0123456789abcdef01234567") &&
                  s.get("password") == platform::Value("protected-password");
  return k;
}

void damageBytes(const fs::path& file, size_t at, size_t n) {
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(at));
  f << std::string(n, '\x5a');
}

// A process id that names no process now.
pid_t deadPid() {
  for (pid_t p = 4000000;; --p)
    if (::kill(p, 0) != 0 && errno == ESRCH) return p;
}

struct Case {
  const char* name;
  // Lays the damage out in `w` (files, settings, server faults).
  std::function<void(World& w)> damage;
  int exitCode;                      // of the damaged run
  std::vector<std::string> shows;    // texts its output (stdout + stderr) or debug log holds
  std::vector<std::string> hides;    // texts it must not hold
  // What the damaged run kept and left behind.
  std::function<void(World& w)> kept;
};

class HeadlessStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(clientProgram())) GTEST_FAIL() << "the client is not built: " << clientProgram();
    Crypt::setKey(kWireKey);
  }
  void TearDown() override { Crypt::clearKey(); }
};

TEST_F(HeadlessStartUp, EachDamageIsSurvivedOrReportedAndAGoodServerThenReachesTheTitlePage) {
  const std::string titlePage = "up 1\n";
  const std::vector<Case> cases = {
      {"settings number out of range",
       [](World& w) { writeFile(w.settings, R"({"debugMode": 1e999})"); },
       1,
       {"is not valid JSON (a number is out of range)"},
       {"up 0"},
       nullptr},
      {"settings name with control characters",
       [](World& w) { writeFile(w.settings, "{\"debug\\u001b[2JMode\": true}"); },
       1,
       {"setting \"debug\\x1b[2JMode\" is unknown"},
       {"\x1b"},
       nullptr},
      {"settings file is a FIFO",
       [](World& w) {
         fs::remove(w.settings);
         ASSERT_EQ(mkfifo(w.settings.c_str(), 0600), 0);
       },
       1,
       {"cannot be read: it is not a regular file"},
       {},
       [](World& w) { fs::remove(w.settings); }},
      {"a folder where a cache file should be",
       [](World& w) { fs::create_directories(w.cache / "mdl_config"); },
       0,
       {titlePage, "cache file of config not written"},
       {"start-up failed"},
       nullptr},
      {"the cache folder is a file",
       [](World& w) { writeFile(w.cache, "not a folder"); },
       0,
       {titlePage},
       {"start-up failed"},
       [](World& w) { EXPECT_EQ(readFile(w.cache), "not a folder"); }},
      {"a FIFO in the cache",
       [](World& w) {
         fs::create_directories(w.cache);
         ASSERT_EQ(mkfifo((w.cache / "mdl_config").c_str(), 0600), 0);
       },
       0,
       {titlePage},
       {},
       nullptr},
      {"an image name that leaves its folder",
       [](World& w) {
         w.server.edit("images", [](std::string csv) { return withRow(csv, "../evil.png,evil,1,2014-07-01 12:00:00"); });
       },
       1,
       {"start-up failed: unsafe file name \"images/../evil.png\""},
       {},
       [](World& w) { EXPECT_FALSE(fs::exists(w.cache / "mdl_images")); }},
      {"an image the server lacks",
       [](World& w) {
         w.server.edit("images", [](std::string csv) { return withRow(csv, "lacking.png,lacking,1,2014-07-01 12:00:00"); });
       },
       1,
       {"/resources/images/lacking.png, status 404)"},
       {},
       [](World& w) { EXPECT_FALSE(fs::exists(w.cache / "mdl_images")); }},
      // A text in a number column reads as NaN, as the getters promise: the
      // run goes on and keeps the collection.
      {"a config row with text in a number field",
       [](World& w) {
         w.server.edit("config", [](std::string csv) { return withCell(csv, "millisecondsForUpdatingStamina", "soon"); });
       },
       0,
       {titlePage},
       {"start-up failed"},
       nullptr},
      {"a resource body that is not a picture",
       [](World& w) { w.server.answer("resources/images/" + firstPicture(), {200, "<html>gateway error</html>"}); },
       1,
       {"start-up failed: resource images/" + firstPicture() + " is not a picture"},
       {},
       [](World& w) {
         EXPECT_FALSE(fs::exists(w.cache / "images" / firstPicture()));
         EXPECT_FALSE(fs::exists(w.cache / "mdl_images"));
       }},
      {"a server that fails the update list",
       [](World& w) { w.server.answer("collections/updates.csvc", {500, ""}); },
       1,
       {"start-up failed: the server answered with status 500 (http://127.0.0.1:",
        "/collections/updates.csvc)"},
       {", status 500"},
       nullptr},
      {"userinfo in a configured address",
       [](World& w) {
         const std::string withUser = "http://player:hunter2secret@127.0.0.1:" + std::to_string(w.server.port()) + "/collections/";
         writeFile(w.settings, w.goodSettings(withUser));
       },
       0,
       {titlePage, "endpointStatic = http://***@127.0.0.1:"},
       {"hunter2secret"},
       nullptr},
      {"temporary files of a killed write",
       [](World& w) {
         writeFile(w.cache / ("mdl_cards.tmp." + std::to_string(deadPid()) + ".0"), "half a file");
         writeFile(w.cache / "images" / ("x.png.tmp." + std::to_string(deadPid()) + ".3"), "half a picture");
       },
       0,
       {titlePage, "removed 2 temporary files"},
       {},
       [](World& w) {
         for (const auto& e : fs::recursive_directory_iterator(w.cache))
           EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
       }},
      {"a store cut to half",
       [](World& w) {
         fillStore(w.store);
         fs::resize_file(w.store, fs::file_size(w.store) / 2);
       },
       0,
       {titlePage, "damaged file set aside as"},
       {},
       [](World& w) {
         const Kept k = keptIn(w.store);
         EXPECT_TRUE(k.credentials);
         EXPECT_GT(k.rows, kStoredRows * 2 / 5);
         EXPECT_TRUE(fs::exists(w.store.string() + ".corrupt"));
       }},
      {"a store with a damaged header, damaged a second time",
       [](World& w) {
         writeFile(w.store.string() + ".corrupt", "the first damaged store");
         fillStore(w.store);
         damageBytes(w.store, 0, 100);
       },
       0,
       {titlePage, ".corrupt.1"},
       {},
       [](World& w) {
         const Kept k = keptIn(w.store);
         EXPECT_TRUE(k.credentials);
         EXPECT_EQ(k.rows, static_cast<size_t>(kStoredRows));
         EXPECT_EQ(readFile(w.store.string() + ".corrupt"), "the first damaged store");
         EXPECT_TRUE(fs::exists(w.store.string() + ".corrupt.1"));
       }},
  };

  // Each case is a world of its own (folder, settings, server): they run
  // side by side, a few at a time.
  auto runCase = [&](const Case& c) {
    SCOPED_TRACE(c.name);
    World w;
    writeFile(w.settings, w.goodSettings());
    c.damage(w);
    const auto damaged = w.run();
    // What the run wrote: its output and its debug log.
    const std::string shown = damaged.out + damaged.err + readFile(w.data / "debug.log");
    EXPECT_FALSE(damaged.timedOut) << shown;
    EXPECT_EQ(damaged.status, c.exitCode) << shown;
    for (const auto& text : c.shows) EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
    for (const auto& text : c.hides) EXPECT_EQ(shown.find(text), std::string::npos) << text << "\n" << shown;
    if (c.kept) c.kept(w);

    w.server.mend();
    writeFile(w.settings, w.goodSettings());
    const auto good = w.run();
    EXPECT_EQ(good.status, 0) << good.out << good.err;
    EXPECT_NE(good.out.find(titlePage), std::string::npos) << good.out << good.err;
    // A normal run keeps its checkpoints off standard error, in its debug log.
    EXPECT_EQ(good.err.find("Game.contentsStart"), std::string::npos) << good.err;
    EXPECT_NE(readFile(w.data / "debug.log").find("Game.contentsStart"), std::string::npos);
  };
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i)
    workers.emplace_back([&] {
      for (size_t k; (k = next++) < cases.size();) runCase(cases[k]);
    });
  for (auto& t : workers) t.join();
}

}  // namespace
}  // namespace qwd
