/*
 * Keeps at most one banner on the layer and ties its callback to its removal. A new banner first
 * removes the old one through the same path that the finished fade takes, so both ways run the
 * pending callback.
 */
#include "utils/stepupNumWindow.h"

#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"

namespace qwd {

std::vector<SymbolUse> stepupNumWindow::symbolUses() {
  static constexpr ChildUse kBanner[] = {{"stepupNum.title", ChildKind::Text}, {"stepupNum.num", ChildKind::Text}};
  return {{"stepupNumMc", kBanner}};
}

stepupNumWindow::stepupNumWindow(std::shared_ptr<platform::DisplayObjectContainer> layer) : layer_(std::move(layer)) {}

stepupNumWindow::~stepupNumWindow() {
  // Ended first so the fade cannot complete during teardown; the pending callback is dropped, not
  // run.
  scope_.end();
  if (mc_) mc_->removeFromParent();
}

void stepupNumWindow::setMc(const std::string& title, const std::string& count, Callback then) {
  stepupNumRemove();
  then_ = std::move(then);
  mc_ = platform::Library::instance().createAs<platform::MovieClip>("stepupNumMc");
  mc_->childAs<platform::TextField>("stepupNum.title")->setText(title);
  mc_->childAs<platform::TextField>("stepupNum.num")->setText(count);
  mc_->setMouseEnabled(false);
  mc_->setMouseChildren(false);
  mc_->setPosition(0, 480);
  layer_->addChild(mc_);
  // The fade of a banner replaced early ends nothing of its successor.
  scope_.tween(*mc_, platform::TweenVars().to("alpha", 0).time(1).delay(1).transition("linear").onComplete(
                         scope_.guard([this, shown = mc_.get()] {
                           if (mc_.get() == shown) stepupNumRemove();
                         })));
}

void stepupNumWindow::stepupNumRemove() {
  if (!mc_) return;
  mc_->removeFromParent();
  mc_.reset();
  if (auto then = std::move(then_)) {
    // Cleared before the call because a moved-from std::function has an unspecified value, and
    // because the callback may itself show a new banner whose callback must survive.
    then_ = nullptr;
    then();
  }
}

}  // namespace qwd
