/*
 * Exercises the small key-value store of the application: what it gives back, when saves reach the
 * file, and what happens when the file is damaged or cannot be written. LocalKVS is static and
 * opens its file on use, so the fixture closes it around each change of the data directory. A
 * second KeyValueStore on the same file shows what has been written so far, and closing followed
 * by loading stands for a restart.
 */
#include "models/io/LocalKVS.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "models/io/LocalStore.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/KeyValueStore.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

using platform::Date;
using platform::Record;
using platform::Value;
using qwd::LocalKVS;

namespace {

class LocalKVSTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::filesystem::path file = dir.path() / "qwd-app.sqlite";

  void SetUp() override {
    // Closing comes first, so that the next access opens the file under the new root and not one
    // left open by an earlier test.
    LocalKVS::close();
    platform::DataDirectory::setRoot(dir.path());
  }
  void TearDown() override {
    LocalKVS::close();
    platform::DataDirectory::setRoot("");
  }
  // What another opening of the file sees now, without closing ours.
  Value onDevice(std::string_view key) { return platform::KeyValueStore(file).get(key); }
};

}  // namespace

// A saved null is a value of its own: it reads back as null, while a key never saved or since
// removed reads as absent. The second load after close shows that the removal also holds in the
// file.
TEST_F(LocalKVSTest, AbsentNullAndRemoveStayApart) {
  EXPECT_TRUE(LocalKVS::load("currentChapter").isAbsent());
  EXPECT_TRUE(LocalKVS::save("username", Value::null()).isNull());
  EXPECT_TRUE(LocalKVS::load("username").isNull());
  LocalKVS::remove("username");
  EXPECT_TRUE(LocalKVS::load("username").isAbsent());
  LocalKVS::close();
  EXPECT_TRUE(LocalKVS::load("username").isAbsent());
}

TEST_F(LocalKVSTest, TheStoredKeysKeepTheirKindsAcrossARestart) {
  const Value trail(Value::List{Value(Value::List{"up", 0}), Value(Value::List{"game", 0})});
  const Value soldiers(Record{{"0", 2}, {"6", 4}});
  const std::pair<const char*, Value> entries[] = {
      {"currentChapter", 3},
      {"pagesHangedAround", trail},
      {"username", "5f0c1a2b3c4d5e6f7a8b9c0d"},
      {"password", "protected-form"},
      {"lastTimeOfFilling", Date{1767225600123}},
      {"lastTimeOfUpdating", Date{1767139200000}},
      {"enabled_se", true},
      {"enabled_bgm", false},
      {"citySoldierNumOfDay", soldiers},
      {"_sortConfig-monster_list", "rarity"},
  };
  for (const auto& [k, v] : entries) EXPECT_EQ(LocalKVS::save(k, v), v) << k;
  LocalKVS::close();
  for (const auto& [k, v] : entries) {
    // Kinds are compared apart from values, so a Date that came back as a plain number would be
    // named as such.
    EXPECT_EQ(LocalKVS::load(k).kind(), v.kind()) << k;
    EXPECT_EQ(LocalKVS::load(k), v) << k;
  }
  // The date must keep its milliseconds: stored in whole seconds it would end in 000 instead of
  // 123.
  EXPECT_EQ(LocalKVS::load("lastTimeOfFilling").asDate().ms, 1767225600123);
}

TEST_F(LocalKVSTest, CredentialsAndRemovalsReachTheDeviceAtOnceOtherSavesLater) {
  LocalKVS::save("enabled_se", false);
  LocalKVS::save("username", "u1");
  EXPECT_EQ(onDevice("username"), Value("u1"));
  LocalKVS::save("password", "p1");
  EXPECT_EQ(onDevice("password"), Value("p1"));

  LocalKVS::save("currentChapter", 2);
  // Relies on the save just above still being held back. The remove that follows writes out at
  // once and takes the waiting chapter with it.
  EXPECT_TRUE(onDevice("currentChapter").isAbsent());
  LocalKVS::remove("username");
  EXPECT_TRUE(onDevice("username").isAbsent());
  EXPECT_EQ(onDevice("currentChapter"), Value(2));  // the write-out takes everything pending
}

TEST_F(LocalKVSTest, SavesReachTheDeviceWhenTheProcessEnds) {
  // The store is still closed here, so no open database is carried over the fork; SQLite does not
  // allow a connection to be used in the child.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LocalKVS::save("currentChapter", 4);
    // std::exit runs the exit handlers, which _exit would skip. It does not unwind the test, so
    // TearDown does not run in the child and the data directory is still set while the exit-time
    // write happens.
    std::exit(0);  // the ordinary end of the process, without close or flush
  }
  int status = 0;
  // Waiting for the child makes sure its write is over before the parent opens the file.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(LocalKVS::load("currentChapter"), Value(4));
}

TEST_F(LocalKVSTest, ADamagedStoreStartsOverWithoutTouchingTheCache) {
  LocalKVS::save("username", "u1");
  qwd::LocalStore::saveModels("cards", Value(Record{{"instances", Value(Value::List{})}}));
  // The store must be closed before its file is overwritten, so that the next load opens the
  // damaged file afresh.
  LocalKVS::close();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "this is not a database, it was overwritten by something else";
  }
  // Has to exist before the load, since it is the load that opens the file and logs the damage.
  platform::LogCapture log;
  EXPECT_TRUE(LocalKVS::load("username").isAbsent());
  EXPECT_TRUE(log.contains("damaged")) << (log.lines().empty() ? "" : log.lines()[0]);
  LocalKVS::save("username", "u2");
  LocalKVS::close();
  EXPECT_EQ(LocalKVS::load("username"), Value("u2"));
  // The damaged file is set aside under another name, not deleted, and a new store takes its
  // place.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "qwd-app.sqlite.corrupt"));
  EXPECT_EQ(qwd::LocalStore::loadModels("cards")["instances"], Value(Value::List{}));
}

TEST_F(LocalKVSTest, AnUnwritableDataDirectoryKeepsValuesInMemory) {
  // A file stands where the data folder should be.
  std::ofstream(dir.path() / "blocked") << "x";
  // No folder or file can be made below a regular file, so opening the store fails. Save, load and
  // remove then go on in memory with a line in the log and no exception.
  platform::DataDirectory::setRoot(dir.path() / "blocked");
  platform::LogCapture log;
  EXPECT_EQ(LocalKVS::save("username", "u1"), Value("u1"));
  EXPECT_EQ(LocalKVS::load("username"), Value("u1"));
  LocalKVS::remove("username");
  EXPECT_TRUE(LocalKVS::load("username").isAbsent());
  EXPECT_TRUE(log.contains("in memory only"));
}

TEST_F(LocalKVSTest, ACommitThatCannotBeWrittenThrowsAndLeavesTheStoreAsItWas) {
  // A user name is written at once, so "u1" is in the file before the size limit applies.
  LocalKVS::save("username", "u1");
  {
    testsupport::FileSizeLimit full(1024);
    platform::LogCapture log;
    // A commit is all or nothing: when the write fails, neither key may change, in memory or in
    // the file. The loads below check the memory, and those after the reopening check the file.
    EXPECT_THROW(LocalKVS::commit({{"username", Value("u2")}, {"password", Value("p2")}}), platform::Error);
    EXPECT_EQ(LocalKVS::load("username"), Value("u1"));
    EXPECT_TRUE(LocalKVS::load("password").isAbsent());
    EXPECT_TRUE(log.contains("nothing kept"));
  }
  LocalKVS::close();
  EXPECT_EQ(LocalKVS::load("username"), Value("u1"));
  EXPECT_TRUE(LocalKVS::load("password").isAbsent());

  // With the limit gone the same store must take a new commit, so a failed one leaves nothing
  // stuck.
  LocalKVS::commit({{"username", Value("u3")}, {"password", Value("p3")}});
  EXPECT_EQ(onDevice("username"), Value("u3"));
  EXPECT_EQ(onDevice("password"), Value("p3"));
}

TEST_F(LocalKVSTest, ACommitToAStoreInMemoryOnlyThrows) {
  std::ofstream(dir.path() / "blocked") << "x";
  platform::DataDirectory::setRoot(dir.path() / "blocked");
  platform::LogCapture log;
  // Unlike save, commit promises that the values are on the device, so with a store in memory only
  // it must throw and keep nothing.
  EXPECT_THROW(LocalKVS::commit({{"username", Value("u1")}}), platform::Error);
  EXPECT_TRUE(LocalKVS::load("username").isAbsent());
}
