#pragma once

#include "movies/FrameAction.h"
#include "view/under/tutorial/scene/TutorialSceneBase.h"

namespace qwd {

// Scene 6, the closing talk: twelve talk boxes hold it; its header shows
// money "350"; when its last frame shows the page opens the entrance.
class TutorialScene006 : public TutorialSceneBase {
 public:
  explicit TutorialScene006(std::shared_ptr<const platform::Symbol> symbol);

 private:
  void headerShown();
  void raduosQuiet() { hideHighLight("chrRaduos_mc"); }
  void raduos2Quiet() { hideHighLight("chrRaduos2_mc"); }
  static const FrameAction<TutorialScene006> kScript[];
};

}  // namespace qwd
