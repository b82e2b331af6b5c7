#include "utils/loadingController.h"

#include "platform/display/Event.h"
#include "platform/display/Library.h"

namespace qwd {

namespace {
loadingController* current = nullptr;
}

loadingController::loadingController() { current = this; }

loadingController::~loadingController() {
  deleteLoadingStage();
  if (current == this) current = nullptr;
}

loadingController* loadingController::instance() { return current; }

void loadingController::loadingControllerMini(const std::shared_ptr<platform::DisplayObjectContainer>& clip, double x,
                                              double y) {
  auto mini = platform::Library::instance().create(MINI_SYMBOL);
  mini->setX(x);
  mini->setY(y);
  clip->addChild(mini);
  lmc = mini;
  target_ = clip;
  auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(mini);
  std::weak_ptr<platform::DisplayObject> turned = holder ? holder->child("param") : nullptr;
  turning_ = clip->subscribe(platform::Event::ENTER_FRAME, [turned](platform::Event&) {
    if (auto p = turned.lock()) p->setRotation(p->rotation() + TURN_PER_FRAME);
  });
}

void loadingController::deleteLoadingStage() {
  turning_.reset();
  if (lmc) {
    if (auto* parent = lmc->parent()) parent->removeChild(*lmc);
  }
  lmc.reset();
  target_.reset();
}

}  // namespace qwd
