/*
 * Checks the local-mode client against CSV and JSON files that the tests write below a temporary
 * directory. The fixture points the static cacheDir at that directory before a test body runs and
 * back at the installation directory afterwards. Calls return promises that settle only when the
 * loop is drained, so tests hand them to settled or failure instead of reading them directly.
 */
#include "models/io/RESTClientDummy.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>

#include "models/io/BundledFiles.h"
#include "models/statics/InitialUser.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"
#include "support/ValuePrint.h"

using platform::Promise;
using platform::Record;
using platform::Value;
using qwd::RESTClientDummy;

namespace {

// Local files in a temporary installation directory.
class RESTClientDummyTest : public testsupport::LoopFixture {
 protected:
  // Built before the constructor body reads its path, and destroyed only after the destructor body
  // has moved cacheDir away from it.
  testsupport::TempDir dir;

  RESTClientDummyTest() { RESTClientDummy::cacheDir = dir.path(); }
  ~RESTClientDummyTest() override {
    RESTClientDummy::cacheDir = qwd::BundledFiles::installDir();
    RESTClientDummy::useSJIS = false;
  }

  // Writes `relative` under the installation directory.
  void write(const std::string& relative, const std::string& content) {
    const auto file = dir.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps carriage returns and Shift_JIS bytes as given. The temporary stream closes
    // at the end of the statement, so the file is complete before the next call reads it.
    std::ofstream(file, std::ios::binary) << content;
  }

  Value settled(const Promise<Value>& p) {
    EXPECT_TRUE(p.isPending()) << "must settle on a later turn";
    loop.drain();
    // A rejection is recorded as a test failure and read as an absent value, so the test body goes
    // on.
    if (!p.isFulfilled()) {
      ADD_FAILURE() << (p.isRejected() ? p.error().message() : "pending");
      return Value();
    }
    return p.value();
  }
  // Records nothing itself, and also gives "(no failure)" for a promise still pending after the
  // drain.
  std::string failure(const Promise<Value>& p) {
    loop.drain();
    return p.isRejected() ? p.error().message() : "(no failure)";
  }
};

TEST_F(RESTClientDummyTest, ReadsTheCsvFileBeforeTheJsonFile) {
  // The CSV file has two rows and the JSON file one, so the size tells which was read.
  write("resourcesForLocalMode/utf-8/cards.csv", "staticID,name\nc1,\"カード, 一\"\nc2,二\n");
  write("resourcesForLocalMode/utf-8/cards.json", R"([{"staticID":"j1"}])");
  Value rows = settled(RESTClientDummy::Get("cards"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[size_t{0}]["name"], Value("カード, 一"));

  write("resourcesForLocalMode/utf-8/items.json", R"([{"staticID":"i1","n":2},{"staticID":"i2"}])");
  rows = settled(RESTClientDummy::Get("items"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[size_t{0}]["n"], Value(2));
}

TEST_F(RESTClientDummyTest, WhereTextGivesOneRowOrNothingAndARecordGivesAll) {
  write("resourcesForLocalMode/utf-8/cards.csv", "staticID,name\nc1,一\nc2,二\n");
  // A text is matched against staticID and gives the row itself, not a list of one. No match
  // fulfils with an absent value.
  EXPECT_EQ(settled(RESTClientDummy::Get("cards", Value("c2"))), Value(Record{{"staticID", "c2"}, {"name", "二"}}));
  Value none = settled(RESTClientDummy::Get("cards", Value("c9")));
  EXPECT_TRUE(none.isAbsent());
  // The record names only c1, yet both rows come back: locally a record does not filter.
  EXPECT_EQ(settled(RESTClientDummy::Get("cards", Record{{"staticID", "c1"}})).size(), 2u);
}

TEST_F(RESTClientDummyTest, ShiftJisFilesAreCutAtCarriageReturns) {
  const std::string utf8 = "staticID,name\rc1,ダズィー平原\r";
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string sjis(64, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* out = sjis.data();
  // iconv counts outLeft down as it writes: the 30 converted bytes leave 34 of the 64, and the
  // resize below cuts those off.
  size_t inLeft = utf8.size(), outLeft = sjis.size();
  iconv(cd, &in, &inLeft, &out, &outLeft);
  iconv_close(cd);
  sjis.resize(sjis.size() - outLeft);
  write("resourcesForLocalMode/data/areas.csv", sjis);

  RESTClientDummy::useSJIS = true;
  Value rows = settled(RESTClientDummy::Get("areas"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[size_t{0}]["name"], Value("ダズィー平原"));
}

TEST_F(RESTClientDummyTest, MissingAndBrokenFilesFail) {
  EXPECT_EQ(failure(RESTClientDummy::Get("nothing")),
            "ローカルモードで読み込むべきCSV/JSONファイルが見つかりません。(nothing)");
  write("resourcesForLocalMode/utf-8/bad.json", "[{\"a\":");
  EXPECT_NE(failure(RESTClientDummy::Get("bad")), "(no failure)");
  write("resourcesForLocalMode/utf-8/notlist.json", "{\"a\":1}");
  EXPECT_NE(failure(RESTClientDummy::Get("notlist")), "(no failure)");
  for (const char* name : {"../cards", "a/b", ""}) {
    SCOPED_TRACE(name);
    EXPECT_NE(failure(RESTClientDummy::Get(name)), "(no failure)");
  }
}

TEST_F(RESTClientDummyTest, ReadsTheBundledMasterData) {
  RESTClientDummy::cacheDir = qwd::BundledFiles::installDir();
  Value a1 = settled(RESTClientDummy::Get("areas", Value("A1")));
  EXPECT_EQ(a1["staticID"], Value("A1"));
  EXPECT_TRUE(a1["name"].isText());
}

TEST_F(RESTClientDummyTest, AccountCallsAreAnsweredLocally) {
  qwd::InitialUser::fixedUsername = "offline1";
  EXPECT_EQ(settled(RESTClientDummy::Users::create(Record{}))["username"], Value("offline1"));
  EXPECT_EQ(settled(RESTClientDummy::Users::login(Record{})), Value(Record{}));
  EXPECT_EQ(settled(RESTClientDummy::Users::logout()), Value(Value::List{}));
  EXPECT_EQ(settled(RESTClientDummy::Post("x", Record{})), Value(true));
  EXPECT_EQ(settled(RESTClientDummy::Put("x", Record{})), Value(true));
  EXPECT_EQ(settled(RESTClientDummy::Delete("x")), Value(true));

  // No local list of players: a named player is the template user.
  EXPECT_EQ(settled(RESTClientDummy::Users::me(Value("u2")))["username"], Value("offline1"));
  EXPECT_NE(failure(RESTClientDummy::Users::me()), "(no failure)");
  // With a list, no name gives its first row, a listed name its own row, and an unlisted one still
  // the template user.
  write("resourcesForLocalMode/utf-8/users.csv", "username,nickName\nu1,一\nu2,二\n");
  EXPECT_EQ(settled(RESTClientDummy::Users::me())["username"], Value("u1"));
  EXPECT_EQ(settled(RESTClientDummy::Users::me(Value("u2")))["nickName"], Value("二"));
  EXPECT_EQ(settled(RESTClientDummy::Users::me(Value("u9")))["username"], Value("offline1"));
  qwd::InitialUser::fixedUsername.clear();
}

}  // namespace
