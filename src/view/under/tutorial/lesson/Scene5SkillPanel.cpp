/*
 * Runs the panel as a chain in which the end of one tween arms the next stage: tap, trace grid,
 * fade. The tap is not listened for until the slide-in ends, and the grid does not exist until the
 * second slide ends. The tweens and the grid's callback go through scope_.
 */
#include "view/under/tutorial/lesson/Scene5SkillPanel.h"

#include "platform/display/Sprite.h"
#include "platform/tween/TweenVars.h"
#include "view/under/tutorial/event/TutorialTouchEventType.h"
#include "view/under/tutorial/lesson/Scene5SkillGesture.h"

namespace qwd {

Scene5SkillPanel::Scene5SkillPanel(std::shared_ptr<const platform::Symbol> symbol)
    : platform::MovieClip(std::move(symbol)) {}

Scene5SkillPanel::~Scene5SkillPanel() = default;

void Scene5SkillPanel::placed() {
  placedX_ = x();
  setX(placedX_ + 100);
  scope_.tween(*this, platform::TweenVars().to("x", placedX_).time(0.5).onComplete(scope_.guard([this] {
    tap_ = once(TutorialTouchEventType::TOUCH_TAP, [this](platform::Event&) { tapped(); });
  })));
}

void Scene5SkillPanel::tapped() {
  // Dropping the subscription first keeps a second tap during the slide from opening another grid.
  tap_ = {};
  scope_.tween(*this, platform::TweenVars().to("x", 0).time(1).onComplete(scope_.guard([this] {
    container_ = std::make_shared<platform::Sprite>();
    container_->setX(20);
    container_->setY(7);
    addChild(container_);
    grid_ = std::make_unique<Scene5SkillGesture>(container_, scope_.guard([this] { skilled(); }));
  })));
}

void Scene5SkillPanel::skilled() {
  // Stored before the fade, so the result is settled when onSkilled runs; a missing grid counts as
  // failure.
  success_ = grid_ && grid_->isSuccess();
  scope_.tween(*this, platform::TweenVars().to("alpha", 0).time(0.5).onComplete(scope_.guard([this] {
    // Calling a copy keeps the function alive if the callback reassigns onSkilled.
    if (auto done = onSkilled) done();
  })));
}

}  // namespace qwd
