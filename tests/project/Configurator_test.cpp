/*
 * Checks how Configurator::init turns settings into the current environment and copies their
 * values into the static fields of other classes. Most tests write JSON to a temporary file, load
 * it as Settings, call init and then read those fields or the captured log. Since the fields are
 * shared by the whole process, the fixture resets some of them around each test. Calling init
 * without arguments applies the offline default, which also serves to show that a later init
 * replaces what an earlier one set.
 */
#include "project/Configurator.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "models/TempStore.h"
#include "models/io/Crypt.h"
#include "models/io/RESTClientRails.h"
#include "models/io/RESTClientZoho.h"
#include "models/io/RemoteStore.h"
#include "models/io/RemoteStoreImpl.h"
#include "models/statics/InitialUser.h"
#include "platform/core/Log.h"
#include "project/ConfiguratorAndroid.h"
#include "support/TempDir.h"

namespace qwd {
namespace {

class ConfiguratorTest : public ::testing::Test {
 protected:
  void SetUp() override { TempStore::resetClassState(); }
  void TearDown() override {
    TempStore::resetClassState();
    RESTClientZoho::resetClassState();
    InitialUser::fixedUsername.clear();
  }
  // The unnamed stream is closed at the end of its statement, so the text is on disk before load
  // reads it. Each call overwrites the same file.
  Settings settingsWith(const std::string& json) {
    const auto file = dir.path() / "settings.json";
    std::ofstream(file) << json;
    return Settings::load(file);
  }
  testsupport::TempDir dir;
};

TEST_F(ConfiguratorTest, CopiesInTheStartUpOrder) {
  std::vector<std::string_view> order;
  // The whole sequence is compared, so adding, dropping or moving a copy step fails this test
  // until the expected list follows.
  for (const auto& step : Configurator::copySteps()) order.push_back(step.setting);
  EXPECT_EQ(order, (std::vector<std::string_view>{"debugMode", "forceUpdate", "forceToRegister", "endpoint", "dataSource",
                                                  "imageSource", "hideException", "appVersion", "appDisplayVersion",
                                                  "endpointStatic", "baseUrl", "zohoAuthToken", "urlToStore",
                                                  "syncRemote", "specifyUser", "username", "password"}));
  // ASSERT guards the index below, which would be out of bounds on an empty list.
  ASSERT_EQ(ConfiguratorAndroid::copySteps().size(), 1u);
  EXPECT_EQ(ConfiguratorAndroid::copySteps()[0].setting, "googlePlayLicenseKey");
}

TEST_F(ConfiguratorTest, OfflineDefaultIsTheEnvironmentWithoutArguments) {
  Configurator::init();
  EXPECT_EQ(Configurator::envConfig().dataSource, "local");
  EXPECT_FALSE(TempStore::debugMode);
}

TEST_F(ConfiguratorTest, TheDevelopmentSourcesTakeTheirSettingsUnlogged) {
  // The capture has to exist before init runs, or the lines logged during the copy would be
  // missed.
  platform::LogCapture capture;
  Configurator::init(settingsWith(R"({"dataSource": "local", "imageSource": "local", "syncRemote": false,
      "zohoEndpointPrefix": "https://db.example.test/api/csv/qwd-master/view/", "fixedUsername": "LOCALUSR"})"));
  EXPECT_EQ(RESTClientZoho::endpointPrefix, "https://db.example.test/api/csv/qwd-master/view/");
  EXPECT_EQ(InitialUser::fixedUsername, "LOCALUSR");
  EXPECT_FALSE(capture.contains("LOCALUSR"));
  // Without them: no database address, and the offline template's default account.
  Configurator::init();
  EXPECT_TRUE(RESTClientZoho::endpointPrefix.empty());
  EXPECT_EQ(InitialUser::fixedUsername, Common::DEFAULT_FIXED_USERNAME);
}

TEST_F(ConfiguratorTest, DebugModeReachesTempStore) {
  Configurator::init(settingsWith(R"({"dataSource": "local", "imageSource": "local", "syncRemote": false,
      "debugMode": true})"));
  EXPECT_TRUE(TempStore::debugMode);
  EXPECT_TRUE(Configurator::envConfig().debugMode);
}

TEST_F(ConfiguratorTest, NeverWritesTokensKeysOrTheFixedUser) {
  platform::LogCapture capture;
  Configurator::init(settingsWith(R"({
    "endpoint": "https://api.example.test/v1/",
    "endpointStatic": "https://static.example.test/3.2/collections/",
    "baseUrl": "https://static.example.test/3.2/resources/",
    "wireKey": "WIREKEY-16-CHARS",
    "zohoAuthToken": "ZOHOTOKEN",
    "googlePlayLicenseKey": "BILLINGKEY",
    "facebookAppSecret": "SOCIALSECRET",
    "specifyUser": true,
    "username": "FIXEDUSERID",
    "password": "FIXEDPASSWORD"
  })"));
  // Finding these two lines shows that the capture really received the log, which gives the
  // absence checks below their meaning.
  EXPECT_TRUE(capture.contains("Production"));
  EXPECT_TRUE(capture.contains("debugMode = false"));
  for (const char* secret :
       {"WIREKEY", "ZOHOTOKEN", "BILLINGKEY", "SOCIALSECRET", "FIXEDUSERID", "FIXEDPASSWORD"}) {
    EXPECT_FALSE(capture.contains(secret)) << secret;
  }
  // A null show marks a step whose value must not be printed. The wire key and the other two keys
  // are not among these steps, so only the log search above covers them.
  for (const auto& step : Configurator::copySteps()) {
    bool secret = step.setting == "zohoAuthToken" || step.setting == "username" || step.setting == "password";
    EXPECT_EQ(step.show == nullptr, secret) << step.setting;
  }
}

TEST_F(ConfiguratorTest, RefusedSettingsKeepNoHalfEnvironment) {
  // Sets up a good environment first, so the checks after the refusal can tell "kept" from "never
  // set".
  Configurator::init();
  // settingsWith is evaluated inside the macro, so the error may come from loading the file or
  // from init.
  EXPECT_THROW(Configurator::init(settingsWith(R"({"debugMode": true})")), SettingsError);
  EXPECT_EQ(Configurator::envConfig().dataSource, "local");
  EXPECT_FALSE(TempStore::debugMode);
}

}  // namespace
}  // namespace qwd

namespace qwd {
namespace {

TEST_F(ConfiguratorTest, NetworkSettingsReachTheClients) {
  Configurator::init(settingsWith(R"({
    "dataSource": "server", "imageSource": "server",
    "endpoint": "https://api.example.test/v1/",
    "endpointStatic": "https://static.example.test/3.2/collections/",
    "baseUrl": "https://static.example.test/3.2/resources/",
    "wireKey": "WIREKEY-16-CHARS",
    "zohoAuthToken": "0123456789abcdef0123456789abcdef"
  })"));
  EXPECT_EQ(RESTClientRails::endpoint, "https://api.example.test/v1/");
  EXPECT_EQ(RESTClientRails::endpointStatic, "https://static.example.test/3.2/collections/");
  // The JSON gives no appVersion; the expected 3.2 is the version segment carried by both static
  // addresses.
  EXPECT_EQ(RESTClientRails::appVersion, "3.2");
  EXPECT_EQ(RemoteStoreImpl::baseUrl, "https://static.example.test/3.2/resources/");
  EXPECT_EQ(RemoteStore::imageSource, "server");
  EXPECT_EQ(RESTClientZoho::zohoAuthToken, "0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(Crypt::hasKey());

  // The second init must also take values away: the settings it applies leave no wire key, so the
  // one installed above has to be gone.
  Configurator::init();
  EXPECT_EQ(RemoteStore::imageSource, "local");
  EXPECT_FALSE(Crypt::hasKey());
}

}  // namespace
}  // namespace qwd
