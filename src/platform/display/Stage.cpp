/*
 * Each press, move or release stores the pointer position, finds one target, updates the hover
 * chain and then sends its own event, so roll events come before the press, move or release
 * itself. Pressed, hovered, focused and dragged objects are held weakly, since listeners may drop
 * them at any moment; a method locks them for as long as it uses them. `tick` runs separately,
 * once per frame.
 */
#include "platform/display/Stage.h"

#include <algorithm>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform {

namespace {

// The raw pointer is good only as long as the caller's `keep` lives; it is null when the object is
// gone.
DisplayObject* lockObject(const std::weak_ptr<TweenTarget>& w, std::shared_ptr<TweenTarget>& keep) {
  keep = w.lock();
  return keep ? static_cast<DisplayObject*>(keep.get()) : nullptr;
}

std::weak_ptr<TweenTarget> weakOf(DisplayObject* o) { return o ? o->weak_from_this() : std::weak_ptr<TweenTarget>{}; }

}  // namespace

Stage::Stage() { setName("stage"); }

Stage::~Stage() = default;

void Stage::attach(EventLoop& loop) {
  frameSub_ = loop.onFrame([this] { tick(); });
}

void Stage::tick() {
  std::vector<std::weak_ptr<TweenTarget>> due;
  advanceFrame(due);
  broadcastFrameEvent(Event::ENTER_FRAME);
  // The list was filled before the enterFrame listeners ran, so a clip that one of them destroyed
  // is skipped here. The cast relies on `advanceFrame` listing movie clips only.
  for (const auto& w : due) {
    if (auto t = w.lock()) static_cast<MovieClip*>(t.get())->runDueScripts();
  }
  broadcastFrameEvent(Event::EXIT_FRAME);
}

DisplayObject* Stage::hitTarget(double stageX, double stageY) {
  PointerHit h = hitLocal({stageX, stageY}, {stageX, stageY});
  return h.target ? h.target : this;
}

void Stage::dispatchPointer(DisplayObject* target, const char* type, bool bubbles) {
  PointerEvent e(type, bubbles, pointer_.x, pointer_.y, down_);
  target->dispatchEvent(e);
}

void Stage::updateHover(DisplayObject* target, bool) {
  // The chain under the pointer, outermost first (the stage is never in it).
  std::vector<DisplayObject*> chain;
  for (DisplayObject* o = target; o && o != this; o = o->parent()) chain.push_back(o);
  std::reverse(chain.begin(), chain.end());

  // Strong references to both chains last until the end of the method, because a roll listener may
  // remove objects that are still to be told.
  std::vector<std::shared_ptr<TweenTarget>> keepOld;
  std::vector<DisplayObject*> old;
  for (const auto& w : hover_) {
    std::shared_ptr<TweenTarget> k;
    if (DisplayObject* o = lockObject(w, k)) {
      old.push_back(o);
      keepOld.push_back(k);
    }
  }
  std::vector<std::shared_ptr<TweenTarget>> keepNew;
  // The new chain is stored before any event goes out, so a listener that moves the pointer again
  // compares with the new chain, not the old one.
  hover_.clear();
  for (DisplayObject* o : chain) {
    hover_.push_back(weakOf(o));
    if (auto k = o->weak_from_this().lock()) keepNew.push_back(k);
  }
  // Roll out of what was left, innermost first; roll over what was entered, outermost first.
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    // Going from A > B to A > C sends a roll out to B and a roll over to C; A is in both chains
    // and hears nothing.
    if (std::find(chain.begin(), chain.end(), *it) == chain.end()) dispatchPointer(*it, PointerEvent::ROLL_OUT, false);
  }
  for (DisplayObject* o : chain) {
    if (std::find(old.begin(), old.end(), o) == old.end()) dispatchPointer(o, PointerEvent::ROLL_OVER, false);
  }
}

void Stage::pointerDown(double x, double y) {
  pointer_ = {x, y};
  down_ = true;
  DisplayObject* t = hitTarget(x, y);
  // Keeps the target alive through the roll listeners, which run before the press is sent to it.
  auto keep = t->weak_from_this().lock();
  updateHover(t, true);
  pressed_ = weakOf(t);
  // A press on anything but an input field drops the focus, before the press listeners run, so
  // they can still set another.
  if (auto* field = dynamic_cast<TextField*>(t); field && field->type() == TextField::Type::Input) {
    focus_ = field->weak_from_this();
  } else {
    focus_.reset();
  }
  dispatchPointer(t, PointerEvent::MOUSE_DOWN, true);
}

void Stage::pointerMove(double x, double y) {
  pointer_ = {x, y};
  // The dragged sprite moves first, so the hit test below sees it at its new place.
  moveDrag();
  DisplayObject* t = hitTarget(x, y);
  auto keep = t->weak_from_this().lock();
  updateHover(t, down_);
  dispatchPointer(t, PointerEvent::MOUSE_MOVE, true);
}

void Stage::pointerUp(double x, double y) {
  pointer_ = {x, y};
  moveDrag();
  down_ = false;
  DisplayObject* t = hitTarget(x, y);
  auto keep = t->weak_from_this().lock();
  std::shared_ptr<TweenTarget> keepPressed;
  DisplayObject* pressed = lockObject(pressed_, keepPressed);
  // Cleared before the listeners run, so a press begun inside one of them is not wiped afterwards;
  // keepPressed holds the object meanwhile.
  pressed_.reset();
  updateHover(t, false);
  dispatchPointer(t, PointerEvent::MOUSE_UP, true);
  if (pressed && pressed == t) {
    dispatchPointer(t, PointerEvent::CLICK, true);
  } else if (pressed) {
    auto* pc = dynamic_cast<DisplayObjectContainer*>(pressed);
    // A press on a panel released on the panel's own child counts as neither a click nor a release
    // outside.
    if (!(pc && pc->contains(*t))) dispatchPointer(pressed, PointerEvent::RELEASE_OUTSIDE, false);
  }
}

void Stage::pointerLeave() {
  // With no target the chain is empty and everything hovered rolls out. The press and the drag are
  // kept, so they can go on when the pointer returns.
  updateHover(nullptr, down_);
  dispatchPointer(this, PointerEvent::MOUSE_LEAVE, false);
}

bool Stage::keyDown(int keyCode) {
  KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode);
  return dispatchEvent(e);
}

void Stage::activate() {
  Event e(Event::ACTIVATE);
  dispatchEvent(e);
}

void Stage::deactivate() {
  Event e(Event::DEACTIVATE);
  dispatchEvent(e);
}

TextField* Stage::focus() const {
  auto f = focus_.lock();
  return f ? static_cast<TextField*>(static_cast<DisplayObject*>(f.get())) : nullptr;
}

void Stage::setFocus(const std::shared_ptr<TextField>& field) {
  if (field) {
    focus_ = field->weak_from_this();
  } else {
    focus_.reset();
  }
}

void Stage::typeText(const std::string& text) {
  auto f = focus_.lock();
  if (!f) return;
  auto* field = static_cast<TextField*>(static_cast<DisplayObject*>(f.get()));
  // Focus survives a field leaving the stage or changing type, so both are checked on each use;
  // the text is dropped meanwhile.
  if (field->stage() == this && field->type() == TextField::Type::Input) field->typeText(text);
}

void Stage::eraseText() {
  auto f = focus_.lock();
  if (!f) return;
  auto* field = static_cast<TextField*>(static_cast<DisplayObject*>(f.get()));
  if (field->stage() == this && field->type() == TextField::Type::Input) field->eraseLastCharacter();
}

void Stage::beginDrag(Sprite& sprite, bool lockCenter, std::optional<Rect> bounds) {
  // The offset is in the parent's coordinates: a sprite at x = 100 grabbed at 130 gets -30, and a
  // pointer at 150 then puts it at 120.
  Point local = sprite.parent() ? sprite.parent()->globalToLocal(pointer_) : pointer_;
  Point offset = lockCenter ? Point{0, 0} : Point{sprite.x() - local.x, sprite.y() - local.y};
  drag_ = Drag{sprite.weak_from_this(), offset, bounds};
  // Applies the drag at once, so centring and bounds take effect before the pointer next moves.
  moveDrag();
}

void Stage::endDrag(const Sprite* sprite) {
  if (!drag_) return;
  auto s = drag_->sprite.lock();
  // A null sprite ends whichever drag is running; a different living sprite leaves it alone.
  if (!sprite || !s || static_cast<DisplayObject*>(s.get()) == sprite) drag_.reset();
}

void Stage::moveDrag() {
  if (!drag_) return;
  auto s = drag_->sprite.lock();
  if (!s) {
    drag_.reset();
    return;
  }
  auto* sprite = static_cast<DisplayObject*>(s.get());
  Point local = sprite->parent() ? sprite->parent()->globalToLocal(pointer_) : pointer_;
  double nx = local.x + drag_->offset.x, ny = local.y + drag_->offset.y;
  if (drag_->bounds) {
    const Rect& b = *drag_->bounds;
    // `std::clamp` needs its upper limit no lower than its lower one; bounds of negative width
    // therefore pin the sprite to b.x.
    nx = std::clamp(nx, b.x, std::max(b.x, b.right()));
    ny = std::clamp(ny, b.y, std::max(b.y, b.bottom()));
  }
  sprite->setPosition(nx, ny);
}

}  // namespace platform
