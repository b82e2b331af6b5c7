/*
 * Packs values, unpacks them and compares, then damages packed bytes and expects a
 * platform::Error. The damage follows the layout the last test relies on: a version byte at offset
 * 4, an eight-byte length from offset 5, the payload from offset 13 and a four-byte checksum at
 * the end. Two helpers supply the values, one mixing the kinds and one nesting lists to a chosen
 * depth.
 */
#include "platform/store/ValueCodec.h"

#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "platform/core/Error.h"

using platform::Date;
using platform::Record;
using platform::Value;
using platform::ValueCodec;

namespace {

Value everyKind() {
  Record inner{{"absent", Value()}, {"null", Value::null()}, {"n", 1.5}};
  return Value(Record{
      {"flag", true},
      {"off", false},
      {"num", -0.25},
      {"big", 9007199254740993.0},
      {"inf", std::numeric_limits<double>::infinity()},
      {"text", "日本語テキスト"},
      {"empty", ""},
      {"nul", std::string("a\0b", 3)},
      {"date", Date{1700000000123}},
      {"before1970", Date{-86400000}},
      {"list", Value(Value::List{Value(), Value::null(), 1, "x", Value(Value::List{}), Value(Record{})})},
      {"record", Value(inner)},
  });
}

// Wraps the number 1 in `depth` lists, so nested(2) is [[1]]. The limit counts the lists:
// kMaxDepth of them still pack, and one more is refused.
Value nested(int depth) {
  Value v(1);
  for (int i = 0; i < depth; ++i) v = Value(Value::List{v});
  return v;
}

}  // namespace

TEST(ValueCodec, EveryKindRoundTrips) {
  Value v = everyKind();
  Value back = ValueCodec::unpack(ValueCodec::pack(v));
  EXPECT_EQ(back, v);
  // Kinds that == alone would not tell apart.
  EXPECT_TRUE(back["list"][0].isAbsent());
  EXPECT_TRUE(back["list"][1].isNull());
  EXPECT_TRUE(back["date"].isDate());
  EXPECT_EQ(back.asRecord().keys(), v.asRecord().keys());
  EXPECT_TRUE(back["record"].asRecord().has("absent"));

  // NaN is unequal to itself and -0.0 equals 0.0, so a comparison with == could check neither.
  Value nan = ValueCodec::unpack(ValueCodec::pack(Value(std::nan(""))));
  EXPECT_TRUE(std::isnan(nan.asNumber()));
  Value negZero = ValueCodec::unpack(ValueCodec::pack(Value(-0.0)));
  EXPECT_TRUE(std::signbit(negZero.asNumber()));
  for (const Value& scalar : {Value(), Value::null(), Value(true), Value(""), Value(Date{0})})
    EXPECT_EQ(ValueCodec::unpack(ValueCodec::pack(scalar)), scalar) << scalar.debugString();
}

TEST(ValueCodec, NestingIsBoundedBothWays) {
  EXPECT_EQ(ValueCodec::unpack(ValueCodec::pack(nested(ValueCodec::kMaxDepth))), nested(ValueCodec::kMaxDepth));
  EXPECT_THROW(ValueCodec::pack(nested(ValueCodec::kMaxDepth + 1)), platform::Error);
}

TEST(ValueCodec, EveryCutAndEveryBitFlipIsRefused) {
  auto packed = ValueCodec::pack(everyKind());
  for (size_t n = 0; n < packed.size(); ++n) {
    std::span<const std::uint8_t> cut(packed.data(), n);
    EXPECT_THROW(ValueCodec::unpack(cut), platform::Error) << "cut at " << n;
  }
  for (size_t i = 0; i < packed.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      // A fresh copy for each flip keeps exactly one bit wrong at a time; otherwise the errors
      // would pile up.
      auto flipped = packed;
      flipped[i] ^= static_cast<std::uint8_t>(1u << bit);
      EXPECT_THROW(ValueCodec::unpack(flipped), platform::Error) << "byte " << i << " bit " << bit;
    }
  }
  auto extended = packed;
  extended.push_back(0);
  EXPECT_THROW(ValueCodec::unpack(extended), platform::Error);
}

TEST(ValueCodec, ForeignBytesAreRefused) {
  auto packed = ValueCodec::pack(Value("x"));
  auto otherVersion = packed;
  // Only the version byte changes, and the message must say so rather than report some other
  // mismatch.
  otherVersion[4] = ValueCodec::kVersion + 1;
  try {
    ValueCodec::unpack(otherVersion);
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.message(), "stored value unreadable: stored by another version");
  }

  // The fixed seed gives the same garbage on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::vector<std::uint8_t> garbage(10 * 1024 * 1024);
  for (auto& b : garbage) b = static_cast<std::uint8_t>(rng());
  EXPECT_THROW(ValueCodec::unpack(garbage), platform::Error);
  // Garbage behind a valid header and a matching length still fails the checksum.
  std::copy(packed.begin(), packed.begin() + 5, garbage.begin());
  // Header (5 + 8 bytes) and checksum (4) are not payload: 10485760 - 17 = 10485743, written
  // lowest byte first.
  std::uint64_t len = garbage.size() - 13 - 4;
  for (int i = 0; i < 8; ++i) garbage[5 + i] = static_cast<std::uint8_t>(len >> (8 * i));
  EXPECT_THROW(ValueCodec::unpack(garbage), platform::Error);
}
