#include "platform/display/Shape.h"

#include "platform/display/Symbol.h"

namespace platform {

Shape::Shape(std::shared_ptr<const Symbol> symbol) {
  if (symbol && symbol->bounds) {
    const Rect& b = *symbol->bounds;
    graphics_.beginFill(symbol->look.color.value_or(0xFFFFFF), symbol->look.color ? symbol->look.alpha : 0);
    graphics_.drawRect(b.x, b.y, b.width, b.height);
    graphics_.endFill();
  }
  setSymbol(std::move(symbol));
}

PointerHit Shape::hitLocal(Point local, Point) {
  // No pointer target of its own: the hit goes to the nearest interactive ancestor.
  return {nullptr, hitContent(local)};
}

}  // namespace platform
