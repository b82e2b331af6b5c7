#pragma once

#include "movies/FrameAction.h"
#include "view/under/tutorial/scene/TutorialSceneBase.h"

namespace qwd {

// Scene 2, the story told by the maid, the king and Raduos: 34 talk boxes
// and two goto buttons of its timeline hold it for the player's taps; its
// scripts stop the portraits' highlights and fill the mock header with the
// nickname (frame 1063) and money "0", later money "500" and five magic
// stones (frame 1131).
class TutorialScene002 : public TutorialSceneBase {
 public:
  explicit TutorialScene002(std::shared_ptr<const platform::Symbol> symbol);

 private:
  void maidQuiet() { hideHighLight("charaMaid"); }
  void headerShown();
  void kingQuiet() { hideHighLight("charaKiing"); }
  void moneyGiven();
  void raduosQuiet() { hideHighLight("chrRaduos_mc"); }
  static const FrameAction<TutorialScene002> kScript[];
};

}  // namespace qwd
