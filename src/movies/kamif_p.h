#pragma once

#include <memory>

#include "platform/display/MovieClip.h"

namespace qwd {

// Decorative particles: a loop of frames 2 to 6, entered at a random frame
// of it (frame 1 plays on from a random frame 2 to 6; frame 6 from frame 2).
class kamif_p : public platform::MovieClip {
 public:
  explicit kamif_p(std::shared_ptr<const platform::Symbol> symbol);
};

}  // namespace qwd
