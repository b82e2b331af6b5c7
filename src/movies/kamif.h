#pragma once

#include <memory>

#include "platform/display/MovieClip.h"

namespace qwd {

// Decorative particles placed inside other movies. Frame 1 gives each
// instance its own size (scale n + 0.1 for a random whole n from 0 to 7),
// angle (turned by a random -40 to -21 degrees from its placed rotation) and
// phase (playing on from a random frame 1 to 40); frame 200 loops back to
// the frame labelled "r".
class kamif : public platform::MovieClip {
 public:
  static constexpr int kLoopFrame = 200;

  explicit kamif(std::shared_ptr<const platform::Symbol> symbol);

 private:
  void scatter();
};

}  // namespace qwd
