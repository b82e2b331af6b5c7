#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// The attack and guard motions of a battle page on its attack layer
// (`attLayer`). The page sets `wp` (a card's, an enemy's or a thrown item's
// motion) or `sh` (a card's guard) before showing it; one attack motion
// shows at a time, until `lastFrame` ends it.
class battleAnimationController {
 public:
  explicit battleAnimationController(std::shared_ptr<platform::DisplayObjectContainer> attLayer)
      : layer_(std::move(attLayer)) {}
  ~battleAnimationController() { lastFrame(); }
  battleAnimationController(const battleAnimationController&) = delete;
  battleAnimationController& operator=(const battleAnimationController&) = delete;

  std::shared_ptr<platform::MovieClip> wp;
  std::shared_ptr<platform::MovieClip> sh;

  // Plays `wp` from its start on the attack layer; for a `position` other
  // than 0 (an attacking enemy's place among the living ones) the layer
  // first moves sideways by that place's offset.
  void addAttackMcAnim(int position = 0);
  // Plays `sh` from its start on the attack layer, which does not move.
  void addDefenceMcAnim();
  // Ends any attack or guard motion: the layer back at x 0, `wp` and `sh`
  // off it and forgotten.
  void lastFrame();
  // An attack motion shows.
  bool playing() const { return wp != nullptr; }

 private:
  std::shared_ptr<platform::DisplayObjectContainer> layer_;
};

}  // namespace qwd
