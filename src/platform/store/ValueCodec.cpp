#include "platform/store/ValueCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "platform/core/Error.h"
#include "platform/store/Crc32.h"

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'Q', 'W', 'D', 'V'};
constexpr size_t kHeaderSize = kMagic.size() + 1 + 8;
constexpr size_t kTrailerSize = 4;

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

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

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

  void byte(std::uint8_t b) { out_.push_back(b); }
  void fixed(std::uint64_t n, int size) {
    for (int i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  }
  void varint(std::uint64_t n) {
    while (n >= 0x80) {
      out_.push_back(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(n));
  }
  void text(const std::string& s) {
    varint(s.size());
    out_.insert(out_.end(), s.begin(), s.end());
  }

 private:
  std::vector<std::uint8_t>& out_;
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
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  Writer w(out);
  w.byte(kVersion);
  w.fixed(0, 8);  // length, filled in below
  w.value(value, 0);
  std::uint64_t length = out.size() - kHeaderSize;
  for (int i = 0; i < 8; ++i) out[kMagic.size() + 1 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  w.fixed(crc32(std::span(out).subspan(kHeaderSize)), 4);
  return out;
}

Value ValueCodec::unpack(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize + kTrailerSize) malformed("cut short");
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) malformed("not a stored value");
  if (bytes[kMagic.size()] != kVersion) malformed("stored by another version");
  std::uint64_t length = 0;
  for (int i = 0; i < 8; ++i) length |= static_cast<std::uint64_t>(bytes[kMagic.size() + 1 + i]) << (8 * i);
  if (length != bytes.size() - kHeaderSize - kTrailerSize) malformed("cut short or extended");
  auto payload = bytes.subspan(kHeaderSize, static_cast<size_t>(length));
  std::uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= static_cast<std::uint32_t>(bytes[kHeaderSize + length + i]) << (8 * i);
  if (crc32(payload) != stored) malformed("checksum mismatch");
  Reader r(payload);
  Value v = r.value(0);
  if (!r.atEnd()) malformed("trailing bytes");
  return v;
}

}  // namespace platform
