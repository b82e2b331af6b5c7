#pragma once

#include <memory>

#include "platform/core/Promise.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qwd {

// What pages put above themselves (`Game` implements it): the menu layer for
// their dialogs and overlays, and the top menu bar's magic-stone refill.
class OverlayControl {
 public:
  virtual ~OverlayControl() = default;
  // The layer above the pages; it lives for the whole run.
  virtual std::shared_ptr<platform::DisplayObjectContainer> menuLayer() = 0;
  // The top menu bar's refill of stamina for one magic stone (resolves at
  // once, doing nothing, without a top menu bar).
  virtual platform::Promise<void> stoneUsed() = 0;
};

}  // namespace qwd
