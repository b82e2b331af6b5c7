#include "view/under/game/robbedWindow.h"

#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/TweenVars.h"
#include "utils/soundUtil.h"

namespace qwd {

namespace {
constexpr SymbolUse kUses[] = {{"robbedMc"}};
}  // namespace

std::span<const SymbolUse> robbedWindow::symbolUses() { return kUses; }

robbedWindow::robbedWindow(std::shared_ptr<platform::DisplayObjectContainer> page)
    : page_(std::move(page)), sound_(std::make_unique<soundUtil>()) {}

robbedWindow::~robbedWindow() { stop(); }

void robbedWindow::stop() {
  if (scope_) scope_->end();
  scope_.reset();
  if (picture_) picture_->removeFromParent();
  picture_.reset();
  if (sheet_) sheet_->end();
  sheet_.reset();
}

void robbedWindow::robbed(Callback callback, platform::Value::List args) {
  stop();
  scope_ = std::make_unique<platform::CallbackScope>();
  sound_->setSoundByName("trust_get");
  auto clip = platform::Library::instance().createAs<platform::MovieClip>("robbedMc");
  sheet_ = std::make_unique<convertFrameToBMDAnime>();
  baked_ = sheet_->convert(*clip);
  picture_ = baked_.bmp;
  picture_->setPosition(0, Y);
  page_->addChild(picture_);
  baked_.nextFrame(true);
  auto fade = [this, callback = std::move(callback), args = std::move(args)] {
    scope_->tween(*picture_, platform::TweenVars().to("alpha", 0).time(FADE_S).transition("linear").onComplete(
                                 scope_->guard([this, callback, args] {
                                   stop();
                                   if (callback) callback(args);
                                 })));
  };
  scope_->own(picture_->addEventListener(platform::Event::ENTER_FRAME, scope_->guard([this, fade](platform::Event&) {
    if (!sheet_ || sheet_->endFlag) return;
    baked_.nextFrame(true);
    if (sheet_->endFlag) scope_->setTimeout(HOLD_MS, fade);
  })));
  if (sheet_->endFlag) scope_->setTimeout(HOLD_MS, fade);
}

}  // namespace qwd
