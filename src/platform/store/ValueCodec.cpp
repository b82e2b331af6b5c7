#include "platform/store/ValueCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "platform/core/Error.h"
#include "platform/store/CheckedFrame.h"

namespace platform {

namespace {

constexpr CheckedFrame::Magic kMagic = {'Q', 'W', 'D', 'V'};

// One tag byte in front of every value.
enum Tag : std::uint8_t {
  kAbsent = 0,
  kNull = 1,
  kFalse = 2,
  kTrue = 3,
  kNumber = 4,
  kText = 5,
  kDate = 6,
  kList = 7,
  kRecord = 8,
};

class Writer : public ByteAppender {
 public:
  using ByteAppender::ByteAppender;

  void value(const Value& v, int depth) {
    if (depth > ValueCodec::kMaxDepth) throw Error("value nests too deep to store");
    switch (v.kind()) {
      case Value::Kind::Absent: byte(kAbsent); break;
      case Value::Kind::Null: byte(kNull); break;
      case Value::Kind::Flag: byte(v.asFlag() ? kTrue : kFalse); break;
      case Value::Kind::Number:
        byte(kNumber);
        fixed(std::bit_cast<std::uint64_t>(v.asNumber()), 8);
        break;
      case Value::Kind::Text:
        byte(kText);
        text(v.asText());
        break;
      case Value::Kind::Date:
        byte(kDate);
        fixed(static_cast<std::uint64_t>(v.asDate().ms), 8);
        break;
      case Value::Kind::List:
        byte(kList);
        varint(v.asList().size());
        for (const auto& item : v.asList()) value(item, depth + 1);
        break;
      case Value::Kind::Record:
        byte(kRecord);
        varint(v.asRecord().size());
        for (const auto& [key, item] : v.asRecord()) {
          text(key);
          value(item, depth + 1);
        }
        break;
    }
  }
};

[[noreturn]] void malformed(const char* why) { throw Error(std::string("stored value unreadable: ") + why); }

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}

  Value value(int depth) {
    if (depth > ValueCodec::kMaxDepth) malformed("nested too deep");
    switch (byte()) {
      case kAbsent: return Value();
      case kNull: return Value::null();
      case kFalse: return Value(false);
      case kTrue: return Value(true);
      case kNumber: return Value(std::bit_cast<double>(fixed(8)));
      case kText: return Value(text());
      case kDate: return Value(Date{static_cast<std::int64_t>(fixed(8))});
      case kList: {
        // Every element takes at least one byte: a count beyond what is left is a lie.
        size_t n = count();
        Value::List list;
        list.reserve(n);
        for (size_t i = 0; i < n; ++i) list.push_back(value(depth + 1));
        return Value(std::move(list));
      }
      case kRecord: {
        size_t n = count();
        Record record;
        record.reserve(n);
        for (size_t i = 0; i < n; ++i) {
          std::string key = text();
          record.set(key, value(depth + 1));
        }
        return Value(std::move(record));
      }
      default: malformed("unknown tag");
    }
  }

  bool atEnd() const { return pos_ == in_.size(); }

 private:
  std::uint8_t byte() {
    if (pos_ >= in_.size()) malformed("cut short");
    return in_[pos_++];
  }
  std::uint64_t fixed(int size) {
    if (in_.size() - pos_ < static_cast<size_t>(size)) malformed("cut short");
    std::uint64_t n = 0;
    for (int i = 0; i < size; ++i) n |= static_cast<std::uint64_t>(in_[pos_++]) << (8 * i);
    return n;
  }
  std::uint64_t varint() {
    std::uint64_t n = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b = byte();
      n |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return n;
    }
    malformed("bad length");
  }
  size_t count() {
    std::uint64_t n = varint();
    if (n > in_.size() - pos_) malformed("bad length");
    return static_cast<size_t>(n);
  }
  std::string text() {
    size_t n = count();
    std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    return s;
  }

  std::span<const std::uint8_t> in_;
  size_t pos_ = 0;
};

}  // namespace

std::vector<std::uint8_t> ValueCodec::pack(const Value& value) {
  std::vector<std::uint8_t> out = CheckedFrame::begin(kMagic, kVersion);
  Writer(out).value(value, 0);
  CheckedFrame::finish(out);
  return out;
}

Value ValueCodec::unpack(std::span<const std::uint8_t> bytes) {
  const auto opened = CheckedFrame::open(bytes, kMagic, kVersion);
  if (const auto* fault = std::get_if<CheckedFrame::Fault>(&opened)) {
    switch (*fault) {
      case CheckedFrame::Fault::CutShort: malformed("cut short");
      case CheckedFrame::Fault::OtherMagic: malformed("not a stored value");
      case CheckedFrame::Fault::OtherVersion: malformed("stored by another version");
      case CheckedFrame::Fault::WrongLength: malformed("cut short or extended");
      case CheckedFrame::Fault::Checksum: malformed("checksum mismatch");
    }
  }
  Reader r(std::get<std::span<const std::uint8_t>>(opened));
  Value v = r.value(0);
  if (!r.atEnd()) malformed("trailing bytes");
  return v;
}

}  // namespace platform
