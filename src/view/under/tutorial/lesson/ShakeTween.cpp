/*
 * Shakes and tints a display object by tweening three plain numbers and deriving the object's look
 * from them. start() sets the numbers up and waits out the delay; after that each tween update
 * goes through apply(), which writes colour and x. The target is held weakly, so a shake does not
 * keep it alive.
 */
#include "view/under/tutorial/lesson/ShakeTween.h"

#include <cmath>
#include <numbers>

#include "platform/tween/TweenVars.h"

namespace qwd {

void ShakeTween::start(const std::shared_ptr<platform::DisplayObject>& target, double delay,
                       std::function<void()> done) {
  scope_.begin();
  target_ = target;
  fields_ = platform::TweenFields::create({{"phase", 0}, {"amplitude", kAmplitude}, {"multiplier", 1}});
  // The delay is given in seconds and rounded to whole milliseconds: 0.5 becomes 500.
  scope_.setTimeout(static_cast<int64_t>(std::lround(delay * 1000)), [this, done = std::move(done)]() mutable {
    fields_->set("multiplier", kTint);
    apply();
    scope_.tween(*fields_, platform::TweenVars()
                               .to("phase", 4 * std::numbers::pi)
                               .to("amplitude", 0)
                               .to("multiplier", 1)
                               .time(kSeconds)
                               .transition("easeOutCubic")
                               .onUpdate(scope_.guard([this] { apply(); }))
                               .onComplete(scope_.guard([this, done] {
                                 // Applied once more at the end values, amplitude 0 and multiplier
                                 // 1, so x is 320 and the tint is gone before done runs.
                                 apply();
                                 if (done) done();
                               })));
  });
}

void ShakeTween::apply() {
  auto target = target_.lock();
  if (!target) return;
  auto colour = target->colorTransform();
  colour.greenMultiplier = colour.blueMultiplier = fields_->get("multiplier");
  target->setColorTransform(colour);
  // Phase and amplitude share one easing: when phase reaches π/2, an eighth of its way, amplitude
  // is 87.5 and x is 407.5.
  target->setX(kCentre + std::sin(fields_->get("phase")) * fields_->get("amplitude"));
}

}  // namespace qwd
