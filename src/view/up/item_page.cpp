#include "view/up/item_page.h"

#include "platform/display/TextField.h"

namespace qwd {

item_page::item_page(std::shared_ptr<platform::MovieClip> clip, dataController*, Game& game)
    : clip_(std::move(clip)), game_(game) {}

void item_page::setLabel() {
  if (auto label = std::dynamic_pointer_cast<platform::TextField>(clip_->findChild("label"))) label->setText(LABEL);
}

}  // namespace qwd
