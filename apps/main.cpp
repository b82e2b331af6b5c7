// The cardrpg client. For now it starts the runtime core, reads the
// configuration, prints the display version and the configured data source,
// and exits.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "config/Settings.h"
#include "connector/Logger.h"
#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"
#include "project/Configurator.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFileName = "cardrpg-settings.json";

struct Options {
  bool help = false;
  bool version = false;
  std::optional<fs::path> dataDir;
  std::optional<fs::path> settings;
};

void printUsage(std::FILE* out) {
  std::fprintf(out,
               "Usage: cardrpg [--data-dir DIR] [--settings FILE]\n"
               "       cardrpg --help | --version\n"
               "\n"
               "  --data-dir DIR   where the client keeps its data (default: $XDG_DATA_HOME/cardrpg,\n"
               "                   or ~/.local/share/cardrpg)\n"
               "  --settings FILE  the settings file (JSON): endpoints, keys and switches. Without it,\n"
               "                   %s next to the data directory is read when present;\n"
               "                   otherwise the client runs offline on local data.\n"
               "  --help           show this text\n"
               "  --version        show the version\n",
               kSettingsFileName);
}

// Parses the arguments; nullopt after printing the fault on stderr.
std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto valueOf = [&](std::string_view name) -> std::optional<std::string> {
      if (arg == name) {
        if (i + 1 >= argc) {
          std::fprintf(stderr, "cardrpg: %s needs a value\n", std::string(name).c_str());
          return std::nullopt;
        }
        return std::string(argv[++i]);
      }
      return std::string(arg.substr(name.size() + 1));
    };
    auto is = [&](std::string_view name) {
      return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=');
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (is("--data-dir")) {
      auto v = valueOf("--data-dir");
      if (!v || v->empty()) return std::nullopt;
      o.dataDir = *v;
    } else if (is("--settings")) {
      auto v = valueOf("--settings");
      if (!v || v->empty()) return std::nullopt;
      o.settings = *v;
    } else {
      std::fprintf(stderr, "cardrpg: unknown argument \"%s\"\n", argv[i]);
      return std::nullopt;
    }
  }
  return o;
}

fs::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "cardrpg";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "cardrpg";
  return fs::current_path() / "cardrpg-data";
}

// The settings named on the command line, else the file next to the data
// directory when there is one, else the offline default.
qwd::Settings chooseSettings(const Options& o) {
  if (o.settings) return qwd::Settings::load(*o.settings);
  fs::path dataDir = o.dataDir.value_or(defaultDataDir());
  fs::path beside = fs::absolute(dataDir).lexically_normal().parent_path() / kSettingsFileName;
  std::error_code ec;
  if (fs::exists(beside, ec)) return qwd::Settings::load(beside);
  return qwd::Settings::offlineDefault();
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse(argc, argv);
  if (!options) {
    printUsage(stderr);
    return 2;
  }
  if (options->help) {
    printUsage(stdout);
    return 0;
  }
  if (options->version) {
    qwd::Production embedded(qwd::Settings::offlineDefault());
    std::printf("cardrpg %s (app version %s)\n", embedded.appDisplayVersion.c_str(), embedded.appVersion.c_str());
    return 0;
  }

  platform::RealClock clock;
  platform::EventLoop loop(clock);
  platform::EventLoop::Scope scope(loop);
  int status = 0;
  loop.post([&] {
    try {
      [[maybe_unused]] qwd::Logger logger;
      qwd::Logger::passCheckPoint("Main.Main");
      qwd::Configurator::init(chooseSettings(*options));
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
