#include "view/up/debug_page.h"

namespace qwd {

debug_page::debug_page(std::shared_ptr<platform::MovieClip> clip, dataController*, PageShell& game)
    : clip_(std::move(clip)), game_(game) {
  clip_->setX(-640);
}

}  // namespace qwd
