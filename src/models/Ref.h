#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "models/CountedHold.h"
#include "models/NumberTable.h"
#include "models/PackedList.h"
#include "models/Text.h"

namespace qwd {

// Keeps a block of rows alive for the references that point into it: one
// anchor per block, counted by the references that hold it. `base` is the
// first row of the block; a reference names its row by its place there.
//
// Every anchor has a number of 24 bits while it lives, by which references
// name it, so at most 16,777,215 anchors live at once.
class RowAnchor {
 public:
  // A new anchor owning `owner` (which keeps the rows from `base` on alive),
  // not yet held by anything. Give it to `AnchorHold` or `Ref`, or to
  // `discard` when nothing came to hold it. Throws std::length_error when
  // every number is taken.
  static RowAnchor* make(std::shared_ptr<void> owner, void* base);
  static void discard(RowAnchor* anchor) noexcept;

  void* base() const noexcept { return base_; }
  const std::shared_ptr<void>& owner() const noexcept { return owner_; }
  uint32_t number() const noexcept { return number_; }
  // The anchor that has number `n` (which a living reference names).
  static RowAnchor* numbered(uint32_t n) noexcept { return numbers_.at(n); }

  void hold(size_t n = 1) noexcept { refs_.fetch_add(n, std::memory_order_relaxed); }
  void release(size_t n = 1) noexcept {
    if (n && refs_.fetch_sub(n, std::memory_order_acq_rel) == n) discard(this);
  }

 private:
  RowAnchor(std::shared_ptr<void> owner, void* base) : owner_(std::move(owner)), base_(base) {}

  static NumberTable<RowAnchor, 24> numbers_;

  std::atomic<size_t> refs_{0};
  std::shared_ptr<void> owner_;
  void* base_;
  uint32_t number_ = 0;
};

// Holds an anchor for as long as it lives.
using AnchorHold = CountedHold<RowAnchor>;

// Holds the anchor of one block in advance for references that one thread
// links into that block (see `Ref::to`), taking the counts in batches, so
// that threads linking into the same block side by side do not contend for
// its count at every reference. Whatever was not handed out is given back on
// destruction. The first anchor asked for is the one it holds; others are
// held one reference at a time.
class AnchorCredit {
 public:
  AnchorCredit() = default;
  AnchorCredit(AnchorCredit&& o) noexcept : anchor_(std::exchange(o.anchor_, nullptr)), left_(std::exchange(o.left_, 0)) {}
  AnchorCredit(const AnchorCredit&) = delete;
  AnchorCredit& operator=(const AnchorCredit&) = delete;
  AnchorCredit& operator=(AnchorCredit&&) = delete;
  ~AnchorCredit() {
    if (anchor_) anchor_->release(left_);
  }
  // One count of `anchor` for a reference into its block.
  void holdFor(RowAnchor* anchor) noexcept {
    if (!anchor_) anchor_ = anchor;
    if (anchor != anchor_) return anchor->hold();
    if (left_ == 0) {
      anchor_->hold(kBatch);
      left_ = kBatch;
    }
    --left_;
  }

 private:
  static constexpr size_t kBatch = 1024;
  RowAnchor* anchor_ = nullptr;
  size_t left_ = 0;
};

// Where a row lies: its block's anchor and its place in that block.
struct RowPlace {
  RowAnchor* anchor = nullptr;
  uint32_t index = 0;
};

// A reference to a row of collection T (a class with a `Text staticID` and
// a static `RowPlace placeOf(const T*)` naming the rows of its current
// block). It is in one of three states:
//   - no key: the field was never set (or was reset);
//   - a key that names no row (yet): the key is kept, the row is null, so
//     the reference can be linked again once its target holds the key;
//   - linked: it shares the ownership of the block that holds its row, and
//     its key is that row's `staticID` (the key it was looked up by).
// Eight bytes: a linked reference keeps only its block's anchor number and
// the row's place, a key is a `Text`.
template <class T>
class Ref {
 public:
  Ref() noexcept { new (&key_) Text(); }
  // A reference by `key` alone (no key when `key` is null).
  explicit Ref(Text key) noexcept { new (&key_) Text(std::move(key)); }
  // A reference linked to `row` (no key when `row` is null); its hold of
  // the row's block comes from `credit` where one is given.
  static Ref to(const std::shared_ptr<T>& row, AnchorCredit* credit = nullptr) {
    Ref r;
    if (!row) return r;
    RowPlace place = T::placeOf(row.get());
    const bool ownAnchor = !place.anchor;
    if (ownAnchor) place = RowPlace{RowAnchor::make(row, row.get()), 0};  // a row of no current block
    r.key_.~Text();
    new (&r.link_) Link(place.anchor->number(), place.index);
    if (credit && !ownAnchor) credit->holdFor(place.anchor);
    else place.anchor->hold();
    return r;
  }

  Ref(const Ref& o) noexcept {
    if (o.linked()) {
      new (&link_) Link(o.link_);
      link_.anchor()->hold();
    } else {
      new (&key_) Text(o.key_);
    }
  }
  Ref(Ref&& o) noexcept { takeFrom(o); }
  Ref& operator=(const Ref& o) noexcept {
    if (this != &o) {
      Ref copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      destroy();
      takeFrom(o);
    }
    return *this;
  }
  ~Ref() { destroy(); }

  // The row, or null.
  T* get() const noexcept { return linked() ? static_cast<T*>(link_.anchor()->base()) + link_.index : nullptr; }
  T* operator->() const noexcept { return get(); }
  T& operator*() const noexcept { return *get(); }
  explicit operator bool() const noexcept { return linked(); }
  // The row, sharing the ownership of its block; null when not linked.
  std::shared_ptr<T> row() const { return linked() ? std::shared_ptr<T>(link_.anchor()->owner(), get()) : nullptr; }
  // The key: the linked row's `staticID`, or the key kept; null for no key.
  // Good for as long as this reference is left as it is.
  const Text& key() const noexcept { return linked() ? get()->staticID : key_; }
  bool hasKey() const noexcept { return key().has_value(); }
  // The kept key of a reference not linked, moved out (the reference is left
  // without a key); null, and nothing changed, for a linked reference.
  Text takeKey() noexcept {
    if (linked()) return Text();
    return std::move(key_);
  }
  // Lets go of the kept key of a reference not linked, its hold of the key's
  // chunk going to `debit` where it takes it.
  void dropKey(TextChunkDebit& debit) noexcept {
    if (!linked()) key_.resetInto(debit);
  }

 private:
  static constexpr uint8_t kLinked = Text::kForeignTag;
  struct Link {
    Link(uint32_t anchorNumber, uint32_t row) noexcept
        : index(row),
          number{static_cast<uint8_t>(anchorNumber), static_cast<uint8_t>(anchorNumber >> 8),
                 static_cast<uint8_t>(anchorNumber >> 16)},
          tag(kLinked) {}
    RowAnchor* anchor() const noexcept {
      return RowAnchor::numbered(uint32_t{number[0]} | uint32_t{number[1]} << 8 | uint32_t{number[2]} << 16);
    }
    uint32_t index;
    uint8_t number[3];
    uint8_t tag;
  };
  static_assert(sizeof(Link) == sizeof(Text) && offsetof(Link, tag) == sizeof(Text) - 1);

  // Both states keep their tag in the last byte, where a Text keeps its own.
  bool linked() const noexcept { return reinterpret_cast<const unsigned char*>(this)[sizeof(Text) - 1] == kLinked; }
  // Moves `o`'s state into this (whose members are not alive) and leaves
  // `o` without a key.
  void takeFrom(Ref& o) noexcept {
    if (o.linked()) {
      new (&link_) Link(o.link_);
      new (&o.key_) Text();
    } else {
      new (&key_) Text(std::move(o.key_));
    }
  }
  void destroy() noexcept {
    if (linked()) link_.anchor()->release();
    else key_.~Text();
  }

  union {
    Text key_;
    Link link_;
  };
};

// The references of a row to rows of T, in order.
template <class T>
using RefList = PackedList<Ref<T>>;

}  // namespace qwd
