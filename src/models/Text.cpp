#include "models/Text.h"

#include <mutex>
#include <new>
#include <stdexcept>

namespace qwd {

std::atomic<TextChunk*> TextChunk::byNumber_[65536];

namespace {

// The numbers given back, to be given again, and the next never given.
// Plain arrays and counts, so that they need no construction and can be
// used while the program's statics go.
struct Numbers {
  std::mutex mutex;
  uint16_t freed[65535] = {};
  size_t freedCount = 0;
  uint32_t next = 1;
};
constinit Numbers chunkNumbers;

}  // namespace

TextChunk* TextChunk::make(size_t size) {
  if (size > UINT32_MAX) throw std::length_error("TextChunk::make");
  void* p = ::operator new(sizeof(TextChunk) + size);
  return new (p) TextChunk(static_cast<uint32_t>(size));
}

void TextChunk::discard(TextChunk* chunk) noexcept {
  if (!chunk) return;
  if (const uint16_t n = chunk->number_.load(std::memory_order_acquire)) {
    std::lock_guard lock(chunkNumbers.mutex);
    byNumber_[n].store(nullptr, std::memory_order_relaxed);
    chunkNumbers.freed[chunkNumbers.freedCount++] = n;
  }
  chunk->~TextChunk();
  ::operator delete(chunk);
}

uint16_t TextChunk::giveNumber() noexcept {
  std::lock_guard lock(chunkNumbers.mutex);
  if (const uint16_t n = number_.load(std::memory_order_relaxed)) return n;
  uint16_t n;
  if (chunkNumbers.freedCount) n = chunkNumbers.freed[--chunkNumbers.freedCount];
  else if (chunkNumbers.next <= UINT16_MAX) n = static_cast<uint16_t>(chunkNumbers.next++);
  else return 0;
  byNumber_[n].store(this, std::memory_order_release);
  number_.store(n, std::memory_order_release);
  return n;
}

void Text::pointWhole(TextChunk* chunk) {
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
