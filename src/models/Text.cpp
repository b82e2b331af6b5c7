#include "models/Text.h"

#include <new>

namespace qwd {

namespace {
constexpr size_t kMaxPooledSize = (size_t{1} << 24) - 1;
}  // namespace

TextChunk* TextChunk::make(size_t size) {
  void* p = ::operator new(sizeof(TextChunk) + size);
  return new (p) TextChunk(size);
}

void TextChunk::discard(TextChunk* chunk) noexcept {
  if (!chunk) return;
  chunk->~TextChunk();
  ::operator delete(chunk);
}

Text Text::inChunk(TextChunk* chunk, size_t offset, size_t size) {
  std::string_view s(chunk->bytes() + offset, size);
  if (size <= kInline || size > kMaxPooledSize || offset > UINT32_MAX) return Text(s);
  Text t;
  t.point(chunk, kPooled, static_cast<uint32_t>(offset), static_cast<uint32_t>(size));
  chunk->hold();
  return t;
}

void Text::assign(std::string_view s) {
  if (s.size() <= kInline) {
    std::memcpy(raw_, s.data(), s.size());
    setTag(static_cast<uint8_t>(s.size()));
    return;
  }
  TextChunk* c = TextChunk::make(s.size());
  std::memcpy(c->bytes(), s.data(), s.size());
  point(c, kWhole, 0, 0);
  c->hold();
}

void Text::point(TextChunk* chunk, uint8_t tag, uint32_t offset, uint32_t size) noexcept {
  std::memcpy(raw_, &chunk, sizeof chunk);
  std::memcpy(raw_ + 8, &offset, 4);
  raw_[12] = static_cast<uint8_t>(size);
  raw_[13] = static_cast<uint8_t>(size >> 8);
  raw_[14] = static_cast<uint8_t>(size >> 16);
  setTag(tag);
}

}  // namespace qwd
