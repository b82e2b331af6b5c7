/*
 * Pins down how a Value converts, compares and passes through JSON text. The larger groups of
 * cases sit in tables run by one loop, so a new edge case is one more row, and a failing row
 * prints its own text. The JSON tests read with Value::fromJson and often write back with toJson,
 * and text that is refused must raise platform::Error. Further tests cover the limits of dates and
 * nesting, repeated names, copies, typed reads and plain text.
 */
#include "platform/core/Value.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Error.h"

using platform::Date;
using platform::Record;
using platform::Value;

TEST(Value, LooseEqualityTable) {
  struct Case {
    Value a, b;
    bool equal;
  };
  // Text against a number compares as numbers, so "5.0" equals 5 and empty text equals 0, while
  // two texts compare as text, so "5" and "5.0" differ. Null equals absent but not 0. Lists and
  // records apply the same loose rule to what they hold.
  const Case cases[] = {
      {Value("5"), Value(5), true},
      {Value(""), Value(0), true},
      {Value("5.0"), Value(5), true},
      {Value("abc"), Value(0), false},
      {Value(true), Value(1), true},
      {Value(false), Value("0"), true},
      {Value::null(), Value(), true},
      {Value::null(), Value(0), false},
      {Value("a"), Value("a"), true},
      {Value("5"), Value("5.0"), false},
      {Value(Value::List{1, "2"}), Value(Value::List{"1", 2}), true},
      {Value(Record{{"k", 1}}), Value(Record{{"k", "1"}}), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.looselyEquals(c.b), c.equal) << c.a.debugString() << " ~ " << c.b.debugString();
    // Run with the sides swapped as well, because the rule has to be symmetric whichever kind
    // stands on the left.
    EXPECT_EQ(c.b.looselyEquals(c.a), c.equal) << c.b.debugString() << " ~ " << c.a.debugString();
  }
}

// The whole text has to be a number: "1x" gives NaN, not 1, and a hexadecimal form is not read.
// NaN equals nothing, itself included, hence isnan in place of EXPECT_EQ. ".5" is accepted here
// although the JSON grammar below refuses it.
TEST(Value, NumberConversion) {
  EXPECT_EQ(platform::textToNumber(""), 0);
  EXPECT_EQ(platform::textToNumber("-1.5e2"), -150);
  EXPECT_EQ(platform::textToNumber(".5"), 0.5);
  EXPECT_TRUE(std::isnan(platform::textToNumber("1x")));
  EXPECT_TRUE(std::isnan(platform::textToNumber("0x10")));
  EXPECT_TRUE(std::isnan(platform::textToNumber("-")));
  EXPECT_EQ(platform::numberToText(3), "3");
  EXPECT_EQ(platform::numberToText(0.1), "0.1");
}

TEST(Value, JsonKeepsDatesOrderAndNullVersusAbsent) {
  Value v;
  v.set("b", 1);
  v.set("a", Value::null());
  // An absent member leaves no trace in the JSON, whereas the null above is written out. Reading
  // back therefore gives null for "a" and absent for "skip".
  v.set("skip", Value());
  v.set("when", Date{1700000000123});
  v.set("list", Value::List{"x", true, 2.5});
  std::string json = v.toJson();
  EXPECT_EQ(json, R"({"b":1,"a":null,"when":{"$date":1700000000123},"list":["x",true,2.5]})");
  Value back = Value::fromJson(json);
  EXPECT_TRUE(back["when"].isDate());
  EXPECT_EQ(back["when"].asDate().ms, 1700000000123);
  EXPECT_TRUE(back["a"].isNull());
  EXPECT_TRUE(back["skip"].isAbsent());
  // "b" was set before "a", so finding it in front shows that insertion order survives the round
  // trip and that names are not sorted.
  EXPECT_EQ(back.asRecord().keys().front(), "b");
}

TEST(Value, MalformedJsonThrowsError) {
  EXPECT_THROW(Value::fromJson("{\"a\":"), platform::Error);
  EXPECT_THROW(Value::fromJson(""), platform::Error);
}

// What JSON text reads as, and what is refused (json nullptr): the grammar's
// edges, strings and their escapes, UTF-8, white space, a byte order mark and
// whatever follows the value.
TEST(Value, JsonTextReadsAsTheTableSays) {
  using namespace std::string_literals;
  struct Case {
    // Held as std::string because some rows carry zero bytes. "[1]\0"s is four bytes long, and a C
    // string would lose the last one and turn the row into a valid "[1]".
    std::string text;
    const char* json;
  };
  const Case cases[] = {
      // Empty text and white space.
      {"", nullptr},
      {" ", nullptr},
      {"\t\n\r [1]\r\n ", "[1]"},
      {"\f[1]", nullptr},
      // Literals and containers.
      {"null", "null"},
      {"[true,false,null]", "[true,false,null]"},
      {"{}", "{}"},
      {"[[],{}]", "[[],{}]"},
      {"tru", nullptr},
      {"NaN", nullptr},
      {"Infinity", nullptr},
      {"[1,]", nullptr},
      {"{\"a\":1,}", nullptr},
      {"{'a':1}", nullptr},
      {"{\"a\" 1}", nullptr},
      {"[1 2]", nullptr},
      {"{\"a\":1", nullptr},
      // Number grammar.
      {"01", nullptr},
      {"1.", nullptr},
      {".5", nullptr},
      {"+1", nullptr},
      {"-", nullptr},
      {"1e", nullptr},
      {"0x10", nullptr},
      // Numbers past the range of a double.
      {"1e400", nullptr},
      {"-1e400", nullptr},
      {"[1.7976931348623159e308]", nullptr},
      // Whatever follows the value.
      {"[1] x", nullptr},
      {"[1],", nullptr},
      {"{}{}", nullptr},
      {"1x", nullptr},
      {"[1]\0"s, nullptr},
      {"[1]\0x"s, nullptr},
      {"{\"a\":1}\0\0{"s, nullptr},
      // A byte order mark in front is skipped; a broken one is refused.
      {"\xEF\xBB\xBF[1]", "[1]"},
      {"\xEF\xBB[1]", nullptr},
      // Strings: escapes, surrogate pairs, control characters, UTF-8.
      {R"(["\"\\\/\b\f\n\r\t"])", R"(["\"\\/\b\f\n\r\t"])"},
      {R"(["\u00e9\u3042"])", "[\"\xC3\xA9\xE3\x81\x82\"]"},
      {R"(["\ud83d\ude00"])", "[\"\xF0\x9F\x98\x80\"]"},
      {R"(["\u0000"])", R"(["\u0000"])"},
      {R"(["\ud800"])", nullptr},
      {R"(["\udc00"])", nullptr},
      {R"(["\ud800\u0041"])", nullptr},
      {R"(["\u12G4"])", nullptr},
      {R"(["\x"])", nullptr},
      {"[\"a\tb\"]", nullptr},
      {"[\"a\0b\"]"s, nullptr},
      {"[\"\xC3\xA9\"]", "[\"\xC3\xA9\"]"},
      {"[\"\xFF\"]", nullptr},
      {"[\"\xC3\"]", nullptr},
      {"[\"\xC0\x80\"]", nullptr},
      {"[\"\xED\xA0\x80\"]", nullptr},
      {"[\"\xF4\x90\x80\x80\"]", nullptr},
      {"\xFF", nullptr},
      // Names are unescaped like any text.
      {R"({"a\u0062":1})", R"({"ab":1})"},
      // Dates: only {"$date": number} alone is a date.
      {R"({"a":{"$date":1.5}})", R"({"a":{"$date":1}})"},
      {R"({"$date":"x"})", R"({"$date":"x"})"},
      {R"({"$date":1,"b":2})", R"({"$date":1,"b":2})"},
  };
  for (const auto& c : cases) {
    if (c.json) {
      Value v;
      // The ASSERT form leaves the test at the first row that throws. v is declared outside the
      // macro so that the next line can still read it.
      ASSERT_NO_THROW(v = Value::fromJson(c.text)) << c.text;
      EXPECT_EQ(v.toJson(), c.json) << c.text;
    } else {
      EXPECT_THROW(Value::fromJson(c.text), platform::Error) << c.text;
    }
  }
}

// Every JSON number reads as the nearest double: integers past 64 bits too,
// a plain -0 as 0, a negative fraction or exponent that rounds to zero as -0.
TEST(Value, JsonNumbersReadAsTheNearestDouble) {
  struct Case {
    const char* text;
    double value;
  };
  // Several rows sit on rounding edges. 9007199254740993 is 2^53 + 1, halfway between two doubles,
  // and goes to the even one, 9007199254740992. 18446744073709551615 is 2^64 - 1 and rounds up to
  // 2^64. 2.4703282292062328e-324 is just over half the smallest double above zero, so it becomes
  // that double and not 0.
  const Case cases[] = {
      {"1", 1},
      {"-0", 0},
      {"-0.0", -0.0},
      {"-0e0", -0.0},
      {"1e-400", 0},
      {"-1e-400", -0.0},
      {"0.1", 0.1},
      {"1E2", 100},
      {"1e+2", 100},
      {"1E-2", 0.01},
      {"9007199254740993", 9007199254740992.0},
      {"-9223372036854775808", -9223372036854775808.0},
      {"-9223372036854775809", -9223372036854775808.0},
      {"18446744073709551615", 18446744073709551616.0},
      {"18446744073709551616", 18446744073709551616.0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"4.9e-324", 4.9406564584124654e-324},
      {"2.4703282292062328e-324", 4.9406564584124654e-324},
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
  };
  for (const auto& c : cases) {
    Value v;
    ASSERT_NO_THROW(v = Value::fromJson(std::string("[") + c.text + "]")) << c.text;
    ASSERT_TRUE(v[0].isNumber()) << c.text;
    EXPECT_EQ(v[0].asNumber(), c.value) << c.text;
    // 0 and -0.0 compare equal, so the check above cannot tell "-0" from "-0.0"; only the sign bit
    // shows the difference.
    EXPECT_EQ(std::signbit(v[0].asNumber()), std::signbit(c.value)) << c.text;
  }
}

// Found by fuzzing a server reply: a date of more milliseconds than a date
// holds was converted regardless (undefined behaviour).
TEST(Value, DatesPastTheRangeOfADateAreRefused) {
  // Milliseconds are read as a double and must then fit in int64_t. 9223372036854775808 is 2^63,
  // one past the largest, and -9223372036854777856 is the next double below -2^63, since doubles
  // there lie 2048 apart.
  const char* refused[] = {
      R"({"result":"ok","at":{"$date":1400000000222222222222222222222222222222222222222222222222222222222222222222222222222000}})",
      R"({"$date": 9223372036854775808})", R"({"$date": -9223372036854777856})", R"([{"$date": 1e300}])"};
  for (const char* json : refused) EXPECT_THROW(Value::fromJson(json), platform::Error) << json;
  // The two ends that are still accepted: -2^63 is exactly INT64_MIN, and 9223372036854774784 is
  // 2^63 - 1024, the largest double below 2^63.
  EXPECT_EQ(Value::fromJson(R"({"$date": -9223372036854775808})").asDate().ms, INT64_MIN);
  EXPECT_EQ(Value::fromJson(R"({"$date": 9223372036854774784})").asDate().ms, 9223372036854774784);
}

TEST(Value, NestingIsBoundedWhileParsing) {
  // nested(3) gives "[[[]]]". The parsed size is 1 at depth 512 because the outermost list holds
  // just the next one.
  auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_EQ(Value::fromJson(nested(512)).size(), 1u);
  EXPECT_THROW(Value::fromJson(nested(513)), platform::Error);
  EXPECT_THROW(Value::fromJson(nested(100000)), platform::Error);
  EXPECT_THROW(Value::fromJson("{\"a\":" + nested(1000) + "}"), platform::Error);
  // A value inside the 512th list, or a name inside the 512th record, is one
  // level too deep.
  auto holding = [](size_t depth, const std::string& inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
  };
  EXPECT_EQ(Value::fromJson(holding(511, "1")).size(), 1u);
  EXPECT_THROW(Value::fromJson(holding(512, "1")), platform::Error);
  // The empty record is itself the 512th level and has nothing inside, so it passes; with a name
  // in it, the content would be on level 513.
  EXPECT_EQ(Value::fromJson(holding(511, "{}")).size(), 1u);
  EXPECT_THROW(Value::fromJson(holding(511, R"({"a":1})")), platform::Error);
}

// A name given twice keeps its first place and takes its last value, in a
// small record and in a large one alike.
TEST(Value, RepeatedNamesInJsonKeepTheirFirstPlaceAndLastValue) {
  EXPECT_EQ(Value::fromJson(R"({"a":1,"b":2,"a":3})").toJson(), R"({"a":3,"b":2})");
  // Builds k0 to k39 in order and then k7 again with 99. The expected text has 99 in the eighth
  // place and no second k7 at the end, so a lookup that changes with the size of the record still
  // has to find the earlier entry.
  std::string wide = "{";
  std::string expected = "{";
  for (int i = 0; i < 40; ++i) {
    wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    expected += "\"k" + std::to_string(i) + "\":" + std::to_string(i == 7 ? 99 : i) + (i == 39 ? "}" : ",");
  }
  wide += "\"k7\":99}";
  EXPECT_EQ(Value::fromJson(wide).toJson(), expected);
  // The repeated name counts once, so the record still holds "$date" alone and reads as a date,
  // with the last value.
  EXPECT_EQ(Value::fromJson(R"({"$date":1,"$date":5})").asDate().ms, 5);
}

TEST(Value, CopiesAreIndependent) {
  Value a;
  a.set("k", 1);
  Value b = a;
  // Writing through the copy must leave the original alone, even if the two share storage until
  // then.
  b.set("k", 2);
  EXPECT_EQ(a["k"].asNumber(), 1);
  EXPECT_EQ(b["k"].asNumber(), 2);
}

TEST(Value, TypedReadOfWrongKindThrows) {
  EXPECT_THROW(Value("x").asNumber(), platform::Error);
  EXPECT_EQ(Value("x").numberOr(7), 7);
  EXPECT_FALSE(Value(std::nan("")).truthy());
  EXPECT_FALSE(Value("").truthy());
  // Truth does not follow loose equality: "0" loosely equals false in the table above, yet it is
  // truthy because the text is not empty.
  EXPECT_TRUE(Value("0").truthy());
}

TEST(Value, PlainText) {
  struct Case {
    Value v;
    const char* text;
  };
  // Absent gives empty text while null gives the word. A whole number has no decimal point, a date
  // gives its bare milliseconds, and a list is written as JSON.
  const Case cases[] = {
      {Value(), ""},           {Value::null(), "null"},         {Value(true), "true"},
      {Value(2.5), "2.5"},     {Value(40), "40"},               {Value("あ"), "あ"},
      {Value(Date{12}), "12"}, {Value(Value::List{1, "a"}), R"([1,"a"])"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.toText(), c.text) << c.v.debugString();
}
