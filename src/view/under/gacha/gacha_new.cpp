/*
 * Lists newcomer banners in the clip's fixed slots. openContents() wires the back button and asks
 * the facade for the banners; when they arrive, show() fills the slots and makes each filled one
 * open the detail page. Without a facade, only the back button is set up.
 */
#include "view/under/gacha/gacha_new.h"

#include "platform/display/Event.h"
#include "view/under/gacha/newcomerChoice.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kButtonFrames[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"b0", ChildKind::Container},
                              {"b1", ChildKind::Container},
                              {"b2", ChildKind::Container},
                              {"prevBtn", ChildKind::Clip, kButtonFrames}};
constexpr SymbolUse kUses[] = {{"gachaNewPage", kPage}};
}  // namespace

std::span<const SymbolUse> gacha_new::symbolUses() { return kUses; }

void gacha_new::openContents() {
  PageWiring::button(scope_, *clip_, "prevBtn", scope_.guard([this] { game_.autoPageChange(Pages::k_gacha, Transition::right); }));
  if (!facade_) return;
  facade_->getNewCommersKeepingPlaces()
      .then(scope_.guard([this](const std::vector<dataController::NewCommerObject>& banners) { show(banners); }))
      .done();
}

void gacha_new::show(const std::vector<dataController::NewCommerObject>& banners) {
  // Kept as a member because the press handlers look up their banner by index long after the
  // argument is gone.
  banners_ = banners;
  // All slots are hidden first, so with two banners b0 and b1 reappear and b2 stays hidden.
  for (size_t i = 0; i < SLOTS; ++i) clip_->child(std::string("b").append(std::to_string(i)))->setVisible(false);
  for (size_t i = 0; i < banners_.size() && i < SLOTS; ++i) {
    auto slot = clip_->childAs<platform::DisplayObjectContainer>(std::string("b").append(std::to_string(i)));
    slot->setVisible(true);
    if (banners_[i].img) {
      auto picture = std::make_shared<platform::Bitmap>(banners_[i].img, platform::Bitmap::PixelSnapping::Auto, true);
      slot->addChild(picture);
      pictures_.push_back(picture);
    }
    scope_.on(*slot, platform::PointerEvent::MOUSE_DOWN, scope_.guard([this, i](platform::Event&) {
      game_.outUnderMenu();
      // The choice is stored before the page change, because the detail page takes it on opening.
      newcomerChoice::handOn(banners_[i]);
      game_.autoPageChange(Pages::gacha_detail, Transition::left);
    }));
  }
}

void gacha_new::closeContents() {
  for (auto& p : pictures_) p->removeFromParent();
  pictures_.clear();
}

}  // namespace qwd
