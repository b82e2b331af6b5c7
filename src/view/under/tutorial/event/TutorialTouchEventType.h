#pragma once

#include "platform/display/Event.h"

namespace qwd {

// The event names the tutorial's own classes listen to: on this client the
// pointer's click, press, release and move, in and out of develop mode.
class TutorialTouchEventType {
 public:
  TutorialTouchEventType() = delete;
  static constexpr const char* TOUCH_TAP = platform::PointerEvent::CLICK;
  static constexpr const char* TOUCH_BEGIN = platform::PointerEvent::MOUSE_DOWN;
  static constexpr const char* TOUCH_END = platform::PointerEvent::MOUSE_UP;
  static constexpr const char* TOUCH_MOVE = platform::PointerEvent::MOUSE_MOVE;
};

}  // namespace qwd
