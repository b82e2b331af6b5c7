#pragma once

#include "movies/mixMc.h"

namespace qwd {

// The power-up movie's Low variant: as mixMc, but the skip control is armed
// on frame 1, so a press while the host is still fading the balls in ends
// the movie before it has started.
class mixMcLow final : public mixMc {
 public:
  explicit mixMcLow(std::shared_ptr<const platform::Symbol> symbol);
};

}  // namespace qwd
