#include "models/Ref.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace qwd {

std::atomic<std::atomic<RowAnchor*>*> RowAnchor::pages_[(kMaxNumber >> kPageBits) + 1];

namespace {

// The anchor numbers given back, to be given again, and the next never
// given. The list of numbers given back grows as anchors go and is never
// freed, like the pages of anchors: both live as long as the program.
struct AnchorNumbers {
  std::mutex mutex;
  uint32_t* freed = nullptr;
  size_t freedCount = 0;
  size_t freedRoom = 0;
  uint32_t next = 1;
};
constinit AnchorNumbers anchorNumbers;

}  // namespace

RowAnchor* RowAnchor::make(std::shared_ptr<void> owner, void* base) {
  std::unique_ptr<RowAnchor> anchor(new RowAnchor(std::move(owner), base));
  std::lock_guard lock(anchorNumbers.mutex);
  uint32_t n;
  if (anchorNumbers.freedCount) {
    n = anchorNumbers.freed[--anchorNumbers.freedCount];
  } else {
    if (anchorNumbers.next > kMaxNumber) throw std::length_error("RowAnchor::make: every anchor number is taken");
    auto& page = pages_[anchorNumbers.next >> kPageBits];
    if (!page.load(std::memory_order_relaxed))
      page.store(new std::atomic<RowAnchor*>[kPageMask + 1](), std::memory_order_release);
    // Room to give every number back, made before the number is given, so
    // that giving it back never fails.
    if (anchorNumbers.freedRoom < anchorNumbers.next) {
      const size_t room = std::max<size_t>(anchorNumbers.freedRoom * 2, 1024);
      auto* grown = new uint32_t[room];
      std::copy(anchorNumbers.freed, anchorNumbers.freed + anchorNumbers.freedCount, grown);
      delete[] anchorNumbers.freed;
      anchorNumbers.freed = grown;
      anchorNumbers.freedRoom = room;
    }
    n = anchorNumbers.next++;
  }
  anchor->number_ = n;
  pages_[n >> kPageBits].load(std::memory_order_relaxed)[n & kPageMask].store(anchor.get(), std::memory_order_release);
  return anchor.release();
}

void RowAnchor::discard(RowAnchor* anchor) noexcept {
  if (!anchor) return;
  {
    std::lock_guard lock(anchorNumbers.mutex);
    const uint32_t n = anchor->number_;
    pages_[n >> kPageBits].load(std::memory_order_relaxed)[n & kPageMask].store(nullptr, std::memory_order_relaxed);
    anchorNumbers.freed[anchorNumbers.freedCount++] = n;
  }
  delete anchor;
}

}  // namespace qwd
