#pragma once

#include <memory>

#include "cevent/CustomEvent.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// A movie has reached its last frame. `mc` is the clip that ended, so one
// listener can serve several watchers.
class AnimationEvent : public CustomEvent {
 public:
  static constexpr const char* ANIMATION_COMPLETE = "animation_complete";
  AnimationEvent(std::string type, bool bubbles, bool cancelable, std::shared_ptr<platform::MovieClip> clip)
      : CustomEvent(std::move(type), bubbles, cancelable), mc(std::move(clip)) {}

  std::shared_ptr<platform::MovieClip> mc;
};

}  // namespace qwd
