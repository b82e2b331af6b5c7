/*
 * Steps a cross-fade through the slides, raising the weight per frame and resetting it per tick.
 */
#include "utils/areaIntro.h"

#include <algorithm>

namespace qwd {

int areaIntro::frame() {
  if (!ended_) weight_ = std::min(weight_ + WEIGHT_STEP, WEIGHT_FULL);
  return weight_;
}

areaIntro::Tick areaIntro::tick() {
  if (ended_) return {true, false};
  weight_ = 0;
  // With 3 slides index_ stops at 1, so to() stays on slide 2, the last.
  if (index_ + 2 < slides_) {
    Tick t{false, index_ == 0};
    ++index_;
    return t;
  }
  ended_ = true;
  return {true, false};
}

}  // namespace qwd
