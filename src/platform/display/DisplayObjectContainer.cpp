/*
 * Keeps a container's ordered children in step with each child's raw parent pointer, and sends the
 * added and removed events around a change. Adding goes through addChildAt, which first takes the
 * child out of another parent through removeChild. Listeners run inside these calls, so state read
 * before an event is checked again after it. Bounds and hit bounds are united recursively from the
 * children and cached, and hit testing walks the children from the top down.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"

namespace platform {

namespace {

// Parents hear the event before their children. The copied list holds shared pointers, so a child
// that a listener removes here still exists when its turn comes.
void sendToSubtree(DisplayObject& o, const char* type) {
  Event e(type);
  o.dispatchEvent(e);
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o)) {
    auto kids = c->children();  // listeners may change the list
    for (const auto& k : kids) sendToSubtree(*k, type);
  }
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children that outlive us keep no pointer to us.
  for (auto& c : children_) c->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
  size_t index = children_.size();
  // A child already here is only moved, and the highest index setChildIndex accepts is size - 1:
  // with three children that is 2, not 3.
  if (child && child->parent_ == this) --index;
  return addChildAt(std::move(child), index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, size_t index) {
  if (!child) throw Error("addChild: no child given to " + debugPath());
  // Walks from this container up to the root, so that a child which is the container itself or one
  // of its ancestors is caught before it forms a cycle; the recursive walks would never end in
  // one.
  for (const DisplayObject* a = this; a; a = a->parent_) {
    if (a == child.get()) throw Error("addChild: " + child->debugPath() + " cannot be added to itself or a descendant");
  }
  // A move within the same parent sends no events, and index must then be below the size rather
  // than equal to it.
  if (child->parent_ == this) {
    setChildIndex(*child, index);
    return child;
  }
  // Checked before the child leaves its parent, so that a bad index leaves it
  // where it was.
  if (index > children_.size()) throw Error("addChildAt: index " + std::to_string(index) + " out of range in " + debugPath());
  if (child->parent_) {
    child->parent_->removeChild(*child);
    // Listeners of the removal may have changed this container.
    index = std::min(index, children_.size());
  }
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->parent_ = this;
  contentChanged();
  Event added(Event::ADDED, true);
  child->dispatchEvent(added);
  // An "added" listener may have removed the child again or taken this container off the stage, so
  // both are tested after the dispatch.
  if (child->parent_ == this && stage()) sendToSubtree(*child, Event::ADDED_TO_STAGE);
  return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject& child) {
  return removeChildAt(getChildIndex(child));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(size_t index) {
  if (index >= children_.size())
    throw Error("removeChildAt: index " + std::to_string(index) + " out of range in " + debugPath());
  // This reference keeps the child alive after the list drops it. Both events go out while the
  // child is still in the list with its parent set, so its old ancestors can still be reached.
  std::shared_ptr<DisplayObject> child = children_[index];
  Event removed(Event::REMOVED, true);
  child->dispatchEvent(removed);
  if (stage()) sendToSubtree(*child, Event::REMOVED_FROM_STAGE);
  // Listeners may have moved the child already.
  if (child->parent_ == this) {
    // Searched again because index may no longer point at this child once listeners have run.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    contentChanged();
  }
  return child;
}

void DisplayObjectContainer::removeChildren() {
  // Bounded by the count at the start, so listeners that add children cannot loop it.
  for (size_t n = children_.size(); n > 0 && !children_.empty(); --n) removeChildAt(0);
}

const std::shared_ptr<DisplayObject>& DisplayObjectContainer::getChildAt(size_t index) const {
  if (index >= children_.size())
    throw Error("getChildAt: index " + std::to_string(index) + " out of range in " + debugPath());
  return children_[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

size_t DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == &child) return i;
  throw Error(child.debugPath() + " is not a child of " + debugPath());
}

void DisplayObjectContainer::setChildIndex(DisplayObject& child, size_t index) {
  size_t from = getChildIndex(child);
  if (index >= children_.size()) throw Error("setChildIndex: index " + std::to_string(index) + " out of range in " + debugPath());
  auto c = children_[from];
  // Erasing first makes index the position in the final list: moving 0 to 2 in [A, B, C] leaves
  // [B, C], then gives [B, C, A].
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(from));
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), c);
}

void DisplayObjectContainer::swapChildren(DisplayObject& a, DisplayObject& b) {
  swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(size_t a, size_t b) {
  if (a >= children_.size() || b >= children_.size())
    throw Error("swapChildrenAt: index out of range in " + debugPath());
  std::swap(children_[a], children_[b]);
}

void DisplayObjectContainer::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
  std::stable_sort(children_.begin(), children_.end(), [&](const auto& a, const auto& b) { return less(*a, *b); });
}

bool DisplayObjectContainer::contains(const DisplayObject& o) const {
  for (const DisplayObject* p = &o; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

// For "top.img" the first pass looks up "top" here and sets start to 4, and the second looks up
// "img" in that child. When a name before the last belongs to something that is not a container,
// the cast yields null and the next pass returns nullptr.
std::shared_ptr<DisplayObject> DisplayObjectContainer::findChild(std::string_view path) const {
  const DisplayObjectContainer* c = this;
  std::shared_ptr<DisplayObject> found;
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    std::string_view part = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (!c) return nullptr;
    found = c->getChildByName(part);
    if (!found) return nullptr;
    if (dot == std::string_view::npos) return found;
    c = dynamic_cast<const DisplayObjectContainer*>(found.get());
    start = dot + 1;
  }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::child(std::string_view path) const {
  auto c = findChild(path);
  if (!c) {
    std::string owner = symbol() ? "symbol \"" + symbol()->name + "\" (" + debugPath() + ")" : debugPath();
    throw Error(owner + " has no child \"" + std::string(path) + "\"");
  }
  return c;
}

void DisplayObjectContainer::throwWrongKind(std::string_view path) const {
  throw Error("child \"" + std::string(path) + "\" of " + debugPath() + " is not of the kind asked for");
}

Rect DisplayObjectContainer::localBounds() const {
  if (!boundsDirty()) return cachedBounds_;
  cachedBounds_ = computeBounds();
  setBoundsClean();
  return cachedBounds_;
}

Rect DisplayObjectContainer::computeBounds() const {
  Rect b = contentBounds();
  // A child's own box is mapped into this container's coordinates before it is united; empty boxes
  // add nothing.
  for (const auto& c : children_) b = b.united(c->boundsInParent(c->localBounds()));
  return b;
}

// Answers from the cache only and leaves out untouched when there is nothing cached; hitBounds
// fills it.
bool DisplayObjectContainer::knownHitBounds(Rect& out) const {
  if (!hitBoundsValid_) return false;
  out = hitBounds_;
  return true;
}

Rect DisplayObjectContainer::hitBounds() const {
  if (hitBoundsValid_) return hitBounds_;
  Rect b = contentBounds();
  for (const auto& c : children_) b = b.united(c->boundsInParent(c->hitBounds()));
  hitBounds_ = b;
  hitBoundsValid_ = true;
  return b;
}

bool DisplayObjectContainer::hitArt(Point local) const {
  if (hitContent(local)) return true;
  for (const auto& c : children_)
    if (c->hitArt(c->matrix().inverted().apply(local))) return true;
  return false;
}

PointerHit DisplayObjectContainer::hitLocal(Point local, Point stagePoint) {
  // Nothing of the subtree lies outside its hit bounds.
  Rect b = hitBounds();
  // Written as a negated test so that NaN coordinates, as a singular matrix produces, are rejected
  // too. The right and bottom edges count as inside, unlike in Rect::contains.
  if (!(local.x >= b.x && local.x <= b.right() && local.y >= b.y && local.y <= b.bottom())) return {};
  // Topmost child first. With mouseChildren on, a hit without a target ends the search only if
  // this container takes the pointer itself; otherwise lower children are still tried.
  for (size_t i = children_.size(); i-- > 0;) {
    PointerHit h = children_[i]->hitTestPointer(local, stagePoint);
    if (!h.hit) continue;
    if (!mouseChildren_) {
      if (mouseEnabled()) return {this, true};
      return {};
    }
    if (h.target) return h;
    // Art without a pointer target of its own (a shape) belongs to us.
    if (mouseEnabled()) return {this, true};
  }
  if (mouseEnabled() && hitContent(local)) return {this, true};
  return {};
}

void DisplayObjectContainer::advanceFrame(std::vector<std::weak_ptr<TweenTarget>>& due) {
  // By index: a child's constructor run by a span update may change the list.
  for (size_t i = 0; i < children_.size(); ++i) {
    // The copy keeps the child alive should it be removed from the list during its own advance.
    std::shared_ptr<DisplayObject> c = children_[i];
    c->advanceFrame(due);
  }
}

}  // namespace platform
