/*
 * Holds a scene at a frame until the viewer taps: placed stops the parent clip, and btnTouchTap
 * sets it going again after the optional callback.
 */
#include "view/under/tutorial/display/GotoButton.h"

#include "platform/display/MovieClip.h"
#include "utils/soundUtil.h"
#include "view/under/tutorial/event/TutorialTouchEventType.h"

namespace qwd {

GotoButton::GotoButton(std::shared_ptr<const platform::Symbol> symbol) : platform::Sprite(std::move(symbol)) {
  setAlpha(0);
  tap_ = addEventListener(TutorialTouchEventType::TOUCH_TAP, [this](platform::Event&) { btnTouchTap(); });
}

GotoButton::~GotoButton() = default;

void GotoButton::placed() {
  // Placing applies the editor's alpha; the button stays invisible.
  setAlpha(0);
  if (auto* scene = dynamic_cast<platform::MovieClip*>(parent())) scene->stop();
}

void GotoButton::setParameter(const std::string& key, const platform::Value& value) {
  if (key == "frame") setFrame(value.isText() ? value.asText() : value.toText());
  else platform::Sprite::setParameter(key, value);
}

void GotoButton::btnTouchTap() {
  sound_util = std::make_unique<soundUtil>();
  sound_util->setSound();
  // One tap only; the handle ends after this dispatch.
  tap_ = {};
  // The callback runs before the jump, so whatever it sets up is in place when the scene moves on.
  if (onBtnTouchTap) onBtnTouchTap();
  auto* scene = dynamic_cast<platform::MovieClip*>(parent());
  if (!scene) return;
  // "0" is the default, so a button given no frame lets the scene play on from where it stopped.
  if (jumpLabel_ == "0") scene->play();
  else scene->gotoAndPlay(jumpLabel_);
}

}  // namespace qwd
