#include "models/io/ByteCodec.h"

namespace qwd {

namespace {
enum Tag : uint8_t { kAbsent, kNull, kFalse, kTrue, kNumber, kText, kDate, kList, kRecord };
constexpr int kMaxDepth = 64;
}  // namespace

void ByteWriter::value(const platform::Value& v) {
  using K = platform::Value::Kind;
  switch (v.kind()) {
    case K::Absent: u8(kAbsent); break;
    case K::Null: u8(kNull); break;
    case K::Flag: u8(v.asFlag() ? kTrue : kFalse); break;
    case K::Number:
      u8(kNumber);
      f64(v.asNumber());
      break;
    case K::Text:
      u8(kText);
      text(v.asText());
      break;
    case K::Date:
      u8(kDate);
      i64(v.asDate().ms);
      break;
    case K::List:
      u8(kList);
      u32(static_cast<uint32_t>(v.asList().size()));
      for (const auto& e : v.asList()) value(e);
      break;
    case K::Record:
      u8(kRecord);
      u32(static_cast<uint32_t>(v.asRecord().size()));
      for (const auto& [k, e] : v.asRecord()) {
        text(k);
        value(e);
      }
      break;
  }
}

platform::Value ByteReader::value(int depth) {
  if (depth > kMaxDepth) fail();
  switch (u8()) {
    case kAbsent: return {};
    case kNull: return platform::Value::null();
    case kFalse: return false;
    case kTrue: return true;
    case kNumber: return f64();
    case kText: return std::string(text());
    case kDate: return platform::Date{i64()};
    case kList: {
      uint32_t n = count(1);
      platform::Value::List list;
      list.reserve(n);
      for (uint32_t i = 0; i < n; ++i) list.push_back(value(depth + 1));
      return list;
    }
    case kRecord: {
      uint32_t n = count(5);
      platform::Record rec;
      rec.reserve(n);
      for (uint32_t i = 0; i < n; ++i) {
        std::string k(text());
        rec.set(k, value(depth + 1));
      }
      return rec;
    }
    default: fail();
  }
}

namespace {
constexpr uint64_t P1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t P2 = 0xC2B2AE3D27D4EB4FULL;
constexpr uint64_t P3 = 0x165667B19E3779F9ULL;
inline uint64_t rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
inline uint64_t load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline uint64_t round(uint64_t acc, uint64_t in) { return rotl(acc + in * P2, 31) * P1; }
}  // namespace

uint64_t checksum64(const uint8_t* data, size_t size) {
  const uint8_t* p = data;
  const uint8_t* end = data + size;
  uint64_t a = P1 + P2, b = P2, c = 0, d = 0 - P1;
  while (end - p >= 32) {
    a = round(a, load64(p));
    b = round(b, load64(p + 8));
    c = round(c, load64(p + 16));
    d = round(d, load64(p + 24));
    p += 32;
  }
  uint64_t h = rotl(a, 1) + rotl(b, 7) + rotl(c, 12) + rotl(d, 18);
  h ^= round(0, a);
  h = h * P1 + P3;
  h ^= round(0, b);
  h = h * P1 + P3;
  h ^= round(0, c);
  h = h * P1 + P3;
  h ^= round(0, d);
  h = h * P1 + P3;
  h += static_cast<uint64_t>(size);
  while (end - p >= 8) {
    h ^= round(0, load64(p));
    h = rotl(h, 27) * P1 + P3;
    p += 8;
  }
  while (p < end) {
    h ^= (*p++) * P3;
    h = rotl(h, 11) * P1;
  }
  h ^= h >> 33;
  h *= P2;
  h ^= h >> 29;
  h *= P3;
  h ^= h >> 32;
  return h;
}

}  // namespace qwd
