/*
 * Turns the button's own pointer events into two flags, over_ and down_, and `refresh` derives the
 * state from them. `currentStateObject` picks what is shown for that state, while hits are tested
 * against a separate object, so the look can change without moving the area that takes the
 * pointer.
 */
#include "platform/display/SimpleButton.h"

#include "platform/display/Sprite.h"
#include "platform/display/Symbol.h"

namespace platform {

SimpleButton::SimpleButton() {
  states_.push_back(addEventListener(PointerEvent::ROLL_OVER, [this](Event&) { over_ = true, refresh(); }));
  // Rolling out also clears down_, so a press dragged off the button and back shows Over, not
  // Down, until the next press.
  states_.push_back(addEventListener(PointerEvent::ROLL_OUT, [this](Event&) { over_ = false, down_ = false, refresh(); }));
  states_.push_back(addEventListener(PointerEvent::MOUSE_DOWN, [this](Event&) { down_ = true, refresh(); }));
  states_.push_back(addEventListener(PointerEvent::MOUSE_UP, [this](Event&) { down_ = false, refresh(); }));
}

SimpleButton::SimpleButton(std::shared_ptr<const Symbol> symbol) : SimpleButton() {
  // The sprite takes its copy of the pointer first, because the move below leaves `symbol` empty.
  auto face = std::make_shared<Sprite>(symbol);
  setSymbol(std::move(symbol));
  setStates(face, face, face, face);
}

void SimpleButton::setStates(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                             std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hitTest) {
  upState_ = std::move(up);
  overState_ = std::move(over);
  downState_ = std::move(down);
  hitTestState_ = std::move(hitTest);
  contentChanged();
}

void SimpleButton::refresh() {
  // Down needs both flags. A disabled button stays Up while its flags keep following the pointer,
  // so enabling it under the pointer gives Over at once.
  state_ = !enabled_ ? State::Up : down_ && over_ ? State::Down : over_ ? State::Over : State::Up;
  contentChanged();
}

const std::shared_ptr<DisplayObject>& SimpleButton::currentStateObject() const {
  switch (state_) {
    case State::Over:
      if (overState_) return overState_;
      break;
    case State::Down:
      if (downState_) return downState_;
      break;
    case State::Up:
      break;
  }
  return upState_;
}

Rect SimpleButton::contentBounds() const {
  // The state shown and the hit area, so that hit tests never skip the button.
  Rect b;
  for (const auto* s : {&currentStateObject(), &hitTestState_})
    if (*s) b = b.united((*s)->matrix().mapRect((*s)->localBounds()));
  return b;
}

// The point is in the button's coordinates and is taken into those of the hit object: with that
// object shifted 10 to the right, x = 15 is tested at 5.
bool SimpleButton::hitContent(Point local) const {
  const auto& h = hitTestState_ ? hitTestState_ : upState_;
  return h && h->hitArt(h->matrix().inverted().apply(local));
}

PointerHit SimpleButton::hitLocal(Point local, Point) {
  if (!mouseEnabled() || !hitContent(local)) return {};
  return {this, true};
}

}  // namespace platform
