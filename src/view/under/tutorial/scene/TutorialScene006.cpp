/*
 * Hooks the closing talk's script frames to steps that empty the nickname, fill the mock header
 * and quiet two portraits, at frames 22 and 71. It never stops the timeline itself.
 */
#include "view/under/tutorial/scene/TutorialScene006.h"

#include "view/under/tutorial/display/HeaderNormal.h"

namespace qwd {

const FrameAction<TutorialScene006> TutorialScene006::kScript[] = {
    {1, &TutorialScene006::clearNickName},
    {3, &TutorialScene006::headerShown},
    {22, &TutorialScene006::raduosQuiet},
    {71, &TutorialScene006::raduos2Quiet},
};

TutorialScene006::TutorialScene006(std::shared_ptr<const platform::Symbol> symbol)
    : TutorialSceneBase(std::move(symbol)) {
  addFrameActions<TutorialScene006>(*this, kScript,
                                    [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

void TutorialScene006::headerShown() {
  // A frame without the header is skipped; nothing here tries again later.
  auto h = header();
  if (!h) return;
  h->showNewPlayer();
  h->setField("umoney", "350");
}

}  // namespace qwd
