#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "models/TextHash.h"

namespace qwd {

// The dictionary of a master-data collection: rows by their `staticID`, a
// later row replacing an earlier one of the same key. Open addressing over
// positions in the list of rows it was made from (a key is read from its
// row), so a slot takes eight bytes and indexing allocates nothing per row.
// It keeps that list alive, so it goes on answering with the rows it was
// made from after the collection's rows were replaced. Rows without a key
// are left out.
template <class Row>
class RowIndex {
 public:
  using Ptr = std::shared_ptr<Row>;
  using Rows = std::vector<Ptr>;

  RowIndex() = default;
  // Indexes `rows` in order.
  explicit RowIndex(std::shared_ptr<const Rows> rows) : rows_(std::move(rows)) {
    if (!rows_) return;
    slots_.assign(std::max<size_t>(16, rows_->size() / 3 * 4 + 4), Slot{});  // at most three quarters full
    for (size_t i = 0; i < rows_->size(); ++i)
      if ((*rows_)[i] && (*rows_)[i]->staticID) insert(static_cast<uint32_t>(i));
  }

  // The row under `key`, or null.
  Ptr find(std::string_view key) const {
    if (size_ == 0) return nullptr;
    const uint64_t h = hash(key);
    const uint32_t tag = tagOf(h);
    for (size_t i = startOf(h);; i = next(i)) {
      const Slot& s = slots_[i];
      if (s.position == kEmpty) return nullptr;
      if (s.tag == tag && keyAt(s.position) == key) return (*rows_)[s.position];
    }
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    uint32_t tag = 0;  // the upper half of the key's hash
    uint32_t position = kEmpty;
  };
  static uint64_t hash(std::string_view s) { return textHash(s); }
  static uint32_t tagOf(uint64_t h) { return static_cast<uint32_t>(h >> 32); }
  // The first slot to probe: the lower half of the hash scaled to the slots.
  size_t startOf(uint64_t h) const { return static_cast<size_t>(((h & 0xFFFFFFFFu) * slots_.size()) >> 32); }
  size_t next(size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
  std::string_view keyAt(uint32_t position) const { return *(*rows_)[position]->staticID; }

  void insert(uint32_t position) {
    const std::string_view key = keyAt(position);
    const uint64_t h = hash(key);
    const uint32_t tag = tagOf(h);
    for (size_t i = startOf(h);; i = next(i)) {
      Slot& s = slots_[i];
      if (s.position == kEmpty) {
        s = Slot{tag, position};
        ++size_;
        return;
      }
      if (s.tag == tag && keyAt(s.position) == key) {
        s.position = position;
        return;
      }
    }
  }

  std::shared_ptr<const Rows> rows_;
  std::vector<Slot> slots_;
  size_t size_ = 0;
};

}  // namespace qwd
