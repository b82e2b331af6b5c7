/*
 * Turns the argument list into an Options value or a fault text, then picks the settings that go
 * with those options. Parsing is driven by two tables, one for switches and one for options with a
 * value, whose pointers lead straight to the fields to fill. It stops at the first fault and
 * touches no file; only chooseSettings looks at the disk. A repeated option keeps its last value.
 */
#include "project/CommandLine.h"

#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <string_view>

namespace qwd {

namespace fs = std::filesystem;

std::variant<CommandLine::Options, std::string> CommandLine::parse(const std::vector<std::string>& args) {
  Options o;
  // Held as paths so that one table type serves all options with a value; they become numbers
  // after the loop, so only the last of several --after values is checked.
  std::optional<fs::path> after, runFor;
  const std::pair<std::string_view, std::optional<fs::path>*> valued[] = {{"--data-dir", &o.dataDir},
                                                                          {"--settings", &o.settings},
                                                                          {"--screenshot", &o.screenshot},
                                                                          {"--after", &after},
                                                                          {"--run-for", &runFor}};
  // A switch must match whole: --headless=1 matches neither table and is reported as unknown.
  const std::pair<std::string_view, bool*> flags[] = {{"--help", &o.help},
                                                      {"-h", &o.help},
                                                      {"--version", &o.version},
                                                      {"--headless", &o.headless},
                                                      {"--billing-stand-in", &o.billingStandIn},
                                                      {"--social-stand-in", &o.socialStandIn}};
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    bool flagged = false;
    for (const auto& [name, flag] : flags)
      if (arg == name) *flag = flagged = true;
    if (flagged) continue;
    bool matched = false;
    for (const auto& [name, target] : valued) {
      std::string value;
      // Two spellings are accepted. For "--after=250" the name has 7 characters, the character at
      // index 7 is '=', and the value starts at index 8. "--afterx=1" fails at index 7 and goes on
      // to the next name.
      if (arg == name) {
        if (i + 1 >= args.size()) return std::string(name) + " needs a value";
        // Advancing i consumes the value, so the outer loop never reads it as an option, even if
        // it begins with dashes.
        value = args[++i];
      } else if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
      } else {
        continue;
      }
      // Catches "--after=" as well as a separate empty argument, so the number checks below always
      // have at least one character.
      if (value.empty()) return std::string(name) + " needs a value";
      *target = value;
      matched = true;
      break;
    }
    if (!matched) return "unknown argument \"" + std::string(arg) + "\"";
  }
  if (after) {
    const std::string text = after->string();
    // At most nine digits means at most 999999999, about eleven and a half days, so stoll can
    // neither overflow nor meet a non-number. Signs, spaces and decimal points are refused.
    if (text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
      return "--after needs a whole number of milliseconds";
    o.afterMs = std::stoll(text);
  }
  if (runFor) {
    const std::string text = runFor->string();
    if (text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
      return "--run-for needs a whole number of milliseconds";
    // An absent --run-for leaves the optional empty, which stays distinct from a given 0.
    o.runForMs = std::stoll(text);
  }
  return o;
}

std::string CommandLine::usage() {
  // The explicit std::string makes the + operators work, since kSettingsFileName is a pointer and
  // cannot be joined like adjacent literals.
  return std::string(
             "Usage: cardrpg [--data-dir DIR] [--settings FILE] [--headless [--run-for MS]] [--screenshot FILE [--after MS]]\n"
             "               [--billing-stand-in] [--social-stand-in]\n"
             "       cardrpg --help | --version\n"
             "\n"
             "  --data-dir DIR   where the client keeps its data (default: $XDG_DATA_HOME/cardrpg,\n"
             "                   or ~/.local/share/cardrpg)\n"
             "  --settings FILE  the settings file (JSON): endpoints, keys and switches. Without it,\n"
             "                   ") +
         kSettingsFileName +
         " next to the data directory is read when present;\n"
         "                   otherwise the client runs offline on local data.\n"
         "  --headless       run without a window, on the real clock, printing the address of\n"
         "                   each page as it opens (\"up 0\", \"up 1\" ...); the run ends when the\n"
         "                   title page opens; a start-up that fails ends it with exit code 1\n"
         "  --run-for MS     a headless run ends MS milliseconds after the start instead\n"
         "  --screenshot FILE  write a PNG picture of the screen, MS milliseconds of run time\n"
         "                   after the start (--after MS, default 0); a headless run then ends\n"
         "  --billing-stand-in  a stand-in store for the magic-stone shop: its purchases, their\n"
         "                   signing key (public half in public-key.txt, for the settings'\n"
         "                   googlePlayLicenseKey and devserver --billing-key-file), the\n"
         "                   unconsumed inventory and an optional behaviour.json live in\n"
         "                   DIR/billing-stand-in of the data directory\n"
         "  --social-stand-in  stand-in social networks: posts succeed and are kept (picture and\n"
         "                   message) in DIR/social-stand-in, with an optional behaviour.json\n"
         "                   there; without these two, billing and the social networks are\n"
         "                   unavailable\n"
         "  --help           show this text\n"
         "  --version        show the version\n";
}

fs::path CommandLine::defaultDataDir() { return platform::DataDirectory::defaultRoot(); }

Settings CommandLine::chooseSettings(const Options& options) {
  // A named file is loaded without an existence test, so a missing one is an error and never falls
  // back to the defaults.
  if (options.settings) return Settings::load(*options.settings);
  // Made absolute first because a bare relative name such as "data" has an empty parent. From
  // /home/u it becomes /home/u/data, and the file is sought in /home/u.
  fs::path dataDir = fs::absolute(options.dataDir.value_or(defaultDataDir())).lexically_normal();
  // "dir/" normalises to "dir/" with an empty file name; its parent is "dir".
  if (!dataDir.has_filename()) dataDir = dataDir.parent_path();
  fs::path beside = dataDir.parent_path() / kSettingsFileName;
  std::error_code ec;
  // With the error code, a failed lookup, such as one for lack of permission, counts as no file
  // instead of throwing.
  if (fs::exists(beside, ec)) return Settings::load(beside);
  return Settings::offlineDefault();
}

}  // namespace qwd
