#pragma once

#include "movies/FrameAction.h"
#include "view/under/tutorial/scene/TutorialSceneBase.h"

namespace qwd {

// Scene 1, the opening: it writes "[TutorialScene001]" to the debug output
// when built and stops on frame 492, its last; it asks nothing of the player.
class TutorialScene001 : public TutorialSceneBase {
 public:
  static constexpr int kLastFrame = 492;
  explicit TutorialScene001(std::shared_ptr<const platform::Symbol> symbol);

 private:
  void halt() { stop(); }
  static const FrameAction<TutorialScene001> kScript[];
};

}  // namespace qwd
