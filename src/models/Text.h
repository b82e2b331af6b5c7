#pragma once

#include <atomic>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "models/CountedHold.h"
#include "models/NumberTable.h"

namespace qwd {

// An immutable block of text bytes shared by the texts that point into it
// (a collection's text pool, or the bytes of one long text). It frees itself
// when the last text pointing into it goes.
//
// A text that points into part of a chunk names the chunk by a number of 16
// bits, which the chunk is given the first time such a text is made and
// gives back when it goes; so at most 65,535 chunks have a number at once.
class TextChunk {
 public:
  // A new block of `size` bytes, not yet referred to by any text. Texts made
  // with `Text::inChunk` hold it; a chunk no text ever held must be given to
  // `discard`. Throws std::length_error past 4 GB.
  static TextChunk* make(size_t size);
  static void discard(TextChunk* chunk) noexcept;

  char* bytes() noexcept { return reinterpret_cast<char*>(this + 1); }
  const char* bytes() const noexcept { return reinterpret_cast<const char*>(this + 1); }
  size_t size() const noexcept { return size_; }

  void hold(size_t n = 1) noexcept { refs_.fetch_add(n, std::memory_order_relaxed); }
  void release(size_t n = 1) noexcept {
    if (n && refs_.fetch_sub(n, std::memory_order_acq_rel) == n) discard(this);
  }

  // The chunk's number, given now if it has none; 0 when every number is
  // taken. Safe to call from several threads at once.
  uint16_t number() noexcept {
    const uint16_t n = number_.load(std::memory_order_acquire);
    return n ? n : giveNumber();
  }
  // The chunk that has number `n` (which a living text names).
  static TextChunk* numbered(uint16_t n) noexcept { return numbers_.at(n); }

 private:
  explicit TextChunk(uint32_t size) : size_(size) {}
  uint16_t giveNumber() noexcept;

  static NumberTable<TextChunk, 16> numbers_;

  std::atomic<size_t> refs_{0};
  uint32_t size_;
  std::atomic<uint16_t> number_{0};
};
static_assert(sizeof(TextChunk) == 16);

// Holds a chunk for as long as it lives.
using TextChunkHold = CountedHold<TextChunk>;

// Holds a chunk in advance for up to `n` texts that will point into it, so
// that making each of them costs no count of its own. Whatever was not
// taken is given back on destruction.
class TextChunkCredit {
 public:
  TextChunkCredit(TextChunk* chunk, size_t n) noexcept : chunk_(chunk), left_(chunk ? n : 0) {
    if (chunk_) chunk_->hold(left_);
  }
  TextChunkCredit(const TextChunkCredit&) = delete;
  TextChunkCredit& operator=(const TextChunkCredit&) = delete;
  ~TextChunkCredit() {
    if (chunk_) chunk_->release(left_);
  }
  // True (and one hold less in stock) when a hold of `chunk` was still in stock.
  bool take(const TextChunk* chunk) noexcept {
    if (chunk != chunk_ || left_ == 0) return false;
    --left_;
    return true;
  }

 private:
  TextChunk* chunk_;
  size_t left_;
};

// Gathers the holds of one chunk that texts give up, so that they are given
// back with one count (on destruction) instead of one each.
class TextChunkDebit {
 public:
  TextChunkDebit() = default;
  TextChunkDebit(const TextChunkDebit&) = delete;
  TextChunkDebit& operator=(const TextChunkDebit&) = delete;
  ~TextChunkDebit() {
    if (chunk_) chunk_->release(count_);
  }
  // True (and one hold more to give back) when `chunk` is the chunk
  // gathered; the first chunk given becomes it.
  bool take(TextChunk* chunk) noexcept {
    if (!chunk_) chunk_ = chunk;
    if (chunk != chunk_) return false;
    ++count_;
    return true;
  }

 private:
  TextChunk* chunk_ = nullptr;
  size_t count_ = 0;
};

// A text field of a master-data row: null (where the raw row lacked the cell
// or the row was made empty) or a text. Behaves like an optional string whose
// value reads as a std::string_view.
//
// Eight bytes: a text of up to 7 bytes is kept inside; a longer one points
// into a shared chunk, so copying it never copies its bytes and the texts read
// from one cache file all share that file's text pool. A text of part of a
// chunk keeps the chunk's number, its offset and its size (up to 16,383
// bytes); any other long text has a chunk of its own, kept by its address.
class Text {
 public:
  static constexpr size_t kInline = 7;
  // A Text keeps a tag in its last byte, and this value is never one: a
  // type that shares its storage with a Text may mark its other state so.
  static constexpr uint8_t kForeignTag = 0xC0;

  Text() noexcept { setTag(kNull); }
  Text(std::nullopt_t) noexcept : Text() {}
  Text(std::string_view s) { assign(s); }
  Text(const std::string& s) : Text(std::string_view(s)) {}
  Text(const char* s) : Text(std::string_view(s)) {}
  Text(const std::optional<std::string>& s) : Text() {
    if (s) assign(*s);
  }
  // The `size` bytes at `offset` of `chunk` (which the caller checked lie
  // inside it); shares the chunk instead of copying for a long text (up to
  // 16,383 bytes, while chunk numbers are left), taking its hold from
  // `credit` when it has one.
  static Text inChunk(TextChunk* chunk, size_t offset, size_t size, TextChunkCredit* credit = nullptr) {
    const uint16_t number = size <= kInline || size > kMaxPooledSize || offset > UINT32_MAX ? 0 : chunk->number();
    if (!number) return Text(std::string_view(chunk->bytes() + offset, size));
    Text t;
    t.pointInto(number, static_cast<uint32_t>(offset), static_cast<uint32_t>(size));
    if (!credit || !credit->take(chunk)) chunk->hold();
    return t;
  }

  Text(const Text& o) noexcept {
    std::memcpy(raw_, o.raw_, sizeof raw_);
    if (TextChunk* c = chunk()) c->hold();
  }
  Text(Text&& o) noexcept {
    std::memcpy(raw_, o.raw_, sizeof raw_);
    o.setTag(kNull);
  }
  Text& operator=(const Text& o) noexcept {
    if (this != &o) {
      if (TextChunk* c = o.chunk()) c->hold();
      drop();
      std::memcpy(raw_, o.raw_, sizeof raw_);
    }
    return *this;
  }
  Text& operator=(Text&& o) noexcept {
    if (this != &o) {
      drop();
      std::memcpy(raw_, o.raw_, sizeof raw_);
      o.setTag(kNull);
    }
    return *this;
  }
  Text& operator=(std::nullopt_t) noexcept {
    reset();
    return *this;
  }
  Text& operator=(std::string_view s) {
    Text t(s);
    return *this = std::move(t);
  }
  Text& operator=(const std::string& s) { return *this = std::string_view(s); }
  Text& operator=(const char* s) { return *this = std::string_view(s); }
  ~Text() { drop(); }

  bool has_value() const noexcept { return tag() != kNull; }
  explicit operator bool() const noexcept { return has_value(); }
  void reset() noexcept {
    drop();
    setTag(kNull);
  }
  // `reset`, its hold of a chunk going to `debit` where it takes it.
  void resetInto(TextChunkDebit& debit) noexcept {
    TextChunk* c = chunk();
    if (!c || !debit.take(c)) return reset();
    setTag(kNull);
  }

  // The text; the empty view for null.
  std::string_view view() const noexcept {
    const uint8_t t = tag();
    const size_t inside = static_cast<uint8_t>(t - kInlineTag);
    if (inside <= kInline) return {reinterpret_cast<const char*>(raw_), inside};
    if (t == kNull) return {};
    if (t == kWhole) {
      const TextChunk* c = whole();
      return {c->bytes(), c->size()};
    }
    uint32_t offset;
    std::memcpy(&offset, raw_, 4);
    const size_t size = size_t{raw_[6]} | size_t{t & 0x3Fu} << 8;
    return {TextChunk::numbered(chunkNumber())->bytes() + offset, size};
  }
  std::string_view operator*() const noexcept { return view(); }
  // `text->size()` and the like read the view.
  struct Arrow {
    std::string_view v;
    const std::string_view* operator->() const noexcept { return &v; }
  };
  Arrow operator->() const noexcept { return Arrow{view()}; }
  std::string value_or(std::string_view fallback) const {
    return std::string(has_value() ? view() : fallback);
  }
  std::string str() const { return std::string(view()); }
  // The bytes [pos, pos + n) of the text, `n` cut at its end (a `pos` past
  // the end throws std::out_of_range, as std::string_view::substr does); null
  // for null. A piece longer than kInline of a text that points into a chunk
  // points into that same chunk (no copy, no allocation) and keeps all of it
  // alive, unless the piece is longer than 16,383 bytes or no chunk number
  // is left; any other piece is a copy.
  Text substr(size_t pos, size_t n = std::string_view::npos) const {
    if (!has_value()) return Text();
    const std::string_view piece = view().substr(pos, n);
    TextChunk* c = chunk();
    if (!c || piece.size() <= kInline) return Text(piece);
    return inChunk(c, static_cast<size_t>(piece.data() - c->bytes()), piece.size());
  }

  friend bool operator==(const Text& a, const Text& b) noexcept {
    return a.has_value() == b.has_value() && a.view() == b.view();
  }
  friend bool operator==(const Text& a, std::nullopt_t) noexcept { return !a.has_value(); }
  friend bool operator==(const Text& a, std::string_view b) noexcept { return a.has_value() && a.view() == b; }
  friend bool operator==(const Text& a, const std::string& b) noexcept { return a == std::string_view(b); }
  friend bool operator==(const Text& a, const char* b) noexcept { return a == std::string_view(b); }
  friend std::ostream& operator<<(std::ostream& o, const Text& t) {
    return t ? o << t.view() : o << "(null)";
  }

 private:
  static constexpr size_t kMaxPooledSize = (size_t{1} << 14) - 1;
  // The last byte, which on this (little-endian) machine is the high byte
  // of the first word: 0 for a chunk of its own, the word being its address
  // (so that a leak checker sees the chunk held), else one of these.
  static constexpr uint8_t kWhole = 0x00;
  static constexpr uint8_t kInlineTag = 0x08;  // 0x08 to 0x0F: kept inside, 0 to 7 bytes long
  static constexpr uint8_t kNull = 0x80;
  static constexpr uint8_t kPooled = 0x40;  // 0x40 to 0x7F: part of a numbered chunk; the low bits
                                            // are the size's high bits
  static_assert(std::endian::native == std::endian::little);
  static_assert(kForeignTag > kInlineTag + kInline && kForeignTag != kNull && kForeignTag != kWhole &&
                (kForeignTag & 0xC0) != kPooled);

  uint8_t tag() const noexcept { return raw_[7]; }
  void setTag(uint8_t t) noexcept { raw_[7] = t; }
  bool pooled() const noexcept { return (tag() & 0xC0) == kPooled; }
  uint16_t chunkNumber() const noexcept { return static_cast<uint16_t>(raw_[4] | raw_[5] << 8); }
  TextChunk* whole() const noexcept {
    TextChunk* c;
    std::memcpy(&c, raw_, sizeof c);
    return c;
  }
  TextChunk* chunk() const noexcept {
    if (tag() == kWhole) return whole();
    return pooled() ? TextChunk::numbered(chunkNumber()) : nullptr;
  }
  void drop() noexcept {
    if (TextChunk* c = chunk()) c->release();
  }
  void assign(std::string_view s) {
    if (s.size() <= kInline) {
      if (!s.empty()) std::memcpy(raw_, s.data(), s.size());  // an empty view's data may be null
      setTag(static_cast<uint8_t>(kInlineTag + s.size()));
    } else {
      assignLong(s);
    }
  }
  void assignLong(std::string_view s);
  void pointInto(uint16_t number, uint32_t offset, uint32_t size) noexcept {
    std::memcpy(raw_, &offset, 4);
    raw_[4] = static_cast<uint8_t>(number);
    raw_[5] = static_cast<uint8_t>(number >> 8);
    raw_[6] = static_cast<uint8_t>(size);
    setTag(static_cast<uint8_t>(kPooled | size >> 8));
  }
  // Throws std::length_error for an address whose high byte is not 0.
  void pointWhole(TextChunk* chunk);

  alignas(8) uint8_t raw_[8];
};
static_assert(sizeof(Text) == 8);

}  // namespace qwd

template <>
struct std::hash<qwd::Text> {
  size_t operator()(const qwd::Text& t) const noexcept { return std::hash<std::string_view>()(t.view()); }
};
