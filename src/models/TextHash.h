#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace qwd {

// A fast 64-bit hash of a text, eight bytes at a step, for the models'
// in-memory lookup tables (the row index, the cache writer's text pool).
// Never stored: a table built with it lives only as long as the process.
inline uint64_t textHash(std::string_view s) {
  uint64_t h = 0x9E3779B97F4A7C15ULL ^ s.size();
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t v;
    std::memcpy(&v, s.data() + i, 8);
    h = (h ^ v) * 0xff51afd7ed558ccdULL;
    h ^= h >> 32;
  }
  for (; i < s.size(); ++i) h = (h ^ static_cast<unsigned char>(s[i])) * 0x100000001b3ULL;
  h ^= h >> 29;
  h *= 0xc4ceb9fe1a85ec53ULL;
  return h ^ (h >> 32);
}

}  // namespace qwd
