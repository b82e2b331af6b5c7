/*
 * Exercises a persistent key-value store on real SQLite files: values are set in memory, reach the
 * file on flush or close, and are checked by opening a second store on the same path. The later
 * tests write damaged bytes in place of a sound file and open it, expecting intact rows back, lost
 * ones reported through problems(), and an unusable file kept beside the store as ".corrupt". Raw
 * file access happens while no store is open on the path, or only reads the copy set aside.
 */
#include "platform/store/KeyValueStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/store/ValueCodec.h"
#include "support/TempDir.h"

using platform::Date;
using platform::KeyValueStore;
using platform::Record;
using platform::Value;

namespace {

std::vector<char> readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Truncation matters: a shortened copy written over a longer file must not keep the old tail.
void writeFile(const std::filesystem::path& p, const std::vector<char>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Wraps the number 0 in the given number of lists: depth 0 gives 0, depth 2 gives [[0]].
Value deepList(int depth) {
  Value v(0);
  for (int i = 0; i < depth; ++i) v = Value(Value::List{v});
  return v;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Declared before the path below, whose initialiser uses it. Being destroyed last, it also
  // outlasts the path.
  testsupport::TempDir dir;
  std::filesystem::path file = dir.path() / "store.sqlite";

  // A store of many entries, so that the file spans several pages.
  void fill(size_t count) {
    KeyValueStore s(file);
    for (size_t i = 0; i < count; ++i)
      s.set("key" + std::to_string(i), Value(Record{{"i", static_cast<double>(i)}, {"pad", std::string(200, 'x')}}));
    s.flush();
  }
};

}  // namespace

TEST_F(KeyValueStoreTest, EveryKindSurvivesAReopen) {
  const std::pair<std::string, Value> entries[] = {
      {"absent", Value()},
      {"null", Value::null()},
      {"flag", false},
      {"number", 3.25},
      {"nan", std::nan("")},
      {"text", "ユーザー"},
      {"date", Date{1700000000123}},
      {"list", Value(Value::List{Value(Value::List{"game", 0}), Value(Value::List{"item", 2})})},
      {"record", Value(Record{{"0", 3}, {"6", 1}})},
  };
  {
    // No flush here: the store's destructor has to write the pending entries when the block ends.
    KeyValueStore s(file);
    for (const auto& [k, v] : entries) s.set(k, v);
  }
  KeyValueStore s(file);
  EXPECT_TRUE(s.problems().empty());
  for (const auto& [k, v] : entries) {
    // A stored absent value still counts as contained. get() alone can't tell it from a key that
    // was never set, as the last two checks show.
    EXPECT_TRUE(s.contains(k)) << k;
    EXPECT_EQ(s.get(k).kind(), v.kind()) << k;
    // NaN is unequal to itself, so it is checked with isnan after the loop.
    if (k != "nan") {
      EXPECT_EQ(s.get(k), v) << k;
    }
  }
  EXPECT_TRUE(std::isnan(s.get("nan").asNumber()));
  EXPECT_TRUE(s.get("never").isAbsent());
  EXPECT_FALSE(s.contains("never"));
}

TEST_F(KeyValueStoreTest, ChangesReachTheFileOnlyWithFlush) {
  KeyValueStore writer(file);
  writer.set("a", 1);
  writer.set("b", 2);
  writer.flush();
  writer.set("a", 10);
  writer.erase("b");
  EXPECT_TRUE(writer.hasPending());
  {
    // Opened while the writer still holds 10 for "a" and the erasure of "b" in memory; the file
    // must show 1 and 2.
    KeyValueStore reader(file);
    EXPECT_EQ(reader.get("a"), Value(1));
    EXPECT_EQ(reader.get("b"), Value(2));
  }
  writer.flush();
  EXPECT_FALSE(writer.hasPending());
  KeyValueStore reader(file);
  EXPECT_EQ(reader.get("a"), Value(10));
  EXPECT_FALSE(reader.contains("b"));
}

TEST_F(KeyValueStoreTest, AFailedFlushWritesNothingAndKeepsTheChangesPending) {
  KeyValueStore writer(file);
  writer.set("a", 1);
  writer.flush();
  // A valid change goes in beside the bad one, so a partly committed flush would show as "a"
  // reading 2.
  writer.set("a", 2);
  writer.set("z", deepList(platform::ValueCodec::kMaxDepth + 10));  // cannot be stored: fails in the middle of the transaction
  EXPECT_THROW(writer.flush(), platform::Error);
  EXPECT_TRUE(writer.hasPending());
  {
    KeyValueStore reader(file);
    EXPECT_EQ(reader.get("a"), Value(1));
    EXPECT_FALSE(reader.contains("z"));
  }
  // Dropping the unstorable entry is enough to recover: the change to "a" is still pending and
  // goes out with the next flush.
  writer.erase("z");
  writer.flush();
  KeyValueStore reader(file);
  EXPECT_EQ(reader.get("a"), Value(2));
}

// A process killed while it writes: the file shows one whole flush, never
// part of one.
TEST_F(KeyValueStoreTest, AKilledWriterLeavesWholeFlushesOnly) {
  constexpr int kKeys = 300;
  // Different delays let the kill land at different points, from opening the file to some later
  // generation.
  for (int delayMs : {5, 20, 45, 80, 130}) {
    SCOPED_TRACE(delayMs);
    std::filesystem::remove(file);
    // The parent has no store open here, since a SQLite connection must not be carried across a
    // fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      KeyValueStore s(file);
      for (int generation = 1; generation <= 5000; ++generation) {
        for (int k = 0; k < kKeys; ++k)
          s.set(std::string("k").append(std::to_string(k)),
                Value(Record{{"g", generation}, {"pad", std::string(100, 'p')}}));
        s.flush();
      }
      // Leaves without unwinding, so the child neither runs the fixture's clean-up on the shared
      // folder nor goes on with the parent's tests.
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaping the child first makes sure it is gone, and its file locks with it, before the store
    // is opened.
    ASSERT_EQ(waitpid(child, &status, 0), child);

    KeyValueStore s(file);
    EXPECT_TRUE(s.problems().empty()) << s.problems()[0];
    // One flush writes the same generation to all 300 keys, so any key that differs from k0
    // betrays a torn flush. If the kill came before the first flush, k0 is missing and the others
    // must be missing too.
    Value generation = s.get("k0")["g"];
    for (int k = 0; k < kKeys; ++k) EXPECT_EQ(s.get(std::string("k").append(std::to_string(k)))["g"], generation) << k;
  }
}

TEST_F(KeyValueStoreTest, AFileThatIsNotAStoreIsSetAsideAndAFreshOneStarts) {
  const std::vector<char> garbage(5000, '\x5a');
  writeFile(file, garbage);
  {
    KeyValueStore s(file);
    ASSERT_EQ(s.problems().size(), 1u);
    EXPECT_NE(s.problems()[0].find("damaged"), std::string::npos) << s.problems()[0];
    EXPECT_EQ(s.size(), 0u);
    s.set("after", "ok");
  }
  EXPECT_EQ(readFile(file.string() + ".corrupt"), garbage);
  KeyValueStore s(file);
  EXPECT_TRUE(s.problems().empty());
  EXPECT_EQ(s.get("after"), Value("ok"));
}

// Cuts and bit flips across the whole file: the store always opens and takes
// new values, an entry reads back as it was stored or as absent (never
// changed), and damage that loses entries is reported.
TEST_F(KeyValueStoreTest, DamageAnywhereNeverStopsTheStoreNorChangesAValue) {
  constexpr size_t kEntries = 200;
  fill(kEntries);
  const auto sound = readFile(file);
  ASSERT_GT(sound.size(), 8192u);
  struct Damage {
    std::string name;
    std::vector<char> bytes;
  };
  std::vector<Damage> damages;
  for (size_t cut : {size_t{1}, size_t{99}, size_t{4096}, sound.size() / 2, sound.size() - 1})
    damages.push_back({"cut to " + std::to_string(cut), std::vector<char>(sound.begin(), sound.begin() + cut)});
  // The step does not divide 4096, so the flips drift through the pages: the tenth, at 4581, falls
  // 485 bytes into the second 4096-byte block, not at its start.
  for (size_t at = 0; at < sound.size(); at += 509) {
    auto bytes = sound;
    bytes[at] ^= 0x10;
    damages.push_back({"bit flip at " + std::to_string(at), bytes});
  }
  for (const auto& d : damages) {
    SCOPED_TRACE(d.name);
    writeFile(file, d.bytes);
    // Clears the copy of the round before; otherwise this round's would get a numbered name and
    // the comparison below would read the wrong file.
    std::filesystem::remove(file.string() + ".corrupt");
    {
      std::unique_ptr<KeyValueStore> s;
      // Held by pointer so that the construction can sit inside the assertion while the store
      // lives on after it.
      ASSERT_NO_THROW(s = std::make_unique<KeyValueStore>(file));
      size_t kept = 0;
      for (size_t i = 0; i < kEntries; ++i) {
        Value v = s->get("key" + std::to_string(i));
        if (v.isAbsent()) continue;
        EXPECT_EQ(v["i"], Value(static_cast<double>(i)));
        EXPECT_EQ(v["pad"], Value(std::string(200, 'x')));
        ++kept;
      }
      // One way only: a flip may hit bytes that no entry uses, so a full set of entries is allowed
      // with or without a problem.
      if (kept < kEntries) {
        EXPECT_FALSE(s->problems().empty());
      }
      if (std::filesystem::exists(file.string() + ".corrupt")) {
        EXPECT_EQ(readFile(file.string() + ".corrupt"), d.bytes);
      }
      s->set("new", 1);
      // Flushed explicitly, so that a failure shows here and not during destruction.
      ASSERT_NO_THROW(s->flush());
    }
    KeyValueStore again(file);
    EXPECT_EQ(again.get("new"), Value(1));
  }
}

TEST_F(KeyValueStoreTest, AChangedRowReadsAsAbsentAndTheOthersStay) {
  {
    KeyValueStore s(file);
    s.set("username", "player-0001");
    s.set("enabled_se", true);
  }
  auto bytes = readFile(file);
  std::string text(bytes.begin(), bytes.end());
  // The text stands readable in the file, and swapping one letter for another keeps all lengths.
  // The page structure stays valid, so the change has to be noticed in the row itself.
  auto at = text.find("player-0001");
  ASSERT_NE(at, std::string::npos);
  bytes[at] = 'q';
  writeFile(file, bytes);
  KeyValueStore s(file);
  EXPECT_TRUE(s.get("username").isAbsent());
  EXPECT_EQ(s.get("enabled_se"), Value(true));
  ASSERT_EQ(s.problems().size(), 1u);
  EXPECT_NE(s.problems()[0].find("\"username\" unreadable"), std::string::npos) << s.problems()[0];
}

// Damage that SQLite's own walk cannot pass (a broken header, a broken
// interior page, a file cut short): every row still whole on its page is
// read from the pages, large values spread over overflow pages included.
TEST_F(KeyValueStoreTest, EveryRowStillWholeInTheFileIsKept) {
  constexpr size_t kEntries = 3000;
  const std::string big(10000, 'b');  // wider than a page: overflow pages
  {
    KeyValueStore s(file);
    s.set("username", "player-0001");
    s.set("password", "protected");
    s.set("big", big);
    // Flushed before the filler rows so that these three are written early and lie in the half
    // that the cut keeps.
    s.flush();
    // Starting at 10000 gives the names one width, row10000 to row12999, so they are inserted in
    // key order.
    for (size_t i = 0; i < kEntries; ++i) s.set("row" + std::to_string(10000 + i), static_cast<double>(i));
    s.flush();
  }
  const auto sound = readFile(file);
  ASSERT_GT(sound.size(), 5u * 4096);
  struct Damage {
    const char* name;
    std::function<void(std::vector<char>&)> apply;
    // A cut to half must keep 3000 * 2 / 5 = 1200 rows, less than half because the pages aren't
    // all filled with these rows; the other two damages must lose none.
    size_t atLeast;  // rows of the 3000 that must be kept
  };
  const std::vector<Damage> damages = {
      {"header overwritten", [](std::vector<char>& b) { std::fill(b.begin(), b.begin() + 100, '\x5a'); }, kEntries},
      {"root page of the table overwritten",
       [](std::vector<char>& b) { std::fill(b.begin() + 4096, b.begin() + 8192, '\x00'); }, kEntries},
      {"cut to half", [](std::vector<char>& b) { b.resize(b.size() / 2); }, kEntries * 2 / 5},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.name);
    auto bytes = sound;
    d.apply(bytes);
    writeFile(file, bytes);
    std::filesystem::remove(file.string() + ".corrupt");
    KeyValueStore s(file);
    size_t kept = 0;
    for (size_t i = 0; i < kEntries; ++i) {
      Value v = s.get("row" + std::to_string(10000 + i));
      if (v.isAbsent()) continue;
      EXPECT_EQ(v, Value(static_cast<double>(i)));
      ++kept;
    }
    EXPECT_GE(kept, d.atLeast);
    EXPECT_EQ(s.get("username"), Value("player-0001"));
    EXPECT_EQ(s.get("password"), Value("protected"));
    EXPECT_EQ(s.get("big"), Value(big));
    EXPECT_EQ(readFile(file.string() + ".corrupt"), bytes);
    // Restore the sound file for the next damage.
    writeFile(file, sound);
  }
}

TEST_F(KeyValueStoreTest, EachDamagedFileIsSetAsideUnderANewNumberAndNoneIsReplaced) {
  std::vector<std::vector<char>> damaged;
  for (int n = 0; n < 3; ++n) {
    // Sizes 3000, 3001 and 3002 with fillers a, b and c make the copies distinguishable, so a
    // replaced or swapped one would show.
    damaged.push_back(std::vector<char>(3000 + n, static_cast<char>('a' + n)));
    writeFile(file, damaged.back());
    // Closed at the end of the round, before the next damaged content overwrites the fresh store
    // it left at this path.
    KeyValueStore s(file);
    ASSERT_EQ(s.problems().size(), 1u);
  }
  EXPECT_EQ(readFile(file.string() + ".corrupt"), damaged[0]);
  EXPECT_EQ(readFile(file.string() + ".corrupt.1"), damaged[1]);
  EXPECT_EQ(readFile(file.string() + ".corrupt.2"), damaged[2]);
}
