#include "platform/store/AtomicFile.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "support/TempDir.h"

using platform::AtomicFile;

namespace {

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

size_t entriesIn(const std::filesystem::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

}  // namespace

TEST(AtomicFile, WritesCreateFoldersAndReplaceTheWholeFile) {
  testsupport::TempDir dir;
  auto file = dir.path() / "a" / "b" / "f.bin";
  AtomicFile::write(file, bytes("a longer first content"));
  AtomicFile::write(file, bytes("short"));
  EXPECT_EQ(AtomicFile::read(file), bytes("short"));
  AtomicFile::write(file, {});
  EXPECT_EQ(AtomicFile::read(file), bytes(""));
  EXPECT_EQ(entriesIn(file.parent_path()), 1u);  // no temporary file left
}

TEST(AtomicFile, AMissingFileReadsAsNothing) {
  testsupport::TempDir dir;
  EXPECT_EQ(AtomicFile::read(dir.path() / "none"), std::nullopt);
  EXPECT_EQ(AtomicFile::read(dir.path() / "none" / "deeper"), std::nullopt);
  EXPECT_THROW(AtomicFile::read(dir.path()), platform::Error);  // a folder is not a file
}

TEST(AtomicFile, AFailedWriteLeavesTheOldContentAndNoTemporaryFile) {
  testsupport::TempDir dir;
  // The target is a folder: the rename fails after the data was written.
  auto target = dir.path() / "target";
  std::filesystem::create_directory(target);
  std::ofstream(target / "inside") << "kept";
  EXPECT_THROW(AtomicFile::write(target, bytes("new")), platform::Error);
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_EQ(AtomicFile::read(target / "inside"), bytes("kept"));
  EXPECT_EQ(entriesIn(dir.path()), 1u);

  // A file stands where a folder on the way should be.
  std::ofstream(dir.path() / "plain") << "x";
  EXPECT_THROW(AtomicFile::write(dir.path() / "plain" / "f", bytes("new")), platform::Error);
  EXPECT_EQ(AtomicFile::read(dir.path() / "plain"), bytes("x"));
}
