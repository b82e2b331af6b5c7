/*
 * Plays the opening with two frame scripts: frame 1 empties the nickname and the last frame stops
 * the playhead, which would otherwise run past the end of the scene.
 */
#include "view/under/tutorial/scene/TutorialScene001.h"

#include "view/under/tutorial/Debug.h"

namespace qwd {

const FrameAction<TutorialScene001> TutorialScene001::kScript[] = {
    {1, &TutorialScene001::clearNickName},
    {kLastFrame, &TutorialScene001::halt},
};

TutorialScene001::TutorialScene001(std::shared_ptr<const platform::Symbol> symbol)
    : TutorialSceneBase(std::move(symbol)) {
  Debug::log(platform::Value("[TutorialScene001]"));
  addFrameActions<TutorialScene001>(*this, kScript,
                                    [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

}  // namespace qwd
