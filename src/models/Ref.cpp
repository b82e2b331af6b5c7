/*
 * Ties each anchor's life to a number in one shared table, taken on making and returned on
 * discard.
 */
#include "models/Ref.h"

#include <memory>
#include <stdexcept>

namespace qwd {

constinit NumberTable<RowAnchor, 24> RowAnchor::numbers_;

RowAnchor* RowAnchor::make(std::shared_ptr<void> owner, void* base) {
  std::unique_ptr<RowAnchor> anchor(new RowAnchor(std::move(owner), base));
  anchor->number_ = numbers_.give(anchor.get());
  // On 0 the unique_ptr frees the anchor, which has no number to return.
  if (!anchor->number_) throw std::length_error("RowAnchor::make: every anchor number is taken");
  return anchor.release();
}

void RowAnchor::discard(RowAnchor* anchor) noexcept {
  if (!anchor) return;
  // Must come before the delete, since it reads the anchor.
  numbers_.giveBack(anchor->number_);
  delete anchor;
}

}  // namespace qwd
