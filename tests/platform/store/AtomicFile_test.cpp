#include "platform/store/AtomicFile.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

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

// Only the temporary files of writers that no longer run go; everything
// else in the folder stays.
TEST(AtomicFile, LeftoversOfDeadWritersAreRemovedAndNothingElse) {
  testsupport::TempDir dir;
  pid_t dead = 4000000;
  while (::kill(dead, 0) == 0 || errno != ESRCH) --dead;
  const std::string deadPid = std::to_string(dead), ownPid = std::to_string(::getpid());
  struct Name {
    std::string path;
    bool removed;
  };
  const std::vector<Name> names = {
      {"mdl_cards.tmp." + deadPid + ".0", true},
      {"images/a.png.tmp." + deadPid + ".12", true},
      {"mdl_cards.tmp." + ownPid + ".0", false},  // a write of this run
      {"mdl_cards.tmp.1.0", false},                // pid 1 always runs
      {"mdl_cards", false},
      {"notes.tmp.text", false},
      {"x.tmp." + deadPid, false},
      {".tmp." + deadPid + ".0", false},
  };
  for (const auto& n : names) {
    std::filesystem::create_directories((dir.path() / n.path).parent_path());
    std::ofstream(dir.path() / n.path) << "x";
  }
  EXPECT_EQ(platform::AtomicFile::removeLeftovers(dir.path()), 2u);
  for (const auto& n : names) EXPECT_EQ(std::filesystem::exists(dir.path() / n.path), !n.removed) << n.path;
}
