#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace qwd {

// The dictionary of a master-data collection: rows by their `staticID`, a
// later row replacing an earlier one of the same key. Open addressing over
// the rows themselves (a key is read from its row), so indexing allocates
// nothing per row. Rows without a key are left out.
template <class Row>
class RowIndex {
 public:
  using Ptr = std::shared_ptr<Row>;

  // Indexes `rows` in order.
  explicit RowIndex(const std::vector<Ptr>& rows = {}) {
    size_t cap = 16;
    while (cap * 3 < rows.size() * 4) cap <<= 1;  // at most three quarters full
    slots_.resize(cap);
    for (const auto& r : rows)
      if (r && r->staticID) insert(r);
  }

  // The row under `key`, or null.
  Ptr find(std::string_view key) const {
    if (size_ == 0) return nullptr;
    const size_t mask = slots_.size() - 1;
    const uint64_t h = hash(key);
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (!s.row) return nullptr;
      if (s.hash == h && *s.row->staticID == key) return s.row;
    }
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  struct Slot {
    uint64_t hash = 0;
    Ptr row;
  };
  static uint64_t hash(std::string_view s) {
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
  void insert(const Ptr& row) {
    const std::string_view key = *row->staticID;
    const size_t mask = slots_.size() - 1;
    const uint64_t h = hash(key);
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (!s.row) {
        s.hash = h;
        s.row = row;
        ++size_;
        return;
      }
      if (s.hash == h && *s.row->staticID == key) {
        s.row = row;
        return;
      }
    }
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
};

}  // namespace qwd
