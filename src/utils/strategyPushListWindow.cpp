/*
 * Plays a list of names as a chain of banners. Each banner is baked into a bitmap, stepped on
 * frame events up to its end flag and then faded, and the completed fade opens the next one or
 * runs the callback. The index, the bitmap and the animation are shared by all steps, so only one
 * banner exists at a time.
 */
#include "utils/strategyPushListWindow.h"

#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "utils/soundUtil.h"

namespace qwd {

namespace {
constexpr ChildUse kBanner[] = {{"titleMc.title", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"pushListMc", kBanner}};
}  // namespace

std::span<const SymbolUse> strategyPushListWindow::symbolUses() { return kUses; }

strategyPushListWindow::strategyPushListWindow(std::shared_ptr<platform::DisplayObjectContainer> layer)
    : layer_(std::move(layer)), sound_(std::make_unique<soundUtil>()) {}

strategyPushListWindow::~strategyPushListWindow() {
  scope_.end();
  frames_ = {};
  if (bmp_) bmp_->removeFromParent();
  anime_.end();
}

void strategyPushListWindow::setOpenList(std::vector<std::string> names, std::function<void()> callback) {
  names_ = std::move(names);
  callback_ = std::move(callback);
  index_ = 0;
  if (names_.empty()) {
    // Deferred through the scope, so the callback never runs inside this call and is dropped if
    // the window goes first.
    scope_.setTimeout(0, [this] {
      if (auto cb = std::move(callback_)) cb();
    });
    return;
  }
  openBanner();
}

void strategyPushListWindow::openBanner() {
  auto mc = platform::Library::instance().createAs<platform::MovieClip>("pushListMc");
  mc->childAs<platform::TextField>("titleMc.title")->setText(names_[index_]);
  sound_->setSoundByName(SOUND);
  auto baked = anime_.convert(*mc);
  bmp_ = baked.bmp;
  bmp_->setPosition(0, Y);
  bmp_->setMouseEnabled(false);
  layer_->addChild(bmp_);
  anime_.nextFrame(true);
  // An animation that ends on its first step needs no frame listener.
  if (anime_.endFlag) {
    closeBanner();
    return;
  }
  frames_ = bmp_->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) {
    anime_.nextFrame(true);
    if (anime_.endFlag) closeBanner();
  });
}

void strategyPushListWindow::closeBanner() {
  // Stops the stepping before the fade, otherwise later frames would see the end flag again and
  // start further fades.
  frames_ = {};
  scope_.tween(*bmp_, platform::TweenVars().to("alpha", 0).time(1).delay(1).transition("linear").onComplete(
                          scope_.guard([this] {
                            bmp_->removeFromParent();
                            bmp_.reset();
                            anime_.end();
                            // With three names the index goes 0, 1, 2; at 2 the test 3 < 3 fails
                            // and the callback runs.
                            if (index_ + 1 < names_.size()) {
                              ++index_;
                              openBanner();
                              return;
                            }
                            if (auto cb = std::move(callback_)) cb();
                          })));
}

}  // namespace qwd
