#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/Easing.h"

namespace platform {

// What one tween does: end values of named properties, the duration and
// delay in seconds, the transition, optional bezier control values per
// property and the callbacks. It is a plain record: it can be kept, read back
// and handed to TweenEngine::add any number of times.
class TweenVars {
 public:
  struct Property {
    std::string name;
    double end = 0;
    std::vector<double> controls;  // bezier control values; empty: a straight run
  };

  // The end value of a property. "scale" stands for both "scaleX" and
  // "scaleY". Setting a property again replaces its end value.
  TweenVars& to(std::string_view property, double value);
  // Bezier control values for a property that also has an end value: one
  // value gives a quadratic curve; several give a smooth chain of quadratic
  // curves through the midpoints of successive controls.
  TweenVars& bezier(std::string_view property, std::vector<double> controls);

  // The tint towards 0xRRGGBB: colour multipliers 0, offsets the colour's
  // channels (alpha untouched).
  TweenVars& tint(uint32_t rgb);
  // Back to no tint: colour multipliers 1, offsets 0 (alpha untouched).
  TweenVars& resetColour();

  TweenVars& time(double seconds);
  TweenVars& delay(double seconds);
  // Throws platform::Error for an unknown transition name.
  TweenVars& transition(std::string_view name);

  // Runs once when the tween starts (after its delay), before the first step.
  TweenVars& onStart(std::function<void()> f);
  // Runs after each step's values are set, the last step included.
  TweenVars& onUpdate(std::function<void()> f);
  // Runs once after the last step. Bind arguments in the closure.
  TweenVars& onComplete(std::function<void()> f);

  const std::vector<Property>& properties() const { return properties_; }
  // The end value of a property, if set.
  std::optional<double> value(std::string_view property) const;
  double timeSeconds() const { return time_; }
  double delaySeconds() const { return delay_; }
  const std::string& transitionName() const { return transitionName_; }
  Easing easing() const { return easing_; }
  const std::function<void()>& startCallback() const { return onStart_; }
  const std::function<void()>& updateCallback() const { return onUpdate_; }
  const std::function<void()>& completeCallback() const { return onComplete_; }

 private:
  Property& slot(std::string_view property);

  std::vector<Property> properties_;
  double time_ = 0;
  double delay_ = 0;
  std::string transitionName_;
  Easing easing_ = defaultEasing();
  std::function<void()> onStart_, onUpdate_, onComplete_;
};

}  // namespace platform
