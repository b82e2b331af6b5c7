#include "view/under/game/trustGetWindow.h"

#include <cmath>

#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "utils/soundUtil.h"

namespace qwd {

namespace {
constexpr ChildUse kChildren[] = {{"trustNumMc.num", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"trustGetMc", kChildren}};
}  // namespace

std::span<const SymbolUse> trustGetWindow::symbolUses() { return kUses; }

trustGetWindow::trustGetWindow(std::shared_ptr<platform::DisplayObjectContainer> layer)
    : layer_(std::move(layer)), sound_(std::make_unique<soundUtil>()) {}

trustGetWindow::~trustGetWindow() { stop(); }

void trustGetWindow::stop() {
  if (scope_) scope_->end();
  scope_.reset();
  if (picture_) picture_->removeFromParent();
  picture_.reset();
  if (sheet_) sheet_->end();
  sheet_.reset();
}

void trustGetWindow::trustGet(double points, std::function<void()> callback) {
  stop();
  scope_ = std::make_unique<platform::CallbackScope>();
  auto clip = platform::Library::instance().createAs<platform::MovieClip>("trustGetMc");
  const double shown = std::isfinite(points) && points > 0 ? std::floor(points) : 0;
  clip->childAs<platform::TextField>("trustNumMc.num")->setText(platform::numberToText(shown));
  sound_->setSoundByName("trust_get");
  sheet_ = std::make_unique<convertFrameToBMDAnime>();
  baked_ = sheet_->convert(*clip);
  picture_ = baked_.bmp;
  picture_->setPosition(0, Y);
  layer_->addChild(picture_);
  baked_.nextFrame(true);
  auto fade = [this, callback = std::move(callback)] {
    scope_->tween(*picture_, platform::TweenVars()
                                 .to("alpha", 0)
                                 .time(FADE_S)
                                 .transition("linear")
                                 .onComplete(scope_->guard([this, callback] {
                                   stop();
                                   if (callback) callback();
                                 })));
  };
  scope_->own(picture_->addEventListener(
      platform::Event::ENTER_FRAME, scope_->guard([this, fade](platform::Event&) {
        if (!sheet_ || sheet_->endFlag) return;
        baked_.nextFrame(true);
        if (sheet_->endFlag) scope_->setTimeout(HOLD_MS, fade);
      })));
  if (sheet_->endFlag) scope_->setTimeout(HOLD_MS, fade);
}

}  // namespace qwd
