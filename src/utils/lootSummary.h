#pragma once

#include <memory>
#include <vector>

#include "platform/core/Promise.h"
#include "platform/display/MovieClip.h"
#include "utils/lootRows.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class Stock;

// The summary movie of a run's loot (`itemGetMc`): one `getItemsList` row
// per entry of the loot's rows (`lootRows`) under its `base`, 3 px apart.
// A row's `items` is the row icon clip: an item kind's icon stands in it at
// x −5, 65 × 65, a card row stops it at its label's frame, and the other
// rows leave it at the frame without a card. It only builds the clip: the
// caller plays and removes it.
class lootSummary {
 public:
  static constexpr double kIconSize = 65;
  static constexpr double kIconX = -5;
  static constexpr double kRowGap = 3;

  // Resolves the summary of `stock` on a later turn; rejects when the item
  // kinds' entries cannot be made (an unknown kind, a failed picture load).
  // `items` stands in for the loot's own entries (see `lootRows::make`).
  static platform::Promise<std::shared_ptr<platform::MovieClip>> make(const Stock& stock,
                                                                      lootRows::ItemSource items = nullptr);
  // The summary of rows already built.
  static std::shared_ptr<platform::MovieClip> build(const std::vector<lootRow>& rows);

  static std::vector<SymbolUse> symbolUses();
};

}  // namespace qwd
