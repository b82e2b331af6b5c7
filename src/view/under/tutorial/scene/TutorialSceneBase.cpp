/*
 * Gives the tutorial scenes their common life cycle and their helpers for named children. Start
 * and end are frame scripts tied to labels, so started() and ended() run because the playhead
 * reaches those frames, not because start() was called. The helpers look a child up at each call
 * and do nothing when it is absent or of another type, because the children vary from frame to
 * frame.
 */
#include "view/under/tutorial/scene/TutorialSceneBase.h"

#include "platform/display/TextField.h"
#include "view/under/tutorial/Debug.h"
#include "view/under/tutorial/display/CharaPortrait.h"
#include "view/under/tutorial/display/HeaderNormal.h"
#include "view/under/tutorial/event/TutorialSceneEvent.h"

namespace qwd {

TutorialSceneBase::TutorialSceneBase(std::shared_ptr<const platform::Symbol> symbol, std::string startLabel)
    : platform::MovieClip(std::move(symbol)), startLabel_(std::move(startLabel)) {
  if (startLabel_.empty() && !currentLabels().empty()) startLabel_ = currentLabels().front().name;
  // A start label the timeline lacks gets no script; start() then plays from the current frame and
  // started() does not run.
  if (!startLabel_.empty() && hasLabel(startLabel_))
    scripts_.push_back(attachFrameScript(startLabel_, [this] { started(); }));
  if (hasLabel("end")) scripts_.push_back(attachFrameScript("end", [this] { ended(); }));
  // Holds the scene until start() is called.
  stop();
  if (Debug::isDevelopMode()) start();
}

TutorialSceneBase::~TutorialSceneBase() = default;

void TutorialSceneBase::start() {
  if (!startLabel_.empty() && hasLabel(startLabel_)) gotoAndPlay(startLabel_);
  else play();
}

void TutorialSceneBase::started() {
  if (onStart) onStart();
  TutorialSceneEvent e(TutorialSceneEvent::START);
  dispatchEvent(e);
  atStartScene();
}

void TutorialSceneBase::ended() {
  // Stopped before anyone is told, so a jump made by onEnd or a listener is not undone by this
  // stop.
  stop();
  if (onEnd) onEnd();
  TutorialSceneEvent e(TutorialSceneEvent::END);
  dispatchEvent(e);
  atEndScene();
}

void TutorialSceneBase::setText(std::string_view path, const std::string& text) const {
  // A dotted path such as "pbox.count0" names a text field inside a child.
  if (auto tf = std::dynamic_pointer_cast<platform::TextField>(findChild(path))) tf->setText(text);
}

std::shared_ptr<HeaderNormal> TutorialSceneBase::header() const {
  return std::dynamic_pointer_cast<HeaderNormal>(findChild("header_mc"));
}

void TutorialSceneBase::hideHighLight(std::string_view portrait) const {
  if (auto chara = std::dynamic_pointer_cast<CharaPortrait>(findChild(portrait))) chara->hideHighLight();
}

}  // namespace qwd
