/*
 * Hooks the first-draw timeline's script frames to steps that set the mock header and steer two
 * nested movies. The person movie is held at its "start" label at frames 6 and 87, while the white
 * flash is replayed from its own "start" at frames 64 and 145. The steps look their children up
 * each time and skip those that are absent.
 */
#include "view/under/tutorial/scene/TutorialScene003.h"

#include "view/under/tutorial/display/HeaderNormal.h"

namespace qwd {

const FrameAction<TutorialScene003> TutorialScene003::kScript[] = {
    {1, &TutorialScene003::clearNickName}, {3, &TutorialScene003::headerShown},
    {6, &TutorialScene003::personWaits},   {64, &TutorialScene003::whiteFlash},
    {87, &TutorialScene003::personWaits},  {125, &TutorialScene003::stonesSpent},
    {145, &TutorialScene003::whiteFlash},
};

TutorialScene003::TutorialScene003(std::shared_ptr<const platform::Symbol> symbol)
    : TutorialSceneBase(std::move(symbol)) {
  addFrameActions<TutorialScene003>(*this, kScript,
                                    [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

void TutorialScene003::headerShown() {
  auto h = header();
  if (!h) return;
  h->showNewPlayer();
  h->setField("umoney", "500");
  h->setField("ustone", "5");
}

void TutorialScene003::personWaits() {
  // The label is tested before the jump, so a movie without "start" is left where it stands.
  if (auto person = std::dynamic_pointer_cast<platform::MovieClip>(findChild("person_mc")); person && person->hasLabel("start"))
    person->gotoAndStop("start");
}

// Unlike personWaits(), this lets the movie run on from the label, so each call replays the flash.
void TutorialScene003::whiteFlash() {
  if (auto white = std::dynamic_pointer_cast<platform::MovieClip>(findChild("openingWhite")); white && white->hasLabel("start"))
    white->gotoAndPlay("start");
}

void TutorialScene003::stonesSpent() {
  // Only the stones change; the money stays at the "500" written at frame 3.
  if (auto h = header()) h->setField("ustone", "0");
}

}  // namespace qwd
