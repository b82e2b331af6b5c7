#pragma once
// The bytes of a model cache file as the tests and the fuzz target damage
// them: where its pool and parts lie, and a reseal that makes every checksum
// fit the bytes again, so that the checks behind the checksums are what
// refuse a damaged file.

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "models/io/ByteCodec.h"

namespace testsupport {

struct ModelCacheLayout {
  struct Part {
    size_t rowsAt;  // where the part's row count stands in the head
    size_t sizeAt;  // its size
    size_t sumAt;   // and its checksum
    uint64_t size;
  };
  size_t headEnd = 0;  // the end of the head, where its checksum stands
  size_t rowCountAt = 0;
  size_t poolSizeAt = 0;
  uint64_t poolSize = 0;
  size_t poolSumAt = 0;
  std::vector<Part> parts;

  size_t poolAt() const { return headEnd + 8; }
};

// The layout of `b`, as far as its head parses; nullopt when it does not.
inline std::optional<ModelCacheLayout> modelCacheLayout(const std::vector<uint8_t>& b) {
  constexpr size_t kLead = 16;
  if (b.size() < kLead + 8) return std::nullopt;
  uint64_t headSize;
  std::memcpy(&headSize, b.data() + 8, 8);
  if (headSize > b.size() - kLead - 8) return std::nullopt;
  ModelCacheLayout l;
  l.headEnd = kLead + static_cast<size_t>(headSize);
  try {
    qwd::ByteReader r(b.data() + kLead, static_cast<size_t>(headSize));
    auto at = [&] { return l.headEnd - r.remaining(); };
    r.text();
    r.u64();
    r.u8();
    r.i64();
    l.rowCountAt = at();
    r.u32();
    r.u64();
    for (uint32_t k = r.count(8); k > 0; --k) r.u64();
    l.poolSizeAt = at();
    l.poolSize = r.u64();
    l.poolSumAt = at();
    r.u64();
    for (uint32_t k = r.count(20); k > 0; --k) {
      ModelCacheLayout::Part p;
      p.rowsAt = at();
      r.u32();
      p.sizeAt = at();
      p.size = r.u64();
      p.sumAt = at();
      r.u64();
      l.parts.push_back(p);
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return l;
}

inline uint64_t modelCachePoolSize(const std::vector<uint8_t>& b) {
  const auto l = modelCacheLayout(b);
  return l ? l.value().poolSize : 0;
}

// Makes the checksums of `b` fit its bytes again: those of the pool and of
// each part where they lie inside the bytes, then the head's. The last part
// takes whatever bytes follow the others, so that a damage that changed the
// rows' length still reads. Leaves bytes whose head does not parse as they
// are.
inline void resealModelCache(std::vector<uint8_t>& b) {
  auto l = modelCacheLayout(b);
  if (!l) return;
  auto put = [&](size_t at, uint64_t v) { std::memcpy(b.data() + at, &v, 8); };
  if (l->poolSize <= b.size() - l->poolAt()) {
    const size_t rowsAt = l->poolAt() + static_cast<size_t>(l->poolSize);
    uint64_t before = 0;
    for (size_t k = 0; k + 1 < l->parts.size(); ++k) before += l->parts[k].size;
    if (!l->parts.empty() && before <= b.size() - rowsAt) {
      l->parts.back().size = b.size() - rowsAt - before;
      put(l->parts.back().sizeAt, l->parts.back().size);
    }
    put(l->poolSumAt, qwd::checksum64(b.data() + l->poolAt(), static_cast<size_t>(l->poolSize)));
    size_t at = rowsAt;
    for (const auto& p : l->parts) {
      if (p.size > b.size() - at) break;
      put(p.sumAt, qwd::checksum64(b.data() + at, static_cast<size_t>(p.size)));
      at += static_cast<size_t>(p.size);
    }
  }
  put(l->headEnd, qwd::checksum64(b.data(), l->headEnd));
}

}  // namespace testsupport
