#pragma once

#include "platform/core/Promise.h"

namespace qwd {

// The top menu bar's magic-stone refill as pages ask for it (`Game`
// implements it).
class OverlayControl {
 public:
  virtual ~OverlayControl() = default;
  // The top menu bar's refill of stamina for one magic stone (resolves at
  // once, doing nothing, without a top menu bar).
  virtual platform::Promise<void> stoneUsed() = 0;
};

}  // namespace qwd
