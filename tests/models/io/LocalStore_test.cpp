/*
 * Tests the file cache, which keeps model collections as encoded records in "mdl_" files and other
 * downloads as plain bytes, all below "cache" in the data directory. The fixture points that
 * directory at a temporary folder, so tests can look at the files directly, damage them and load
 * again. Names that lead out of the cache are refused, a model file that does not read back is
 * treated like a missing one, and a failed save leaves the earlier file in place.
 */
#include "models/io/LocalStore.h"

#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/ValueCodec.h"
#include "support/TempDir.h"

using platform::Date;
using platform::Record;
using platform::Value;
using qwd::LocalStore;

namespace {

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

std::vector<char> readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::filesystem::path& p, const std::vector<char>& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
}

// The message of the platform::Error that `f` throws, or "" when it throws none.
template <class F>
std::string failure(F f) {
  try {
    f();
  } catch (const platform::Error& e) {
    return e.message();
  }
  return "";
}

// Holds a nested record, lists, numbers, texts and dates, so that comparing a loaded copy with a
// fresh one covers these kinds at several depths.
Value cardsRecord(const char* name) {
  Record card{{"class", "Card"}, {"staticID", "C0001"}, {"name", name}, {"rarity", "SR"},
              {"jobSID", "J01"},  {"job", Value(Record{{"class", "Job"}, {"staticID", "J01"}})},
              {"hp", 120},        {"skills", Value(Value::List{"a", "b"})}, {"released", Date{1700000000000}}};
  return Value(Record{{"updatedTime", Date{1767225600000}}, {"instances", Value(Value::List{Value(card)})}});
}

class LocalStoreTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::filesystem::path cache = dir.path() / "cache";

  void SetUp() override { platform::DataDirectory::setRoot(dir.path()); }
  void TearDown() override { platform::DataDirectory::setRoot(""); }
};

}  // namespace

TEST_F(LocalStoreTest, ModelCacheFilesRoundTripAndTheLastSaveWins) {
  LocalStore::saveModels("cards", cardsRecord("first"));
  LocalStore::saveModels("cards", cardsRecord("second"));
  EXPECT_TRUE(std::filesystem::exists(cache / "mdl_cards"));
  Value back = LocalStore::loadModels("cards");
  EXPECT_EQ(back, cardsRecord("second"));
  EXPECT_TRUE(back["updatedTime"].isDate());
  EXPECT_TRUE(back["instances"][0]["released"].isDate());

  // A collection never downloaded has no date: the field stays absent.
  LocalStore::saveModels("jobs", Value(Record{{"updatedTime", Value()}, {"instances", Value(Value::List{})}}));
  // The absent value must not come back as null or as some zero date.
  EXPECT_TRUE(LocalStore::loadModels("jobs")["updatedTime"].isAbsent());
}

TEST_F(LocalStoreTest, MissingFilesFailWithTheNotFoundText) {
  EXPECT_EQ(failure([] { LocalStore::loadModels("areas"); }), "readFromFile: File not Found.");
  EXPECT_EQ(failure([] { LocalStore::loadBytes("images/none.png"); }), "readFromFile: File not Found.");
}

TEST_F(LocalStoreTest, BytesAreStoredAsGivenAndFoldersCreated) {
  EXPECT_FALSE(std::filesystem::exists(cache / "images"));
  // The 0 in the middle and the bytes above 0x7f would be lost or changed if the content were
  // handled as text.
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0, 1, 2, 0xff};
  LocalStore::saveBytes("images/card_C0001.png", png);
  EXPECT_EQ(LocalStore::loadBytes("images/card_C0001.png"), png);
  LocalStore::saveBytes("images/card_C0001.png", bytes("x"));
  EXPECT_EQ(LocalStore::loadBytes("images/card_C0001.png"), bytes("x"));
  LocalStore::saveBytes("swfs/boss01", {});
  // An empty file is a valid one and loads as no bytes; only a missing file fails.
  EXPECT_TRUE(LocalStore::loadBytes("swfs/boss01").empty());
  EXPECT_TRUE(std::filesystem::exists(cache / "CACHEDIR.TAG"));
  // Only the two files and the tag: no temporary file is left behind.
  size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(cache)) files += e.is_regular_file();
  EXPECT_EQ(files, 3u);
}

TEST_F(LocalStoreTest, NamesThatLeaveTheCacheAreRefusedAndNothingIsWritten) {
  // "mdl_" in front already keeps ".." and "" in the folder.
  const std::string collections[] = {"../../escape", "a/b", "a\\b", std::string("a\0b", 3), "/tmp/abs"};
  for (const auto& id : collections) {
    SCOPED_TRACE(id);
    // The unary plus turns the lambdas into plain function pointers, which gives both the one type
    // that the list needs.
    for (auto* call : {+[](const std::string& i) { LocalStore::saveModels(i, Value(Record{})); },
                       +[](const std::string& i) { LocalStore::loadModels(i); }}) {
      std::string why = failure([&] { call(id); });
      // rfind with position 0 matches only at the start, so 0 means that the message begins with
      // this text.
      EXPECT_EQ(why.rfind("unsafe file name", 0), 0u) << why;
    }
  }
  const std::string files[] = {"images/../../escape", "../escape", "/tmp/escape", "images/", "images\\..\\x",
                               std::string("images/a\0b", 10)};
  for (const auto& f : files) {
    SCOPED_TRACE(f);
    EXPECT_EQ(failure([&] { LocalStore::saveBytes(f, bytes("x")); }).rfind("unsafe file name", 0), 0u);
    // Loading checks the name as saving does, so a bad name gives this error and not the text for
    // a missing file.
    EXPECT_EQ(failure([&] { LocalStore::loadBytes(f); }).rfind("unsafe file name", 0), 0u);
  }
  // Both "../escape" and "images/../../escape" would end up at this path if they were followed.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/escape"));
}

TEST_F(LocalStoreTest, AModelCacheFileThatDoesNotReadBackCountsAsMissing) {
  LocalStore::saveModels("cards", cardsRecord("kept"));
  const auto sound = readFile(cache / "mdl_cards");
  std::vector<std::vector<char>> damaged;
  // Starts with the empty file and stops short of the full length, so each copy really lacks its
  // end.
  for (size_t cut = 0; cut < sound.size(); cut += 7) damaged.emplace_back(sound.begin(), sound.begin() + cut);
  for (size_t at = 0; at < sound.size(); at += 3) {
    auto b = sound;
    // Flipping one bit always alters the byte, so none of these copies equals the sound file. The
    // format must notice the change wherever it falls, including inside a text, where the result
    // would still decode.
    b[at] ^= 0x04;
    damaged.push_back(b);
  }
  std::mt19937 rng(11);
  std::vector<char> garbage(10 * 1024 * 1024);
  // The seed is fixed, so a failure can be repeated with the same bytes.
  for (auto& c : garbage) c = static_cast<char>(rng());
  damaged.push_back(garbage);
  for (const auto& d : damaged) {
    writeFile(cache / "mdl_cards", d);
    EXPECT_EQ(failure([] { LocalStore::loadModels("cards"); }), "readFromFile: File not Found.") << d.size();
  }
  // Bytes in the right form but not a record are no model cache either.
  LocalStore::saveBytes("mdl_cards", {});
  EXPECT_EQ(failure([] { LocalStore::loadModels("cards"); }), "readFromFile: File not Found.");
  // A new download replaces the damaged file.
  LocalStore::saveModels("cards", cardsRecord("again"));
  EXPECT_EQ(LocalStore::loadModels("cards"), cardsRecord("again"));
}

TEST_F(LocalStoreTest, AFailedWriteKeepsTheEarlierFile) {
  LocalStore::saveModels("cards", cardsRecord("kept"));
  // The value is refused before the existing file is replaced; the load at the end of this part
  // shows that "kept" is still there.
  EXPECT_THROW(LocalStore::saveModels("cards", Value("not a record")), platform::Error);
  Value deep(1);
  // Each round wraps the value in one more list, which takes it past the depth the codec accepts.
  // This record has the right outer form and fails only while being encoded.
  for (int i = 0; i < platform::ValueCodec::kMaxDepth + 10; ++i) deep = Value(Value::List{deep});
  EXPECT_THROW(LocalStore::saveModels("cards", Value(Record{{"instances", deep}})), platform::Error);
  EXPECT_EQ(LocalStore::loadModels("cards"), cardsRecord("kept"));

  // A file stands where the folder "images" should be.
  std::ofstream(cache / "images") << "x";
  EXPECT_THROW(LocalStore::saveBytes("images/a.png", bytes("y")), platform::Error);
  // The file in the way must be left as it is, not removed to make room for the folder.
  EXPECT_EQ(readFile(cache / "images"), std::vector<char>{'x'});
}
