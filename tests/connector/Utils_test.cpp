/*
 * Checks the shared helpers: CSV rows, text and number parsing, emptiness checks, random picks,
 * calendar arithmetic and promise chains. Most tests compare one call with a written result, often
 * from a table of cases. The promise tests run on a fixture whose loop and clock move only when
 * the test advances or drains them, so the order of steps can be checked exactly. Two tests touch
 * shared state: the picks reseed the random sources, and the weekday test sets an override that it
 * must clear again.
 */
#include "connector/Utils.h"

#include <cmath>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "platform/core/SeededRandom.h"
#include "support/LoopFixture.h"

namespace qwd {
namespace {

using platform::Date;
using platform::Deferred;
using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;

// A default-built Value, used for a missing cell or field; the CSV tests keep it apart from empty
// text.
const Value absent;

// One CSV case: the lines, and every row expected as (column, value) pairs in
// the row's column order.
struct CsvCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::vector<std::pair<std::string, Value>>> rows;
};

// Checks the keys in the order the record yields them, not just which values they have. A failed
// ASSERT leaves this function alone, so the caller's loop still goes on to the next case.
void expectRows(const CsvCase& c) {
  SCOPED_TRACE(c.name);
  auto rows = Utils::csv2RawObjsWithRegExp(c.lines);
  ASSERT_EQ(rows.size(), c.rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    // Names the row in each failure, inside the case name set above.
    SCOPED_TRACE("row " + std::to_string(r));
    ASSERT_EQ(rows[r].size(), c.rows[r].size());
    size_t k = 0;
    for (const auto& [key, value] : rows[r]) {
      EXPECT_EQ(key, c.rows[r][k].first);
      EXPECT_EQ(value, c.rows[r][k].second) << "column " << key << " is " << value.debugString();
      ++k;
    }
  }
}

TEST(UtilsCsv, Dialect) {
  // The quote rule looks at what follows a comma, which gives odd results when the count is odd.
  // In "p,q",r,"s,t the first comma has two quotes after it and cuts, the next two have one and
  // stay, and the last has none and cuts. The cells are therefore "p then q",r,"s then t, and
  // column d is absent.
  const std::vector<CsvCase> cases = {
      {"plain cells", {"a,b", "1,2", "3,4"}, {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
      {"comma inside double quotes", {"id,place", "1,\"Hill, east\""}, {{{"id", "1"}, {"place", "Hill, east"}}}},
      {"single quotes with spaces", {"a,b", "1,  'x'  "}, {{{"a", "1"}, {"b", "x"}}}},
      {"single quotes protect nothing", {"a,b,c", "'x,y',z"}, {{{"a", "'x"}, {"b", "y'"}, {"c", "z"}}}},
      {"mixed quote kinds are dropped", {"a", "\"x'"}, {{{"a", "x"}}}},
      {"only one pair of quotes goes", {"a", "\"\"x\"\""}, {{{"a", "\"x\""}}}},
      {"a lone quote stays", {"a,b", "\",1"}, {{{"a", "\""}, {"b", "1"}}}},
      {"line ending in a comma", {"a,b", "1,"}, {{{"a", "1"}, {"b", ""}}}},
      {"header quotes stay, header trimmed", {" \"a\" ,b\r", "1,2"}, {{{"\"a\"", "1"}, {"b", "2"}}}},
      {"values trimmed of spaces and CR, tabs stay", {"a,b", " 1 ,\t2\r"}, {{{"a", "1"}, {"b", "\t2"}}}},
      {"a line of only a carriage return", {"a,b", "\r"}, {{{"a", ""}, {"b", absent}}}},
      {"doubled quotes stay doubled", {"a", "\"say \"\"hi\"\"\""}, {{{"a", "say \"\"hi\"\""}}}},
      {"short line gives absent", {"a,b,c", "1"}, {{{"a", "1"}, {"b", absent}, {"c", absent}}}},
      {"long line loses extra cells", {"a,b", "1,2,3,4"}, {{{"a", "1"}, {"b", "2"}}}},
      {"empty lines skipped everywhere", {"", "a", "", "1", ""}, {{{"a", "1"}}}},
      {"header only", {"a,b"}, {}},
      {"no lines", {}, {}},
      {"only empty lines", {"", ""}, {}},
      {"duplicate column: the later value stays", {"a,b,a", "1,2,3"}, {{{"a", "3"}, {"b", "2"}}}},
      {"duplicate column missing later cell", {"a,b,a", "1,2"}, {{{"a", absent}, {"b", "2"}}}},
      // With an odd count, the commas before the last lone quote do not cut.
      {"odd quotes: commas before the last lone quote stay",
       {"a,b,c", "x,\"y,z"},
       {{{"a", "x,\"y"}, {"b", "z"}, {"c", absent}}}},
      {"quoted then odd", {"a,b,c,d", "\"p,q\",r,\"s,t"}, {{{"a", "\"p"}, {"b", "q\",r,\"s"}, {"c", "t"}, {"d", absent}}}},
      {"line of only commas", {"a,b,c", ",,"}, {{{"a", ""}, {"b", ""}, {"c", ""}}}},
      {"empty header line is skipped", {"", "a", "1"}, {{{"a", "1"}}}},
      {"header of a carriage return names one empty column", {"\r", "1,2", "\r"}, {{{"", "1"}}, {{"", ""}}}},
      {"header of only commas", {",,", "1,2,3"}, {{{"", "3"}}}},
      {"empty quoted cell", {"a,b", "\"\",''"}, {{{"a", ""}, {"b", ""}}}},
      {"Japanese text", {"名前,説明", "剣士,\"強い、速い,賢い\""}, {{{"名前", "剣士"}, {"説明", "強い、速い,賢い"}}}},
      {"NUL bytes pass through", {std::string("a\0b", 3), std::string("1\0,2", 4)},
       {{{std::string("a\0b", 3), std::string("1\0", 2)}}}},
      {"invalid UTF-8 passes through", {"a,b", "\xff\xfe,\xc3"}, {{{"a", "\xff\xfe"}, {"b", "\xc3"}}}},
  };
  for (const auto& c : cases) expectRows(c);
}

TEST(UtilsCsv, StringViewLinesGiveTheSameRows) {
  // The views below point into this text, so it must outlive them. Its lines start at bytes 0, 8
  // and 17, with the breaks at 7 and 16 left out.
  std::string text = "id,name\n1,\"a, b\"\n2,c";
  std::vector<std::string_view> lines = {std::string_view(text).substr(0, 7), std::string_view(text).substr(8, 8),
                                         std::string_view(text).substr(17)};
  auto rows = Utils::csv2RawObjsWithRegExp(lines);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].get("name"), Value("a, b"));
  EXPECT_EQ(rows[1].get("id"), Value("2"));
}

// Random bytes biased towards the dialect's special characters: the dialect
// must give rows whose values are texts or absent, never crash or loop.
TEST(UtilsCsv, SplitLinesKeepsEveryPiece) {
  using Lines = std::vector<std::string_view>;
  // A text with n breaks gives n + 1 pieces, so an empty text gives one empty piece and a final
  // break adds another. A carriage return before a line feed stays on its piece.
  const std::pair<std::string_view, Lines> cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b", ""}},
      {"\n\n", {"", "", ""}},
      {"a\r\nb", {"a\r", "b"}},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(qwd::Utils::splitLines(text), want) << text;
  // With another break character the line feed is plain content.
  EXPECT_EQ(qwd::Utils::splitLines("a\rb\nc", '\r'), (Lines{"a", "b\nc"}));
}

TEST(UtilsCsv, RandomBytesNeverBreakTheReader) {
  std::mt19937 rng(20141201);
  const std::string special = ",\"'\r\n \t\0\xff\xe3";
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> lines(rng() % 8);
    for (auto& line : lines) {
      size_t length = rng() % 40;
      for (size_t k = 0; k < length; ++k) {
        // About half the bytes come from the full range 0 to 255, so a line may hold NUL bytes and
        // even line breaks, which the reader must take as content.
        line.push_back(rng() % 2 ? special[rng() % special.size()] : static_cast<char>(rng() % 256));
      }
    }
    auto rows = Utils::csv2RawObjsWithRegExp(lines);
    size_t nonEmpty = 0;
    for (const auto& line : lines) nonEmpty += !line.empty();
    // The first line that is not empty is the header and each later one gives a row. The zero case
    // is split off because 0 - 1 on an unsigned count would wrap to a huge number.
    ASSERT_EQ(rows.size(), nonEmpty == 0 ? 0 : nonEmpty - 1);
    for (const auto& row : rows)
      for (const auto& [key, value] : row) ASSERT_TRUE(value.isText() || value.isAbsent());
  }
}

TEST(UtilsText, TrimAndStrip) {
  // Spaces, carriage returns and line feeds go from both ends; tabs stay.
  EXPECT_EQ(Utils::trim(" \r\n a b \n\r "), "a b");
  EXPECT_EQ(Utils::trim("\ta\t"), "\ta\t");
  EXPECT_EQ(Utils::trim(""), "");
  EXPECT_EQ(Utils::stripIfQuoted(" 'x' "), "x");
  // One quote goes from each end and the two kinds need not match. A text that is a single quote
  // has no pair to lose and stays.
  EXPECT_EQ(Utils::stripIfQuoted("'x\""), "x");
  EXPECT_EQ(Utils::stripIfQuoted("\"\""), "");
  EXPECT_EQ(Utils::stripIfQuoted("\""), "\"");
  EXPECT_EQ(Utils::stripIfQuoted("'a'b'"), "a'b");
}

TEST(UtilsText, CommaLists) {
  using L = std::vector<std::string>;
  // Absent, null and empty text mean no entries, but a lone comma means two empty ones. A value
  // that is neither text nor missing throws.
  EXPECT_EQ(Utils::parseCommaSeparatedString(absent), L{});
  EXPECT_EQ(Utils::parseCommaSeparatedString(Value::null()), L{});
  EXPECT_EQ(Utils::parseCommaSeparatedString(""), L{});
  EXPECT_EQ(Utils::parseCommaSeparatedString("a,,b"), (L{"a", "", "b"}));
  EXPECT_EQ(Utils::parseCommaSeparatedString(" a , b\r"), (L{"a", "b"}));
  EXPECT_EQ(Utils::parseCommaSeparatedString(","), (L{"", ""}));
  EXPECT_THROW(Utils::parseCommaSeparatedString(3), platform::Error);

  // The results fit one rule: the first "[" and the last "]" go, wherever they stand, if they come
  // in that order. So "x[a,b]y" loses its inner brackets, while "]a,b[" keeps both.
  EXPECT_EQ(Utils::parseCommaSeparatedStringWithBrackets("[A1_R1, A1_R2]"), (L{"A1_R1", "A1_R2"}));
  EXPECT_EQ(Utils::parseCommaSeparatedStringWithBrackets(""), L{});
  EXPECT_EQ(Utils::parseCommaSeparatedStringWithBrackets(absent), L{});
  EXPECT_EQ(Utils::parseCommaSeparatedStringWithBrackets("[a],[b]"), (L{"a]", "[b"}));
  EXPECT_EQ(Utils::parseCommaSeparatedStringWithBrackets("x[a,b]y"), (L{"xa", "by"}));
  EXPECT_EQ(Utils::parseCommaSeparatedStringWithBrackets("]a,b["), (L{"]a", "b["}));
}

TEST(UtilsText, NumberLists) {
  EXPECT_TRUE(Utils::parseCommaSeparatedNumber("").empty());
  EXPECT_TRUE(Utils::parseCommaSeparatedNumber(absent).empty());
  EXPECT_EQ(Utils::parseCommaSeparatedNumber("1, 2.5,3"), (Value::List{1, 2.5, 3}));
  // Brackets nest here instead of being dropped: each pair becomes a list of its own.
  auto pairs = Utils::parseCommaSeparatedNumber("[1,2],[3,4]");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1], Value(Value::List{3, 4}));
  // An empty place between commas throws, whereas the text list keeps it as an empty entry.
  EXPECT_THROW(Utils::parseCommaSeparatedNumber("1,,2"), platform::Error);
}

TEST(UtilsText, Conversions) {
  // Blank text gives NaN and not 0, so a missing number cannot pass for a real zero. A leading
  // zero does not make the text octal: "08" is 8.
  EXPECT_TRUE(std::isnan(Utils::StringToNumberWithNaN(absent)));
  EXPECT_TRUE(std::isnan(Utils::StringToNumberWithNaN("")));
  EXPECT_TRUE(std::isnan(Utils::StringToNumberWithNaN("  ")));
  EXPECT_TRUE(std::isnan(Utils::StringToNumberWithNaN("abc")));
  EXPECT_EQ(Utils::StringToNumberWithNaN("-12.5"), -12.5);
  EXPECT_EQ(Utils::StringToNumberWithNaN("08"), 8);

  for (const char* t : {"true", "TRUE", "True", "tRuE"}) EXPECT_TRUE(Utils::stringToBoolean(t)) << t;
  // The match ignores case but nothing else: a leading space spoils it, and even the boolean true
  // counts as false because it is no text.
  for (Value v : {Value("false"), Value("1"), Value(" true"), Value(""), absent, Value(true)})
    EXPECT_FALSE(Utils::stringToBoolean(v)) << v.debugString();

  EXPECT_EQ(Utils::capitaliseFirstLetter("sword"), "Sword");
  EXPECT_EQ(Utils::capitaliseFirstLetter(""), "");
  // A first character outside ASCII must come through whole, without a change to its leading byte.
  EXPECT_EQ(Utils::capitaliseFirstLetter("剣"), "剣");
  EXPECT_EQ(Utils::getSlashSeparatedDatetime("2014-07-01 12:00:00"), "2014/07/01 12:00:00");
  EXPECT_EQ(Utils::getSlashSeparatedDatetime(absent), "");
}

TEST(UtilsChecks, IsEmptyTable) {
  // The optional text is the reason for being empty, and nullopt means not empty. Zero, false and
  // a record without fields count as filled, so they pass mustBeNotEmpty too.
  const std::vector<std::pair<Value, std::optional<std::string>>> cases = {
      {absent, "nullです"},
      {Value::null(), "nullです"},
      {Value(Value::List{}), "nullか空配列です"},
      {Value(""), "nullか空文字列です"},
      {Value(std::nan("")), "NaNです"},
      {Value(0), std::nullopt},
      {Value(false), std::nullopt},
      {Value(Record{}), std::nullopt},
      {Value("x"), std::nullopt},
      {Value(Value::List{1}), std::nullopt},
  };
  for (const auto& [value, reason] : cases) EXPECT_EQ(Utils::isEmpty(value), reason) << value.debugString();
}

// Gives the message of the platform Error that the call throws, or "(passed)" when it returns.
// Other exceptions go through and fail the test.
std::string failureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const platform::Error& e) {
    return e.message();
  }
  return "(passed)";
}

TEST(UtilsChecks, Messages) {
  EXPECT_EQ(failureOf([] { Utils::mustBeNotEmpty("", "name"); }), "name : nullか空文字列です");
  EXPECT_EQ(failureOf([] { Utils::mustBeNotEmpty(0, "hp"); }), "(passed)");
  // The second value is looked at only when the first is filled, which is why two empty ones pass.
  EXPECT_EQ(failureOf([] { Utils::mustBeNotEmptyIfThereIs("x", "", "a", "b"); }), "a is not empty, but b is empty.");
  EXPECT_EQ(failureOf([] { Utils::mustBeNotEmptyIfThereIs("", "", "a", "b"); }), "(passed)");
  EXPECT_EQ(failureOf([] { Utils::shouldBeZeroOrPositive(-1, "cost"); }), "cost : is not zero or positive number.");
  // NaN passes, as the check refuses negative numbers and NaN is not below zero.
  EXPECT_EQ(failureOf([] { Utils::shouldBeZeroOrPositive(std::nan(""), "cost"); }), "(passed)");
  EXPECT_EQ(failureOf([] { Utils::shouldBeZeroOrPositive(0, "cost"); }), "(passed)");
  // Equal ends form a valid range of one value.
  EXPECT_EQ(failureOf([] { Utils::isRangeValid({5, 5}, "level"); }), "(passed)");
  EXPECT_EQ(failureOf([] { Utils::isRangeValid({5, 4}, "level"); }), "level is invalid range.");
}

// Each pick reseeds the shared generator from the random source: the same
// source gives the same picks, and the shared generator goes on from there.
TEST(UtilsLists, PicksFollowTheRandomSourceAndReseedTheSharedGenerator) {
  Value::List candidates;
  for (int k = 0; k < 1000; ++k) candidates.emplace_back(k);
  // Sets both the random source and the shared generator to known states, so the result depends on
  // start alone. It returns 21 values: two picks of ten, then one number from the shared
  // generator.
  auto run = [&](uint32_t start) {
    platform::RandomSource::useSeed(start);
    platform::SeededRandom::shared().reseed(1);
    Value::List out = Utils::pickByRandom(candidates, 10);
    for (const Value& v : Utils::pickByRandom(candidates, 10)) out.push_back(v);
    // Drawn after the picks to show the state they leave behind. Since the generator began at 1 in
    // each run, a different number here could come only from the reseeding.
    out.emplace_back(platform::SeededRandom::shared().next());
    return out;
  };
  const Value::List first = run(5);
  EXPECT_EQ(first, run(5));
  EXPECT_NE(first, run(6));
  // The second call drew a new seed: its picks are not the first call's.
  EXPECT_NE(Value::List(first.begin(), first.begin() + 10), Value::List(first.begin() + 10, first.begin() + 20));
}

TEST(UtilsLists, PicksIndexesAndSums) {
  // The count is cut down to a whole number: 2.7 gives two picks and 0.5 gives none.
  EXPECT_EQ(Utils::pickByRandom({1, 2, 3}, 2.7).size(), 2u);
  // Fifty picks from two candidates work because a candidate may be picked more than once.
  for (const Value& v : Utils::pickByRandom({"a", "b"}, 50)) EXPECT_TRUE(v == Value("a") || v == Value("b"));
  auto fromEmpty = Utils::pickByRandom({}, 3);
  // Picking from nothing still gives the requested number of entries, each of them absent.
  ASSERT_EQ(fromEmpty.size(), 3u);
  EXPECT_TRUE(fromEmpty[0].isAbsent());
  EXPECT_TRUE(Utils::pickByRandom({1}, 0.5).empty());

  // The first two entries, an absent value and a record without a staticID, must be passed over
  // without an error, and they still count towards the index.
  Value::List rows = {Value(), Value(Record{{"name", "x"}}), Value(Record{{"staticID", "c1"}}),
                      Value(Record{{"staticID", "c2"}})};
  EXPECT_EQ(Utils::getIndexBySID(rows, "c2"), 3);
  // Not found is NaN, which equals nothing, itself included, so callers have to test with isnan.
  EXPECT_TRUE(std::isnan(Utils::getIndexBySID(rows, "c9")));

  EXPECT_EQ(Utils::sum(Value(Value::List{})), 0);
  EXPECT_EQ(Utils::sum(Value(Value::List{1, 2.5})), 3.5);
  EXPECT_EQ(Utils::sum(Value(Record{{"a", 1}, {"b", 2}})), 3);

  // A repeated key keeps its first place and takes its last value. A key without a value becomes
  // absent, and a list of key and value pairs is accepted as well.
  Record o = Utils::object({"a", "b", "a"}, {1, 2, 3});
  EXPECT_EQ(o, (Record{{"a", 3}, {"b", 2}}));
  EXPECT_TRUE(Utils::object({"a", "b"}, {1}).get("b").isAbsent());
  EXPECT_EQ(Utils::object({Value(Value::List{"k", 1})}), (Record{{"k", 1}}));

  EXPECT_EQ(Utils::getArrayOfOneToNumber(3), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Utils::getArrayOfNumberToOne(3), (std::vector<int32_t>{3, 2, 1}));
  EXPECT_TRUE(Utils::getArrayOfOneToNumber(0).empty());
  // A negative count gives an empty list, just as zero does.
  EXPECT_TRUE(Utils::getArrayOfNumberToOne(-2).empty());
}

TEST(UtilsLists, CloneIsDeep) {
  // Holds a Date and a NaN, which a copy made through JSON text would lose.
  Value original(Record{{"list", Value::List{1, Record{{"d", Date{5}}}}}, {"n", std::nan("")}});
  Value copy = Utils::clone(original);
  EXPECT_TRUE(copy["list"][size_t{1}]["d"].isDate());
  EXPECT_TRUE(std::isnan(copy["n"].asNumber()));
  // Changes a list nested inside the copy; a copy that shared its inner lists would change the
  // original as well.
  copy.mutableRecord().at("list").mutableList()[0] = 9;
  EXPECT_EQ(original["list"][size_t{0}], Value(1));
}

// Milliseconds of a local (Asia/Tokyo, UTC+9) time.
int64_t tokyo(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  // timegm reads the fields as UTC, so nine hours are taken off to reach the instant at which
  // Tokyo clocks show them. For example, midnight on 1 January 2017 becomes 15:00 UTC on 31
  // December 2016. The offset is fixed, so the result does not depend on the machine's time zone.
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return static_cast<int64_t>(timegm(&tm)) * 1000 - 9 * 3600 * 1000 + ms;
}

TEST(UtilsCalendar, DayAndWeekOfYear) {
  // The day is the time since New Year in days, rounded up: midnight on 2 January still gives 1,
  // and one millisecond later gives 2. The week counts the Sundays begun so far, with exact
  // midnight again belonging to the day before. So 2014 stays in week 0 until 5 January, and 31
  // December 2017, itself a Sunday, reaches 53.
  struct Case {
    int64_t ms;
    int day;
    int week;
  };
  // 2017 starts on a Sunday, 2014 on a Wednesday; 2016 is a leap year.
  const std::vector<Case> cases = {
      {tokyo(2017, 1, 1), 0, 0},
      {tokyo(2017, 1, 1, 0, 0, 0, 1), 1, 1},
      {tokyo(2017, 1, 2), 1, 1},
      {tokyo(2017, 1, 2, 0, 0, 0, 1), 2, 1},
      {tokyo(2017, 1, 8, 0, 0, 0, 1), 8, 2},
      {tokyo(2017, 12, 31, 12), 365, 53},
      {tokyo(2016, 12, 31, 12), 366, 52},
      {tokyo(2014, 1, 1, 10), 1, 0},
      {tokyo(2014, 1, 4, 23), 4, 0},
      {tokyo(2014, 1, 5, 0, 0, 1), 5, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::getDayOfYear(Date{c.ms}), c.day) << c.ms;
    EXPECT_EQ(Utils::getWeekOfYear(Date{c.ms}), c.week) << c.ms;
  }
}

TEST(UtilsCalendar, WeekdayAndDebugOverride) {
  EXPECT_EQ(Utils::getWeekday(Date{tokyo(2017, 1, 1, 0, 30)}), "sun");
  EXPECT_EQ(Utils::getWeekday(Date{tokyo(2014, 1, 1)}), "wed");
  // The override wins even over a date passed in: 1 January 2017 is a Sunday but reads as "wed".
  // Days count from 0 for Sunday, so 7 names no day and gives nullopt.
  Utils::weekDayForDebug = 3;
  EXPECT_EQ(Utils::getWeekday(Date{tokyo(2017, 1, 1)}), "wed");
  EXPECT_EQ(Utils::getWeekday(), "wed");
  Utils::weekDayForDebug = 7;
  EXPECT_EQ(Utils::getWeekday(), std::nullopt);
  // NaN turns the override off. It is shared by the whole program, so leaving it set would change
  // the weekday for tests that run later.
  Utils::weekDayForDebug = std::nan("");
}

TEST(UtilsCalendar, FromISO8601) {
  // The date and time are read as local time: neither the Z nor the +09:00 shifts them, and the
  // fraction of a second is dropped.
  EXPECT_EQ(Utils::fromISO8601("2014-02-19T06:00:00Z"), Date{tokyo(2014, 2, 19, 6)});
  // The date may stand anywhere in the text, with other words around it.
  EXPECT_EQ(Utils::fromISO8601("at 2014-02-19T06:00:08.500+09:00 x"), Date{tokyo(2014, 2, 19, 6, 0, 8)});
  EXPECT_EQ(Utils::fromISO8601("2014/07/01 12:00:00"), Date{tokyo(2014, 7, 1, 12)});
  EXPECT_EQ(Utils::fromISO8601("2014-07-01"), Date{tokyo(2014, 7, 1)});
  EXPECT_EQ(Utils::fromISO8601("tomorrow"), std::nullopt);
  EXPECT_EQ(Utils::fromISO8601(""), std::nullopt);
  EXPECT_EQ(Utils::fromISO8601("2014/13/01"), std::nullopt);
}

class UtilsPromises : public testsupport::LoopFixture {
 protected:
  // A step that records its call and yields `value` after `delayMs` (0: at
  // once), handing on the steps it was given.
  Utils::SerialStep step(std::string name, int delayMs = 0) {
    // The step holds this, so it must not run after the fixture is gone. It notes its name when it
    // starts, not when it finishes, which lets the tests see when each step begins.
    return [this, name, delayMs](const Utils::SerialSteps& rest) {
      calls.push_back(name);
      Deferred<Utils::SerialStepResult> d;
      // The timer's function holds its own copy of d, which settles the promise returned below.
      if (delayMs == 0) d.resolve({rest, Value(name)});
      else loop.setTimeout(delayMs, [d, rest, name] { d.resolve({rest, Value(name)}); });
      return d.promise();
    };
  }
  std::vector<std::string> calls;
};

TEST_F(UtilsPromises, SerialRunsStepsInOrderAndReportsProgress) {
  // The list and the results are shared pointers because the chain goes on using them in later
  // turns, after the call has returned.
  auto steps = std::make_shared<Utils::SerialSteps>(Utils::SerialSteps{step("a", 30), step("b"), step("c", 10)});
  auto results = std::make_shared<Value::List>();
  std::vector<size_t> left;
  auto p = Utils::allThenSerial(steps, results, [&](size_t n) { left.push_back(n); });
  // The first step starts inside the call itself, before the loop has turned.
  EXPECT_EQ(calls, std::vector<std::string>{"a"});
  EXPECT_EQ(steps->size(), 2u);  // the first step was taken off the caller's list
  loop.advance(20);
  EXPECT_EQ(calls.size(), 1u);  // b waits for a
  loop.advance(100);
  ASSERT_TRUE(p.isFulfilled());
  EXPECT_EQ(p.value(), (Value::List{"a", "b", "c"}));
  // Progress is reported after each step as the number of steps still to run, so it ends at 0.
  EXPECT_EQ(left, (std::vector<size_t>{2, 1, 0}));
}

TEST_F(UtilsPromises, SerialStepMayDropOrAddSteps) {
  auto steps = std::make_shared<Utils::SerialSteps>();
  // What a step yields replaces the list of steps still to run, so it can shorten or extend the
  // chain. This one ignores the steps it is given.
  steps->push_back([this](const Utils::SerialSteps&) {
    calls.push_back("first");
    // Drops the remaining steps and puts one new step in their place.
    return Promise<Utils::SerialStepResult>::resolved({Utils::SerialSteps{step("added")}, Value(1)});
  });
  steps->push_back(step("dropped"));
  // Leaves out the progress callback, which is optional.
  auto p = Utils::allThenSerial(steps, std::make_shared<Value::List>());
  loop.advance(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
  EXPECT_EQ(p.value(), (Value::List{1, "added"}));
}

TEST_F(UtilsPromises, SerialFailureStopsAndKeepsGatheredValues) {
  // A step can fail by throwing or by returning a rejected promise, and both must end the chain in
  // the same way.
  for (bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "throwing step" : "rejecting step");
    calls.clear();
    auto results = std::make_shared<Value::List>();
    auto failing = [throws](const Utils::SerialSteps&) -> Promise<Utils::SerialStepResult> {
      if (throws) throw Error("broken");
      return Promise<Utils::SerialStepResult>::rejected(Error("broken"));
    };
    auto steps = std::make_shared<Utils::SerialSteps>(Utils::SerialSteps{step("a"), failing, step("never")});
    auto p = Utils::allThenSerial(steps, results);
    loop.advance(10);
    ASSERT_TRUE(p.isRejected());
    EXPECT_EQ(p.error().message(), "broken");
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    // The caller's own list keeps the values gathered before the failure, although the promise
    // itself carries only the error.
    EXPECT_EQ(*results, (Value::List{"a"}));
  }
}

TEST_F(UtilsPromises, SerialWithNoStepsGivesTheResultsOnALaterTurn) {
  // Starts with an entry to show that existing results are kept and not cleared.
  auto results = std::make_shared<Value::List>(Value::List{"kept"});
  auto p = Utils::allThenSerial(std::make_shared<Utils::SerialSteps>(), results);
  bool ran = false;
  p.then([&](const Value::List& list) {
    ran = true;
    EXPECT_EQ(list, Value::List{"kept"});
  });
  // The callback must not run within then, even with nothing to wait for; it needs a turn of the
  // loop.
  EXPECT_FALSE(ran);
  loop.drain();
  EXPECT_TRUE(ran);
}

TEST_F(UtilsPromises, WithKeysPairsValuesAndFailsAtTheFirstRejection) {
  Deferred<Value> front, back;
  auto p = Utils::allThenWithKeys({front.promise(), back.promise()}, {"front", "back"});
  // Settles the second promise first: the result still pairs each value with the key at its own
  // position, not in order of arrival.
  back.resolve("b.png");
  loop.drain();
  EXPECT_TRUE(p.isPending());
  front.resolve("f.png");
  loop.drain();
  EXPECT_EQ(p.value(), Value(platform::Record{{"front", "f.png"}, {"back", "b.png"}}));

  // The first promise is left unsettled on purpose, so the failure has to come through without
  // waiting for it.
  Deferred<Value> never, failing;
  auto q = Utils::allThenWithKeys({never.promise(), failing.promise()}, {"a", "b"});
  failing.reject(Error("no picture"));
  loop.drain();
  ASSERT_TRUE(q.isRejected());
  EXPECT_EQ(q.error().message(), "no picture");

  // With no promises the result is there at once, and it is null, not an empty record.
  auto none = Utils::allThenWithKeys({}, {});
  EXPECT_TRUE(none.isFulfilled());
  EXPECT_TRUE(none.value().isNull());

  // One promise without a key is refused through a rejection, not by a throw.
  auto mismatched = Utils::allThenWithKeys({Promise<Value>::resolved(1)}, {});
  EXPECT_TRUE(mismatched.isRejected());
}

TEST_F(UtilsPromises, ValidateRawObjLogsAtMostOneLine) {
  struct Case {
    platform::Record row;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> needed = {"staticID", "name"};
  // The keys id and EOL are let through although they are not among the needed ones. An unexpected
  // key is reported ahead of a missing one, and just the first is named: the second row has two
  // unexpected keys and lacks name, yet logs extra alone.
  const std::vector<Case> cases = {
      {{{"staticID", "c1"}, {"name", "x"}, {"id", "1"}, {"EOL", ""}}, {}},
      {{{"staticID", "c1"}, {"extra", "1"}, {"odd", "2"}},
       {"読み込んだデータ(CSV/サーバー)のキーの中に、想定外のものが存在しました。 extra"}},
      {{{"name", "x"}}, {"読み込んだデータ(CSV/サーバー)のキーの中に、必要なものが存在しませんでした。 staticID"}},
      // As many keys as needed: the needed ones in order, in another order,
      // with one unexpected, with one missing.
      {{{"staticID", "c1"}, {"name", "x"}}, {}},
      {{{"name", "x"}, {"staticID", "c1"}}, {}},
      {{{"staticID", "c1"}, {"odd", "2"}},
       {"読み込んだデータ(CSV/サーバー)のキーの中に、想定外のものが存在しました。 odd"}},
      {{{"staticID", "c1"}, {"id", "1"}},
       {"読み込んだデータ(CSV/サーバー)のキーの中に、必要なものが存在しませんでした。 name"}},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps the lines of one out of the next.
    platform::LogCapture capture;
    Utils::validateRawObj(c.row, needed);
    EXPECT_EQ(capture.lines(), c.lines);
  }
}

TEST_F(UtilsPromises, DebugWritesHeaderThenValue) {
  platform::LogCapture capture;
  Utils::debug("value", "header");
  Utils::debug(Value(3));
  // The call with a header writes three lines, a rule of 34 dashes, the header and the value; the
  // call without one adds just its value.
  ASSERT_EQ(capture.lines().size(), 4u);
  EXPECT_EQ(capture.lines()[0], std::string(34, '-'));
  EXPECT_EQ(capture.lines()[1], "header");
  EXPECT_EQ(capture.lines()[2], "value");
}

TEST_F(UtilsPromises, NowFollowsTheLoopClock) {
  EXPECT_EQ(Utils::now().ms, clock.wallMs());
  loop.advance(1000);
  // Advancing the loop moves the wall clock by the same amount, so the time can be compared
  // exactly.
  EXPECT_EQ(Utils::now().ms, platform::ManualClock::kDefaultWallStartMs + 1000);
}

}  // namespace
}  // namespace qwd
