/*
 * Lays the banners side by side in the strip `b0`, masks it to one banner's width and slides it
 * along on a timer. `prepare` asks the facade for the banners, and its answer runs `layOut` before
 * `ready`. Pressing a banner stores its object for the next page and turns to the detail page.
 * `closeContents` undoes what `layOut` built, so that a later `prepare` starts from an empty
 * strip.
 */
#include "view/under/gacha/k_gacha.h"

#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/Shape.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "view/under/gacha/contractSymbols.h"
#include "view/under/gacha/newcomerChoice.h"

namespace qwd {

k_gacha::k_gacha(Clip clip, dataController* facade, PageShell& game)
    : contractPage(std::move(clip), facade, game, contractTerms::Kind::Special) {
  // Ended here so that `carouselRunning` reads false until `layOut` begins it.
  carousel_.end();  // begun with more than one banner
}

std::span<const SymbolUse> k_gacha::symbolUses() { return contractSymbols::special(); }

void k_gacha::setLabels() {
  setText("title", "特殊契約");
  setText("mt0", "特殊契約をする");
  setText("mt1", "連特殊契約をする");
  setText("st", "所持魔石:");
  setText("consumption0", terms_.consumptionSingle(0));
  setText("consumption1", "");
  setText("num", "0");
}

void k_gacha::prepare() {
  index_ = 0;
  clip_->child("b0")->setX(STRIP_X);
  facade_->getNewCommersKeepingPlaces()
      .then(scope_.guard([this](const std::vector<dataController::NewCommerObject>& banners) {
        layOut(banners);
        ready();
      }))
      .done();
}

void k_gacha::layOut(const std::vector<dataController::NewCommerObject>& banners) {
  banners_ = banners;
  auto strip = clip_->childAs<platform::DisplayObjectContainer>("b0");
  strip->setX(STRIP_X);
  for (size_t i = 0; i < banners_.size(); ++i) {
    auto holder = std::make_shared<platform::Sprite>();
    holder->setName("banner" + std::to_string(i));
    const auto& img = banners_[i].img;
    const double width = img ? img->width() : BANNER_STEP;
    // `tick` moves the strip by BANNER_STEP, so banners line up with the mask when pictures are
    // 544 wide: the third then sits at 1088, and the strip at 45 - 1088 = -1043 brings it to 45.
    holder->setX(static_cast<double>(i) * width);
    if (img) holder->addChild(std::make_shared<platform::Bitmap>(img, platform::Bitmap::PixelSnapping::Auto, true));
    scope_.on(*holder, platform::PointerEvent::MOUSE_DOWN,
                       scope_.guard([this, i](platform::Event&) { openDetail(i); }));
    strip->addChild(holder);
    holders_.push_back(holder);
  }
  // Only the banner in view shows.
  if (!mask_) {
    // The mask is as high as the tallest picture, or 544 when no banner has one.
    double height = 0;
    for (const auto& b : banners_)
      if (b.img) height = std::max<double>(height, b.img->height());
    mask_ = std::make_shared<platform::Shape>();
    mask_->graphics().beginFill(0xFFFFFF);
    mask_->graphics().drawRect(STRIP_X, strip->y(), BANNER_STEP, height > 0 ? height : BANNER_STEP);
    clip_->addChild(mask_);
    strip->setMask(mask_);
  }
  if (banners_.size() > 1) {
    carousel_.begin();
    carousel_.setInterval(CAROUSEL_MS, scope_.guard([this] { tick(); }));
  }
}

void k_gacha::tick() {
  auto strip = clip_->childAs<platform::DisplayObjectContainer>("b0");
  // A slide still running would go on writing x against the new one.
  if (auto* engine = platform::TweenEngine::currentOrNull()) engine->removeTweens(*strip);
  ++index_;
  // With three banners the strip stops at 45, -499 and -1043; the next tick makes the index 3,
  // which wraps to 0 and slides back to 45 in half the time.
  if (index_ < banners_.size()) {
    scope_.tween(*strip, platform::TweenVars()
                             .to("x", STRIP_X - BANNER_STEP * static_cast<double>(index_))
                             .time(1)
                             .transition("easeOutExpo"));
  } else {
    index_ = 0;
    scope_.tween(*strip, platform::TweenVars().to("x", STRIP_X).time(0.5).transition("easeOutExpo"));
  }
}

void k_gacha::openDetail(size_t i) {
  // The index was captured when the banner was laid out, and `banners_` is emptied on closing.
  if (i >= banners_.size()) return;
  game_.outUnderMenu();
  newcomerChoice::handOn(banners_[i]);
  game_.autoPageChange(Pages::gacha_detail, Transition::left);
}

void k_gacha::onReady() {
  if (repeatCount() > 0) return;
  auto options = std::make_shared<DialogOptions>();
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { game_.autoPageChange(Pages::point_shop_android, Transition::left); });
  dialogs().commentWindow(BUY_QUESTION, true, options);
}

// The carousel ends first, so no tick can start a new slide while the strip is taken down.
// Dropping the mask makes the next `layOut` measure a new one.
void k_gacha::closeContents() {
  carousel_.end();
  auto strip = clip_->childAs<platform::DisplayObjectContainer>("b0");
  if (auto* engine = platform::TweenEngine::currentOrNull()) engine->removeTweens(*strip);
  for (auto& h : holders_) h->removeFromParent();
  holders_.clear();
  banners_.clear();
  strip->setX(STRIP_X);
  if (mask_) {
    strip->setMask(nullptr);
    mask_->removeFromParent();
  }
  mask_.reset();
  contractPage::closeContents();
}

}  // namespace qwd
