#pragma once

#include "movies/FrameAction.h"
#include "view/under/tutorial/scene/TutorialSceneBase.h"

namespace qwd {

// Scene 3, the first draw: talk boxes and the goto button `s003gotoBtn_mc`
// hold it; the draw movie inserts and draw-result views on its timeline
// tell the draw (the single-card view makes the tutorial draw). Its header
// shows money "500" and five magic stones, none from frame 125.
class TutorialScene003 : public TutorialSceneBase {
 public:
  explicit TutorialScene003(std::shared_ptr<const platform::Symbol> symbol);

 private:
  void headerShown();
  void personWaits();
  void whiteFlash();
  void stonesSpent();
  static const FrameAction<TutorialScene003> kScript[];
};

}  // namespace qwd
