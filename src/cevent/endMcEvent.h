#pragma once

#include <memory>

#include "cevent/AnimationEvent.h"
#include "platform/core/Subscription.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// Watches one movie clip and dispatches AnimationEvent "animation_complete"
// (data: the clip) once, on the first frame tick at which the clip stands on
// its last frame. The test runs on the clip's enter-frame, after its playhead
// has moved and before that frame's scripts. A clip off the stage gets no
// ticks and so never completes; destroying the watcher ends its watch.
class endMcEvent : public platform::EventDispatcher {
 public:
  const char* const ANIMATION_COMPLETE = AnimationEvent::ANIMATION_COMPLETE;

  endMcEvent() = default;

  // Watches `clip`, replacing any clip watched before (whose watch ends at
  // once); re-arms the watcher when called again after completion. Throws
  // platform::Error on a null clip.
  void setMc(std::shared_ptr<platform::MovieClip> clip);
  // Ends the watch without dispatching (the host's page is closing).
  void clear();
  bool watching() const { return tick_.active(); }

 private:
  void onFrame();

  std::weak_ptr<platform::MovieClip> mc_;
  platform::Subscription tick_;
};

}  // namespace qwd
