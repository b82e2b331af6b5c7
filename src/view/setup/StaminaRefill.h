#pragma once

#include "platform/core/Promise.h"

namespace qwd {

// The top menu bar's refill of stamina for one magic stone as pages reach it
// (`Game` implements it through its `up_menu_ui`). Resolves once the refill
// has been shown, or at once when there is no top menu bar, no stone or a
// full stamina; a failure has shown its own retry dialog and rejects.
class StaminaRefill {
 public:
  virtual ~StaminaRefill() = default;
  virtual platform::Promise<void> stoneUsed() = 0;
};

}  // namespace qwd
