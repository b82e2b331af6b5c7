/*
 * Checks that equal lists and records read from a cache file end up in one shared storage, and
 * that this sharing never shows in what a field holds. Values are encoded to bytes, decoded into
 * separate fields and handed to a Reader together with those bytes; readers attached to the same
 * ValueShare can then share across threads. Sharing is seen by comparing the addresses of the
 * lists and records, contents by ValueShare::identical.
 */
#include "models/ValueShare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "models/io/ByteCodec.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::ValueShare;

// This equality is stricter than ==: 0.0 and -0.0 differ by their sign bit, while a NaN matches a
// NaN of the same bits. The order of record keys counts too, so {x, y} is not {y, x}. Each pair is
// checked both ways round.
TEST(ValueShareTest, IdenticalMeansEqualInEveryBit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Value a, b;
    bool same;
  } cases[] = {
      {Value(), Value(), true},
      {Value(), Value::null(), false},
      {Value(1.0), Value(1.0), true},
      {Value(0.0), Value(-0.0), false},
      {Value(nan), Value(nan), true},
      {Value(nan), Value(-nan), false},
      {Value("a"), Value("a"), true},
      {Value("a"), Value("b"), false},
      {Value(true), Value(false), false},
      {Value(platform::Date{7}), Value(platform::Date{7}), true},
      {Value(platform::Date{7}), Value(7.0), false},
      {Value(Value::List{1.0, Value::List{2.0}}), Value(Value::List{1.0, Value::List{2.0}}), true},
      {Value(Value::List{1.0, Value::List{2.0}}), Value(Value::List{1.0, Value::List{-2.0}}), false},
      {Value(Value::List{1.0}), Value(Value::List{1.0, 1.0}), false},
      {Value(Record{{"x", 1.0}, {"y", 2.0}}), Value(Record{{"x", 1.0}, {"y", 2.0}}), true},
      {Value(Record{{"x", 1.0}, {"y", 2.0}}), Value(Record{{"y", 2.0}, {"x", 1.0}}), false},
      {Value(Record{{"x", 1.0}}), Value(Record{{"z", 1.0}}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a.debugString() + " / " + c.b.debugString());
    EXPECT_EQ(ValueShare::identical(c.a, c.b), c.same);
    EXPECT_EQ(ValueShare::identical(c.b, c.a), c.same);
  }
}

// The bytes of `v` as a cache file holds them.
std::vector<uint8_t> bytesOf(const Value& v) {
  qwd::ByteWriter out;
  out.value(v);
  return out.bytes();
}

// Reads each of `values` as from a file and keeps it with `reader`.
std::vector<Value> readAll(ValueShare::Reader& reader, const std::vector<Value>& values,
                           std::vector<std::vector<uint8_t>>& bytes) {
  std::vector<Value> fields;
  fields.reserve(values.size());  // the share points at the fields: they stay in place
  for (const auto& v : values) {
    bytes.push_back(bytesOf(v));
    qwd::ByteReader in(bytes.back().data(), bytes.back().size());
    fields.push_back(in.value());
    reader.keep(fields.back(), bytes.back());
  }
  // Returning the vector hands over its buffer without moving the elements, so the addresses the
  // share has seen remain valid in the caller.
  return fields;
}

TEST(ValueShareTest, EqualListsOfOneFileShareAndAChangeStaysInItsField) {
  ValueShare share;
  // Each thread writes only its own element of these arrays, which leaves the share as the one
  // object both threads change. It is declared first, so it outlives the readers.
  std::vector<std::vector<uint8_t>> bytes[2];
  std::vector<Value> fields[2];
  const Value point(Value::List{120.0, 340.0});
  // Differs from point only in the sign of the second number, so a match on length or on the first
  // element alone would wrongly merge the two.
  const Value other(Value::List{120.0, -340.0});
  // Two readers on two threads, as two parts of one file.
  std::thread t0([&] {
    ValueShare::Reader reader(&share);
    fields[0] = readAll(reader, {point, other, point, Value("text"), Value(Record{{"a", point}})}, bytes[0]);
  });
  std::thread t1([&] {
    ValueShare::Reader reader(&share);
    fields[1] = readAll(reader, {point, Value(Record{{"a", point}}), other}, bytes[1]);
  });
  // Both joins must come before any field is read; they also make the results independent of which
  // thread reached the share first.
  t0.join();
  t1.join();
  const Value::List* one = &fields[0][0].asList();
  EXPECT_EQ(&fields[0][2].asList(), one) << "within one reader";
  EXPECT_EQ(&fields[1][0].asList(), one) << "across readers";
  EXPECT_EQ(&fields[0][1].asList(), &fields[1][2].asList());
  EXPECT_NE(&fields[0][1].asList(), one) << "other bytes, another list";
  EXPECT_EQ(&fields[0][4].asRecord(), &fields[1][1].asRecord());
  EXPECT_EQ(fields[0][3].asText(), "text");
  EXPECT_TRUE(ValueShare::identical(fields[0][0], point));
  EXPECT_TRUE(ValueShare::identical(fields[1][2], other));

  // Writing to a shared list must first give the field a copy of its own: this one becomes 120,
  // 340, 1 while the fields that shared it still hold 120, 340. The record below likewise grows to
  // two keys in one field only.
  fields[0][2].push(1.0);
  fields[1][1].set("b", 2.0);
  EXPECT_TRUE(ValueShare::identical(fields[0][0], point)) << "the other fields keep the list they read";
  EXPECT_TRUE(ValueShare::identical(fields[1][0], point));
  EXPECT_TRUE(ValueShare::identical(fields[0][2], Value(Value::List{120.0, 340.0, 1.0})));
  EXPECT_EQ(fields[0][4].asRecord().size(), 1u);
  EXPECT_EQ(fields[1][1].asRecord().size(), 2u);
}

// A null share is a valid argument: two equal lists read by the same reader then stay at different
// addresses.
TEST(ValueShareTest, WithoutAShareEveryFieldKeepsItsOwn) {
  ValueShare::Reader reader(nullptr);
  std::vector<std::vector<uint8_t>> bytes;
  const auto fields = readAll(reader, {Value(Value::List{1.0}), Value(Value::List{1.0})}, bytes);
  EXPECT_NE(&fields[0].asList(), &fields[1].asList());
}

}  // namespace
