#pragma once

#include <memory>

#include "platform/core/Promise.h"
#include "platform/display/MovieClip.h"

namespace qwd {

class Stock;

// The summary movie of a run's loot (`itemGetMc`): one `getItemsList` row
// per kind of the loot under its `base`, the money first ("セレタ"), then
// the item kinds in their `orderNumber` order with their 65 × 65 icon, then
// one row per card icon label with its display name; rows stand 3 px apart.
// It only builds the clip: the caller plays and removes it.
class lootSummary {
 public:
  static constexpr const char* MONEY = "セレタ";
  static constexpr double kIconSize = 65;
  static constexpr double kRowGap = 3;

  // Resolves the summary of `stock` on a later turn; rejects when the item
  // kinds' pictures cannot be made (an unknown kind, a failed load).
  static platform::Promise<std::shared_ptr<platform::MovieClip>> make(const Stock& stock);
};

}  // namespace qwd
