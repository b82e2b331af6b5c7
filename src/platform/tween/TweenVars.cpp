/*
 * Builds the record of a tween through chained setters that each return the same object. End
 * values live in one vector, one entry per name in the order first set; control values attach to
 * an existing entry, so to must come before bezier for the same property.
 */
#include "platform/tween/TweenVars.h"

#include <cmath>

#include "platform/core/Error.h"

namespace platform {

TweenVars::Property& TweenVars::slot(std::string_view property) {
  for (auto& p : properties_)
    if (p.name == property) return p;
  // The returned reference holds only until the next push_back, which may move the elements; to
  // uses it at once.
  properties_.push_back(Property{std::string(property), 0, {}});
  return properties_.back();
}

TweenVars& TweenVars::to(std::string_view property, double value) {
  if (property == "scale") {
    to("scaleX", value);
    return to("scaleY", value);
  }
  slot(property).end = value;
  return *this;
}

TweenVars& TweenVars::bezier(std::string_view property, std::vector<double> controls) {
  if (property == "scale") {
    // The first call gets a copy because the second one moves the vector away.
    bezier("scaleX", controls);
    return bezier("scaleY", std::move(controls));
  }
  // Searches without slot, which would create the missing entry with an end value of 0.
  for (auto& p : properties_)
    if (p.name == property) {
      p.controls = std::move(controls);
      return *this;
    }
  throw Error("bezier path for \"" + std::string(property) + "\" without an end value");
}

TweenVars& TweenVars::tint(uint32_t rgb) {
  to("redMultiplier", 0).to("greenMultiplier", 0).to("blueMultiplier", 0);
  // For 0xFF8000 the offsets become 255, 128 and 0.
  to("redOffset", (rgb >> 16) & 0xFF).to("greenOffset", (rgb >> 8) & 0xFF);
  return to("blueOffset", rgb & 0xFF);
}

TweenVars& TweenVars::resetColour() {
  to("redMultiplier", 1).to("greenMultiplier", 1).to("blueMultiplier", 1);
  return to("redOffset", 0).to("greenOffset", 0).to("blueOffset", 0);
}

TweenVars& TweenVars::time(double seconds) {
  // NaN, infinite and negative durations all become 0.
  time_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return *this;
}

TweenVars& TweenVars::delay(double seconds) {
  delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return *this;
}

TweenVars& TweenVars::transition(std::string_view name) {
  // The lookup comes first: if it throws, the old easing and name stay paired.
  easing_ = easingByName(name);
  transitionName_ = std::string(name);
  return *this;
}

TweenVars& TweenVars::onStart(std::function<void()> f) {
  onStart_ = std::move(f);
  return *this;
}

TweenVars& TweenVars::onUpdate(std::function<void()> f) {
  onUpdate_ = std::move(f);
  return *this;
}

TweenVars& TweenVars::onComplete(std::function<void()> f) {
  onComplete_ = std::move(f);
  return *this;
}

std::optional<double> TweenVars::value(std::string_view property) const {
  for (const auto& p : properties_)
    if (p.name == property) return p.end;
  return std::nullopt;
}

}  // namespace platform
