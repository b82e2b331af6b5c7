// The cardrpg client. For now it starts the runtime core, reads the
// configuration, prints the display version and the configured data source,
// and shows the stage: in a desktop window, or headless on a virtual clock.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "connector/Logger.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/EventLoop.h"
#include "platform/device/Devices.h"
#include "platform/display/Stage.h"
#include "platform/media/SdlMixerBackend.h"
#include "platform/media/Sounds.h"
#include "platform/render/StageCapture.h"
#include "platform/render/StageWindow.h"
#include "platform/store/DataDirectory.h"
#include "project/CommandLine.h"
#include "project/Configurator.h"

namespace {

// Writes the screenshot; false (with a message) when it cannot be written.
bool writeScreenshot(const platform::Stage& stage, const std::filesystem::path& file) {
  try {
    platform::StageCapture::toPng(stage, file.string());
    return true;
  } catch (const platform::Error& e) {
    std::fprintf(stderr, "cardrpg: %s\n", e.what());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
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
    qwd::Production embedded(qwd::Settings::offlineDefault());
    std::printf("cardrpg %s (app version %s)\n", embedded.appDisplayVersion.c_str(), embedded.appVersion.c_str());
    return 0;
  }

  if (options.dataDir) platform::DataDirectory::setRoot(*options.dataDir);

  // Headless runs keep time on a virtual clock and use no device services
  // or sound device; the window runs on the real clock.
  std::unique_ptr<platform::Clock> clock;
  if (options.headless) clock = std::make_unique<platform::ManualClock>();
  else clock = std::make_unique<platform::RealClock>();
  platform::EventLoop loop(*clock);
  platform::EventLoop::Scope scope(loop);
  auto stage = std::make_shared<platform::Stage>();
  stage->attach(loop);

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
    window->onQuit([&loop] { loop.quit(); });
    devices.emplace(platform::Devices::desktop(loop));
    sound = std::make_unique<platform::SdlMixerBackend>(
        platform::SoundLibrary(platform::SoundLibrary::defaultDirectory()));
    soundScope.emplace(*sound);
  }

  int status = 0;
  loop.post([&] {
    try {
      [[maybe_unused]] qwd::Logger logger;
      qwd::Logger::passCheckPoint("Main.Main");
      qwd::Configurator::init(qwd::CommandLine::chooseSettings(options));
      const qwd::Production& env = qwd::Configurator::envConfig();
      std::printf("%s\n", env.appDisplayVersion.c_str());
      std::printf("data source: %s\n", env.dataSource.c_str());
    } catch (const qwd::SettingsError& e) {
      std::fprintf(stderr, "cardrpg: %s\n", e.what());
      status = 1;
      loop.quit();
    }
  });

  if (options.headless) {
    loop.drain();
    if (status == 0 && options.screenshot) {
      loop.advance(options.afterMs);
      if (!writeScreenshot(*stage, *options.screenshot)) status = 1;
    }
    return status;
  }

  if (options.screenshot)
    loop.setTimeout(options.afterMs, [&] {
      if (!writeScreenshot(*stage, *options.screenshot)) status = 1;
    });
  loop.run();
  return status;
}
