#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Filters.h"
#include "platform/display/Geometry.h"
#include "platform/display/ViewProjection.h"
#include "platform/tween/TweenTarget.h"

namespace platform {

class DisplayObjectContainer;
class MovieClip;
class Stage;
struct Symbol;

// The result of a pointer hit test below one node: `hit` when the point is on
// some art of the subtree; `target` the object that takes the pointer event
// (nullptr while only non-interactive art, such as a shape, was hit).
struct PointerHit {
  DisplayObject* target = nullptr;
  bool hit = false;
};

// A node of the display list. Handles are std::shared_ptr; a parent owns its
// children and a child's parent pointer is a non-owning back reference that
// the parent clears when it lets the child go (or is destroyed), so it is
// never dangling.
//
// Every numeric property is also a tween property (see TweenTarget); custom
// numeric fields live in the property bag.
class DisplayObject : public EventDispatcher, public TweenTarget {
 public:
  DisplayObject();
  ~DisplayObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  double x() const { return x_; }
  double y() const { return y_; }
  double z() const { return z_; }
  void setX(double v) { x_ = v, transformChanged(); }
  void setY(double v) { y_ = v, transformChanged(); }
  void setZ(double v) { z_ = v; }
  void setPosition(double x, double y) { x_ = x, y_ = y, transformChanged(); }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScaleX(double v) { scaleX_ = v, transformChanged(); }
  void setScaleY(double v) { scaleY_ = v, transformChanged(); }
  void setScale(double v) { scaleX_ = scaleY_ = v, transformChanged(); }
  // Degrees, clockwise.
  double rotation() const { return rotation_; }
  void setRotation(double degrees);
  // 3D rotations and z are stored for the window's perspective projection;
  // 2D transforms, bounds and hit tests leave them out.
  double rotationX() const { return rotationX_; }
  double rotationY() const { return rotationY_; }
  void setRotationX(double v) { rotationX_ = v; }
  void setRotationY(double v) { rotationY_ = v; }
  // The perspective of this subtree's 3D children (none: the parent's).
  const std::optional<ViewProjection>& perspectiveProjection() const { return perspective_; }
  void setPerspectiveProjection(std::optional<ViewProjection> p) { perspective_ = p; }
  double alpha() const { return alpha_; }
  void setAlpha(double v) { alpha_ = v; }
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }

  // Width and height of the bounds in the parent's coordinates, read at the
  // current state (the current frame of a clip). Writing sets the scale so
  // that the object has that size; an object without extent keeps its scale.
  virtual double width() const;
  virtual double height() const;
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  // Pointer flag: whether the object itself can be the target of pointer
  // events. Objects with no pointer flag of their own (shapes, bitmaps) are
  // hit as part of the nearest interactive ancestor.
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  // Hand cursor over the object (data for the window).
  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool v) { buttonMode_ = v; }

  const ColorTransform& colorTransform() const { return colorTransform_; }
  void setColorTransform(const ColorTransform& ct) { colorTransform_ = ct; }
  const FilterList& filters() const { return filters_; }
  void setFilters(FilterList f) { filters_ = std::move(f); }
  // Stored for the window; headless runs draw nothing.
  bool cacheAsBitmap() const { return cacheAsBitmap_; }
  void setCacheAsBitmap(bool v) { cacheAsBitmap_ = v; }

  // A mask limits where the object shows and where it can be hit to the art
  // of the mask object (which stays wherever it is in the tree). An object
  // serving as a mask is neither drawn nor hit itself.
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  void setMask(std::shared_ptr<DisplayObject> m);
  bool isMask() const { return maskUsers_ > 0; }

  // The property bag: editor parameters and fields that frame scripts read.
  const Record& props() const { return props_; }
  const Value& prop(std::string_view key) const { return props_.get(key); }
  void setProp(std::string_view key, Value v) { props_.set(key, std::move(v)); }
  bool hasProp(std::string_view key) const { return props_.has(key); }

  // Called with each editor parameter of a child placed on a timeline, after
  // it was added to its parent (`placed` has run). The default keeps the
  // value in the property bag; classes with setters override it.
  virtual void setParameter(const std::string& key, const Value& value);
  // Called when the object was placed on a timeline frame span and added to
  // its parent, before its editor parameters are set. Classes that act on
  // their parent when built (stopping the parent's timeline) do it here.
  virtual void placed() {}

  // The library symbol the object was made from (nullptr for objects made in code).
  const Symbol* symbol() const { return symbol_.get(); }
  const std::shared_ptr<const Symbol>& symbolHandle() const { return symbol_; }

  DisplayObjectContainer* parent() const { return parent_; }
  // The stage when the object is on it, else nullptr.
  Stage* stage() const;
  // The topmost ancestor (the object itself when it has no parent).
  const DisplayObject* root() const;
  // Takes the object out of its parent, if any.
  void removeFromParent();
  // Names from the topmost ancestor down, joined with '.', for messages.
  std::string debugPath() const;

  // The transform into the parent's coordinates (translation, rotation, scale).
  Matrix matrix() const;
  // The transform into stage (topmost ancestor) coordinates.
  Matrix concatenatedMatrix() const;
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;

  // The object's own art (graphics, nominal symbol area, text box), in its
  // own coordinates, without children.
  virtual Rect contentBounds() const { return {}; }
  // Own art and every child, in the object's own coordinates.
  virtual Rect localBounds() const { return contentBounds(); }
  // The bounds in the coordinates of `space` (nullptr: the object's own).
  Rect getBounds(const DisplayObject* space) const;

  // Whether a stage point lies on the object: on its bounds, or with
  // `shapeFlag` on its art (fills included at any alpha).
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

  // Pointer hit test of this subtree at `p` in the parent's coordinates
  // (`stagePoint` for masks). Skips invisible objects, ignores alpha and
  // honours the pointer flags.
  PointerHit hitTestPointer(Point p, Point stagePoint);

  // Whether `local` lies on the own art (no children).
  virtual bool hitContent(Point /*local*/) const { return false; }
  // Whether `local` lies on the art of the object or any descendant,
  // regardless of visibility and pointer flags (mask tests).
  virtual bool hitArt(Point local) const { return hitContent(local); }

  double tweenGet(std::string_view property) const override;
  void tweenSet(std::string_view property, double value) override;

  // The handle of this object; throws platform::Error while it is not held by
  // a std::shared_ptr (during its own constructor).
  std::shared_ptr<DisplayObject> handle();

  // Frame tick step 1, used by the stage: moves playheads in this subtree and
  // collects clips whose frame scripts are due.
  virtual void advanceFrame(std::vector<std::weak_ptr<TweenTarget>>& /*due*/) {}

  // Sends a frame event ("enterFrame", "exitFrame") to every object that
  // listens for it, on stage or not, in the order they started listening.
  // Objects that start listening during the broadcast wait for the next one.
  static void broadcastFrameEvent(const char* type);

 protected:
  // Bounds caching: containers keep their bounds until something below them
  // changes. A change of the own transform dirties the ancestors; a change of
  // the own art (graphics, frame, text box, children) dirties the object too.
  // Invariant: the ancestors of a dirty object are dirty.
  //
  // Hit tests prune with a second, looser cache: a container's hit bounds
  // hold everything below it that can be hit. A moved child only widens them
  // (up the chain, as far as needed); a change of art or children drops them
  // (with those of the ancestors) for a fresh measure. Invariant: the
  // ancestors of an object without hit bounds have none either.
  void transformChanged() {
    if (!parent_) return;
    if (!parent_dirty()) markAncestorsDirty();
    growParentHitBounds();
  }
  void contentChanged() {
    boundsDirty_ = true;
    if (parent_ && !parent_dirty()) markAncestorsDirty();
    dropHitBounds();
  }
  // The hit bounds in own coordinates; false when not known (a container
  // whose hit bounds were dropped).
  virtual bool knownHitBounds(Rect& out) const {
    out = localBounds();
    return true;
  }
  // The hit bounds, measured again when dropped.
  virtual Rect hitBounds() const { return localBounds(); }
  // `r` (in own coordinates) as a box in the parent's coordinates.
  Rect boundsInParent(const Rect& r) const;
  bool boundsDirty() const { return boundsDirty_; }
  void setBoundsClean() const { boundsDirty_ = false; }

  // Subtree hit test at `local` (own coordinates); see hitTestPointer.
  virtual PointerHit hitLocal(Point local, Point stagePoint);
  void setSymbol(std::shared_ptr<const Symbol> s) { symbol_ = std::move(s); }
  void propagationPath(std::vector<EventDispatcher*>& out) override;
  void retainPath(const std::vector<EventDispatcher*>& path, std::vector<std::shared_ptr<void>>& keep) override;
  void listenersChanged(std::string_view type) override;

 private:
  friend class DisplayObjectContainer;
  friend class Graphics;
  bool parent_dirty() const;
  void markAncestorsDirty();
  void growParentHitBounds();
  void dropHitBounds();

  std::string name_;
  double x_ = 0, y_ = 0, z_ = 0;
  double scaleX_ = 1, scaleY_ = 1;
  double rotation_ = 0, rotationX_ = 0, rotationY_ = 0;
  double alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool buttonMode_ = false;
  bool cacheAsBitmap_ = false;
  ColorTransform colorTransform_;
  FilterList filters_;
  std::shared_ptr<DisplayObject> mask_;
  std::optional<ViewProjection> perspective_;
  Record props_;
  std::shared_ptr<const Symbol> symbol_;
  DisplayObjectContainer* parent_ = nullptr;
  uint64_t frameListenerSeq_ = 0;
  int maskUsers_ = 0;
  mutable bool boundsDirty_ = true;
  mutable bool hitBoundsValid_ = false;
  mutable Rect hitBounds_;
};

}  // namespace platform
