#include "platform/core/JsonFastReader.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/core/JsonGeneralReader.h"

using platform::JsonFastReader;
using platform::JsonGeneralReader;
using platform::Value;

// The fast reader builds what the general reader builds: the order of
// names, repeated names, dates, escapes, numbers of every kind it reads.
TEST(JsonFastReader, ReadsWhatTheGeneralReaderReads) {
  const char* texts[] = {
      R"({"username":"a","cardObjsOwned":[{"cardOwnedID":"c-1","expTotal":12.5,"pointAdded":{"strength":1}}],"friends":[]})",
      R"({"b":1,"a":null,"b":[true,false],"at":{"$date":1700000000123},"z":{"$date":"x"}})",
      R"(["\ud83d\ude00","\u0000\n","\u00e9",""])",
      "\xEF\xBB\xBF {\"k\" : [ -0 , -0.0 , 18446744073709551615 , -9223372036854775808 , 1e-400 , 0.1 ] } ",
      "[[[[[[[[[[[[]]]]]]]]]]]]",
      "3",
      "null",
  };
  for (const char* text : texts) {
    const auto fast = JsonFastReader::read(text);
    ASSERT_TRUE(fast.has_value()) << text;
    const Value general = JsonGeneralReader::read(text);
    EXPECT_TRUE(*fast == general) << text;
    EXPECT_EQ(fast->toJson(), general.toJson()) << text;
  }
  const auto zeros = JsonFastReader::read("[-0,-0.0]");
  ASSERT_TRUE(zeros.has_value());
  EXPECT_FALSE(std::signbit((*zeros)[0].asNumber()));
  EXPECT_TRUE(std::signbit((*zeros)[1].asNumber()));
}

// What it declines is left to the general reader: malformed text, which the
// general reader refuses with its detailed message, and integers past 64
// bits, which it reads.
TEST(JsonFastReader, DeclinesMalformedTextAndIntegersPast64Bits) {
  using namespace std::string_literals;
  const std::string malformed[] = {"", " ", "[1,]", "[1] x", "[1]\0"s, "\xEF\xBB", "[\"\xFF\"]", "{\"a\":1"};
  EXPECT_FALSE(JsonFastReader::read(std::string_view()).has_value());
  for (const auto& text : malformed) {
    EXPECT_FALSE(JsonFastReader::read(text).has_value()) << text;
    EXPECT_THROW(JsonGeneralReader::read(text), platform::Error) << text;
  }
  for (const char* text : {"[18446744073709551616]", "[-9223372036854775809]", "123456789012345678901234567890"}) {
    EXPECT_FALSE(JsonFastReader::read(text).has_value()) << text;
    EXPECT_NO_THROW(JsonGeneralReader::read(text)) << text;
  }
}

TEST(JsonFastReader, RefusesWhatJsonShapeRefuses) {
  EXPECT_THROW(JsonFastReader::read(R"({"$date": 9223372036854775808})"), platform::Error);
  EXPECT_THROW(JsonFastReader::read(std::string(600, '[') + std::string(600, ']')), platform::Error);
}

// The parser gives back the buffers it grew for a text past what it keeps,
// and reads the next text with fresh ones.
TEST(JsonFastReader, ReadsOnAfterALargeText) {
  const std::string picture(10000, 'x');
  std::string large = "[";
  for (int i = 0; i < 1000; ++i) large.append("\"").append(std::to_string(i)).append(picture).append("\",");
  large += "0]";
  ASSERT_GT(large.size(), 8u << 20);
  const auto first = JsonFastReader::read(large);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->size(), 1001u);
  EXPECT_EQ((*first)[999].asText(), "999" + picture);
  const auto next = JsonFastReader::read(R"({"a":[1,2]})");
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->toJson(), R"({"a":[1,2]})");
}
