#include "view/up/top_page.h"

#include "platform/display/Event.h"

namespace qwd {

namespace {
constexpr ChildUse kTopChildren[] = {{"btn0"}};
constexpr SymbolUse kUses[] = {{"topPage", kTopChildren}};
}  // namespace

std::span<const SymbolUse> top_page::symbolUses() { return kUses; }

void top_page::openContents() {
  auto button = clip_->getChildByName("btn0");
  if (!button) return;
  scope_.own(button->once(platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) { startSignIn(); }));
}

void top_page::closeContents() {}

void top_page::startSignIn() { signingIn_ = true; }

}  // namespace qwd
