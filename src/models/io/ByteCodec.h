#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "models/Text.h"
#include "platform/core/Error.h"
#include "platform/core/Value.h"

namespace qwd {

// Appends the primitives of the model cache format to a byte buffer, in the
// machine's byte order (the files never leave the device that wrote them).
class ByteWriter {
 public:
  void reserve(size_t n) { buf_.reserve(n); }
  void u8(uint8_t v) { buf_.push_back(v); }
  void u32(uint32_t v) { raw(&v, sizeof v); }
  void u64(uint64_t v) { raw(&v, sizeof v); }
  void i64(int64_t v) { raw(&v, sizeof v); }
  void f64(double v) { raw(&v, sizeof v); }
  void text(std::string_view s) {
    u32(static_cast<uint32_t>(s.size()));
    raw(s.data(), s.size());
  }
  // A text field: a tag byte (null, or the length of a short text that
  // follows), or for a longer text its offset and length in the text pool,
  // where equal long texts are kept once.
  void optText(Text&&) = delete;
  void optText(const Text& s) {
    if (!s) return u8(kNullTag);
    const std::string_view v = *s;
    if (v.size() <= Text::kInline) {
      u8(static_cast<uint8_t>(v.size()));
      return raw(v.data(), v.size());
    }
    u8(kPooledTag);
    u32(pooled(v));
    u32(static_cast<uint32_t>(v.size()));
  }
  // Any value, tagged by kind (lists and records nest).
  void value(const platform::Value& v);

  std::vector<uint8_t>& bytes() { return buf_; }
  // The long texts written so far, each once.
  const std::string& pool() const { return pool_; }

  static constexpr uint8_t kNullTag = 0xFF;
  static constexpr uint8_t kPooledTag = 0xFE;

 private:
  void raw(const void* p, size_t n) {
    size_t at = buf_.size();
    buf_.resize(at + n);
    if (n) std::memcpy(buf_.data() + at, p, n);
  }
  // The offset of `v` in the pool, added when new.
  uint32_t pooled(std::string_view v);
  // Makes room for more pooled texts in `slots_`.
  void growPoolIndex();

  // A long text of the pool, by its place there (size 0: an empty slot).
  struct PoolSlot {
    uint64_t hash = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
  };
  std::vector<uint8_t> buf_;
  std::string pool_;
  // The texts of the pool by hash, open addressing; a power of two long,
  // at most three quarters full.
  std::vector<PoolSlot> slots_;
  size_t pooledCount_ = 0;
};

// Reads what ByteWriter wrote, from bytes in memory.
// Every read is checked against the end of the bytes: running past it, or a
// malformed tag, throws platform::Error, so a cut or damaged file can never
// be read out of bounds. A text view stays valid until the next read.
class ByteReader {
 public:
  // `pool`: the text pool long texts point into (none: they are refused).
  ByteReader(const uint8_t* data, size_t size, TextChunk* pool = nullptr) : p_(data), end_(data + size), pool_(pool) {}

  uint8_t u8() {
    need(1);
    return *p_++;
  }
  uint32_t u32() { return prim<uint32_t>(); }
  uint64_t u64() { return prim<uint64_t>(); }
  int64_t i64() { return prim<int64_t>(); }
  double f64() { return prim<double>(); }
  std::string_view text() {
    uint32_t n = u32();
    need(n);
    std::string_view s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }
  Text optText() {
    const uint8_t tag = u8();
    if (tag <= Text::kInline) {
      need(tag);
      std::string_view s(reinterpret_cast<const char*>(p_), tag);
      p_ += tag;
      return Text(s);
    }
    if (tag == ByteWriter::kNullTag) return Text();
    if (tag != ByteWriter::kPooledTag || !pool_) fail();
    const uint32_t offset = u32();
    const uint32_t size = u32();
    if (size <= Text::kInline || offset > pool_->size() || size > pool_->size() - offset) fail();
    return Text::inChunk(pool_, offset, size, credit_);
  }
  platform::Value value(int depth = 0);
  // Where the next read begins.
  const uint8_t* position() const { return p_; }
  // Long texts read from now on take their holds of the pool from `credit`
  // (which must outlive the reads).
  void useCredit(TextChunkCredit* credit) { credit_ = credit; }
  // A count of items that each take at least `minBytes`; refused when the
  // rest of the bytes cannot hold that many (a damaged count).
  uint32_t count(size_t minBytes) {
    uint32_t n = u32();
    if (minBytes && n > remaining() / minBytes) fail();
    return n;
  }
  size_t remaining() const { return static_cast<size_t>(end_ - p_); }
  [[noreturn]] static void fail() { throw platform::Error("model cache file is damaged"); }

 private:
  template <class T>
  T prim() {
    need(sizeof(T));
    T v;
    std::memcpy(&v, p_, sizeof(T));
    p_ += sizeof(T);
    return v;
  }
  void need(size_t n) {
    if (n > static_cast<size_t>(end_ - p_)) [[unlikely]]
      fail();
  }
  const uint8_t* p_;
  const uint8_t* end_;
  TextChunk* pool_;
  TextChunkCredit* credit_ = nullptr;
};

// A fast 64-bit checksum of a byte block; any change of the bytes changes it
// with overwhelming likelihood. Used to refuse damaged cache files.
uint64_t checksum64(const uint8_t* data, size_t size);

// `checksum64` of bytes given in pieces: the value after updates with the
// pieces in order equals `checksum64` of their concatenation.
class Checksum64 {
 public:
  Checksum64();
  Checksum64& update(const uint8_t* data, size_t size);
  uint64_t value() const;

 private:
  void lanes(const uint8_t* p);
  uint64_t a_, b_, c_, d_;
  uint64_t total_ = 0;
  uint8_t stripe_[32];
  size_t held_ = 0;
};

}  // namespace qwd
