/*
 * Checks how program arguments become options and how those options pick a settings source.
 * CommandLine::parse returns a variant holding either the parsed options or a fault text, and the
 * first test walks tables of good and bad arguments through it. The ChooseSettings tests build a
 * temporary directory tree and pass options straight to chooseSettings, which uses a named file
 * first, then one beside the data directory, then the offline default.
 */
#include "project/CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace qwd {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, ParsesOptionsAndRefusesFaults) {
  struct Case {
    std::vector<std::string> args;
    std::string fault;  // "" when the arguments are good
    std::optional<fs::path> dataDir;
    std::optional<fs::path> settings;
  };
  const std::vector<Case> cases = {
      {{}, "", std::nullopt, std::nullopt},
      {{"--data-dir", "/tmp/d", "--settings", "s.json"}, "", fs::path("/tmp/d"), fs::path("s.json")},
      {{"--data-dir=/tmp/d", "--settings=s.json"}, "", fs::path("/tmp/d"), fs::path("s.json")},
      {{"--data-dir"}, "--data-dir needs a value", std::nullopt, std::nullopt},
      {{"--settings="}, "--settings needs a value", std::nullopt, std::nullopt},
      {{"--settingsfile"}, "unknown argument \"--settingsfile\"", std::nullopt, std::nullopt},
      {{"play"}, "unknown argument \"play\"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    auto parsed = CommandLine::parse(c.args);
    if (!c.fault.empty()) {
      // ASSERT stops the test here if parse accepted the arguments; the std::get below would
      // otherwise throw.
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
      EXPECT_EQ(std::get<std::string>(parsed), c.fault);
      continue;
    }
    // The streamed std::get is evaluated only when the assertion fails, so it does not throw for
    // good arguments.
    ASSERT_TRUE(std::holds_alternative<CommandLine::Options>(parsed)) << std::get<std::string>(parsed);
    const auto& o = std::get<CommandLine::Options>(parsed);
    EXPECT_EQ(o.dataDir, c.dataDir);
    EXPECT_EQ(o.settings, c.settings);
  }
  // Only plain digits within range are accepted: a sign, a fraction and an exponent are refused,
  // and 99999999999 is refused for its size, being beyond a 32-bit int.
  for (const auto& [args, fault] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--after", "-5"}, "--after needs a whole number of milliseconds"},
           {{"--after=1.5"}, "--after needs a whole number of milliseconds"},
           {{"--after", "99999999999"}, "--after needs a whole number of milliseconds"},
           {{"--run-for", "1e3"}, "--run-for needs a whole number of milliseconds"},
           {{"--screenshot"}, "--screenshot needs a value"}}) {
    auto parsed = CommandLine::parse(args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), fault);
  }
  auto shot = std::get<CommandLine::Options>(CommandLine::parse({"--headless", "--screenshot", "s.png", "--after=1500"}));
  EXPECT_TRUE(shot.headless);
  EXPECT_EQ(shot.screenshot, fs::path("s.png"));
  EXPECT_EQ(shot.afterMs, 1500);
  // --after does not imply --run-for; an option that was not given stays absent instead of
  // becoming 0.
  EXPECT_FALSE(shot.runForMs);
  auto timed = std::get<CommandLine::Options>(CommandLine::parse({"--headless", "--run-for=60000"}));
  EXPECT_EQ(timed.runForMs, 60000);
  auto standIns = std::get<CommandLine::Options>(CommandLine::parse({"--billing-stand-in", "--social-stand-in"}));
  EXPECT_TRUE(standIns.billingStandIn);
  EXPECT_TRUE(standIns.socialStandIn);
  auto flags = std::get<CommandLine::Options>(CommandLine::parse({"--help", "--version"}));
  EXPECT_FALSE(flags.billingStandIn);
  EXPECT_FALSE(flags.socialStandIn);
  EXPECT_FALSE(flags.headless);
  EXPECT_FALSE(flags.screenshot);
  EXPECT_TRUE(flags.help);
  EXPECT_TRUE(flags.version);
}

class ChooseSettings : public ::testing::Test {
 protected:
  ChooseSettings() {
    std::string pattern = (fs::temp_directory_path() / "cardrpg-cli-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and pattern
    // holds the real path afterwards.
    if (mkdtemp(pattern.data())) root = pattern;
    fs::create_directories(root / "data");
  }
  ~ChooseSettings() override {
    // The error_code overload keeps a failed clean-up from throwing a filesystem error out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

TEST_F(ChooseSettings, OfflineDefaultWithoutAnyFile) {
  CommandLine::Options o;
  o.dataDir = root / "data";
  EXPECT_EQ(CommandLine::chooseSettings(o).origin(), Settings::offlineDefault().origin());
}

TEST_F(ChooseSettings, FileBesideTheDataDirectoryIsRead) {
  std::ofstream(root / CommandLine::kSettingsFileName) << R"({"dataSource": "local", "imageSource": "local",
      "syncRemote": false, "debugMode": true})";
  // The second form ends in a slash. The standard parent_path of "x/data/" is "x/data" and not
  // "x", so a plain parent lookup would search inside the data directory and miss the file.
  for (fs::path dataDir : {root / "data", fs::path(root.string() + "/data/")}) {
    CommandLine::Options o;
    o.dataDir = dataDir;
    Settings s = CommandLine::chooseSettings(o);
    EXPECT_EQ(s.flag("debugMode"), true) << dataDir;
  }
}

TEST_F(ChooseSettings, NamedFileWinsAndMustExist) {
  // This file has no forceUpdate, so the true read below can only come from named.json. It also
  // stays in place for the last check, showing that a missing named file is an error and not a
  // reason to fall back.
  std::ofstream(root / CommandLine::kSettingsFileName) << "{}";
  std::ofstream(root / "named.json") << R"({"forceUpdate": true})";
  CommandLine::Options o;
  o.dataDir = root / "data";
  o.settings = root / "named.json";
  EXPECT_EQ(CommandLine::chooseSettings(o).flag("forceUpdate"), true);
  o.settings = root / "missing.json";
  EXPECT_THROW(CommandLine::chooseSettings(o), SettingsError);
}

}  // namespace
}  // namespace qwd
