#pragma once

#include <memory>
#include <string_view>

namespace platform {

// Anything whose numeric properties a tween can drive by name: display
// objects ("x", "y", "z", "alpha", "width", "height", "scaleX", "scaleY",
// "rotation", "rotationX", "rotationY", the colour-transform fields
// "redMultiplier" ... "alphaOffset", filter fields such as "blurX") and plain
// objects with custom numeric fields. Tweens hold targets weakly: a target
// that is destroyed ends its tweens.
class TweenTarget : public std::enable_shared_from_this<TweenTarget> {
 public:
  virtual ~TweenTarget() = default;

  // The current value of a property; NaN when the target has no such property.
  virtual double tweenGet(std::string_view property) const = 0;
  // Sets a property; unknown properties are ignored.
  virtual void tweenSet(std::string_view property, double value) = 0;
};

}  // namespace platform
