#include "models/io/ByteCodec.h"

#include <algorithm>

#include "models/TextHash.h"

namespace qwd {

uint32_t ByteWriter::pooled(std::string_view v) {
  if ((pooledCount_ + 1) * 4 > slots_.size() * 3) growPoolIndex();
  const uint64_t h = textHash(v);
  const size_t mask = slots_.size() - 1;
  for (size_t i = static_cast<size_t>(h) & mask;; i = (i + 1) & mask) {
    PoolSlot& slot = slots_[i];
    if (slot.size == 0) {
      if (pool_.size() + v.size() > UINT32_MAX) throw platform::Error("model cache file text pool is too large");
      slot = PoolSlot{h, static_cast<uint32_t>(pool_.size()), static_cast<uint32_t>(v.size())};
      pool_.append(v);
      ++pooledCount_;
      return slot.offset;
    }
    if (slot.hash == h && slot.size == v.size() && std::memcmp(pool_.data() + slot.offset, v.data(), v.size()) == 0)
      return slot.offset;
  }
}

void ByteWriter::growPoolIndex() {
  std::vector<PoolSlot> old = std::move(slots_);
  slots_.assign(std::max<size_t>(64, old.size() * 2), PoolSlot{});
  const size_t mask = slots_.size() - 1;
  for (const PoolSlot& slot : old) {
    if (slot.size == 0) continue;
    size_t i = static_cast<size_t>(slot.hash) & mask;
    while (slots_[i].size != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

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

Checksum64::Checksum64() : a_(P1 + P2), b_(P2), c_(0), d_(0 - P1) {}

Checksum64& Checksum64::update(const uint8_t* data, size_t size) {
  if (size == 0) return *this;  // the data of an empty piece may be null
  total_ += size;
  if (held_) {
    const size_t take = std::min(size, sizeof stripe_ - held_);
    std::memcpy(stripe_ + held_, data, take);
    held_ += take;
    data += take;
    size -= take;
    if (held_ < sizeof stripe_) return *this;
    lanes(stripe_);
    held_ = 0;
  }
  for (; size >= sizeof stripe_; data += sizeof stripe_, size -= sizeof stripe_) lanes(data);
  if (size) std::memcpy(stripe_, data, size);
  held_ = size;
  return *this;
}

void Checksum64::lanes(const uint8_t* p) {
  a_ = round(a_, load64(p));
  b_ = round(b_, load64(p + 8));
  c_ = round(c_, load64(p + 16));
  d_ = round(d_, load64(p + 24));
}

uint64_t Checksum64::value() const {
  uint64_t h = rotl(a_, 1) + rotl(b_, 7) + rotl(c_, 12) + rotl(d_, 18);
  h ^= round(0, a_);
  h = h * P1 + P3;
  h ^= round(0, b_);
  h = h * P1 + P3;
  h ^= round(0, c_);
  h = h * P1 + P3;
  h ^= round(0, d_);
  h = h * P1 + P3;
  h += total_;
  const uint8_t* p = stripe_;
  const uint8_t* end = stripe_ + held_;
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

uint64_t checksum64(const uint8_t* data, size_t size) { return Checksum64().update(data, size).value(); }

}  // namespace qwd
