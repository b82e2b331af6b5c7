/*
 * Checks the exact lines the logger writes.
 */
#include "connector/Logger.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Value.h"

namespace qwd {
namespace {

TEST(Logger, WritesCheckpointsAndCategoryLines) {
  platform::LogCapture capture;
  [[maybe_unused]] Logger logger;
  Logger::passCheckPoint("Main.Main");
  // The 2, the value 3 and "further" leave no trace: the line ends after the message.
  Logger::log("ModelManager", 2, "loaded", platform::Value(3), "further");
  Logger::log("", 0, "");
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"Main.Main", "ModelManager : loaded", " : "}));
}

}  // namespace
}  // namespace qwd
