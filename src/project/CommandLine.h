#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "config/Settings.h"

namespace qwd {

// The command line of the cardrpg executable.
class CommandLine {
 public:
  // The settings file looked up beside the data directory.
  static constexpr const char* kSettingsFileName = "cardrpg-settings.json";

  struct Options {
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> settings;
    // No window: the stage runs on a virtual clock.
    bool headless = false;
    // Writes a PNG of the stage, `afterMs` of run time after the start.
    std::optional<std::filesystem::path> screenshot;
    int64_t afterMs = 0;
    // A headless run ends this many milliseconds after the start instead of
    // when the title page opens.
    std::optional<int64_t> runForMs;
    // The desktop's stand-ins for the store and the social networks (in
    // folders of the data directory); without them both are unavailable.
    bool billingStandIn = false;
    bool socialStandIn = false;
  };

  // Reads --help, --version, --data-dir DIR, --settings FILE, --headless,
  // --screenshot FILE, --after MS, --run-for MS, --billing-stand-in and
  // --social-stand-in (values also written --name=VALUE). Gives the options, or the text of the fault.
  static std::variant<Options, std::string> parse(const std::vector<std::string>& args);

  // The usage text.
  static std::string usage();

  // $XDG_DATA_HOME/cardrpg, else ~/.local/share/cardrpg.
  static std::filesystem::path defaultDataDir();

  // The settings named by --settings; else kSettingsFileName in the folder
  // that holds the data directory, when that file exists; else the offline
  // default. Throws SettingsError when the chosen file cannot be used.
  static Settings chooseSettings(const Options& options);
};

}  // namespace qwd
