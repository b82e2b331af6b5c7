// The device account's credentials in the real store on disk: a sign-up's
// password kept before its request, the account written whole, a given-up
// account kept aside, and a store that cannot be written changing nothing.
#include "models/io/StoredCredentials.h"

#include <gtest/gtest.h>

#include "models/io/DeviceStorageFailure.h"
#include "models/io/LocalKVS.h"
#include "models/io/PasswordVault.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/KeyValueStore.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::LocalKVS;
using qwd::StoredCredentials;

class StoredCredentialsTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;

  void SetUp() override {
    // The store is closed before the root moves, so that its next use opens the file under this
    // test's folder.
    LocalKVS::close();
    platform::DataDirectory::setRoot(dir.path());
  }
  void TearDown() override {
    LocalKVS::close();
    platform::DataDirectory::setRoot("");
  }
  // What a fresh opening of the file holds, without closing ours.
  Value onDevice(std::string_view key) {
    // A second KeyValueStore on the same file reads what was written to disk, so a value held only
    // in memory would not pass.
    return platform::KeyValueStore(dir.path() / "qwd-app.sqlite").get(key);
  }
};

TEST_F(StoredCredentialsTest, ASignUpKeepsItsPasswordFirstAndThenTheAccount) {
  EXPECT_FALSE(StoredCredentials::pendingSignUp());
  const std::string stored = qwd::PasswordVault::protect("12345");
  StoredCredentials::keepSignUpPassword(stored);
  EXPECT_EQ(onDevice("password"), Value(stored));
  auto pending = StoredCredentials::pendingSignUp();
  ASSERT_TRUE(pending);
  // The pending sign-up carries both forms: "12345" as read back, and the protected text as it
  // lies in the store.
  EXPECT_EQ(pending->password, "12345");
  EXPECT_EQ(pending->stored, stored);

  StoredCredentials::keepAccount("acc-1", stored);
  EXPECT_EQ(onDevice("username"), Value("acc-1"));
  EXPECT_EQ(onDevice("password"), Value(stored));
  EXPECT_FALSE(StoredCredentials::pendingSignUp()) << "a stored account is no pending sign-up";

  LocalKVS::save("username", "");
  // This text was not made by protect, so it does not read back. A sign-up counts as pending while
  // no username is stored and the password can be read.
  LocalKVS::save("password", "g1:not-readable");
  EXPECT_FALSE(StoredCredentials::pendingSignUp()) << "a password that does not read back is not repeated";
}

TEST_F(StoredCredentialsTest, AGivenUpAccountIsKeptAsideNeverErased) {
  StoredCredentials::keepAccount("acc-1", "g1:first");
  platform::LogCapture log;
  // Moves the username and password into a list under SET_ASIDE_KEY and empties both fields. A
  // second account is appended, so the list keeps the order in which accounts were given up.
  StoredCredentials::setAside();
  EXPECT_TRUE(log.contains("acc-1 is set aside")) << (log.lines().empty() ? "" : log.lines()[0]);
  EXPECT_EQ(onDevice("username"), Value(""));
  EXPECT_EQ(onDevice("password"), Value(""));
  StoredCredentials::keepAccount("acc-2", "g1:second");
  StoredCredentials::setAside();
  const Value expected(Value::List{Value(Record{{"username", "acc-1"}, {"password", "g1:first"}}),
                                   Value(Record{{"username", "acc-2"}, {"password", "g1:second"}})});
  EXPECT_EQ(onDevice(StoredCredentials::SET_ASIDE_KEY), expected);

  // Nothing stored: nothing to set aside, and a pending sign-up's password stays.
  StoredCredentials::keepSignUpPassword("g1:pending");
  // The username is already empty from the call above, so this call neither extends the list nor
  // clears the password.
  StoredCredentials::setAside();
  EXPECT_EQ(onDevice("password"), Value("g1:pending"));
  EXPECT_EQ(onDevice(StoredCredentials::SET_ASIDE_KEY), expected);
}

TEST_F(StoredCredentialsTest, AFullDiskFailsEachChangeClearlyAndChangesNothing) {
  // Stored before the limit applies. The loop does not write it again, because a failed change has
  // to leave it in place for the next case.
  StoredCredentials::keepAccount("acc-1", "g1:first");
  // Lambdas without captures convert to plain function pointers, so the cases fit in one table.
  const struct {
    const char* name;
    void (*change)();
  } changes[] = {{"sign-up password", [] { StoredCredentials::keepSignUpPassword("g1:new"); }},
                 {"account", [] { StoredCredentials::keepAccount("acc-2", "g1:new"); }},
                 {"moved account", [] { StoredCredentials::keepMovedAccount("acc-3"); }},
                 {"set aside", [] { StoredCredentials::setAside(); }}};
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    platform::LogCapture quiet;
    {
      // The inner scope lifts the limit before the checks below read the store again.
      testsupport::FileSizeLimit full(1024);
      try {
        c.change();
        ADD_FAILURE() << "no failure";
      } catch (const platform::Error& e) {
        EXPECT_EQ(qwd::DeviceStorageFailure::noticeOf(e), qwd::DeviceStorageFailure::CREDENTIALS_NOTICE);
        EXPECT_NE(e.message().find("cannot be written"), std::string::npos) << e.message();
      }
    }
    // LocalKVS shows what the program sees and onDevice what the file holds. Both must keep the
    // old account, and a failed setAside must leave no list behind.
    EXPECT_EQ(LocalKVS::load("username"), Value("acc-1"));
    EXPECT_EQ(LocalKVS::load("password"), Value("g1:first"));
    EXPECT_TRUE(LocalKVS::load(StoredCredentials::SET_ASIDE_KEY).isAbsent());
    EXPECT_EQ(onDevice("username"), Value("acc-1"));
    EXPECT_EQ(onDevice("password"), Value("g1:first"));
  }
}

TEST(DeviceStorageFailureTest, OnlyItsOwnErrorsCarryANotice) {
  EXPECT_EQ(qwd::DeviceStorageFailure::noticeOf(qwd::DeviceStorageFailure::make("cause", "text")), "text");
  EXPECT_FALSE(qwd::DeviceStorageFailure::noticeOf(platform::Error("timed out")));
  // A notice field in an error's detail is not enough: text from the server must not pass as a
  // storage notice.
  EXPECT_FALSE(qwd::DeviceStorageFailure::noticeOf(platform::Error("NG", Value(Record{{"notice", "from the server"}}))));
}

}  // namespace
