/*
 * Allocates, numbers and frees the reference-counted blocks behind texts over seven bytes long. A
 * long text copies its bytes into a new block, stores the address, then takes the first hold. The
 * last release leads to `discard`.
 */
#include "models/Text.h"

#include <new>
#include <stdexcept>

namespace qwd {

constinit NumberTable<TextChunk, 16> TextChunk::numbers_;

TextChunk* TextChunk::make(size_t size) {
  if (size > UINT32_MAX) throw std::length_error("TextChunk::make");
  void* p = ::operator new(sizeof(TextChunk) + size);
  return new (p) TextChunk(static_cast<uint32_t>(size));
}

void TextChunk::discard(TextChunk* chunk) noexcept {
  if (!chunk) return;
  if (const uint16_t n = chunk->number_.load(std::memory_order_acquire)) numbers_.giveBack(n);
  chunk->~TextChunk();
  ::operator delete(chunk);
}

uint16_t TextChunk::giveNumber() noexcept {
  // Two threads may number one chunk at once: the first number stays, the
  // other is given back.
  uint32_t n;
  try {
    n = numbers_.give(this);
  } catch (const std::bad_alloc&) {
    // On 0, `inChunk` copies the bytes instead.
    return 0;
  }
  if (!n) return 0;
  uint16_t kept = 0;
  const auto mine = static_cast<uint16_t>(n);
  // If another thread stored 5 while this one drew 6, the exchange fails and loads 5 into `kept`;
  // 6 goes back.
  if (number_.compare_exchange_strong(kept, mine, std::memory_order_acq_rel)) return mine;
  numbers_.giveBack(n);
  return kept;
}

void Text::pointWhole(TextChunk* chunk) {
  // The address's high byte doubles as the tag, where 0 means a whole chunk.
  if (reinterpret_cast<uintptr_t>(chunk) >> 56) throw std::length_error("Text: a chunk address with a high byte");
  std::memcpy(raw_, &chunk, sizeof chunk);
  static_assert(sizeof chunk == sizeof raw_);
}

void Text::assignLong(std::string_view s) {
  TextChunk* c = TextChunk::make(s.size());
  std::memcpy(c->bytes(), s.data(), s.size());
  try {
    pointWhole(c);
  } catch (...) {
    TextChunk::discard(c);
    throw;
  }
  c->hold();
}

}  // namespace qwd
