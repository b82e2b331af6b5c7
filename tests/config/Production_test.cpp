/*
 * Writes small JSON files into a temporary directory and checks what a Production built from them
 * holds, or the one message that a bad file gives. Text goes through Settings::load and then into
 * Production. The failure helper turns a SettingsError from either step into a string, so that
 * tests can compare whole messages. The offline default takes no file.
 */
#include "config/Production.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "config/Settings.h"
#include "support/TempDir.h"

namespace qwd {
namespace {

namespace fs = std::filesystem;

// A temporary directory for settings files, removed after the test.
class SettingsFiles : public ::testing::Test {
 protected:
  // The unnamed stream is closed at the end of its statement, so the content is on disk before the
  // path is returned. Binary mode keeps the bytes exactly as given.
  fs::path write(const std::string& name, const std::string& content) {
    fs::path file = dir / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
  // The message of the SettingsError that loading and building throws, or "".
  std::string failure(const fs::path& file) {
    // Both steps stand inside the try, so an error from loading and one from building look the
    // same to the caller. Another exception type would escape and fail the test.
    try {
      Production env(Settings::load(file));
    } catch (const SettingsError& e) {
      return e.message();
    }
    return "";
  }

  // Must stay above dir, whose initialiser calls tempDir.path(): members are initialised in
  // declaration order.
  testsupport::TempDir tempDir;
  const fs::path& dir = tempDir.path();
};

// Sets neither dataSource, imageSource nor syncRemote, so the test that loads it also shows their
// defaults: server, server and on. The wireKey has the 16 characters that the check on it demands.
const char* kServerSettings = R"({
  "endpoint": "https://api.example.test/v1/",
  "endpointStatic": "https://static.example.test/3.2/collections/",
  "baseUrl": "https://static.example.test/3.2/resources/",
  "wireKey": "0123456789abcdef",
  "zohoAuthToken": "00112233445566778899aabbccddeeff",
  "username": "0123456789abcdef01234567",
  "password": "123456789",
  "facebookAppSecret": "ffeeddccbbaa99887766554433221100"
})";

TEST_F(SettingsFiles, OfflineDefaultRunsWithoutEndpointsOrSecrets) {
  Production env(Settings::offlineDefault());
  EXPECT_EQ(env.dataSource, "local");
  EXPECT_EQ(env.imageSource, "local");
  EXPECT_FALSE(env.syncRemote);
  EXPECT_FALSE(env.debugMode);
  EXPECT_TRUE(env.hideException);
  EXPECT_FALSE(env.forceUpdate);
  EXPECT_FALSE(env.forceToRegister);
  EXPECT_FALSE(env.specifyUser);
  EXPECT_EQ(env.appVersion, "3.2");
  EXPECT_EQ(env.appDisplayVersion, "Ver 3.2.1");
  EXPECT_TRUE(env.endpoint.empty());
  EXPECT_TRUE(env.wireKey.empty());
  EXPECT_TRUE(env.password.empty());
  EXPECT_TRUE(env.zohoEndpointPrefix.empty());
  EXPECT_EQ(env.fixedUsername, Common::DEFAULT_FIXED_USERNAME);
}

TEST_F(SettingsFiles, SettingsFileGivesTheProductionValues) {
  Production env(Settings::load(write("s.json", kServerSettings)));
  EXPECT_EQ(env.name(), "Production");
  EXPECT_EQ(env.dataSource, "server");
  EXPECT_EQ(env.imageSource, "server");
  EXPECT_TRUE(env.syncRemote);
  EXPECT_EQ(env.endpoint, "https://api.example.test/v1/");
  EXPECT_EQ(env.endpoint, env._endpoint);
  EXPECT_EQ(env.endpointStatic, "https://static.example.test/3.2/collections/");
  EXPECT_EQ(env.wireKey, "0123456789abcdef");
  EXPECT_EQ(env.password, "123456789");
  EXPECT_EQ(env.appVersion, env._appVersion);
}

TEST_F(SettingsFiles, SwitchesCanBeReplaced) {
  // Turning syncRemote off and taking images locally is what lets this file leave out endpoint and
  // baseUrl. The zoho source in turn needs both its token and its endpoint prefix.
  Production env(Settings::load(write("s.json", R"({"dataSource": "zoho", "zohoAuthToken": "t", "imageSource": "local",
      "zohoEndpointPrefix": "https://db.example.test/api/csv/qwd-master/view/", "fixedUsername": "local123",
      "syncRemote": false, "debugMode": true, "hideException": false})")));
  EXPECT_EQ(env.dataSource, "zoho");
  EXPECT_EQ(env.zohoEndpointPrefix, "https://db.example.test/api/csv/qwd-master/view/");
  EXPECT_EQ(env.fixedUsername, "local123");
  EXPECT_TRUE(env.debugMode);
  EXPECT_FALSE(env.hideException);
}

TEST_F(SettingsFiles, TheNetworkLimitsAreWholeNumbers) {
  // Stops at Settings and builds no Production, so the file may leave out the endpoints that the
  // default server source needs.
  Settings s = Settings::load(write(
      "s.json", R"({"transferMinBytesPerSecond": 1024, "resourceTimeLimitMs": 4000.0, "requestTimeoutMs": 2000})"));
  // A number written as 4000.0 still counts as whole, while 1.5 is refused in the table of bad
  // files.
  EXPECT_EQ(s.number("transferMinBytesPerSecond"), std::optional<int64_t>(1024));
  EXPECT_EQ(s.number("resourceTimeLimitMs"), std::optional<int64_t>(4000));
  EXPECT_EQ(s.number("requestTimeoutMs"), std::optional<int64_t>(2000));
  // A limit that the file does not set comes back as nullopt, not as a default number.
  EXPECT_EQ(s.number("transferSlowStretchMs"), std::nullopt);
}

TEST_F(SettingsFiles, BadFilesGiveOneClearError) {
  struct Case {
    const char* content;  // nullptr: no file
    const char* expected; // text after the file's name
  };
  // Each row expects one error even where several settings are missing, so the order of the checks
  // matters. The byte in a JSON error counts from 1 and may lie one past the end: the broken text
  // has 14 bytes up to its opening quote and 18 after it, 32 in all, hence byte 33. Control bytes
  // in a setting's name come out escaped, which keeps the message on one line.
  const std::vector<Case> cases = {
      {nullptr, ": cannot be read: No such file or directory"},
      {"{\"endpoint\": \"secret-in-a-broken", ": is not valid JSON (at byte 33)"},
      {"", ": is not valid JSON (at byte 1)"},
      {"[1, 2]", ": must hold one JSON object of settings"},
      {R"({"endpoit": "x"})", ": setting \"endpoit\" is unknown"},
      {R"({"syncRemote": "yes"})", ": setting \"syncRemote\" must be true or false"},
      {R"({"password": 123456789})", ": setting \"password\" must be a text"},
      {R"({"dataSource": "cloud"})", ": setting \"dataSource\" must be \"server\", \"local\" or \"zoho\""},
      {R"({"imageSource": "zoho"})", ": setting \"imageSource\" must be \"server\" or \"local\""},
      {R"({"debugMode": true})", ": setting \"endpointStatic\" is needed when dataSource is \"server\""},
      {R"({"dataSource": "local", "imageSource": "local"})", ": setting \"endpoint\" is needed when syncRemote is on"},
      {R"({"dataSource": "zoho", "imageSource": "local", "syncRemote": false})",
       ": setting \"zohoAuthToken\" is needed when dataSource is \"zoho\""},
      {R"({"dataSource": "zoho", "zohoAuthToken": "t", "imageSource": "local", "syncRemote": false})",
       ": setting \"zohoEndpointPrefix\" is needed when dataSource is \"zoho\""},
      {R"({"dataSource": "local", "imageSource": "local", "syncRemote": false, "fixedUsername": ""})",
       ": setting \"fixedUsername\" must not be empty"},
      {R"({"dataSource": "local", "syncRemote": false})", ": setting \"baseUrl\" is needed when imageSource is \"server\""},
      {R"({"dataSource": "local", "imageSource": "local", "syncRemote": false, "specifyUser": true, "username": "u"})",
       ": setting \"password\" is needed when specifyUser is on"},
      {R"({"dataSource": "local", "imageSource": "local", "endpoint": "e", "wireKey": "short-key"})",
       ": setting \"wireKey\" must be 16 characters (16 bytes)"},
      {R"({"transferSlowStretchMs": "3000"})", ": setting \"transferSlowStretchMs\" must be a whole number from 1 to 86400000"},
      {R"({"resourceTimeLimitMs": 0})", ": setting \"resourceTimeLimitMs\" must be a whole number from 1 to 86400000"},
      {R"({"resourceIdleTimeoutMs": 1.5})", ": setting \"resourceIdleTimeoutMs\" must be a whole number from 1 to 86400000"},
      {R"({"requestTimeoutMs": 86400001})", ": setting \"requestTimeoutMs\" must be a whole number from 1 to 86400000"},
      {R"({"debugMode": 1e999})", ": is not valid JSON (a number is out of range)"},
      {R"({"debugMode": -1e999, "password": "secret"})", ": is not valid JSON (a number is out of range)"},
      {R"({"end\u001b[2Jpoint\n": "x"})", ": setting \"end\\x1b[2Jpoint\\x0a\" is unknown"},
  };
  int n = 0;
  for (const auto& c : cases) {
    fs::path file = dir / ("case" + std::to_string(n++) + ".json");
    // A null content leaves the path without a file, which gives the "No such file" row.
    if (c.content) write(file.filename().string(), c.content);
    std::string message = failure(file);
    EXPECT_EQ(message, "settings file \"" + file.string() + "\"" + c.expected);
    // Two rows carry the word as a setting's value; a message may name the setting but must not
    // repeat what it holds.
    EXPECT_EQ(message.find("secret"), std::string::npos) << message;
  }
}

TEST_F(SettingsFiles, UnreadableFileAndDirectory) {
  EXPECT_EQ(failure(dir), "settings file \"" + dir.string() + "\": cannot be read: it is a directory");
  // A FIFO is refused without waiting for a writer.
  fs::path fifo = dir / "fifo.json";
  // An ordinary open for reading would block here, since nothing in the test opens the other end,
  // and the test would hang instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(failure(fifo), "settings file \"" + fifo.string() + "\": cannot be read: it is not a regular file");
  // A file past 1 MB is not read at all.
  fs::path big = write("big.json", "{\"endpoint\": \"" + std::string(1024 * 1024, 'x') + "\"}");
  // The file has 1048576 letters plus 16 bytes of JSON around them, so it is just past the limit.
  EXPECT_EQ(failure(big), "settings file \"" + big.string() + "\": cannot be read: it is larger than 1048576 bytes");
  // Permission bits do not stop root, so the last check would fail there. The skip leaves the test
  // at once and has to stay below the checks that hold for every user.
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  fs::path file = write("locked.json", "{}");
  // The mode is taken away after the content is written. Deleting the file later depends on the
  // directory's permissions, not on these.
  chmod(file.c_str(), 0);
  EXPECT_EQ(failure(file), "settings file \"" + file.string() + "\": cannot be read: Permission denied");
}

}  // namespace
}  // namespace qwd
