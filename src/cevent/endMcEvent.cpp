#include "cevent/endMcEvent.h"

#include "platform/core/Error.h"

namespace qwd {

void endMcEvent::setMc(std::shared_ptr<platform::MovieClip> clip) {
  if (!clip) throw platform::Error("endMcEvent.setMc needs a clip");
  tick_.reset();
  mc_ = clip;
  tick_ = clip->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
}

void endMcEvent::clear() { tick_.reset(); }

void endMcEvent::onFrame() {
  auto clip = mc_.lock();
  if (!clip || clip->currentFrame() != clip->totalFrames()) return;
  // The watch ends with this call, after the listeners have run. It is held
  // on the stack because a listener may re-arm the watcher (setMc) or drop
  // it altogether; nothing of `this` is touched after the dispatch.
  platform::Subscription ending = std::move(tick_);
  AnimationEvent event(AnimationEvent::ANIMATION_COMPLETE, false, false, clip);
  dispatchEvent(event);
}

}  // namespace qwd
