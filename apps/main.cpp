// The cardrpg client: the application's entry on the stage, in a desktop
// window or headless, both on the real clock.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/Production.h"
#include "config/Settings.h"
#include "movies/movieTimelines.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Log.h"
#include "platform/device/Devices.h"
#include "platform/device/StandInBilling.h"
#include "platform/device/StandInSocial.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/media/SdlMixerBackend.h"
#include "platform/media/Sounds.h"
#include "platform/net/HttpClient.h"
#include "platform/render/StageCapture.h"
#include "platform/render/StageWindow.h"
#include "platform/store/DataDirectory.h"
#include "platform/tween/TweenEngine.h"
#include "project/CommandLine.h"
#include "project/Game.h"
#include "project/MainAndroid.h"

namespace {

// Writes the screenshot; false (with a message) when it cannot be written.
bool writeScreenshot(const platform::Stage& stage, const std::filesystem::path& file) {
  // A platform::Error is turned into a result here because the caller is a timer callback inside
  // the running loop; it sets the exit status from the result.
  try {
    platform::StageCapture::toPng(stage, file.string());
    return true;
  } catch (const platform::Error& e) {
    std::fprintf(stderr, "cardrpg: %s\n", e.what());
    return false;
  }
}

// The HTTP client's limits: its own defaults, unless the settings lower or
// raise them.
platform::HttpClient::Options httpOptions(const qwd::Settings& settings) {
  platform::HttpClient::Options o;
  // Each row pairs a setting's name with a pointer to the int64_t member it fills, so a further
  // limit of that type needs only a further row.
  const std::pair<const char*, int64_t platform::HttpClient::Options::*> kFromSettings[] = {
      {"transferMinBytesPerSecond", &platform::HttpClient::Options::minBytesPerSecond},
      {"transferSlowStretchMs", &platform::HttpClient::Options::slowStretchMs}};
  // A setting that yields no number leaves its member at the client's own default.
  for (const auto& [name, member] : kFromSettings)
    if (auto n = settings.number(name)) o.*member = *n;
  return o;
}

std::filesystem::path assetsDir() {
  // A variable that is set but empty counts as unset, and the directory compiled into the program
  // is used instead.
  if (const char* assets = std::getenv("CARDRPG_ASSETS"); assets && *assets) return assets;
  return CARDRPG_ASSETS_DIR;
}

// Where the symbol library's checked copy is kept: the data directory's
// cache; nothing when that cannot be made.
std::optional<std::filesystem::path> libraryCopyFile() {
  // The copy only spares work at start, so failing to get a cache directory is no error: main then
  // loads the library without one.
  try {
    return platform::DataDirectory::cacheDir() / "library.copy";
  } catch (const platform::Error&) {
    return std::nullopt;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own name is skipped. The result holds either a text, the fault, or the parsed
  // options; a fault ends with status 2, while failures later in the start-up end with 1.
  auto parsed = qwd::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* fault = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "cardrpg: %s\n\n%s", fault->c_str(), qwd::CommandLine::usage().c_str());
    return 2;
  }
  const auto& options = std::get<qwd::CommandLine::Options>(parsed);
  if (options.help) {
    std::fputs(qwd::CommandLine::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    // The offline default is enough here, so the version can be printed before any settings are
    // chosen or the data directory is touched.
    qwd::Production embedded(qwd::Settings::offlineDefault());
    std::printf("cardrpg %s (app version %s)\n", embedded.appDisplayVersion.c_str(), embedded.appVersion.c_str());
    return 0;
  }

  if (options.dataDir) platform::DataDirectory::setRoot(*options.dataDir);

  // An optional, since it is filled inside the try; past the catch it always holds a value.
  std::optional<qwd::Settings> settings;
  try {
    settings = qwd::CommandLine::chooseSettings(options);
  } catch (const qwd::SettingsError& e) {
    std::fprintf(stderr, "cardrpg: %s\n", e.what());
    return 1;
  }
  // The debug log: standard error with the setting debugMode, else the file
  // debug.log of the data directory, written anew by every run.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> debugFile(nullptr, &std::fclose);
  if (settings->flag("debugMode").value_or(false)) {
    platform::setDebugLog(stderr);
  } else {
    // A log that cannot be opened does not stop the client: debugFile stays null, and null is what
    // setDebugLog then receives.
    try {
      debugFile.reset(std::fopen((platform::DataDirectory::ensureRoot() / "debug.log").string().c_str(), "w"));
    } catch (const platform::Error&) {
    }
    platform::setDebugLog(debugFile.get());
  }
  // Declared after debugFile and so destroyed before it: the log is detached on every return path
  // before the file is closed.
  struct DebugLogEnd {
    ~DebugLogEnd() { platform::setDebugLog(nullptr); }
  } debugLogEnd;

  try {
    if (auto copy = libraryCopyFile()) platform::Library::instance().loadDirectory(assetsDir() / "library", *copy);
    else platform::Library::instance().loadDirectory(assetsDir() / "library");
    // The timelines are bound to symbols of the loaded library, so this follows the load and
    // shares its error handling.
    qwd::movieTimelines::bindAll(platform::Library::instance());
  } catch (const platform::Error& e) {
    std::fprintf(stderr, "cardrpg: %s\n", e.what());
    return 1;
  }

  platform::RealClock clock;
  // Destruction runs in reverse order of declaration, so the loop outlives the HTTP client, the
  // tweens and the window, which all hold on to it. Keep it above them.
  platform::EventLoop loop(clock);
  platform::EventLoop::Scope scope(loop);
  platform::HttpClient http(loop, httpOptions(*settings));
  platform::HttpClient::Scope httpScope(http);
  platform::TweenEngine tweens(loop);
  auto stage = std::make_shared<platform::Stage>();
  stage->attach(loop);

  // All four stay empty in a plain headless run. Each scope is declared after what it depends on;
  // soundScope thus ends before the backend it refers to is destroyed.
  std::unique_ptr<platform::StageWindow> window;
  std::optional<platform::Devices::Scope> devices;
  std::unique_ptr<platform::SdlMixerBackend> sound;
  std::optional<platform::Sounds::Scope> soundScope;
  if (!options.headless) {
    std::string error;
    window = platform::StageWindow::open(*stage, loop, error);
    if (!window) {
      std::fprintf(stderr, "cardrpg: %s\n", error.c_str());
      return 1;
    }
    // Closing the window only ends loop.run(), so the clean-up at the end of main still takes
    // place.
    window->onQuit([&loop] { loop.quit(); });
    sound = std::make_unique<platform::SdlMixerBackend>(
        platform::SoundLibrary(platform::SoundLibrary::defaultDirectory()));
    soundScope.emplace(*sound);
  }

  // The desktop's services in the window; headless, none but the stand-ins asked for.
  if (window || options.billingStandIn || options.socialStandIn) {
    platform::DeviceSet set;
    if (window) set = platform::Devices::desktop(loop);
    try {
      if (options.billingStandIn)
        set.billing = platform::StandInBilling::open(platform::DataDirectory::ensureRoot() / "billing-stand-in");
      if (options.socialStandIn)
        set.social = platform::StandInSocial::open(platform::DataDirectory::ensureRoot() / "social-stand-in");
    } catch (const platform::Error& e) {
      std::fprintf(stderr, "cardrpg: %s\n", e.what());
      return 1;
    }
    devices.emplace(std::move(set));
  }

  int status = 0;
  // True only when nothing else would end a headless run. With a run time of 5000 ms, say, it is
  // false and the timer below ends the run instead.
  const bool endAtTitle = options.headless && !options.runForMs && !options.screenshot;
  if (options.headless) {
    // This callback and the next capture locals of main by reference although they are stored in
    // statics of Game, which is why both are reset after the loop.
    qwd::Game::onPageSetUp = [&](const qwd::Game::Route& page) {
      std::printf("%s %s\n", page.category.c_str(), platform::numberToText(page.num).c_str());
      std::fflush(stdout);
      // The quit is posted, not called, so that the page set-up now in progress can return first.
      if (endAtTitle && page.category == "up" && page.num == 1) loop.post([&loop] { loop.quit(); });
    };
    // Headless, nobody can tap the retry dialog: the run ends, and scripts
    // see the failure.
    qwd::Game::onLoadFailed = [&](const std::string& failure) {
      std::fprintf(stderr, "cardrpg: start-up failed: %s\n", platform::printableText(failure).c_str());
      std::fflush(stderr);
      status = 1;
      loop.post([&loop] { loop.quit(); });
    };
  }
  // Both timers are set before the loop runs and before the root is added, so their delays include
  // the start-up of the client.
  if (options.headless && options.runForMs) loop.setTimeout(*options.runForMs, [&loop] { loop.quit(); });
  if (options.screenshot)
    loop.setTimeout(options.afterMs, [&] {
      if (!writeScreenshot(*stage, *options.screenshot)) status = 1;
      // With a run time given, that timer ends the run: a picture at 2000 ms and a run time of
      // 5000 ms leave 3000 ms still to go. In a window the client simply carries on.
      if (options.headless && !options.runForMs) loop.quit();
    });

  auto root = std::make_shared<qwd::MainAndroid>(*settings);
  root->setName("root");
  // The root joins the stage from within the loop, so the work this triggers runs as a loop task.
  // An exception is caught inside the task and becomes status 1 and an orderly quit.
  loop.post([&] {
    try {
      stage->addChild(root);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "cardrpg: %s\n", e.what());
      status = 1;
      loop.quit();
    }
  });
  loop.run();
  // The statics outlive main's locals, so no callback may be left referring to loop or status.
  qwd::Game::onPageSetUp = nullptr;
  qwd::Game::onLoadFailed = nullptr;
  // The display tree is taken down while the loop, the HTTP client and the device and sound scopes
  // still exist, since they are destroyed only on return.
  stage->removeChildren();
  return status;
}
