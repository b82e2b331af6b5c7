/*
 * Reads the bundled animation table row by row, opens the file named by the first column and
 * parses its bytes, expecting a main entry of kind "movie".
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "models/AnimationData.h"
#include "support/AssetsDir.h"

// Every animation row of the bundled data has a file that loads.
TEST(BundledAnimations, EveryRowHasAFileThatLoads) {
  const std::filesystem::path local = qwd::test::assetsDir() / "resourcesForLocalMode";
  std::ifstream csv(local / "utf-8" / "animations.csv");
  ASSERT_TRUE(csv) << "animations.csv missing";
  std::string line;
  std::getline(csv, line);  // header
  int rows = 0;
  while (std::getline(csv, line)) {
    if (line.empty()) continue;
    // Without a comma, find returns npos and substr takes the whole line as the name.
    std::string sid = line.substr(0, line.find(','));
    std::ifstream file(local / "swfs" / sid, std::ios::binary);
    ASSERT_TRUE(file) << "no file for " << sid;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NO_THROW({
      auto anim = qwd::AnimationData::parse(bytes);
      EXPECT_EQ(anim.main()->kind, "movie");
    }) << sid;
    ++rows;
  }
  // A table holding only its header fails here.
  EXPECT_GT(rows, 0);
}
