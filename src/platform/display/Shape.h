#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// Vector art without children. A shape is no pointer target of its own: a
// press on its fills goes to the nearest interactive ancestor.
class Shape : public DisplayObject {
 public:
  Shape() = default;
  // A shape of a library symbol: its placeholder colour fills its bounds.
  explicit Shape(std::shared_ptr<const Symbol> symbol);

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  Rect contentBounds() const override { return graphics_.bounds(); }
  bool hitContent(Point local) const override { return graphics_.hitFill(local); }

 protected:
  PointerHit hitLocal(Point local, Point stagePoint) override;

 private:
  Graphics graphics_{this};
};

}  // namespace platform
