#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "connector/Utils.h"
#include "models/ModelManager.h"
#include "models/dataController.h"
#include "models/io/LocalKVS.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDriver.h"
#include "platform/display/TextField.h"
#include "platform/media/RecordingSoundBackend.h"
#include "platform/media/Sounds.h"
#include "platform/net/HttpClient.h"
#include "platform/store/DataDirectory.h"
#include "platform/tween/TweenEngine.h"
#include "project/Game.h"
#include "support/LoopbackServer.h"
#include "support/NetFixture.h"
#include "support/RefusedPort.h"
#include "support/TempDir.h"
#include "view/setup/PageController.h"
#include "view/setup/contentsSetUp.h"

namespace testsupport {

// The folder of the bundled assets (set by CTest; the source tree otherwise).
inline std::filesystem::path bundledAssets() {
  const char* env = std::getenv("CARDRPG_ASSETS");
  return env ? env : "assets";
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The application's symbol library, loaded once per test binary (unless
// another test of the binary loaded it).
inline void loadBundledLibrary() {
  if (!platform::Library::instance().has("initialPage"))
    platform::Library::instance().loadDirectory(bundledAssets() / "library");
}

// What a probe page saw: the page clip's name, the step, the manual-clock
// time and the facade it received.
struct ProbeStep {
  std::string page;
  std::string step;
  int64_t ms = 0;
  qwd::dataController* facade = nullptr;
  bool lockFree = false;
};

inline std::vector<ProbeStep>& probeSteps() {
  static std::vector<ProbeStep> steps;
  return steps;
}

// A page controller that records its construction and each step it runs.
template <bool Open, bool Data>
class ProbePage final : public qwd::PageController {
 public:
  ProbePage(Clip clip, qwd::dataController* facade, qwd::PageShell& game) : PageController(std::move(clip), facade, game) {
    note("construct");
  }
  bool hasOpenContents() const override { return Open; }
  void openContents() override { note("open"); }
  bool hasDataLoading() const override { return Data; }
  void dataLoading() override { note("data"); }
  void closeContents() override { note("close"); }

 private:
  void note(const char* step) {
    probeSteps().push_back({clip_->name(), step, platform::EventLoop::current().nowMs(), facade_,
                            qwd::Game::instance ? qwd::Game::instance->changeLock() : true});
  }
};

template <bool Open, bool Data>
std::unique_ptr<qwd::PageController> makeProbe(qwd::PageController::Clip clip, qwd::dataController* facade,
                                               qwd::PageShell& game) {
  return std::make_unique<ProbePage<Open, Data>>(std::move(clip), facade, game);
}

// The shell on a manual-clock stage with tweens, recorded sounds, a data
// directory of its own, the bundled symbol library, and the master-data pipeline
// fetching the bundled collections from a static endpoint on loopback
// (`statics`); resource files come from the bundled pictures. `staticBase`
// may point elsewhere (`refused`) to take the endpoint down.
class ShellFixture : public NetFixture {
 protected:
  void SetUp() override {
    platform::DataDirectory::setRoot(dataDir.path());
    warmCache().copyInto(platform::DataDirectory::cacheDir());
    loadBundledLibrary();
    probeSteps().clear();
    qwd::Game::hideException = true;
    qwd::ModelManager::clearAll();
    statics.onRequest([](const httplib::Request& req, httplib::Response& res) {
      std::string name = req.path.substr(1);
      if (name.ends_with(".csv")) name.resize(name.size() - 4);
      auto file = bundledAssets() / "resourcesForLocalMode" / "utf-8" / (name + ".csv");
      if (name.find('/') != std::string::npos || !std::filesystem::exists(file)) {
        res.status = 404;
        return;
      }
      res.set_content(readFile(file), "text/csv");
    });
    staticBase = statics.url();
    qwd::ModelManager::setCollectionFetcher([this](std::string_view name) {
      if (name == "updates") ++updateFetches;
      platform::HttpRequest req;
      req.url = staticBase + std::string(name) + ".csv";
      req.timeoutMs = 20000;
      return http.send(req).then([](const platform::HttpResponse& r) -> platform::Value {
        if (r.status != 200) throw platform::Error("HTTP " + std::to_string(r.status));
        if (r.body.empty()) return platform::Value();
        std::vector<std::string> lines;
        std::istringstream in(r.body);
        for (std::string line; std::getline(in, line);) {
          if (!line.empty() && line.back() == '\r') line.pop_back();
          lines.push_back(line);
        }
        platform::Value::List rows;
        for (auto& row : qwd::Utils::csv2RawObjsWithRegExp(lines)) rows.emplace_back(std::move(row));
        return rows;
      });
    });
    // The bundled pictures and animations, as the client's local source
    // serves them; an animation the bundle lacks stands in as a short blank one.
    qwd::ModelManager::setResourceFetcher([](std::string_view path) {
      std::string p(path);
      auto file = bundledAssets() / "resourcesForLocalMode" / p;
      if (std::filesystem::exists(file)) {
        std::string bytes = readFile(file);
        return platform::Promise<std::vector<uint8_t>>::resolved({bytes.begin(), bytes.end()});
      }
      if (p.starts_with("images/"))
        return platform::Promise<std::vector<uint8_t>>::rejected(platform::Error("no file " + p));
      std::string anim = kAnimation;
      return platform::Promise<std::vector<uint8_t>>::resolved({anim.begin(), anim.end()});
    });
  }

  void TearDown() override {
    if (game && game->facade()) warmCache().keepFrom(platform::DataDirectory::cacheDir());
    if (game) game->removeFromParent();
    game.reset();
    for (const auto& c : qwd::contentsSetUp::categories())
      for (size_t i = 0; i < qwd::contentsSetUp::table(c).size(); ++i)
        qwd::contentsSetUp::setControllerFactory(c, static_cast<int>(i), nullptr);
    qwd::ModelManager::setCollectionFetcher(nullptr);
    qwd::ModelManager::setResourceFetcher(nullptr);
    qwd::ModelManager::clearAll();
    qwd::LocalKVS::close();
    platform::DataDirectory::setRoot("");
  }

  // Constructs the shell on the stage (the clock starts counting from now).
  void launch() {
    game = std::make_shared<qwd::Game>(*stage);
    game->setName("game");
    stage->addChild(game);
  }

  // Lets real I/O run (the manual clock still) until the facade exists or
  // the busy slot holds the retry dialog; true when `done` held.
  bool pumpUntil(const std::function<bool()>& done, int64_t realMs = 20000) {
    return loop.runUntil(done, realMs);
  }

  // Launches and runs the start-up to the title page on the manual clock.
  void launchToTitle() {
    launch();
    driver.advance(200);
    ASSERT_TRUE(pumpUntil([&] { return game->facade() != nullptr; })) << "the pipeline resolves";
    advanceUntil([&] { return game->setup->contents() && game->setup->contents()->name() == "topPage"; }, 2000);
    driver.advance(600);
  }

  // Moves the manual clock in frame steps until `done` holds or `maxMs` passed.
  bool advanceUntil(const std::function<bool()>& done, int64_t maxMs) {
    for (int64_t t = 0; t < maxMs && !done(); t += 10) driver.advance(10);
    return done();
  }

  // Every text field below `root` whose plain text is `text`.
  static bool hasText(const platform::DisplayObject& root, const std::string& text) {
    if (auto* t = dynamic_cast<const platform::TextField*>(&root); t && t->text() == text) return true;
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
      for (const auto& child : c->children())
        if (hasText(*child, text)) return true;
    return false;
  }

  static std::string currentPage(const qwd::Game& g) {
    return g.setup->contents() ? g.setup->contents()->name() : "";
  }

  static constexpr const char* kAnimation =
      R"({"format":"cardrpg-animation","version":1,"root":{"name":"root","kind":"movie","children":[)"
      R"({"name":"main","kind":"movie","frames":2,"labels":{"start":1,"end":2},"children":[]}]}})";

  // The model cache files of the first start-up of the binary that got as
  // far as the facade. Later tests start with a copy of them in their own
  // data directory, as a second run of the client does, which keeps their
  // start-ups short; nothing else (the key-value store, the sound switches)
  // carries over from one test to the next.
  class WarmCache {
   public:
    void copyInto(const std::filesystem::path& cacheDir) const {
      if (!kept_) return;
      using std::filesystem::copy_options;
      std::filesystem::create_directories(cacheDir);
      for (const auto& entry : std::filesystem::directory_iterator(copy_.path()))
        std::filesystem::copy(entry.path(), cacheDir / entry.path().filename(),
                              copy_options::recursive | copy_options::overwrite_existing);
    }
    void keepFrom(const std::filesystem::path& cacheDir) {
      if (kept_ || !std::filesystem::is_directory(cacheDir)) return;
      for (const auto& entry : std::filesystem::directory_iterator(cacheDir))
        std::filesystem::copy(entry.path(), copy_.path() / entry.path().filename(),
                              std::filesystem::copy_options::recursive);
      kept_ = true;
    }

   private:
    TempDir copy_;
    bool kept_ = false;
  };
  static WarmCache& warmCache() {
    static WarmCache cache;
    return cache;
  }

  TempDir dataDir;

  platform::RecordingSoundBackend sounds;
  platform::Sounds::Scope soundScope{sounds};
  platform::TweenEngine tweens{loop};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  platform::StageDriver driver{*stage, loop};
  LoopbackServer statics;
  std::string staticBase;
  // A port where nothing answers.
  testsupport::RefusedPort refused;
  std::atomic<int> updateFetches{0};
  std::shared_ptr<qwd::Game> game;
};

}  // namespace testsupport
