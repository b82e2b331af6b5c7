#include "platform/display/SimpleButton.h"

#include "platform/display/Sprite.h"
#include "platform/display/Symbol.h"

namespace platform {

SimpleButton::SimpleButton() {
  addEventListener(PointerEvent::ROLL_OVER, [this](Event&) { over_ = true, refresh(); });
  addEventListener(PointerEvent::ROLL_OUT, [this](Event&) { over_ = false, down_ = false, refresh(); });
  addEventListener(PointerEvent::MOUSE_DOWN, [this](Event&) { down_ = true, refresh(); });
  addEventListener(PointerEvent::MOUSE_UP, [this](Event&) { down_ = false, refresh(); });
}

SimpleButton::SimpleButton(std::shared_ptr<const Symbol> symbol) : SimpleButton() {
  auto face = std::make_shared<Sprite>(symbol);
  setSymbol(std::move(symbol));
  upState = overState = downState = hitTestState = face;
}

void SimpleButton::refresh() {
  state_ = !enabled_ ? State::Up : down_ && over_ ? State::Down : over_ ? State::Over : State::Up;
}

const std::shared_ptr<DisplayObject>& SimpleButton::currentStateObject() const {
  switch (state_) {
    case State::Over:
      if (overState) return overState;
      break;
    case State::Down:
      if (downState) return downState;
      break;
    case State::Up:
      break;
  }
  return upState;
}

Rect SimpleButton::contentBounds() const {
  const auto& s = currentStateObject();
  return s ? s->matrix().mapRect(s->localBounds()) : Rect{};
}

bool SimpleButton::hitContent(Point local) const {
  const auto& h = hitTestState ? hitTestState : upState;
  return h && h->hitArt(h->matrix().inverted().apply(local));
}

PointerHit SimpleButton::hitLocal(Point local, Point) {
  if (!mouseEnabled() || !hitContent(local)) return {};
  return {this, true};
}

}  // namespace platform
