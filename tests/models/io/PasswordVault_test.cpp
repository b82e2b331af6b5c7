// The device key on a disk that cannot take it: the failure names the key
// file and the cause, carries the player's text, and leaves no key file.
#include "models/io/PasswordVault.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "models/io/DeviceStorageFailure.h"
#include "platform/store/DataDirectory.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

TEST(PasswordVaultTest, AKeyFileThatCannotBeWrittenSaysSoAndLeavesNone) {
  testsupport::TempDir dir;
  platform::DataDirectory::setRoot(dir.path());
  {
    testsupport::FileSizeLimit full(16);
    try {
      qwd::PasswordVault::protect("12345");
      ADD_FAILURE() << "no failure";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.message().rfind(qwd::PasswordVault::KEY_FILE_WRITE, 0), 0u) << e.message();
      EXPECT_NE(e.message().find("File too large"), std::string::npos) << e.message();
      EXPECT_EQ(qwd::DeviceStorageFailure::noticeOf(e), qwd::DeviceStorageFailure::DEVICE_KEY_NOTICE);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(qwd::PasswordVault::keyFile()));
  const std::string stored = qwd::PasswordVault::protect("12345");
  EXPECT_EQ(qwd::PasswordVault::unprotect(stored), "12345");
  platform::DataDirectory::setRoot("");
}

}  // namespace
