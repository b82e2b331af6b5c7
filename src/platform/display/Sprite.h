#pragma once

#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

// A container with vector art of its own. Sprites made from a library symbol
// get the symbol's children (all of them: a sprite has one frame) and take
// pointer input over the symbol's nominal area.
class Sprite : public DisplayObjectContainer {
 public:
  Sprite() = default;
  explicit Sprite(std::shared_ptr<const Symbol> symbol);

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  // Drags the sprite with the pointer until stopDrag: the sprite keeps its offset to the pointer (or centres on it
  // with `lockCenter`) and its position stays inside `bounds` (in the
  // parent's coordinates) when given. Needs the sprite on the stage.
  void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
  void stopDrag();

  Rect contentBounds() const override;
  bool hitContent(Point local) const override;

 protected:
  // For subclasses that place the symbol's children themselves (movie clips).
  Sprite(std::shared_ptr<const Symbol> symbol, bool buildChildren);
  // The nominal area of the symbol in the current state.
  virtual std::optional<Rect> nominalBounds() const;

 private:
  Graphics graphics_{this};
};

}  // namespace platform
