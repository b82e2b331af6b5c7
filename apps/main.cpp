// The cardrpg client. For now it starts the runtime core, reads the
// configuration, prints the display version and the configured data source,
// and exits.
#include <cstdio>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "connector/Logger.h"
#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"
#include "platform/store/DataDirectory.h"
#include "project/CommandLine.h"
#include "project/Configurator.h"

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

  platform::RealClock clock;
  platform::EventLoop loop(clock);
  platform::EventLoop::Scope scope(loop);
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
    }
    loop.quit();
  });
  loop.run();
  return status;
}
