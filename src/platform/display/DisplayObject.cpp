/*
 * Gives every node of the display list its geometry, hit testing, tween properties and frame-event
 * registration. A setter that moves or scales a node goes through transformChanged, which marks
 * cached ancestor bounds dirty and widens their hit bounds; both upward walks stop early, relying
 * on the invariants kept in the header. Points travel the other way, from the parent's or stage
 * coordinates into local ones, before the virtual content tests see them. Tween reads and writes
 * look in a fixed property table first and then in the property bag. Nodes listening for frame
 * events sit in a per-thread registry that the broadcast walks by sequence number.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <map>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"

namespace platform {

namespace {

// Objects listening for frame events, by the order they started listening.
// Objects register and unregister themselves, so the raw pointers stay valid.
struct FrameListeners {
  std::map<uint64_t, DisplayObject*> objects;
  // Starts at 1 because a frameListenerSeq_ of 0 means "not registered".
  uint64_t nextSeq = 1;
};

FrameListeners& frameListeners() {
  // One registry per thread: an object must stop listening, or be destroyed, on the thread where
  // it registered, or its raw pointer stays behind in the other thread's map.
  thread_local FrameListeners listeners;
  return listeners;
}

bool isFrameEvent(std::string_view type) { return type == Event::ENTER_FRAME || type == Event::EXIT_FRAME; }

// Maps an angle into (-180, 180]: 270 becomes -90, 540 becomes 180, and -180 becomes 180, so each
// direction has one stored value.
double normaliseDegrees(double d) {
  d = std::fmod(d, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
  if (frameListenerSeq_) frameListeners().objects.erase(frameListenerSeq_);
  if (mask_) --mask_->maskUsers_;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
  // The old mask's count drops before the assignment, which may release the last handle to it.
  // Setting the same mask again goes down and up by one, leaving the count unchanged.
  if (mask_) --mask_->maskUsers_;
  mask_ = std::move(m);
  if (mask_) ++mask_->maskUsers_;
}

void DisplayObject::setRotation(double degrees) {
  rotation_ = normaliseDegrees(degrees);
  transformChanged();
}

// Needs a non-null parent_, which callers check first. It is defined here because the container
// type is only forward-declared in the header.
bool DisplayObject::parent_dirty() const { return parent_->boundsDirty_; }

void DisplayObject::markAncestorsDirty() {
  // Stopping at the first dirty ancestor is enough, since everything above a dirty object is
  // already dirty. Repeated moves below a dirty parent therefore cost no walk.
  for (DisplayObject* p = parent_; p && !p->boundsDirty_; p = p->parent_) p->boundsDirty_ = true;
}

void DisplayObject::dropHitBounds() {
  hitBoundsValid_ = false;
  for (DisplayObject* p = parent_; p && p->hitBoundsValid_; p = p->parent_) p->hitBoundsValid_ = false;
}

void DisplayObject::growParentHitBounds() {
  Rect r;
  if (!knownHitBounds(r)) return;  // then the parent has none either
  const DisplayObject* child = this;
  for (DisplayObject* p = parent_; p && p->hitBoundsValid_; child = p, p = p->parent_) {
    Rect m = child->boundsInParent(r);
    const Rect& h = p->hitBounds_;
    // A box that is empty or already inside the parent's changes nothing there, so no higher
    // ancestor needs widening either.
    if (m.empty() || (m.x >= h.x && m.y >= h.y && m.right() <= h.right() && m.bottom() <= h.bottom())) return;
    p->hitBounds_ = h.united(m);
    r = p->hitBounds_;
  }
}

Rect DisplayObject::boundsInParent(const Rect& r) const {
  if (r.empty()) return {};
  if (rotation_ != 0) return matrix().mapRect(r);
  // Scale and translate only: no matrix needed.
  double x0 = x_ + r.x * scaleX_, x1 = x_ + r.right() * scaleX_;
  double y0 = y_ + r.y * scaleY_, y1 = y_ + r.bottom() * scaleY_;
  // A negative scale swaps the edges, hence min and abs: with x_ = 100, scaleX_ = -2 and r
  // spanning 0..10, the edges are 100 and 80, giving x = 80 and width 20.
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

double DisplayObject::width() const { return matrix().mapRect(localBounds()).width; }
double DisplayObject::height() const { return matrix().mapRect(localBounds()).height; }

void DisplayObject::setWidth(double w) {
  Rect b = localBounds();
  if (b.empty()) return;
  // Keeps the rotation: scale so that the rotated bounds get the width.
  double rotated = Matrix::rotation(rotation_).mapRect({0, 0, b.width * std::abs(scaleX_) , b.height * std::abs(scaleY_)}).width;
  // Without rotation the scale comes straight from the unscaled bounds: 50 for bounds 200 wide
  // gives 0.25, always positive for a positive width, so mirroring is lost. The same path serves a
  // rotated size of 0, where the ratio below would divide by zero.
  if (rotation_ == 0 || rotated == 0) {
    setScaleX(w / b.width);
  } else {
    setScaleX(scaleX_ * w / rotated);
  }
}

void DisplayObject::setHeight(double h) {
  Rect b = localBounds();
  if (b.empty()) return;
  double rotated = Matrix::rotation(rotation_).mapRect({0, 0, b.width * std::abs(scaleX_), b.height * std::abs(scaleY_)}).height;
  if (rotation_ == 0 || rotated == 0) {
    setScaleY(h / b.height);
  } else {
    setScaleY(scaleY_ * h / rotated);
  }
}

// The key goes into the bag even if it names a built-in property, so by default a parameter "x"
// does not move the object.
void DisplayObject::setParameter(const std::string& key, const Value& value) { setProp(key, value); }

Stage* DisplayObject::stage() const {
  const DisplayObject* top = root();
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void DisplayObject::removeFromParent() {
  if (parent_) parent_->removeChild(*this);
}

std::string DisplayObject::debugPath() const {
  std::string path;
  for (const DisplayObject* o = this; o; o = o->parent_) {
    // An unnamed object shows its symbol's name in angle brackets, giving paths such as
    // stage.menu.<Button>.
    std::string n = o->name_.empty() ? (o->symbol_ ? "<" + o->symbol_->name + ">" : "<unnamed>") : o->name_;
    if (dynamic_cast<const Stage*>(o)) n = "stage";
    path = path.empty() ? n : n + "." + path;
  }
  return path;
}

Matrix DisplayObject::matrix() const {
  Matrix m = Matrix::scaling(scaleX_, scaleY_);
  if (rotation_ != 0) m = m.concat(Matrix::rotation(rotation_));
  // The position is written in last, so it is neither scaled nor rotated.
  m.tx = x_;
  m.ty = y_;
  return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = matrix();
  // Goes from the innermost matrix outwards; concat depends on order, so the walk cannot be
  // reversed.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.concat(p->matrix());
  return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rect DisplayObject::getBounds(const DisplayObject* space) const {
  Rect b = localBounds();
  if (space == this) return b;
  Matrix m = concatenatedMatrix();
  // Goes up to the topmost ancestor and down into `space`, so both must share that ancestor. With
  // a null `space` the result stays in the topmost ancestor's coordinates.
  if (space) m = m.concat(space->concatenatedMatrix().inverted());
  return m.mapRect(b);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  Point local = globalToLocal({stageX, stageY});
  if (shapeFlag) return hitArt(local);
  return localBounds().contains(local);
}

PointerHit DisplayObject::hitTestPointer(Point p, Point stagePoint) {
  if (!visible_ || maskUsers_ > 0) return {};
  // The mask is asked through hitTestPoint because its own hitTestPointer rejects any object in
  // use as a mask.
  if (mask_ && !mask_->hitTestPoint(stagePoint.x, stagePoint.y, true)) return {};
  Point local = p;
  if (rotation_ == 0) {
    // The common case, without a matrix inverse.
    if (scaleX_ == 0 || scaleY_ == 0) return {};
    local = {(p.x - x_) / scaleX_, (p.y - y_) / scaleY_};
  } else {
    local = matrix().inverted().apply(p);
  }
  return hitLocal(local, stagePoint);
}

PointerHit DisplayObject::hitLocal(Point local, Point) {
  if (!hitContent(local)) return {};
  // With the pointer flag off, even a point on the art is reported as no hit.
  return mouseEnabled_ ? PointerHit{this, true} : PointerHit{};
}

namespace {

struct PropertyTable {
  using Getter = double (*)(const DisplayObject&);
  using Setter = void (*)(DisplayObject&, double);
  std::string_view name;
  Getter get;
  Setter set;
};

template <double ColorTransform::*F>
double ctGet(const DisplayObject& o) {
  return o.colorTransform().*F;
}
template <double ColorTransform::*F>
void ctSet(DisplayObject& o, double v) {
  // Works on a copy because the getter is const; the other seven fields are written back
  // unchanged.
  ColorTransform ct = o.colorTransform();
  ct.*F = v;
  o.setColorTransform(ct);
}

BlurFilter* firstBlur(FilterList& f) {
  for (auto& x : f)
    if (auto* b = std::get_if<BlurFilter>(&x)) return b;
  return nullptr;
}

double blurGet(const DisplayObject& o, bool horizontal) {
  for (const auto& x : o.filters())
    if (auto* b = std::get_if<BlurFilter>(&x)) return horizontal ? b->blurX : b->blurY;
  return 0;
}

// Tweening a blur of an object without one adds a blur of 0 x 0 first.
void blurSet(DisplayObject& o, bool horizontal, double v) {
  FilterList f = o.filters();
  BlurFilter* b = firstBlur(f);
  if (!b) {
    f.push_back(BlurFilter{0, 0, 1});
    // Searched again because push_back may have moved the elements.
    b = firstBlur(f);
  }
  (horizontal ? b->blurX : b->blurY) = v;
  o.setFilters(std::move(f));
}

// The tween properties of every display object.
const PropertyTable kProperties[] = {
    {"x", [](const DisplayObject& o) { return o.x(); }, [](DisplayObject& o, double v) { o.setX(v); }},
    {"y", [](const DisplayObject& o) { return o.y(); }, [](DisplayObject& o, double v) { o.setY(v); }},
    {"z", [](const DisplayObject& o) { return o.z(); }, [](DisplayObject& o, double v) { o.setZ(v); }},
    {"alpha", [](const DisplayObject& o) { return o.alpha(); }, [](DisplayObject& o, double v) { o.setAlpha(v); }},
    {"width", [](const DisplayObject& o) { return o.width(); }, [](DisplayObject& o, double v) { o.setWidth(v); }},
    {"height", [](const DisplayObject& o) { return o.height(); }, [](DisplayObject& o, double v) { o.setHeight(v); }},
    {"scaleX", [](const DisplayObject& o) { return o.scaleX(); }, [](DisplayObject& o, double v) { o.setScaleX(v); }},
    {"scaleY", [](const DisplayObject& o) { return o.scaleY(); }, [](DisplayObject& o, double v) { o.setScaleY(v); }},
    {"rotation", [](const DisplayObject& o) { return o.rotation(); },
     [](DisplayObject& o, double v) { o.setRotation(v); }},
    {"rotationX", [](const DisplayObject& o) { return o.rotationX(); },
     [](DisplayObject& o, double v) { o.setRotationX(v); }},
    {"rotationY", [](const DisplayObject& o) { return o.rotationY(); },
     [](DisplayObject& o, double v) { o.setRotationY(v); }},
    {"redMultiplier", ctGet<&ColorTransform::redMultiplier>, ctSet<&ColorTransform::redMultiplier>},
    {"greenMultiplier", ctGet<&ColorTransform::greenMultiplier>, ctSet<&ColorTransform::greenMultiplier>},
    {"blueMultiplier", ctGet<&ColorTransform::blueMultiplier>, ctSet<&ColorTransform::blueMultiplier>},
    {"alphaMultiplier", ctGet<&ColorTransform::alphaMultiplier>, ctSet<&ColorTransform::alphaMultiplier>},
    {"redOffset", ctGet<&ColorTransform::redOffset>, ctSet<&ColorTransform::redOffset>},
    {"greenOffset", ctGet<&ColorTransform::greenOffset>, ctSet<&ColorTransform::greenOffset>},
    {"blueOffset", ctGet<&ColorTransform::blueOffset>, ctSet<&ColorTransform::blueOffset>},
    {"alphaOffset", ctGet<&ColorTransform::alphaOffset>, ctSet<&ColorTransform::alphaOffset>},
    {"blurX", [](const DisplayObject& o) { return blurGet(o, true); },
     [](DisplayObject& o, double v) { blurSet(o, true, v); }},
    {"blurY", [](const DisplayObject& o) { return blurGet(o, false); },
     [](DisplayObject& o, double v) { blurSet(o, false, v); }},
};

// Returns nullptr for a name outside the table, which the tween methods take as a property bag
// field.
const PropertyTable* findProperty(std::string_view name) {
  for (const auto& p : kProperties)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace

double DisplayObject::tweenGet(std::string_view property) const {
  if (const auto* p = findProperty(property)) return p->get(*this);
  // Reached only for names outside the table, so a bag entry called "alpha" is never read here.
  // NaN reports a missing or non-numeric field.
  const Value& v = props_.get(property);
  return v.isNumber() ? v.asNumber() : NAN;
}

void DisplayObject::tweenSet(std::string_view property, double value) {
  if (const auto* p = findProperty(property)) {
    p->set(*this, value);
    return;
  }
  // Only an existing number is overwritten; a tween neither creates a field nor changes its type.
  if (props_.get(property).isNumber()) props_.set(property, value);
}

std::shared_ptr<DisplayObject> DisplayObject::handle() {
  auto self = weak_from_this().lock();
  if (!self) throw Error("display object " + debugPath() + " is not held by a handle yet");
  return std::static_pointer_cast<DisplayObject>(self);
}

void DisplayObject::propagationPath(std::vector<EventDispatcher*>& out) {
  // Nearest parent first, without the object itself.
  for (DisplayObject* p = parent_; p; p = p->parent_) out.push_back(p);
}

void DisplayObject::retainPath(const std::vector<EventDispatcher*>& path, std::vector<std::shared_ptr<void>>& keep) {
  if (auto self = weak_from_this().lock()) keep.push_back(self);
  for (EventDispatcher* d : path) {
    // The cast relies on the path holding only display objects, as propagationPath builds it.
    // Objects without a shared owner are skipped.
    if (auto o = static_cast<DisplayObject*>(d)->weak_from_this().lock()) keep.push_back(o);
  }
}

void DisplayObject::listenersChanged(std::string_view type) {
  if (!isFrameEvent(type)) return;
  // Both frame events share one registration, kept until the last listener of either kind is gone.
  // An object that stops and starts again gets a new number and so moves to the end of the order.
  bool wants = listenerCount(Event::ENTER_FRAME) + listenerCount(Event::EXIT_FRAME) > 0;
  auto& reg = frameListeners();
  if (wants && !frameListenerSeq_) {
    frameListenerSeq_ = reg.nextSeq++;
    reg.objects.emplace(frameListenerSeq_, this);
  } else if (!wants && frameListenerSeq_) {
    reg.objects.erase(frameListenerSeq_);
    frameListenerSeq_ = 0;
  }
}

void DisplayObject::broadcastFrameEvent(const char* type) {
  auto& reg = frameListeners();
  if (reg.objects.empty()) return;
  uint64_t limit = reg.nextSeq;  // later listeners start with the next broadcast
  std::vector<uint64_t> seqs;
  seqs.reserve(reg.objects.size());
  // Numbers are copied first because listeners may register, unregister or destroy objects during
  // the loop, and each one is looked up again before use.
  for (const auto& [seq, obj] : reg.objects) seqs.push_back(seq);
  for (uint64_t seq : seqs) {
    if (seq >= limit) break;
    auto it = reg.objects.find(seq);
    if (it == reg.objects.end()) continue;
    DisplayObject* o = it->second;
    // The object may be registered for the other frame event only.
    if (!o->hasEventListener(type)) continue;
    // Keeps the object alive if a listener releases its last handle during the dispatch.
    auto keep = o->weak_from_this().lock();
    Event e(type);
    o->dispatchEvent(e);
  }
}

}  // namespace platform
