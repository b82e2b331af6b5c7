/*
 * Shows an on/off choice on two neighbouring buttons and reports their presses, leaving it to the
 * caller to call `show` when the choice changes.
 */
#include "view/under/etc/EtcSwitches.h"

#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"

namespace qwd {

namespace {
std::string button(size_t k) { return "btn" + std::to_string(k); }
}  // namespace

void EtcSwitches::show(platform::DisplayObjectContainer& clip, size_t first, bool on) {
  // With `first` 2 and `on` true, btn2 shows "out" and btn3 shows "block".
  clip.childAs<platform::MovieClip>(button(first))->gotoAndStop(on ? "out" : "block");
  clip.childAs<platform::MovieClip>(button(first + 1))->gotoAndStop(on ? "block" : "out");
}

void EtcSwitches::bind(platform::CallbackScope& scope, platform::DisplayObjectContainer& clip, size_t first,
                       std::function<void(bool)> choose) {
  for (size_t k : {first, first + 1}) {
    const bool on = k == first;
    scope.on(*clip.child(button(k)), platform::PointerEvent::MOUSE_DOWN,
                                     [choose, on](platform::Event&) { choose(on); });
  }
}

}  // namespace qwd
