#include "platform/core/Value.h"

#include <cmath>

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
    EXPECT_EQ(c.b.looselyEquals(c.a), c.equal) << c.b.debugString() << " ~ " << c.a.debugString();
  }
}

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
  EXPECT_EQ(back.asRecord().keys().front(), "b");
}

TEST(Value, MalformedJsonThrowsError) {
  EXPECT_THROW(Value::fromJson("{\"a\":"), platform::Error);
  EXPECT_THROW(Value::fromJson(""), platform::Error);
}

// Found by fuzzing a server reply: a date of more milliseconds than a date
// holds was converted regardless (undefined behaviour).
TEST(Value, DatesPastTheRangeOfADateAreRefused) {
  const char* refused[] = {
      R"({"result":"ok","at":{"$date":1400000000222222222222222222222222222222222222222222222222222222222222222222222222222000}})",
      R"({"$date": 9223372036854775808})", R"({"$date": -9223372036854777856})", R"([{"$date": 1e300}])"};
  for (const char* json : refused) EXPECT_THROW(Value::fromJson(json), platform::Error) << json;
  EXPECT_EQ(Value::fromJson(R"({"$date": -9223372036854775808})").asDate().ms, INT64_MIN);
  EXPECT_EQ(Value::fromJson(R"({"$date": 9223372036854774784})").asDate().ms, 9223372036854774784);
}

TEST(Value, NestingIsBoundedWhileParsing) {
  auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_EQ(Value::fromJson(nested(512)).size(), 1u);
  EXPECT_THROW(Value::fromJson(nested(513)), platform::Error);
  EXPECT_THROW(Value::fromJson(nested(100000)), platform::Error);
  EXPECT_THROW(Value::fromJson("{\"a\":" + nested(1000) + "}"), platform::Error);
}

// A name given twice keeps its first place and takes its last value, in a
// small record and in a large one alike.
TEST(Value, RepeatedNamesInJsonKeepTheirFirstPlaceAndLastValue) {
  EXPECT_EQ(Value::fromJson(R"({"a":1,"b":2,"a":3})").toJson(), R"({"a":3,"b":2})");
  std::string wide = "{";
  std::string expected = "{";
  for (int i = 0; i < 40; ++i) {
    wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    expected += "\"k" + std::to_string(i) + "\":" + std::to_string(i == 7 ? 99 : i) + (i == 39 ? "}" : ",");
  }
  wide += "\"k7\":99}";
  EXPECT_EQ(Value::fromJson(wide).toJson(), expected);
  EXPECT_EQ(Value::fromJson(R"({"$date":1,"$date":5})").asDate().ms, 5);
}

TEST(Value, CopiesAreIndependent) {
  Value a;
  a.set("k", 1);
  Value b = a;
  b.set("k", 2);
  EXPECT_EQ(a["k"].asNumber(), 1);
  EXPECT_EQ(b["k"].asNumber(), 2);
}

TEST(Value, TypedReadOfWrongKindThrows) {
  EXPECT_THROW(Value("x").asNumber(), platform::Error);
  EXPECT_EQ(Value("x").numberOr(7), 7);
  EXPECT_FALSE(Value(std::nan("")).truthy());
  EXPECT_FALSE(Value("").truthy());
  EXPECT_TRUE(Value("0").truthy());
}

TEST(Value, PlainText) {
  struct Case {
    Value v;
    const char* text;
  };
  const Case cases[] = {
      {Value(), ""},           {Value::null(), "null"},         {Value(true), "true"},
      {Value(2.5), "2.5"},     {Value(40), "40"},               {Value("あ"), "あ"},
      {Value(Date{12}), "12"}, {Value(Value::List{1, "a"}), R"([1,"a"])"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.toText(), c.text) << c.v.debugString();
}
