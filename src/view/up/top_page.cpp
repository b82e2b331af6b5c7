#include "view/up/top_page.h"

#include "platform/display/Event.h"

namespace qwd {

void top_page::openContents() {
  auto button = clip_->getChildByName("btn0");
  if (!button) return;
  press_ = button->subscribe(platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    press_.reset();
    startSignIn();
  });
}

void top_page::closeContents() { press_.reset(); }

void top_page::startSignIn() { signingIn_ = true; }

}  // namespace qwd
