/*
 * Exercises the model layer from the cells of a row to its cache file: conversions, list parsing,
 * finders, update decisions, saving and loading. Rows enter as raw records or a CSV table, are
 * turned into typed objects, indexed by makeDic(), given their derived fields by build(), and
 * after a load tied to other collections by link(). The rows, dictionaries and update times belong
 * to the model classes and not to objects, so the fixtures reset them before a test and each
 * derived fixture adds its own rows or files on top. Asynchronous results arrive when the test
 * drains its loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <latch>
#include <map>
#include <thread>

#include "ModelFixtures.h"
#include "models/ModelManager.h"
#include "models/io/LocalKVS.h"
#include "models/io/LocalStore.h"
#include "models/io/ModelCacheFile.h"
#include "models/statics/Update.h"
#include "platform/core/Log.h"
#include "platform/core/Parallel.h"
#include "platform/store/DataDirectory.h"
#include "support/LoopFixture.h"
#include "support/ModelCacheBytes.h"
#include "support/TempDir.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::ModelManager;
using testmodels::Sample;
using testmodels::Target;
using testmodels::TargetRel;
using testmodels::sampleRow;
using qwd::Text;

// Turns a local calendar time into milliseconds since the epoch. The expected values go through
// the machine's own time zone, as the parsed cells do, so the tests hold in whatever zone they
// run. For July 2014 the fields become tm_year 114 and tm_mon 6, since tm counts years from 1900
// and months from 0.
int64_t localMs(int y, int mo, int d, int h, int mi, int s) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // A negative value lets mktime work out whether summer time applies on that day. With 0 a July
  // date would come out an hour off in zones that observe it.
  tm.tm_isdst = -1;
  // The seconds are widened before the multiplication, so the product is formed in 64 bits
  // whatever the width of time_t.
  return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

// Models keep class-level state: every test starts from the state at start.
class ModelTest : public testsupport::LoopFixture {
 protected:
  // The data root moves to the test's own directory before anything can be saved or loaded, and
  // the collections start without rows. Keeper, declared further down, is not reset here: the test
  // using it clears it itself.
  void SetUp() override {
    platform::DataDirectory::setRoot(dir.path());
    Sample::clear();
    Target::clear();
    TargetRel::clear();
    qwd::Update::clear();
    ModelManager::forceUpdate = false;
  }
  // The fetcher goes first because the one installed by serve() holds a pointer to this fixture,
  // which is about to be destroyed. The key-value store is closed while the data root still names
  // the directory it was used with.
  void TearDown() override {
    ModelManager::setCollectionFetcher(nullptr);
    qwd::LocalKVS::close();
    platform::DataDirectory::setRoot("");
  }
  testsupport::TempDir dir;
};

// ---- constructor: conversions and conventions ----------------------------

TEST_F(ModelTest, NumberAndConventionConversions) {
  // Each case overrides one cell of a default row. An empty cell counts as 0 and an absent one as
  // NaN. The position column is turned from counting at 1 to counting at 0, so "7" gives 6, "1"
  // gives 0, and an empty cell gives 0 - 1 = -1.
  struct Case {
    const char* column;
    Value cell;
    double want;
  };
  const Case cases[] = {
      {"count", "", 0},           {"count", "12", 12},     {"count", "-1.5e2", -150}, {"count", "abc", qwd::kNaN},
      {"count", Value(), qwd::kNaN}, {"activeBool", "", 0},  {"activeBool", "1", 1},    {"position", "1", 0},
      {"position", "", -1},       {"position", "7", 6},   {"position", Value(), qwd::kNaN},
  };
  for (const auto& c : cases) {
    Sample s = Sample::make(sampleRow({{c.column, c.cell}}));
    // The column names are char pointers, so one side is made a std::string to compare the
    // characters and not the addresses.
    double got = c.column == std::string("count") ? s.count : c.column == std::string("activeBool") ? s.activeBool : s.position;
    // NaN is unequal to itself, so a wanted NaN needs isnan; EXPECT_EQ would fail even on the
    // right result.
    if (std::isnan(c.want)) EXPECT_TRUE(std::isnan(got)) << c.column << " " << c.cell.debugString();
    else EXPECT_EQ(got, c.want) << c.column << " " << c.cell.debugString();
  }
}

TEST_F(ModelTest, TrueTextColumn) {
  // The word true in upper, lower or mixed case sets the flag. "1" does not, unlike in the
  // activeBool column, and neither an empty nor an absent cell is an error.
  const std::pair<Value, bool> cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"yes", false},
                                          {"", false},    {"1", false},   {Value(), false}};
  for (const auto& [cell, want] : cases)
    EXPECT_EQ(Sample::make(sampleRow({{"isOpen", cell}})).isOpen, want) << cell.debugString();
}

// The work is split in two: make() stores the text with its dashes turned into slashes, and
// build() derives the date from that text. Reading start before build() would find no date.
TEST_F(ModelTest, DateTimeColumnKeepsSlashesAndBuildsLocalTime) {
  Sample s = Sample::make(sampleRow({{"startStr", "2014-07-01 12:00:00"}}));
  EXPECT_EQ(s.startStr, "2014/07/01 12:00:00");
  s.build();
  ASSERT_TRUE(s.start);
  EXPECT_EQ(s.start->ms, localMs(2014, 7, 1, 12, 0, 0));

  Sample empty = Sample::make(sampleRow({{"startStr", ""}}));
  empty.build();
  EXPECT_FALSE(empty.start);

  Sample bad = Sample::make(sampleRow({{"startStr", "someday"}}));
  bad.build();
  // An unreadable text gives a date that is present but invalid, while an empty cell gives none.
  // Code that checks just for presence would take the invalid one for a real time.
  EXPECT_FALSE(qwd::model_support::isValidDate(bad.start));
  EXPECT_TRUE(bad.start.has_value());
}

TEST_F(ModelTest, MissingTextCellIsNullAndEmptyRowIsEmpty) {
  platform::LogCapture log;
  // Without a row the fields take the values of absent cells: null texts, NaN for the number,
  // false for the flag and a reference with a null key.
  Sample e = Sample::make();
  EXPECT_TRUE(log.lines().empty()) << "an empty row runs no column check";
  EXPECT_FALSE(e.staticID);
  EXPECT_TRUE(std::isnan(e.count));
  EXPECT_FALSE(e.isOpen);
  EXPECT_FALSE(e.target.key());

  // Leaving out a column has the same effect on its field as an empty row: the text is null, not
  // "", and the number is NaN, not 0.
  Sample s = Sample::make(Record{{"staticID", "x"}});
  EXPECT_FALSE(s.targetSID);
  EXPECT_TRUE(std::isnan(s.count));
}

TEST_F(ModelTest, ColumnCheckWritesAtMostOneLine) {
  struct Case {
    Record row;
    const char* want;  // fragment of the one line, or nullptr for none
  };
  // The columns id and EOL are not fields of the model but are accepted silently; another unknown
  // name, such as surprise below, is reported.
  Record withIdEol = sampleRow({});
  withIdEol.set("id", "3");
  withIdEol.set("EOL", "");
  Record extra = sampleRow({});
  extra.set("surprise", "1");
  // A cell holding an undefined Value counts as a column that is not there. Two are left out here,
  // yet the check still writes a single line.
  Record missing = sampleRow({{"count", Value()}, {"position", Value()}});
  Record both = missing;
  both.set("surprise", "1");
  // In the last case the row has both an unexpected column and absent ones, and the one line names
  // the unexpected column. That fixes which report wins when there is room for one.
  const Case cases[] = {{withIdEol, nullptr}, {extra, "surprise"}, {missing, "count"}, {both, "surprise"}};
  for (const auto& c : cases) {
    platform::LogCapture log;
    Sample s = Sample::make(c.row);
    EXPECT_EQ(s.staticID, "s1") << "the row is made in every case";
    if (!c.want) {
      EXPECT_TRUE(log.lines().empty());
    } else {
      // The size is asserted and not just expected, because the next line indexes the first entry
      // and would read past the end of an empty log.
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find(c.want), std::string::npos) << log.lines()[0];
    }
  }
}

// Rows made straight from the cells of a CSV table (as a download from the
// server is) are the rows its raw rows give, and the column check writes
// the same lines, one for each row that has one.
TEST_F(ModelTest, RowsMadeFromATableAreThoseOfItsRawRows) {
  const std::string header = "staticID,count,activeBool,position,isOpen,startStr,targetSID,targetSIDsStr,pointsStr";
  struct Case {
    const char* name;
    std::string csv;
    // How many rows the text must give and how many log lines the column check must write for
    // them. They keep the comparison of the two paths from passing when both are wrong in the same
    // way.
    size_t rows, lines;
  };
  // A short line is not an absent column: "s1,3" under the full header logs nothing, whereas a
  // header without four of its columns logs one line for each of its two rows. Empty lines give no
  // row. Column order does not matter, and a repeated column is accepted without a report.
  const Case cases[] = {
      {"every column", header + "\ns1,3,1,2,TRUE,2014-07-01 12:00:00,t1,\"[t1, t2]\",\"1,[2,3]\"\n s2 , abc ,0,,true,bad,,,\n", 2, 0},
      {"lines with fewer cells and an empty line", header + "\ns1,3\n\ns2,4,1,1,false\n", 2, 0},
      {"quotes and spaces", header + "\n'q1',\" 5 \",1,1,'TRUE',\"2014/07/01\",\"t1\",\"t1,zz\",\"\"\r\n", 1, 0},
      {"a column missing", "staticID,count,activeBool,position,isOpen\ns1,1,1,1,true\ns2,2,1,1,true\n", 2, 2},
      {"an unexpected column", header + ",surprise\ns1,1,1,1,true,,,,,x\n", 1, 1},
      {"a column given twice", "count," + header + "\n9,s1,1,1,1,true,,,,,\n", 1, 0},
      {"columns in another order", "count,staticID,activeBool,position,isOpen,startStr,targetSID,targetSIDsStr,pointsStr\n7,s1,1,1,true,,,,\n", 1, 0},
      {"id and EOL", "id," + header + ",EOL\n1,s1,1,1,1,true,,,,,\n", 1, 0},
      {"a header alone", header + "\n", 0, 0},
  };
  // Builds the derived fields and then writes each row as JSON. Comparing the JSON covers the
  // fields of the schema at once and treats two NaN values as equal.
  const auto rows = [] {
    qwd::BaseModel<Sample>::build();
    std::vector<std::string> out;
    for (const auto& r : Sample::instances()) out.push_back(Value(Sample::toRecord(*r)).toJson());
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::LogCapture log;
    Value::List raw;
    for (auto& r : qwd::Utils::csv2RawObjsWithRegExp(qwd::Utils::splitLines(c.csv))) raw.emplace_back(std::move(r));
    // The path through raw records runs first and supplies the expected rows and lines for the
    // table path.
    Sample::instanciateAndReplaceWithRawObjs(raw, platform::Date{1});
    const auto want = rows();
    const auto wantLines = log.lines();
    // Emptied so that the second path's lines are compared alone and not appended to those of the
    // first.
    log.clear();
    const qwd::CsvDocument table(c.csv);
    // The time differs from the 1 given to the first path, so finding 2 afterwards shows that this
    // call did replace the collection.
    Sample::instanciateAndReplaceWithTable(table.table(), platform::Date{2});
    EXPECT_EQ(rows(), want);
    EXPECT_EQ(log.lines(), wantLines);
    EXPECT_EQ(want.size(), c.rows);
    EXPECT_EQ(wantLines.size(), c.lines);
    EXPECT_EQ(Sample::updatedTime()->ms, 2);
  }
  platform::LogCapture log;
  // The table shares no column with the relation, yet its single data line still makes a row: the
  // key is "" and the reference text null.
  TargetRel::instanciateAndReplaceWithTable(qwd::CsvDocument("whatever\n1\n").table(), std::nullopt);
  EXPECT_TRUE(log.lines().empty()) << "a relation has no column check";
  ASSERT_EQ(TargetRel::instances().size(), 1u);
  EXPECT_EQ(TargetRel::instances()[0]->staticID, "");
  EXPECT_FALSE(TargetRel::instances()[0]->targetSID);
}

// Relation rows have an empty staticID when none is given, so there is nothing to index them by.
// makeDic() may still be called on them and leaves the dictionary empty.
TEST_F(ModelTest, RelationsSkipTheColumnCheck) {
  platform::LogCapture log;
  TargetRel r = TargetRel::make(Record{{"whatever", "1"}});
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(r.staticID, "");
  TargetRel::instanciateAndReplaceWithRawObjs({Record{{"targetSID", "t1"}, {"boost", "2"}}}, std::nullopt);
  TargetRel::makeDic();
  EXPECT_TRUE(TargetRel::dic().empty()) << "a relation keeps no dictionary";
}

// ---- list parse and number lists -----------------------------------------

TEST_F(ModelTest, ListParse) {
  // The keys have 15, 16 and 52 bytes, so both short keys and keys long enough to share their
  // list's bytes go through the parser.
  const std::string k15 = "A1_P1_012345678";
  const std::string k16 = "A1_P1_0123456789";
  const std::string kLong = "quest_event_" + std::string(40, 'x');
  // One pair of brackets is taken out, from the first opening to the last closing one, wherever
  // they stand: "[a[b, c]d]" becomes "a[b, c]d" and gives "a[b" and "c]d". A lone bracket, or a
  // pair in the wrong order, stays in the key. The rest is cut at commas and trimmed, and empty
  // pieces keep their place. Null, "" and "[]" give no keys, but " " and "[ ]" give one empty key.
  const std::pair<Text, std::vector<Text>> cases[] = {
      {"[A1_P1, A1_P2]", {"A1_P1", "A1_P2"}},
      {"a,b", {"a", "b"}},
      {"a , b", {"a", "b"}},
      {"", {}},
      {std::nullopt, {}},
      {"A1_P1,,A1_P2", {"A1_P1", "", "A1_P2"}},
      {"a\r\n, b ", {"a", "b"}},
      {"a,", {"a", ""}},
      {",", {"", ""}},
      {" ", {""}},
      {"[]", {}},
      {"[ ]", {""}},
      {"[,]", {"", ""}},
      {"[", {"["}},
      {"]a[", {"]a["}},
      {" [ a , b ] ", {"a", "b"}},
      {"x[a,b]y", {"xa", "by"}},
      {"a[ b ]c", {"a b c"}},
      {"a[,]b", {"a", "b"}},
      {"[a[b, c]d]", {"a[b", "c]d"}},
      {"[" + k15 + ", " + k16 + "," + kLong + "]", {k15, k16, kLong}},
      {"x[" + kLong + "," + k16 + "]y", {"x" + kLong, k16 + "y"}},
      {"[ ," + k16 + " ]", {"", k16}},
  };
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text.value_or("null"));
    const auto got = qwd::model_support::parseList(text);
    EXPECT_EQ(got, want);
    // A null text cannot be dereferenced for the comparison below, so its case ends with the check
    // of the empty result.
    if (!text) continue;
    std::vector<std::string> asStrings;
    for (const auto& t : got) asStrings.push_back(t.str());
    EXPECT_EQ(asStrings, qwd::Utils::parseCommaSeparatedStringWithBrackets(Value(*text))) << "the same parse as the cells'";
  }
}

// A long key that stands in the list's text as it is points into the text's
// bytes (a pooled text of a cache file, or a long text of its own); keys cut
// together around a bracket are copies. Every key outlives the text.
TEST_F(ModelTest, ListParseSharesTheLongKeysOfItsText) {
  const std::string k16 = "A1_P1_0123456789";
  const std::string kLong = "quest_event_" + std::string(40, 'x');
  // The first key spans the opening bracket, the second is short and the third is 16 bytes
  // standing whole in the text, so one list covers the three ways a key can be stored.
  const std::string list = "x[" + kLong + ", short ," + k16 + "]";
  // The list starts three bytes into the chunk. A key whose address was reckoned from the start of
  // the chunk instead of the start of the text would show up as wrong.
  qwd::TextChunkHold pool(qwd::TextChunk::make(list.size() + 3));
  std::memcpy(pool.get()->bytes() + 3, list.data(), list.size());
  struct Case {
    const char* name;
    Text text;
  };
  Case cases[] = {{"a long text of its own", Text(list)},
                  {"a pooled text", Text::inChunk(pool.get(), 3, list.size())}};
  // The test gives up its own hold here, so from now on the pooled bytes have to be kept alive by
  // the text that points into them.
  pool = qwd::TextChunkHold();
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto keys = qwd::model_support::parseList(c.text);
    ASSERT_EQ(keys, (std::vector<Text>{"x" + kLong, "short", k16}));
    const std::string_view source = *c.text;
    // Tells whether a key's first byte lies within the source text, end excluded. std::less is
    // used because comparing pointers into different allocations with the plain operators gives no
    // specified result.
    const auto inSource = [&](const Text& t) {
      return std::less_equal<const char*>()(source.data(), t->data()) &&
             std::less<const char*>()(t->data(), source.data() + source.size());
    };
    EXPECT_FALSE(inSource(keys[0])) << "a bracket taken out: copied";
    EXPECT_FALSE(inSource(keys[1])) << "short: kept inside";
    EXPECT_TRUE(inSource(keys[2])) << "16 bytes as they stand: shared";
    // With the list's text gone, the shared third key must hold its bytes itself. The source view
    // and the check built on it may no longer be used after this line.
    c.text.reset();
    EXPECT_EQ(keys[0], "x" + kLong);
    EXPECT_EQ(keys[2], k16);
  }
}

// The list of references keeps one slot per key, so positions still match the text:
// "A1_P2,,A1_P1,nope" gives four slots, of which the second (empty key) and the fourth (no such
// row) are null. Callers must test a slot before they follow it.
TEST_F(ModelTest, ReferenceListResolvesInOrderWithNullForUnknownAndEmpty) {
  Target::instanciateAndReplaceWithRawObjs({Record{{"staticID", "A1_P1"}, {"label", "one"}},
                                            Record{{"staticID", "A1_P2"}, {"label", "two"}}},
                                           std::nullopt);
  Target::makeDic();
  Sample s = Sample::make(sampleRow({{"targetSIDsStr", "A1_P2,,A1_P1,nope"}, {"targetSID", "A1_P1"}}));
  s.build();
  ASSERT_EQ(s.targets.size(), 4u);
  EXPECT_EQ(s.targets[0]->label, "two");
  EXPECT_FALSE(s.targets[1]);
  EXPECT_EQ(s.targets[2]->label, "one");
  EXPECT_FALSE(s.targets[3]);
  EXPECT_EQ(s.target->label, "one");
}

// The text is read as the inside of a list, so "[1,2],[3,4]" gives two nested lists and "" gives
// an empty list. A gap such as "1,,2" throws, and it does so in build(), after make() has accepted
// the row.
TEST_F(ModelTest, NumberListColumn) {
  Sample s = Sample::make(sampleRow({{"pointsStr", "1,2,3"}}));
  s.build();
  EXPECT_EQ(s.points, Value(Value::List{1, 2, 3}));
  Sample pair = Sample::make(sampleRow({{"pointsStr", "[1,2],[3,4]"}}));
  pair.build();
  EXPECT_EQ(pair.points.size(), 2u);
  Sample empty = Sample::make(sampleRow({{"pointsStr", ""}}));
  empty.build();
  EXPECT_EQ(empty.points, Value(Value::List{}));
  Sample bad = Sample::make(sampleRow({{"pointsStr", "1,,2"}}));
  EXPECT_THROW(bad.build(), platform::Error);
}

// gatherSlots takes pointers to separate text fields and joins the filled ones in order. Null, ""
// and also the text "0" count as unfilled, so five slots with e1 and e5 in the outer ones give a
// list of two.
TEST_F(ModelTest, SlotGroupDropsEmptyOnes) {
  Text a = "e1", b = "", c = "0", d = std::nullopt, e = "e5";
  EXPECT_EQ(qwd::model_support::gatherSlots({&a, &b, &c, &d, &e}), (std::vector<Text>{"e1", "e5"}));
  Text none = "";
  EXPECT_TRUE(qwd::model_support::gatherSlots({&none, &none}).empty());
}

// ---- loose equality ------------------------------------------------------

TEST_F(ModelTest, LooseEquality) {
  // Values of different types are compared as numbers, so "" equals 0 and "1" equals true, while
  // "abc" becomes NaN and equals nothing. Two texts are compared as texts, which is why "5" and
  // "5.0" differ. Null and undefined equal each other, but null does not equal 0.
  struct Case {
    Value a, b;
    bool equal;
  };
  const Case cases[] = {
      {"5", 5, true},       {"", 0, true},        {true, 1, true},      {false, 0, true},
      {Value::null(), Value(), true},            {"a", "a", true},     {"5", "5.0", false},
      {"abc", 0, false},    {Value::null(), 0, false},                 {"1", true, true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.a.looselyEquals(c.b), c.equal) << c.a.debugString() << " ~ " << c.b.debugString();
}

// ---- finders ---------------------------------------------------------------

class FinderTest : public ModelTest {
 protected:
  // Four rows in a fixed order, which the tests rely on: a (count 5), dup (2), dup (3), b (9). The
  // shared key shows which duplicate a lookup picks, and the "no" of the last row reads as false.
  // Indexing is a call of its own, since replacing rows does not do it.
  void SetUp() override {
    ModelTest::SetUp();
    Sample::instanciateAndReplaceWithRawObjs({sampleRow({{"staticID", "a"}, {"count", "5"}}),
                                              sampleRow({{"staticID", "dup"}, {"count", "2"}}),
                                              sampleRow({{"staticID", "dup"}, {"count", "3"}}),
                                              sampleRow({{"staticID", "b"}, {"count", "9"}, {"isOpen", "no"}})},
                                             std::nullopt);
    Sample::makeDic();
  }
};

// Indexing lets a later row overwrite an earlier one with the same key, so the dictionary gives
// count 3, while the search through the rows stops at the first match and gives 2. An unknown or
// empty key gives a null pointer, not an error.
TEST_F(FinderTest, FindOneBySIDUsesTheDictionaryAndTheLaterDuplicate) {
  EXPECT_EQ(Sample::findOneBySID("dup")->count, 3);
  EXPECT_EQ(Sample::_findOneBySID("dup")->count, 2) << "the linear search gives the earlier one";
  EXPECT_EQ(Sample::findOneBySID("nope"), nullptr);
  EXPECT_EQ(Sample::findOneBySID(""), nullptr);
  // The linear search can also go by another field, here the numeric count, for which no
  // dictionary exists.
  EXPECT_EQ(Sample::_findOneBySID(9, "count")->staticID, "b");
}

// The fields named in the pattern must all match, under loose equality: the text "9" finds the
// number 9. An empty pattern therefore matches each row, and findWhere gives the first match in
// row order.
TEST_F(FinderTest, PatternsMatchLoosely) {
  EXPECT_EQ(Sample::findWhere(Record{})->staticID, "a");
  EXPECT_EQ(Sample::filter(Record{}).size(), 4u);
  auto all = Sample::filter(Record{});
  all.pop_back();
  EXPECT_EQ(Sample::instances().size(), 4u) << "filter gives a new list";
  EXPECT_EQ(Sample::findWhere(Record{{"count", "9"}})->staticID, "b");
  EXPECT_EQ(Sample::findWhere(Record{{"count", 5}})->staticID, "a");
  EXPECT_EQ(Sample::findWhere(Record{{"staticID", "b"}, {"isOpen", false}})->staticID, "b");
  EXPECT_EQ(Sample::findWhere(Record{{"staticID", "b"}, {"isOpen", true}}), nullptr);
  EXPECT_EQ(Sample::filter(Record{{"staticID", "dup"}}).size(), 2u);
  // A field the model does not have reads as undefined, which loosely equals null. The pattern
  // thus matches all rows, and the first is returned.
  EXPECT_EQ(Sample::findWhere(Record{{"noSuchField", Value::null()}})->staticID, "a");
  EXPECT_EQ(Sample::find([](const Sample& s) { return s.count > 4 && s.count < 6; })->staticID, "a");
}

// The index is that of the earlier duplicate, and an unknown key gives NaN, not -1. The result is
// a floating-point number and needs an isnan check before it is used as a position.
TEST_F(FinderTest, GetIndexBySID) {
  EXPECT_EQ(Sample::getIndexBySID("dup"), 1);
  EXPECT_TRUE(std::isnan(Sample::getIndexBySID("nope")));
}

TEST_F(FinderTest, SortOrdersByKeyAndResolvesWithTheNewList) {
  auto p = Sample::sort();
  // The loop has to run before the promise is inspected; the result is not read straight after the
  // call.
  loop.drain();
  ASSERT_TRUE(p.isFulfilled());
  std::vector<double> counts;
  for (const auto& s : Sample::instances()) counts.push_back(s->count);
  EXPECT_EQ(counts, (std::vector<double>{2, 3, 5, 9}));
  EXPECT_EQ(p.value().size(), 4u);
}

// Between replacing the rows and indexing them the dictionary still answers with the old rows, and
// holds them alive. A caller that replaces rows must call makeDic() before it looks up the new
// keys.
TEST_F(FinderTest, ReplacingRowsLeavesTheDictionaryUntilIndexed) {
  auto old = Sample::findOneBySID("a");
  Sample::instanciateAndReplaceWithRawObjs({sampleRow({{"staticID", "z"}})}, platform::Date{1000});
  EXPECT_EQ(Sample::findOneBySID("a"), old);
  EXPECT_EQ(Sample::updatedTime()->ms, 1000);
  Sample::makeDic();
  EXPECT_EQ(Sample::findOneBySID("a"), nullptr);
  EXPECT_NE(Sample::findOneBySID("z"), nullptr);
}

// ---- update decisions ------------------------------------------------------

class UpdateDecisionTest : public ModelTest {
 protected:
  // Serves the update list and the sample collection from memory.
  void serve(const std::optional<std::string>& sampleTime) {
    // The time is captured by value because the fetcher runs long after serve() has returned. A
    // reference to the argument could refer to a string that no longer exists.
    ModelManager::setCollectionFetcher([this, sampleTime](std::string_view name) {
      ++fetches[std::string(name)];
      Value::List rows;
      if (name == "updates") {
        // Without a time the list comes back empty, which stands for a server that has no entry
        // for this collection. The row's key is the name of the collection it describes.
        if (sampleTime) rows.push_back(Record{{"staticID", "t_samples"}, {"updatedStr", *sampleTime}});
      } else {
        rows.push_back(sampleRow({}));
      }
      return platform::Promise<Value>::resolved(Value(rows));
    });
  }
  // Runs one update to its end and tells whether it downloaded. A promise that is rejected or
  // still pending fails the test with its reason and counts as no download.
  bool runUpdate() {
    auto p = Sample::update();
    loop.drain();
    EXPECT_TRUE(p.isFulfilled()) << (p.isRejected() ? p.error().message() : "pending");
    return p.isFulfilled() && p.value();
  }
  // Number of requests per collection name, the update list included. Asking for a name not yet
  // fetched gives 0.
  std::map<std::string, int> fetches;
};

TEST_F(UpdateDecisionTest, DownloadsOnlyWhenNeeded) {
  // The stored time and the texts in the cases are both local times, so the cases one second
  // before and after differ by exactly that second in whatever zone.
  const int64_t stored = localMs(2014, 7, 1, 12, 0, 0);
  struct Case {
    const char* name;
    bool hasStored;
    std::optional<std::string> remote;  // the update list's cell, nullopt: no row
    bool force;
    bool download;
  };
  // Without a stored time the rows are downloaded whatever the list says. With one, the listed
  // time must be strictly later: 12:00:01 against 12:00:00 downloads, an equal time does not. An
  // unreadable time or an absent entry counts as nothing new, an empty cell counts as the present
  // moment and so is later than 2014, and forceUpdate overrides the comparison.
  const Case cases[] = {
      {"no updatedTime, no row", false, std::nullopt, false, true},
      {"no updatedTime, a row", false, "2014-07-01 12:00:00", false, true},
      {"equal time", true, "2014-07-01 12:00:00", false, false},
      {"earlier time", true, "2014-07-01 11:59:59", false, false},
      {"later time", true, "2014-07-01 12:00:01", false, true},
      {"no row for the collection", true, std::nullopt, false, false},
      {"invalid remote time", true, "not a date", false, false},
      {"empty remote time (now)", true, "", false, true},
      {"forceUpdate", true, "2014-07-01 12:00:00", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sample::clear();
    // The update list is reused for a while after it was fetched. Were it not dropped here, the
    // reply served for the previous case would decide this one.
    qwd::Update::clear();
    // Gives the collection a time but no rows. The single served row then shows by itself whether
    // a download took place.
    if (c.hasStored) Sample::instanciateAndReplaceWithRawObjs({}, platform::Date{stored});
    ModelManager::forceUpdate = c.force;
    serve(c.remote);
    EXPECT_EQ(runUpdate(), c.download);
    EXPECT_EQ(Sample::instances().size(), c.download ? 1u : 0u);
  }
}

// The listed time becomes the collection's own after a download. When there is none, the
// collection stays without a time, so the next update has nothing to compare and downloads again,
// even though rows are present.
TEST_F(UpdateDecisionTest, ADownloadWithoutRemoteTimeLeavesNoUpdatedTime) {
  serve(std::nullopt);
  EXPECT_TRUE(runUpdate());
  EXPECT_FALSE(Sample::updatedTime());
  EXPECT_TRUE(runUpdate()) << "so the next start downloads it again";
}

TEST_F(UpdateDecisionTest, TheListIsReusedFor60Seconds) {
  serve(std::nullopt);
  runUpdate();
  runUpdate();
  EXPECT_EQ(fetches["updates"], 1);
  // The loop's clock is moved by hand, so no real time passes. At 59,999 ms the list is still
  // reused; one more millisecond reaches 60,000 and it is fetched again.
  loop.advance(59999);
  runUpdate();
  EXPECT_EQ(fetches["updates"], 1);
  loop.advance(1);
  runUpdate();
  EXPECT_EQ(fetches["updates"], 2);
}

TEST_F(UpdateDecisionTest, AFailedFetchRejectsAndKeepsTheRows) {
  // The rows carry no time, so the update is bound to ask for the collection and to run into the
  // failing fetch.
  Sample::instanciateAndReplaceWithRawObjs({sampleRow({{"staticID", "kept"}})}, std::nullopt);
  ModelManager::setCollectionFetcher([](std::string_view name) {
    if (name == "updates") return platform::Promise<Value>::resolved(Value(Value::List{}));
    return platform::Promise<Value>::rejected(platform::Error("network timeout"));
  });
  auto p = Sample::update();
  loop.drain();
  ASSERT_TRUE(p.isRejected());
  EXPECT_EQ(p.error().message(), "network timeout");
  EXPECT_EQ(Sample::instances()[0]->staticID, "kept");
}

// An undefined reply is not the same as an empty list. Taking it for one would wipe the
// collection, so the promise is rejected and the row in memory remains.
TEST_F(UpdateDecisionTest, AnEmptyReplyIsRefusedNotTakenAsNoRows) {
  Sample::instanciateAndReplaceWithRawObjs({sampleRow({{"staticID", "kept"}})}, std::nullopt);
  ModelManager::setCollectionFetcher([](std::string_view name) {
    if (name == "updates") return platform::Promise<Value>::resolved(Value(Value::List{}));
    return platform::Promise<Value>::resolved(Value());
  });
  auto p = Sample::update();
  loop.drain();
  ASSERT_TRUE(p.isRejected());
  EXPECT_EQ(Sample::instances().size(), 1u);
}

// ---- model cache file ------------------------------------------------------

class CacheFileTest : public ModelTest {
 protected:
  // Saves nothing; it fills both collections with values that are easy to lose in a file: a NaN
  // count, a nested list, a reference naming no row ("zz"), an invalid date and an absent one. The
  // targets are indexed before the samples are built, since build() resolves references to them.
  void fill() {
    Target::instanciateAndReplaceWithRawObjs({Record{{"staticID", "t1"}, {"label", "old"}}}, platform::Date{5});
    Target::makeDic();
    Sample::instanciateAndReplaceWithRawObjs(
        {sampleRow({{"staticID", "a"}, {"targetSID", "t1"}, {"targetSIDsStr", "t1,zz"}, {"pointsStr", "1,[2,3]"},
                    {"startStr", "2014-07-01 12:00:00"}, {"count", "abc"}}),
         sampleRow({{"staticID", "b"}, {"isOpen", "TRUE"}, {"startStr", "bad"}})},
        platform::Date{1234});
    Sample::makeDic();
    qwd::BaseModel<Sample>::build();
  }
  // The name is "mdl_" followed by the collection name, in the cache directory below the test's
  // data root.
  std::filesystem::path file() const { return qwd::LocalStore::cacheDir() / "mdl_t_samples"; }
  std::vector<uint8_t> bytes() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The old content is cut off first; otherwise a shortened file would keep the tail of the longer
  // one and the damage would be hidden.
  void write(const std::vector<uint8_t>& b) const {
    std::ofstream out(file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  // Copies the rows out as records, so the result can still be compared after the collection has
  // been cleared and loaded again.
  std::vector<Record> records() const {
    std::vector<Record> out;
    for (const auto& r : Sample::instances()) out.push_back(Sample::toRecord(*r));
    return out;
  }
};

TEST_F(CacheFileTest, RoundTripKeepsEveryFieldAndTheTime) {
  fill();
  auto before = records();
  Sample::save();
  // Clearing in between makes sure that what is compared below came from the file and not from
  // rows still in memory.
  Sample::clear();
  ASSERT_TRUE(Sample::load());
  EXPECT_EQ(Sample::updatedTime()->ms, 1234);
  auto after = records();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    // NaN differs from itself under strict equality: compare the JSON forms.
    EXPECT_EQ(Value(after[i]).toJson(), Value(before[i]).toJson());
  }
  EXPECT_NE(Sample::findOneBySID("b"), nullptr) << "the dictionary is rebuilt";
  EXPECT_TRUE(Sample::findOneBySID("b")->isOpen);
  EXPECT_FALSE(qwd::model_support::isValidDate(Sample::findOneBySID("b")->start));
}

TEST_F(CacheFileTest, RestoredReferencesLinkToTheCurrentRows) {
  fill();
  Sample::save();
  Sample::clear();
  // The target collection is downloaded anew before the samples are linked.
  Target::instanciateAndReplaceWithRawObjs({Record{{"staticID", "t1"}, {"label", "new"}}}, platform::Date{6});
  Target::makeDic();
  ASSERT_TRUE(Sample::load());
  // Linking waits until both collections are in place. The file holds a reference to a target, not
  // the target itself, so the label is the one of the rows present now, and "zz" still resolves to
  // nothing.
  Sample::link();
  auto a = Sample::findOneBySID("a");
  ASSERT_TRUE(a->target);
  EXPECT_EQ(a->target->label, "new");
  EXPECT_EQ(a->target.get(), Target::findOneBySID("t1").get());
  ASSERT_EQ(a->targets.size(), 2u);
  EXPECT_EQ(a->targets[0]->label, "new");
  EXPECT_FALSE(a->targets[1]);
}

// A restored reference goes to the row its key names: straight to the
// position it was written with while the target holds the rows of then, by
// its key once the target's rows were replaced or reordered.
TEST_F(CacheFileTest, RestoredReferencesNameTheRowsOfTheirKeys) {
  // Gives the targets the listed keys in the listed order. The tag goes into each label, so a
  // linked label tells both which key was found and which generation of rows it belongs to.
  const auto setTargets = [](std::vector<std::string> keys, const std::string& tag) {
    Value::List rows;
    for (const auto& k : keys) rows.push_back(Record{{"staticID", k}, {"label", k + "-" + tag}});
    Target::instanciateAndReplaceWithRawObjs(rows, platform::Date{5});
    Target::makeDic();
  };
  struct Case {
    const char* name;
    std::function<void()> beforeRead;   // after both files are written
    bool targetsReadFirst;
    std::function<void()> beforeLink;   // after both are read
    const char* label;                  // of the linked t1
  };
  // In the file t1 stands at position 0. After the targets were written again in the order t3, t2,
  // t1, position 0 holds t3, so a link by position alone would be wrong and the key has to decide.
  // Targets changed but not written are lost when the collections are cleared, which is why that
  // case expects the first label.
  const Case cases[] = {
      {"unchanged, targets read first", [] {}, true, [] {}, "t1-first"},
      {"unchanged, samples read first", [] {}, false, [] {}, "t1-first"},
      {"targets reordered and written again", [&] { setTargets({"t3", "t2", "t1"}, "again"); Target::save(); }, true,
       [] {}, "t1-again"},
      {"targets replaced but not written", [&] { setTargets({"t3", "t2", "t1"}, "unsaved"); }, true, [] {}, "t1-first"},
      {"targets replaced after the read", [] {}, true, [&] { setTargets({"t2", "t1", "t3"}, "later"); }, "t1-later"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts by writing both files anew, since the case before may have left a reordered
    // target file behind.
    setTargets({"t1", "t2", "t3"}, "first");
    Sample::instanciateAndReplaceWithRawObjs({sampleRow({{"staticID", "a"}, {"targetSID", "t1"}, {"targetSIDsStr", "t3,t1,zz"}})},
                                             platform::Date{1});
    Sample::makeDic();
    qwd::BaseModel<Sample>::build();
    Target::save();
    Sample::save();
    c.beforeRead();
    Sample::clear();
    Target::clear();
    if (c.targetsReadFirst) {
      ASSERT_TRUE(Target::load());
    }
    ASSERT_TRUE(Sample::load());
    if (!c.targetsReadFirst) {
      ASSERT_TRUE(Target::load());
    }
    c.beforeLink();
    Sample::link();

    auto a = Sample::findOneBySID("a");
    ASSERT_TRUE(a && a->target);
    EXPECT_EQ(a->target.get(), Target::findOneBySID("t1").get());
    EXPECT_EQ(a->target->label, c.label);
    ASSERT_EQ(a->targets.size(), 3u);
    EXPECT_EQ(a->targets[0].get(), Target::findOneBySID("t3").get());
    EXPECT_EQ(a->targets[1].get(), Target::findOneBySID("t1").get());
    EXPECT_FALSE(a->targets[2]) << "a key naming no row stays unresolved";
    EXPECT_EQ(a->targets[2].key(), "zz");
  }
}

// A file of many parts, with a field longer than a part, reads back whole,
// and cut anywhere it is missing.
TEST_F(CacheFileTest, ALargeFileReadsBackThroughItsParts) {
  // No targets are loaded in this test, so the references stay unresolved; what counts is that
  // their keys and the other fields survive. Each row differs by its number, so rows read back in
  // the wrong order would be noticed.
  Value::List raw;
  for (int i = 0; i < 20000; ++i)
    raw.push_back(sampleRow({{"staticID", std::string("s").append(std::to_string(i))}, {"count", std::to_string(i)},
                             {"targetSIDsStr", "t1,t" + std::to_string(i % 7)}, {"pointsStr", "1,2,3"}}));
  Sample::instanciateAndReplaceWithRawObjs(raw, platform::Date{9});
  qwd::BaseModel<Sample>::build();
  const std::string huge(700 * 1024, 'h');
  // Set on the finished row, after build(). One tag has 716,800 bytes, and the points hold a text
  // one byte longer, so both a pooled text and a value stored among the rows are larger than the
  // rest of their part.
  Sample::instances()[12345]->tags = {"short", huge, "後"};
  Sample::instances()[12345]->points = Value(huge + "!");  // kept in the rows, not the pool
  const auto before = records();
  Sample::save();
  const auto good = bytes();
  // Guards the test itself: a file of 786,432 bytes or less would not show that several parts are
  // read.
  ASSERT_GT(good.size(), 3u * 256 * 1024);

  Sample::clear();
  ASSERT_TRUE(Sample::load());
  const auto after = records();
  ASSERT_EQ(after.size(), before.size());
  // Compares 21 of the 20,000 rows to save time. The step does not land on row 12345, so that row
  // is checked on its own below.
  for (size_t i = 0; i < before.size(); i += 997) EXPECT_EQ(Value(after[i]).toJson(), Value(before[i]).toJson()) << i;
  EXPECT_EQ(Value(after[12345]).toJson(), Value(before[12345]).toJson());
  ASSERT_EQ(Sample::instances()[12345]->tags.size(), 3u);
  EXPECT_EQ(Sample::instances()[12345]->tags[1], huge);

  // The cuts fall both in the middle of the data and close to its end, down to a single byte. None
  // may replace the rows of the last good load with the part that could still be read.
  for (size_t cut : {good.size() / 3, good.size() / 2, good.size() - 9, good.size() - 1}) {
    SCOPED_TRACE(cut);
    write(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
    EXPECT_FALSE(Sample::load());
    EXPECT_EQ(Sample::instances().size(), before.size()) << "the rows in memory stay";
  }
  auto flipped = good;
  flipped[good.size() * 3 / 4] ^= 0x10;
  write(flipped);
  EXPECT_FALSE(Sample::load()) << "a changed byte in a late part";
}

// The parts of a large file, read and linked out of order on several
// threads, give the rows a read in order gives, with each reference linked
// by its read position to the row its key names.
class CacheFilePartsTest : public CacheFileTest {
 protected:
  static constexpr int kTargets = 7;
  static constexpr int kSamples = 3000;
  // The target of sample i: the sum of its digits, so that no two parts
  // name their targets in the same order by chance.
  static std::string targetOf(int i, int plus = 0) {
    // Adds the digits to the starting value and takes the remainder by 7. For 2999 the sum is 29,
    // which gives t1, and with plus at 1 it gives t2.
    int sum = plus;
    for (int n = i; n > 0; n /= 10) sum += n % 10;
    return std::string("t").append(std::to_string(sum % kTargets));
  }
  // The order matters: targets are indexed before the samples are built and linked, the snapshot
  // is taken before the save, and the samples are cleared last. The targets stay in memory, so a
  // test reads just the samples and links them to these rows.
  void SetUp() override {
    CacheFileTest::SetUp();
    Value::List targets;
    // In reverse key order, so that a position read for the wrong reference
    // names a row of another key.
    for (int t = kTargets - 1; t >= 0; --t) targets.push_back(Record{{"staticID", "t" + std::to_string(t)}});
    Target::instanciateAndReplaceWithRawObjs(targets, platform::Date{3});
    Target::makeDic();
    // Forty numbers a row make the rows long enough for several parts.
    std::string points = "1";
    // The last number is 40 * 1001 = 40040, which a later test looks for at the end of the list.
    for (int k = 2; k <= 40; ++k) points += "," + std::to_string(k * 1001);
    Value::List raw;
    for (int i = 0; i < kSamples; ++i)
      raw.push_back(sampleRow({{"staticID", "sample-with-a-long-key-" + std::to_string(i)}, {"pointsStr", points},
                               {"count", std::to_string(i)},
                               {"targetSID", targetOf(i)},
                               {"targetSIDsStr", targetOf(i, 1) + ",zz," + targetOf(i, 2)}}));
    Sample::instanciateAndReplaceWithRawObjs(raw, platform::Date{9});
    Sample::makeDic();
    qwd::BaseModel<Sample>::build();
    Sample::link();
    before = records();
    Target::save();
    Sample::save();
    Sample::clear();
  }
  // Reads every piece of `read`, the last first, on four threads.
  static void readBackwards(qwd::CacheFileRead& read) {
    // One buffer per worker: a thread may reuse its own from piece to piece, but two threads must
    // not read into the same one. The count has to match the four threads asked for below.
    std::vector<std::vector<uint8_t>> room(4);
    const size_t n = read.pieces();
    // Job i takes piece n - 1 - i, so with six pieces the first job reads piece 5. The numbering
    // of the pieces must not depend on the order in which they are read.
    platform::runInParallel(n, [&](size_t i, size_t worker) { read.readPiece(n - 1 - i, room[worker]); }, 4);
  }
  // Works out the three expected keys again from the row number, so it does not rely on anything
  // read from the file. The middle slot belongs to "zz" and must stay null.
  void expectLinked() const {
    ASSERT_EQ(Sample::instances().size(), static_cast<size_t>(kSamples));
    for (int i = 0; i < kSamples; ++i) {
      SCOPED_TRACE(i);
      const auto& row = *Sample::instances()[static_cast<size_t>(i)];
      ASSERT_TRUE(row.target);
      EXPECT_EQ(row.target->staticID, targetOf(i));
      ASSERT_EQ(row.targets.size(), 3u);
      EXPECT_EQ(row.targets[0]->staticID, targetOf(i, 1));
      EXPECT_FALSE(row.targets[1]);
      EXPECT_EQ(row.targets[2]->staticID, targetOf(i, 2));
    }
  }
  // The rows equal those saved (NaN differs from itself: the JSON forms).
  void expectRowsAsSaved() const {
    const auto after = records();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) ASSERT_EQ(Value(after[i]).toJson(), Value(before[i]).toJson()) << i;
  }
  std::vector<Record> before;
};

TEST_F(CacheFilePartsTest, PartsReadOutOfOrderOnThreadsGiveTheRowsAndLinksOfAReadInOrder) {
  // Opened separately from the read below, just to learn how many parts the file has. The schema's
  // fingerprint is passed along with the name to open it.
  const auto opened = qwd::ModelCacheFile::open(Sample::collectionName, Sample::schema().fingerprint());
  ASSERT_TRUE(opened);
  ASSERT_GE(opened->parts.size(), 4u) << "the file is cut into parts";

  auto read = Sample::openCache();
  ASSERT_TRUE(read);
  readBackwards(*read);
  // finish() hands back a callable, and calling that tells whether the rows were accepted. All
  // pieces have to be read before this step.
  ASSERT_TRUE(read->finish()());
  // The parts linked side by side too, the last first.
  const size_t parts = Sample::beginLink();
  ASSERT_EQ(parts, opened->parts.size()) << "the rows link in the parts they were read in";
  platform::runInParallel(parts, [&](size_t i) { Sample::linkPart(parts - 1 - i); }, 4);
  Sample::endLink();
  expectRowsAsSaved();
  expectLinked();
  EXPECT_NE(Sample::findOneBySID("sample-with-a-long-key-2999"), nullptr) << "the dictionary is built";

  // The same file read in order, as a single load does.
  Sample::clear();
  ASSERT_TRUE(Sample::load());
  Sample::link();
  expectRowsAsSaved();
  expectLinked();
}

// Every sample has the same forty points: read on threads, in parts, they
// share one list, and a change of one row's points stays in that row.
TEST_F(CacheFilePartsTest, EqualValuesOfAllPartsShareOneListUntilARowChangesIt) {
  auto read = Sample::openCache();
  ASSERT_TRUE(read);
  readBackwards(*read);
  ASSERT_TRUE(read->finish()());
  expectRowsAsSaved();
  const auto& rows = Sample::instances();
  // The address of the first row's list. Equal contents would not be enough here; the loop checks
  // that the rows point to the very same list.
  const Value::List* shared = &rows[0]->points.asList();
  for (const auto& r : rows) ASSERT_EQ(&r->points.asList(), shared) << r->staticID;

  // Changing a shared list must first give this row a list of its own. Row 5 then has 41 numbers,
  // while its neighbour keeps 40 and row 0 still ends in 40040.
  rows[5]->points.push(0.5);
  EXPECT_EQ(rows[5]->points.size(), 41u);
  EXPECT_EQ(rows[4]->points.size(), 40u);
  EXPECT_EQ(rows[0]->points.asList().back().asNumber(), 40 * 1001);
}

TEST_F(CacheFilePartsTest, ADamagedPartFailsTheWholeReadAndAnUnreadOneLeavesNothingBehind) {
  auto good = bytes();
  // A single known row replaces the collection, so the failed reads below can be seen to leave it
  // as it is.
  Sample::instanciateAndReplaceWithRawObjs({sampleRow({{"staticID", "current"}})}, std::nullopt);
  for (size_t at : {good.size() / 2, good.size() - 1}) {
    SCOPED_TRACE(at);
    auto damaged = good;
    damaged[at] ^= 0x20;
    write(damaged);
    auto read = Sample::openCache();
    // Opening succeeds although the file is damaged, because the flipped byte lies in a part and
    // not in the head. The damage comes to light after the parts are read, so a successful open
    // does not mean that the file is whole.
    ASSERT_TRUE(read) << "the head is sound";
    readBackwards(*read);
    EXPECT_FALSE(read->finish()());
    ASSERT_EQ(Sample::instances().size(), 1u) << "nothing changes";
    EXPECT_EQ(Sample::instances()[0]->staticID, "current");
  }
  write(good);
  {
    auto read = Sample::openCache();
    ASSERT_TRUE(read);
    std::vector<uint8_t> room;
    // Reading a piece does not touch the collection. Since finish() is not called before the read
    // object goes out of scope, the current row stays.
    read->readPiece(read->pieces() - 1, room);  // then dropped, the other parts never read
  }
  EXPECT_EQ(Sample::instances().size(), 1u);
}

TEST_F(CacheFileTest, ADamagedOrForeignFileCountsAsMissing) {
  fill();
  Sample::save();
  const auto good = bytes();
  // The cases change bytes 4 and 9 and the one in the middle, so the file must be long enough for
  // these to lie in different places.
  ASSERT_GT(good.size(), 64u);
  struct Case {
    const char* name;
    // Takes and returns the bytes by value, so each case starts from the same undamaged copy.
    std::function<std::vector<uint8_t>(std::vector<uint8_t>)> damage;
  };
  const Case cases[] = {
      {"empty", [](auto) { return std::vector<uint8_t>{}; }},
      {"cut in half", [](auto b) { b.resize(b.size() / 2); return b; }},
      {"cut by one byte", [](auto b) { b.pop_back(); return b; }},
      {"one bit flipped in a row", [](auto b) { b[b.size() / 2] ^= 0x10; return b; }},
      {"one bit flipped in the header", [](auto b) { b[9] ^= 0x01; return b; }},
      {"another format version", [](auto b) { b[4] = static_cast<uint8_t>(qwd::ModelCacheFile::kFormatVersion + 1); return b; }},
      {"garbage", [](auto b) { for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 131 + 7); return b; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.damage(good));
    // The row is set without a time. A refused load must leave both the row and the absent time,
    // so the old state cannot be half replaced.
    Sample::instanciateAndReplaceWithRawObjs({sampleRow({{"staticID", "current"}})}, std::nullopt);
    EXPECT_FALSE(Sample::load());
    ASSERT_EQ(Sample::instances().size(), 1u) << "nothing changes";
    EXPECT_EQ(Sample::instances()[0]->staticID, "current");
    EXPECT_FALSE(Sample::updatedTime());
  }
  // The undamaged bytes go through the same write() and load, which shows that the refusals above
  // came from the damage.
  write(good);
  EXPECT_TRUE(Sample::load());
}

// Files of the targets, whose rows are two texts (staticID, label) and a number.
class TextPoolFileTest : public CacheFileTest {
 protected:
  // Saves one target per label (nullopt: a null label) and reads the file back.
  std::vector<uint8_t> saveTargets(const std::vector<std::optional<std::string>>& labels) {
    // Row i gets the key t followed by i, so a label can be found again by its place in the list.
    // A null label and an empty one are passed on as different values.
    platform::Value::List raw;
    for (size_t i = 0; i < labels.size(); ++i)
      raw.push_back(Record{{"staticID", "t" + std::to_string(i)}, {"label", labels[i] ? Value(*labels[i]) : Value::null()}});
    Target::instanciateAndReplaceWithRawObjs(raw, platform::Date{7});
    Target::save();
    std::ifstream in(targetFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path targetFile() const { return qwd::LocalStore::cacheDir() / "mdl_t_targets"; }
  void writeTargets(const std::vector<uint8_t>& b) const {
    std::ofstream out(targetFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
};

// Overwrites the eight-byte pool size in place and leaves the pool itself as it is. The checksums
// no longer fit afterwards, so reseal() must follow before the file is loaded.
void setPoolSize(std::vector<uint8_t>& b, uint64_t size) {
  const auto layout = testsupport::modelCacheLayout(b);
  ASSERT_TRUE(layout);
  std::memcpy(b.data() + layout->poolSizeAt, &size, 8);
}
uint64_t poolSize(const std::vector<uint8_t>& b) { return testsupport::modelCachePoolSize(b); }
// A damaged file whose checksums were made to fit again, so the checks behind them are what refuse it.
void reseal(std::vector<uint8_t>& b) { testsupport::resealModelCache(b); }
// Builds the nine bytes by which a row refers to a pooled text: a tag, the offset into the pool
// and the length, four bytes each. The numbers are copied in the machine's own byte order.
std::vector<uint8_t> pooledRef(uint32_t offset, uint32_t size) {
  std::vector<uint8_t> r{qwd::ByteWriter::kPooledTag, 0, 0, 0, 0, 0, 0, 0, 0};
  std::memcpy(r.data() + 1, &offset, 4);
  std::memcpy(r.data() + 5, &size, 4);
  return r;
}
// Replaces the only occurrence of `from` in `b` with `to`.
void replaceOnce(std::vector<uint8_t>& b, const std::vector<uint8_t>& from, const std::vector<uint8_t>& to) {
  // Both searches are there to keep a test from damaging the wrong bytes: a pattern not found, or
  // found twice, fails at once. The replacement may have another length, so the bytes are erased
  // and inserted, and the iterator is taken again from erase() because the old one is no longer
  // valid.
  auto at = std::search(b.begin(), b.end(), from.begin(), from.end());
  ASSERT_NE(at, b.end()) << "the bytes to damage are in the file";
  ASSERT_EQ(std::search(at + 1, b.end(), from.begin(), from.end()), b.end()) << "and only once";
  at = b.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
  b.insert(at, to.begin(), to.end());
}

TEST_F(TextPoolFileTest, TextsOfEveryLengthRoundTripAndEqualLongTextsAreStoredOnce) {
  const std::string kb(3000, 'k');
  const std::string japanese = "伝説のドラゴンが現れた";
  // Lengths on both sides of the inline limit, two null labels, two empty ones, one long text
  // twice and another that differs from it by its last character.
  const std::vector<std::optional<std::string>> labels = {
      std::nullopt, "", std::string(Text::kInline, 'f'), std::string(Text::kInline + 1, 's'), kb, std::nullopt, kb,
      japanese, kb + "!", ""};
  // The sum counts the bytes of four different long texts. The 3,000-byte text appears twice but
  // is counted once, while the one with the added "!" is counted in full, so a common beginning is
  // not shared.
  const auto file = saveTargets(labels);
  EXPECT_EQ(poolSize(file), Text::kInline + 1 + kb.size() + japanese.size() + kb.size() + 1)
      << "each long text once, no short one";
  Target::clear();
  ASSERT_TRUE(Target::load());
  ASSERT_EQ(Target::instances().size(), labels.size());
  EXPECT_EQ(Target::updatedTime()->ms, 7);
  for (size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(i);
    const Text& label = Target::instances()[i]->label;
    if (labels[i]) {
      EXPECT_EQ(label, *labels[i]);
    } else {
      // A null label must come back as null and not as an empty text; the list holds both.
      EXPECT_TRUE(label == std::nullopt) << label;
    }
  }
  EXPECT_NE(Target::findOneBySID("t9"), nullptr);

  // Repeating a long text adds only its references to the file.
  const size_t once = saveTargets({kb, "a", "b"}).size();
  // Two more copies of the text may add references of nine bytes each, far less than the 3,000
  // bytes of another copy. With distinct texts, the two extra ones alone take 6,002 bytes.
  const size_t thrice = saveTargets({kb, kb, kb}).size();
  EXPECT_LT(thrice - once, kb.size());
  const size_t distinct = saveTargets({kb, kb + "1", kb + "2"}).size();
  EXPECT_GT(distinct - once, 2 * kb.size()) << "distinct long texts are each stored";
}

// List elements are kept like text fields: a long one in the pool, each
// once, and read back pointing into it.
TEST_F(TextPoolFileTest, ListElementsOfEveryLengthRoundTripThroughThePool) {
  const std::string kShort(Text::kInline, 'f');
  const std::string kLong(Text::kInline + 1, 's');
  const std::string kb(3000, 'k');
  const std::string japanese = "伝説のドラゴンが現れた";
  const std::vector<std::vector<Text>> lists = {
      {}, {""}, {kShort, kLong, kb, "", japanese, "a", kb}, {kb}, {"", ""}, {kLong + "!", kShort}};
  Value::List raw;
  for (size_t i = 0; i < lists.size(); ++i) raw.push_back(sampleRow({{"staticID", "s" + std::to_string(i)}}));
  Sample::instanciateAndReplaceWithRawObjs(raw, platform::Date{3});
  // The lists are set on the rows directly, so the elements reach the file exactly as given, empty
  // ones and an empty list included.
  for (size_t i = 0; i < lists.size(); ++i) Sample::instances()[i]->tags = lists[i];
  Sample::save();
  EXPECT_EQ(poolSize(bytes()), kLong.size() + kb.size() + japanese.size() + kLong.size() + 1)
      << "each long element once, no short one";

  Sample::clear();
  ASSERT_TRUE(Sample::load());
  ASSERT_EQ(Sample::instances().size(), lists.size());
  for (size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(Sample::instances()[i]->tags, lists[i]) << i;
  // Lists 2 and 3 share the 3,000-byte element, which stands at places 2 and 6 of the first and
  // alone in the second. All three must point to the same address after the load.
  const auto& a = Sample::instances()[2]->tags;
  const auto& b = Sample::instances()[3]->tags;
  EXPECT_EQ(a[2]->data(), b[0]->data()) << "equal long elements read back as one place in the pool";
  EXPECT_EQ(a[6]->data(), b[0]->data());
}

TEST_F(TextPoolFileTest, ADamagedTextPoolOrPooledTextCountsAsMissing) {
  const std::string first(20, 'p');
  const std::string last(2000, 'z');
  const auto withLong = saveTargets({first, last, first, "short"});
  // The pool holds each text once, 20 + 2000 = 2020 bytes. The last text therefore starts at
  // offset 20 and ends exactly at the end of the pool, so a change by one byte runs past it.
  ASSERT_EQ(poolSize(withLong), first.size() + last.size());
  const auto noLong = saveTargets({"short", std::nullopt, ""});
  ASSERT_EQ(poolSize(noLong), 0u);
  const uint32_t lastAt = static_cast<uint32_t>(first.size());
  const uint32_t lastSize = static_cast<uint32_t>(last.size());
  // A short text stands in the row itself, as one length byte followed by its characters.
  const std::vector<uint8_t> shortText{5, 's', 'h', 'o', 'r', 't'};

  struct Case {
    const char* name;
    bool hasLong;  // damages the file with long texts, else the one without
    std::function<void(std::vector<uint8_t>&)> damage;
    // Cases are refused unless they say otherwise. The two unchanged ones are expected to load,
    // which shows that resealing and writing do not spoil a file by themselves.
    bool loads = false;
  };
  // The wrapping cases aim at a sum kept in 32 bits: offset 4294967287 plus length 16 would wrap
  // to 7, and offset 20 plus length 4294967287 to 11, both seemingly inside the pool of 2020
  // bytes. The bounds must hold without such a wrap. References short enough to be stored inside
  // the row are refused too, although they lie within the pool.
  const Case cases[] = {
      {"with long texts: unchanged", true, [](auto&) {}, true},
      {"without long texts: unchanged", false, [](auto&) {}, true},
      {"a pooled text running one byte past the pool", true,
       [&](auto& b) { replaceOnce(b, pooledRef(lastAt, lastSize), pooledRef(lastAt + 1, lastSize)); }},
      {"a pooled text one byte longer than the pool holds", true,
       [&](auto& b) { replaceOnce(b, pooledRef(lastAt, lastSize), pooledRef(lastAt, lastSize + 1)); }},
      {"a pooled offset past the pool", true,
       [&](auto& b) { replaceOnce(b, pooledRef(lastAt, lastSize), pooledRef(lastAt + lastSize + 1, 16)); }},
      {"a pooled offset that wraps around", true,
       [&](auto& b) { replaceOnce(b, pooledRef(lastAt, lastSize), pooledRef(UINT32_MAX - 8, 16)); }},
      {"a pooled length that wraps around", true,
       [&](auto& b) { replaceOnce(b, pooledRef(lastAt, lastSize), pooledRef(lastAt, UINT32_MAX - 8)); }},
      {"a pooled text short enough to be inside", true,
       [&](auto& b) { replaceOnce(b, pooledRef(lastAt, lastSize), pooledRef(lastAt, Text::kInline)); }},
      {"a pool one byte shorter than its texts", true, [](auto& b) { setPoolSize(b, poolSize(b) - 1); }},
      {"a pool one byte longer (into the rows)", true, [](auto& b) { setPoolSize(b, poolSize(b) + 1); }},
      {"a pool larger than the file", true, [](auto& b) { setPoolSize(b, b.size()); }},
      {"a pool size of all ones", true, [](auto& b) { setPoolSize(b, UINT64_MAX); }},
      {"a text tag of neither kind", true, [&](auto& b) { replaceOnce(b, shortText, {0xFD, 's', 'h', 'o', 'r', 't'}); }},
      {"without long texts: a pooled text into the empty pool", false,
       [&](auto& b) { replaceOnce(b, shortText, pooledRef(0, 16)); }},
      {"without long texts: a pool taking the rows' last byte", false, [](auto& b) { setPoolSize(b, 1); }},
      {"without long texts: a pool larger than the file", false, [](auto& b) { setPoolSize(b, b.size() + 1); }},
      {"without long texts: a pool size of all ones", false, [](auto& b) { setPoolSize(b, UINT64_MAX); }},
      {"a row count far beyond the rows", true,
       [](auto& b) {
         // Changes the file's total alone, so it no longer agrees with the parts, which still name
         // four rows.
         const uint32_t huge = 0xFFFFFFF0u;
         std::memcpy(b.data() + testsupport::modelCacheLayout(b)->rowCountAt, &huge, 4);
       }},
      {"a part's row count far beyond its bytes, the file's count to match (refused before room is made)", true,
       [](auto& b) {
         const auto layout = testsupport::modelCacheLayout(b);
         const uint32_t huge = 0xFFFFFFF0u;
         // Both counts are changed to the same value, so comparing them finds nothing wrong; the
         // count has to be held against the bytes the part really has.
         std::memcpy(b.data() + layout->rowCountAt, &huge, 4);
         std::memcpy(b.data() + layout->parts.at(0).rowsAt, &huge, 4);
       }},
      {"a part naming fewer rows than it holds", true,
       [](auto& b) {
         const auto layout = testsupport::modelCacheLayout(b);
         // The part still holds four rows, but after the one it names there are bytes left over,
         // and the file's total no longer matches either.
         const uint32_t one = 1;
         std::memcpy(b.data() + layout->parts.at(0).rowsAt, &one, 4);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = c.hasLong ? withLong : noLong;
    c.damage(b);
    // Done after the damage, so the checksums fit the changed bytes and the load gets as far as
    // the checks of sizes, offsets and counts.
    reseal(b);
    writeTargets(b);
    Target::instanciateAndReplaceWithRawObjs({Record{{"staticID", "current"}, {"label", "x"}}}, std::nullopt);
    if (c.loads) {
      EXPECT_TRUE(Target::load());
      EXPECT_EQ(Target::instances().size(), c.hasLong ? 4u : 3u);
      continue;
    }
    EXPECT_FALSE(Target::load());
    ASSERT_EQ(Target::instances().size(), 1u) << "nothing changes";
    EXPECT_EQ(Target::instances()[0]->staticID, "current");
    EXPECT_FALSE(Target::updatedTime());
  }
}

// A second collection that refers to the targets.
class Keeper : public qwd::BaseModel<Keeper> {
 public:
  static constexpr const char* collectionName = "t_keepers";
  // The schema is built at the first call and shared from then on. Initialising a local static is
  // guarded by the language, so threads may ask for it at the same time. The key is a stored
  // column, while the target is a derived field that build() fills from it.
  static const qwd::Schema<Keeper>& schema() {
    using F = qwd::Fields<Keeper>;
    static const qwd::Schema<Keeper> s(collectionName,
                                       {F::col("staticID", &Keeper::staticID),
                                        F::col("targetSID", &Keeper::targetSID, qwd::Convention::Reference),
                                        F::derived("target", &Keeper::target)});
    return s;
  }
  Text staticID;
  Text targetSID;
  qwd::Ref<Target> target;
  // Resolves the reference from the key text, so the targets have to be in place and indexed
  // before the keepers are built.
  void build() { target = ref<Target>(targetSID); }
  using BaseModel::findOneBySID;
};

// The pipeline writes the cache files side by side: the files of two
// collections that refer to the same rows are written at once while other
// threads ask for the same rows' positions. Each round has new target rows
// (in another order), whose positions are worked out once; every reference
// read back goes straight to the row its key names.
TEST_F(CacheFileTest, FilesThatReferToTheSameRowsAreWrittenSideBySide) {
  constexpr int kRows = 2000;
  const auto key = [](int i) { return "t" + std::to_string(i); };
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    Value::List targets, samples, keepers;
    for (int i = 0; i < kRows; ++i) {
      // Even rounds list the targets in key order, odd ones in reverse. A position kept from the
      // round before would then point to another row.
      const int k = round % 2 ? kRows - 1 - i : i;
      targets.push_back(Record{{"staticID", key(k)}, {"label", key(k) + "-" + std::to_string(round)}});
      samples.push_back(sampleRow({{"staticID", "s" + std::to_string(i)}, {"targetSID", key(i)}}));
      // The keepers name the targets in the opposite order to the samples, so the two files
      // written at once ask for the same rows from opposite ends.
      keepers.push_back(Record{{"staticID", "k" + std::to_string(i)}, {"targetSID", key(kRows - 1 - i)}});
    }
    Target::instanciateAndReplaceWithRawObjs(targets, platform::Date{5});
    Target::makeDic();
    Sample::instanciateAndReplaceWithRawObjs(samples, platform::Date{6});
    Keeper::instanciateAndReplaceWithRawObjs(keepers, platform::Date{7});
    qwd::BaseModel<Sample>::build();
    qwd::BaseModel<Keeper>::build();

    std::atomic<int> misplaced{0}, failedSaves{0};
    // Holds the six threads until all have started, so the saves and the position lookups really
    // overlap.
    std::latch start(6);
    std::vector<std::thread> threads;
    for (int job = 0; job < 6; ++job) {
      threads.emplace_back([&, job] {
        start.arrive_and_wait();
        // An exception that left the thread's function would end the whole program, so it is
        // counted here and checked after the join.
        try {
          if (job == 0) return Sample::save();
          if (job == 1) return Keeper::save();
        } catch (const std::exception&) {
          ++failedSaves;
          return;
        }
        // The four threads that save nothing compare each row's position with its index while the
        // files are being written. They count mismatches in an atomic and leave the assertions to
        // the main thread.
        const auto& rows = Target::instances();
        for (size_t i = 0; i < rows.size(); ++i)
          if (Target::positionOf(rows[i].get()) != i) ++misplaced;
      });
    }
    // All threads must have ended before the collections are cleared and loaded below, since they
    // read the same class-level rows.
    for (auto& t : threads) t.join();
    EXPECT_EQ(misplaced.load(), 0);
    ASSERT_EQ(failedSaves.load(), 0);

    Sample::clear();
    Keeper::clear();
    ASSERT_TRUE(Sample::load());
    ASSERT_TRUE(Keeper::load());
    Sample::link();
    Keeper::link();
    const auto& rows = Target::instances();
    for (int i = 0; i < kRows; i += 97) {
      const auto& sample = Sample::instances()[static_cast<size_t>(i)];
      const auto& keeper = Keeper::instances()[static_cast<size_t>(i)];
      // Where the target of sample i stands in this round; the keeper's stands at the mirrored
      // place. In an odd round with i = 97, key t97 is at 1902, and keeper 97 names t1902, which
      // is at 97.
      const size_t sampleAt = static_cast<size_t>(round % 2 ? kRows - 1 - i : i);
      ASSERT_TRUE(sample->target && keeper->target) << i;
      EXPECT_EQ(sample->target.get(), rows[sampleAt].get()) << i;
      EXPECT_EQ(keeper->target.get(), rows[kRows - 1 - sampleAt].get()) << i;
      EXPECT_EQ(sample->target->label, key(i) + "-" + std::to_string(round));
    }
  }
  // The common set-up does not know this collection, so its rows are dropped here and do not reach
  // later tests.
  Keeper::clear();
}

TEST_F(CacheFileTest, AFileOfAnotherCollectionOrNoneIsMissing) {
  // Nothing has been saved yet in this test's directory, so an absent file makes load() return
  // false instead of throwing.
  EXPECT_FALSE(Sample::load());
  fill();
  Sample::save();
  // A sound file of the samples is put under the name the targets use. The content must be checked
  // against the collection, as the file name alone would let it through. fill() saved no target
  // file, so the copy finds its destination free; copy_file throws when it exists.
  std::filesystem::copy_file(file(), qwd::LocalStore::cacheDir() / "mdl_t_targets");
  EXPECT_FALSE(Target::load());
}

}  // namespace
