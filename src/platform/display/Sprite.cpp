/*
 * Builds a symbol's children at construction and joins the symbol's nominal area to the sprite's
 * own drawing, for bounds and for hit tests alike. Dragging is passed on to the stage, which holds
 * the one running drag.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"

namespace platform {

Sprite::Sprite(std::shared_ptr<const Symbol> symbol) : Sprite(std::move(symbol), true) {}

Sprite::Sprite(std::shared_ptr<const Symbol> symbol, bool buildChildren) {
  setSymbol(symbol);
  if (!buildChildren || !symbol || !symbol->library) return;
  for (const ChildDef& def : symbol->children) {
    auto c = symbol->library->createChild(def);
    // The child joins the list before `placed` and its parameters, so both act on a child that
    // already has its parent.
    addChild(c);
    c->placed();
    for (const auto& [k, v] : def.params) c->setParameter(k, v);
  }
}

std::optional<Rect> Sprite::nominalBounds() const {
  if (!symbol()) return std::nullopt;
  return symbol()->bounds;
}

Rect Sprite::contentBounds() const {
  Rect b = graphics_.bounds();
  if (auto n = nominalBounds()) b = b.united(*n);
  return b;
}

bool Sprite::hitContent(Point local) const {
  if (graphics_.hitFill(local)) return true;
  auto n = nominalBounds();
  return n && n->contains(local);
}

void Sprite::startDrag(bool lockCenter, std::optional<Rect> bounds) {
  Stage* s = stage();
  if (!s) throw Error("startDrag: " + debugPath() + " is not on the stage");
  s->beginDrag(*this, lockCenter, bounds);
}

void Sprite::stopDrag() {
  // Off the stage this does nothing; passing `this` leaves another sprite's drag running.
  if (Stage* s = stage()) s->endDrag(this);
}

}  // namespace platform
