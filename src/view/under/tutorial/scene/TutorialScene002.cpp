/*
 * Hooks the story timeline's script frames to small steps that quiet portraits and write the mock
 * header. The nickname is emptied at frame 1 and read at frame 1063, so it has to be written
 * between the two to be shown. Each header step looks the header up afresh and does nothing when
 * the frame has none.
 */
#include "view/under/tutorial/scene/TutorialScene002.h"

#include "view/under/tutorial/display/HeaderNormal.h"

namespace qwd {

// The talk boxes and goto buttons stand on the timeline; these are the
// frames that run code.
const FrameAction<TutorialScene002> TutorialScene002::kScript[] = {
    {1, &TutorialScene002::clearNickName}, {1040, &TutorialScene002::maidQuiet},
    {1063, &TutorialScene002::headerShown}, {1075, &TutorialScene002::kingQuiet},
    {1131, &TutorialScene002::moneyGiven},  {1159, &TutorialScene002::raduosQuiet},
};

TutorialScene002::TutorialScene002(std::shared_ptr<const platform::Symbol> symbol)
    : TutorialSceneBase(std::move(symbol)) {
  addFrameActions<TutorialScene002>(*this, kScript,
                                    [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

void TutorialScene002::headerShown() {
  auto h = header();
  if (!h) return;
  h->setField("uname", nickName);
  h->setField("umoney", "0");
  h->showNewPlayer();
}

void TutorialScene002::moneyGiven() {
  auto h = header();
  if (!h) return;
  // Overwrites the "0" of headerShown(); the name written there is left as it is.
  h->setField("umoney", "500");
  h->setField("ustone", "5");
}

}  // namespace qwd
