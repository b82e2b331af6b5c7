#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object with an ordered list of children (index 0 at the bottom).
//
// Adding sends "added" (bubbling) to the child and, when the container is on
// the stage, "addedToStage" to the child and each of its descendants;
// removing sends "removed" and "removedFromStage" before the child leaves.
class DisplayObjectContainer : public DisplayObject {
 public:
  DisplayObjectContainer() = default;
  ~DisplayObjectContainer() override;

  // Adds on top (or at `index`, 0 at the bottom); a child that has a parent
  // leaves it first. Returns the child. Throws platform::Error for a null
  // child, an index out of range, or a child that is this container or one
  // of its ancestors; then the child stays where it was.
  std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
  std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, size_t index);
  // Removes a child of this container; throws platform::Error for another object.
  std::shared_ptr<DisplayObject> removeChild(DisplayObject& child);
  std::shared_ptr<DisplayObject> removeChildAt(size_t index);
  // Removes the bottom child until none is left.
  void removeChildren();

  size_t numChildren() const { return children_.size(); }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
  // Throws platform::Error when out of range.
  const std::shared_ptr<DisplayObject>& getChildAt(size_t index) const;
  // The first child with this instance name, or nullptr.
  std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
  // Throws platform::Error when `child` is not a child.
  size_t getChildIndex(const DisplayObject& child) const;
  void setChildIndex(DisplayObject& child, size_t index);
  void swapChildren(DisplayObject& a, DisplayObject& b);
  void swapChildrenAt(size_t a, size_t b);
  // Moves a child to the top.
  void bringToTop(DisplayObject& child) { setChildIndex(child, children_.size() - 1); }
  // Reorders the children by `less` (stable), bottom first; e.g. by y.
  void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
  // Whether `o` is this container or one of its descendants.
  bool contains(const DisplayObject& o) const;

  // A descendant by instance names joined with '.' ("top_thum.thum.img"), or
  // nullptr when some name along the path is missing.
  std::shared_ptr<DisplayObject> findChild(std::string_view path) const;
  // As findChild, but a missing child is a platform::Error naming the symbol
  // (or object) and the path.
  std::shared_ptr<DisplayObject> child(std::string_view path) const;
  // As child, cast to T; a child of another kind is a platform::Error.
  template <class T>
  std::shared_ptr<T> childAs(std::string_view path) const {
    auto c = std::dynamic_pointer_cast<T>(child(path));
    if (!c) throwWrongKind(path);
    return c;
  }

  // Pointer flag for the children: off makes the container take presses on
  // its children as a whole.
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  Rect localBounds() const override;
  bool hitArt(Point local) const override;
  void advanceFrame(std::vector<std::weak_ptr<TweenTarget>>& due) override;

 protected:
  PointerHit hitLocal(Point local, Point stagePoint) override;
  bool knownHitBounds(Rect& out) const override;
  Rect hitBounds() const override;

 private:
  Rect computeBounds() const;
  [[noreturn]] void throwWrongKind(std::string_view path) const;
  void release(size_t index);

  std::vector<std::shared_ptr<DisplayObject>> children_;
  bool mouseChildren_ = true;
  mutable Rect cachedBounds_;
};

}  // namespace platform
