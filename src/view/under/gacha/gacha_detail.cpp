/*
 * Shows the picture of the newcomer handed on through newcomerChoice and wires the way back to the
 * special contract page.
 */
#include "view/under/gacha/gacha_detail.h"

#include "view/under/gacha/newcomerChoice.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kButtonFrames[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"detail", ChildKind::Container}, {"prevBtn", ChildKind::Clip, kButtonFrames}};
constexpr SymbolUse kUses[] = {{"gachaNewDetail", kPage}};
}  // namespace

std::span<const SymbolUse> gacha_detail::symbolUses() { return kUses; }

void gacha_detail::openContents() {
  const auto selected = newcomerChoice::take();
  auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(clip_->findChild("detail"));
  // Without a choice, an image or the holder, the page opens with no picture, and the back button
  // below still works.
  if (selected && selected->detail_img && holder) {
    picture_ = std::make_shared<platform::Bitmap>(selected->detail_img, platform::Bitmap::PixelSnapping::Auto, true);
    holder->addChild(picture_);
  }
  PageWiring::button(scope_, *clip_, "prevBtn", scope_.guard([this] {
    game_.inUnderMenu();
    game_.autoPageChange(Pages::k_gacha, Transition::right);
  }));
}

// The bitmap was added to the clip's own child, so it is taken out here rather than left behind in
// it.
void gacha_detail::closeContents() {
  if (picture_) picture_->removeFromParent();
  picture_.reset();
}

}  // namespace qwd
