#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "models/TextHash.h"

namespace qwd {

// The dictionary of a master-data collection: rows by their `staticID`, a
// later row replacing an earlier one of the same key. Open addressing over
// positions in the list of rows it was made from (a key is read from its
// row), so a slot takes four bytes and indexing allocates nothing per row.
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
    // A slot holds the row's position plus one (0: empty) in its low
    // `placeBits_`, and as many of the key hash's upper bits as are left.
    placeBits_ = std::max(1, static_cast<int>(std::bit_width(rows_->size())));
    if (placeBits_ > 32) throw std::length_error("too many rows for one dictionary");
    slots_.assign(std::max<size_t>(16, rows_->size() / 3 * 4 + 4), 0);  // at most three quarters full
    for (size_t i = 0; i < rows_->size(); ++i)
      if ((*rows_)[i] && (*rows_)[i]->staticID) insert(static_cast<uint32_t>(i));
  }

  // The row under `key`, or null.
  Ptr find(std::string_view key) const {
    if (size_ == 0) return nullptr;
    const uint64_t h = hash(key);
    const uint32_t tag = tagOf(h);
    for (size_t i = startOf(h);; i = next(i)) {
      const uint32_t s = slots_[i];
      if (s == 0) return nullptr;
      if (tagIn(s) == tag && keyAt(positionIn(s)) == key) return (*rows_)[positionIn(s)];
    }
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  static uint64_t hash(std::string_view s) { return textHash(s); }
  int tagBits() const { return 32 - placeBits_; }
  uint32_t tagOf(uint64_t h) const { return tagBits() == 0 ? 0 : static_cast<uint32_t>(h >> (64 - tagBits())); }
  uint32_t tagIn(uint32_t slot) const { return static_cast<uint32_t>(uint64_t{slot} >> placeBits_); }
  uint32_t positionIn(uint32_t slot) const { return (slot & static_cast<uint32_t>((uint64_t{1} << placeBits_) - 1)) - 1; }
  uint32_t slotOf(uint32_t tag, uint32_t position) const {
    return static_cast<uint32_t>((uint64_t{tag} << placeBits_) | (uint64_t{position} + 1));
  }
  // The first slot to probe: the lower half of the hash scaled to the slots.
  size_t startOf(uint64_t h) const { return static_cast<size_t>(((h & 0xFFFFFFFFu) * slots_.size()) >> 32); }
  size_t next(size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
  std::string_view keyAt(uint32_t position) const { return *(*rows_)[position]->staticID; }

  void insert(uint32_t position) {
    const std::string_view key = keyAt(position);
    const uint64_t h = hash(key);
    const uint32_t tag = tagOf(h);
    for (size_t i = startOf(h);; i = next(i)) {
      uint32_t& s = slots_[i];
      if (s == 0) {
        s = slotOf(tag, position);
        ++size_;
        return;
      }
      if (tagIn(s) == tag && keyAt(positionIn(s)) == key) {
        s = slotOf(tag, position);
        return;
      }
    }
  }

  std::shared_ptr<const Rows> rows_;
  std::vector<uint32_t> slots_;
  int placeBits_ = 1;
  size_t size_ = 0;
};

}  // namespace qwd
