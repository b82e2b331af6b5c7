#pragma once

#include <memory>

#include "platform/core/CallbackScope.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// The party HP bar of the battle lesson (`hp_mc`, 400 px when full).
class Scene5Header : public platform::MovieClip {
 public:
  static constexpr double kFull = 400;
  static constexpr double kPerHit = 25;

  using platform::MovieClip::MovieClip;

  // The bar shrinks by 25 px (to 0 at least) in 1 s after `delay` seconds.
  void attacked(double delay = 0);
  // "potion_se"; the bar fills back to 400 px in 1 s.
  void healingHp();

 private:
  platform::CallbackScope scope_;
};

}  // namespace qwd
