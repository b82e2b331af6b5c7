#include "models/Text.h"

#include <new>

namespace qwd {

TextChunk* TextChunk::make(size_t size) {
  void* p = ::operator new(sizeof(TextChunk) + size);
  return new (p) TextChunk(size);
}

void TextChunk::discard(TextChunk* chunk) noexcept {
  if (!chunk) return;
  chunk->~TextChunk();
  ::operator delete(chunk);
}

void Text::assignLong(std::string_view s) {
  TextChunk* c = TextChunk::make(s.size());
  std::memcpy(c->bytes(), s.data(), s.size());
  point(c, kWhole, 0, 0);
  c->hold();
}

}  // namespace qwd
