/*
 * Bakes a three-line title clip into a sheet and steps through it on the layer's frame events,
 * then holds, fades and removes it. The listener, the hold timeout and the fade tween all belong
 * to scope_, so ending that scope cancels whichever stage is running. The caller's callback is run
 * by spAllAttackRemove alone; stop clears the picture without it.
 */
#include "utils/spAllAttackWindow.h"

#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"

namespace qwd {

namespace {

constexpr ChildUse kBanner[] = {{"titleMc1.title", ChildKind::Text},
                                {"titleMc2.title", ChildKind::Text},
                                {"titleMc3.title", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"spAllAttackTitleMc", kBanner}};

}  // namespace

std::span<const SymbolUse> spAllAttackWindow::symbolUses() { return kUses; }

spAllAttackWindow::spAllAttackWindow(platform::CallbackScope& scope,
                                     std::shared_ptr<platform::DisplayObjectContainer> layer)
    : layer_(std::move(layer)), scope_(scope) {}

spAllAttackWindow::~spAllAttackWindow() { stop(); }

void spAllAttackWindow::stop() {
  // The scope ends first, so that no frame step or fade can reach the picture and sheet released
  // below.
  scope_.end();
  if (picture_) picture_->removeFromParent();
  picture_.reset();
  if (sheet_) sheet_->end();
  sheet_.reset();
}

void spAllAttackWindow::spAllAttack(const std::string& line1, const std::string& line2, const std::string& line3,
                                    std::function<void()> then) {
  stop();
  then_ = std::move(then);
  scope_.begin();
  auto clip = platform::Library::instance().createAs<platform::MovieClip>("spAllAttackTitleMc");
  clip->childAs<platform::TextField>("titleMc1.title")->setText(line1);
  clip->childAs<platform::TextField>("titleMc2.title")->setText(line2);
  clip->childAs<platform::TextField>("titleMc3.title")->setText(line3);
  sound_.setSoundByName("trust_get");
  sheet_ = std::make_unique<convertFrameToBMDAnime>();
  baked_ = sheet_->convert(*clip);
  picture_ = baked_.bmp;
  picture_->setPosition(0, Y);
  picture_->setMouseEnabled(false);
  layer_->addChild(picture_);
  baked_.nextFrame(true);
  auto fade = [this] {
    scope_.tween(*picture_, platform::TweenVars()
                                .to("alpha", 0)
                                .time(1)
                                .transition("linear")
                                .onComplete(scope_.guard([this] { spAllAttackRemove(); })));
  };
  scope_.on(*picture_, platform::Event::ENTER_FRAME, scope_.guard([this, fade](platform::Event&) {
    // Once the end flag is set, later frames return here, so the hold is started just once.
    if (!sheet_ || sheet_->endFlag) return;
    baked_.nextFrame(true);
    if (sheet_->endFlag) scope_.setTimeout(HOLD_MS, fade);
  }));
  // If the very first step already set the end flag, the listener above does nothing, and the hold
  // has to start here.
  if (sheet_->endFlag) scope_.setTimeout(HOLD_MS, fade);
}

void spAllAttackWindow::spAllAttackRemove() {
  stop();
  // The callback is taken out of the member before it runs: it may start another banner, whose own
  // callback must not be wiped, and a second removal finds nothing to run twice.
  auto then = std::move(then_);
  then_ = nullptr;
  if (then) then();
}

}  // namespace qwd
