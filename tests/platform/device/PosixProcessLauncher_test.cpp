/*
 * Starts `touch` through the launcher with an argument full of shell characters, then asks for
 * programs and paths it must refuse. The temporary folder shows what really ran.
 */
#include "platform/device/PosixProcessLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(PosixProcessLauncherTest, ArgumentsReachTheProgramUntouched) {
  testsupport::TempDir tempDir;
  const fs::path& dir = tempDir.path();
  // A shell would split, expand or run parts of this name.
  fs::path target = dir / "a b;touch pwned$(id)`x`&'q'";
  platform::PosixProcessLauncher launcher;
  ASSERT_TRUE(launcher.available("touch"));
  ASSERT_TRUE(launcher.launch({"touch", target.string()}));
  // The child runs on its own, so the test polls for its end, for at most 200 × 10 ms, two
  // seconds.
  for (int i = 0; i < 200 && launcher.running() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(launcher.running(), 0u);
  EXPECT_TRUE(fs::exists(target));
  // A second entry would mean that part of the name had run as a command.
  size_t entries = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
  EXPECT_EQ(entries, 1u);
}

TEST(PosixProcessLauncherTest, MissingProgramFailsWithOneLine) {
  platform::PosixProcessLauncher launcher;
  platform::LogCapture log;
  EXPECT_FALSE(launcher.available("cardrpg-no-such-program"));
  EXPECT_FALSE(launcher.launch({"cardrpg-no-such-program", "x"}));
  EXPECT_FALSE(launcher.launch({}));
  // The failed lookup and both refused launches log one line between them.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(launcher.available("/bin/sh"));
  // This path exists but is a directory.
  EXPECT_FALSE(launcher.available("/etc"));
}

}  // namespace
