#pragma once

#include <functional>
#include <memory>

#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/TweenFields.h"

namespace qwd {

// The hit shake of the battle lesson: after `delay` seconds the target is
// tinted (green and blue multipliers 0.2); then in 1.5 s on an ease-out
// cubic curve the phase runs from 0 to 4π, the amplitude from 100 to 0 and
// both multipliers back to 1, the target's x being 320 + sin(phase) ×
// amplitude at every step and at the end; then `done` runs (when given). A
// new start replaces a running shake; nothing runs after the shake is
// destroyed or once the scope of its owner has ended.
class ShakeTween {
 public:
  explicit ShakeTween(platform::CallbackScope& owner) : scope_(owner) {}

  static constexpr double kCentre = 320;
  static constexpr double kAmplitude = 100;
  static constexpr double kSeconds = 1.5;
  static constexpr double kTint = 0.2;

  void start(const std::shared_ptr<platform::DisplayObject>& target, double delay, std::function<void()> done = {});

 private:
  void apply();

  std::weak_ptr<platform::DisplayObject> target_;
  std::shared_ptr<platform::TweenFields> fields_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
