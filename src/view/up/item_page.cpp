#include "view/up/item_page.h"

#include "platform/display/TextField.h"

namespace qwd {

namespace {
constexpr ChildUse kBoxChildren[] = {{"label", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"itemBoxPage", kBoxChildren}};
}  // namespace

std::span<const SymbolUse> item_page::symbolUses() { return kUses; }

item_page::item_page(std::shared_ptr<platform::MovieClip> clip, dataController*, PageShell& game)
    : clip_(std::move(clip)), game_(game) {}

void item_page::setLabel() {
  if (auto label = std::dynamic_pointer_cast<platform::TextField>(clip_->findChild("label"))) label->setText(LABEL);
}

}  // namespace qwd
