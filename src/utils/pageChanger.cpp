/*
 * Animates the change from the old page layer, `layers_[0]`, to the new one, `layers_[1]`.
 * `changeEffect` stores the two callbacks and starts the transition found in `kTable`; each
 * transition hangs `endStep` on the tween that closes it, and that leads to `finish`, which
 * removes the old layer. `changeLock` is false while a transition runs and true once it has
 * finished. `serial_` grows with each start, so that the late end of an earlier transition is told
 * apart from the current one.
 */
#include "utils/pageChanger.h"

#include "connector/Logger.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"

namespace qwd {

using platform::TweenVars;

namespace {
constexpr double kSlide = 480;
constexpr double kStageWidth = platform::Stage::kWidth;
constexpr double kStageHeight = platform::Stage::kHeight;

// The completion callback of a tween that a transition waits for. It runs
// `step` when the tween completes; when the tween ends any other way (a later
// tween took its properties, its tweens were removed, its target went) the
// engine drops the callback unrun, and `step` is then posted to the loop, so
// that the transition still ends.
pageChanger::Step whenTweenEnds(pageChanger::Step step) {
  // Shared by all copies of the returned callback, so the step is used at most once, and the
  // destructor runs when the last copy is dropped.
  struct Pending {
    pageChanger::Step step;
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    explicit Pending(pageChanger::Step s) : step(std::move(s)) {}
    ~Pending() {
      if (!step) return;
      // With no current loop on the thread the step is dropped.
      if (auto* loop = platform::EventLoop::currentOrNull()) loop->post(std::move(step));
    }
  };
  auto pending = std::make_shared<Pending>(std::move(step));
  return [pending] {
    pageChanger::Step s = std::move(pending->step);
    // Emptied before the step runs, since a moved-from function need not be empty and the
    // destructor would post the step again.
    pending->step = nullptr;
    if (s) s();
  };
}
}  // namespace

// Both `isKnown` and `changeEffect` read this table, so a new transition needs a row here to be
// found by name.
const pageChanger::Transition pageChanger::kTable[] = {
    {"normal", &pageChanger::normal},
    {"gacha", &pageChanger::gacha},
    {"left", &pageChanger::left},
    {"right", &pageChanger::right},
    {"over_in", &pageChanger::over_in},
    {"vibe_left", &pageChanger::vibe_left},
    {"b_rotation_x", &pageChanger::b_rotation_x},
    {"rotation_x", &pageChanger::rotation_x},
    {"rotation_y", &pageChanger::rotation_y},
    {"rotation_x_bounce", &pageChanger::rotation_x_bounce},
};

pageChanger::pageChanger(PageChangerShell& game, Layers& layers) : game_(game), layers_(layers) {}

pageChanger::~pageChanger() = default;

bool pageChanger::isKnown(std::string_view name) {
  for (const auto& t : kTable)
    if (t.name == name) return true;
  return false;
}

void pageChanger::changeEffect(std::string_view name, Step closer, Step dataLoad) {
  closer_ = std::move(closer);
  dataLoad_ = std::move(dataLoad);
  changeLock = false;
  ++serial_;
  // Stops the frame callback of a `rotation_x` that is still turning; it would go on turning the
  // new layer during this transition.
  frames_.reset();
  // With fewer than two layers there is nothing to animate: both callbacks run at once, before
  // this call returns, and no layer is removed.
  if (layers_.size() < 2) {
    finish();
    return;
  }
  Start start = &pageChanger::normal;
  bool found = false;
  for (const auto& t : kTable) {
    if (t.name == name) {
      start = t.start;
      found = true;
    }
  }
  // Speech rows carry the transition name as data; an unknown one must not
  // leave the lock taken for the rest of the run.
  if (!found) Logger::log("pageChanger", 0, "unknown transition \"" + std::string(name) + "\" runs as normal");
  (this->*start)();
}

platform::Sprite& pageChanger::oldLayer() const { return *layers_[0]; }
platform::Sprite& pageChanger::newLayer() const { return *layers_[1]; }

// Captures the serial at the moment the tween is set up. If transition 3 is overtaken by
// transition 4, the end of 3 finds 4 in `serial_` and does nothing. The lock test ignores a second
// end of the same transition.
pageChanger::Step pageChanger::endStep() {
  return whenTweenEnds(lifetime_.guard([this, serial = serial_] {
    if (serial == serial_ && !changeLock) finish();
  }));
}

// The order matters: closer, removal of the old layer, lock, data load. The callbacks are moved
// out and the fields cleared first, so that a new transition started from `dataLoad` keeps the
// callbacks it stores. The lock is set before `dataLoad` for the same reason: set afterwards, it
// would mark that new transition as finished.
void pageChanger::finish() {
  frames_.reset();
  Step closer = std::move(closer_);
  Step dataLoad = std::move(dataLoad_);
  closer_ = nullptr;
  dataLoad_ = nullptr;
  if (closer) closer();
  if (layers_.size() >= 2) {
    // This copy keeps the layer alive until the end of the block, after it has left both its
    // parent and the vector.
    std::shared_ptr<platform::Sprite> old = layers_.front();
    game_.deleteItem(*old);
    old->removeFromParent();
    layers_.erase(layers_.begin());
  }
  changeLock = true;
  if (dataLoad) dataLoad();
}

void pageChanger::normal() {
  platform::addTween(oldLayer(), TweenVars().to("alpha", 0).time(0.5).transition("easeOutQuint").onComplete(endStep()));
  newLayer().setAlpha(0);
  platform::addTween(newLayer(), TweenVars().to("alpha", 1).time(0.5).transition("easeOutQuint"));
}

// Only the old layer is tweened; the new one stands at full alpha from the start.
void pageChanger::gacha() {
  platform::addTween(oldLayer(), TweenVars().to("alpha", 0).time(0.5).transition("easeOutQuint").onComplete(endStep()));
  newLayer().setAlpha(1);
}

void pageChanger::left() {
  platform::addTween(oldLayer(), TweenVars().to("x", -kSlide).time(0.5).transition("easeOutQuint").onComplete(endStep()));
  newLayer().setX(kSlide);
  platform::addTween(newLayer(), TweenVars().to("x", 0).time(0.5).transition("easeOutQuint"));
}

// Mirror of `left`, except that the end hangs on the new layer's tween.
void pageChanger::right() {
  platform::addTween(oldLayer(), TweenVars().to("x", kSlide).time(0.5).transition("easeOutQuint"));
  newLayer().setX(-kSlide);
  platform::addTween(newLayer(), TweenVars().to("x", 0).time(0.5).transition("easeOutQuint").onComplete(endStep()));
}

void pageChanger::over_in() {
  oldLayer().setScale(1);
  platform::addTween(oldLayer(), TweenVars().to("alpha", 0).time(0.5).transition("easeOutQuint"));
  platform::Sprite& n = newLayer();
  n.setScale(2);
  // The scale is set first because `width` and `height` include it. On a stage 480 wide, a layer
  // 480 wide measures 960 here and starts at x 240 - 480 = -240, centred while doubled.
  n.setX(kStageWidth / 2 - n.width() / 2);
  n.setY(kStageHeight / 2 - n.height() / 2);
  n.setAlpha(0);
  platform::addTween(n, TweenVars()
                            .to("x", 0)
                            .to("y", 0)
                            .to("scale", 1)
                            .to("alpha", 1)
                            .time(0.5)
                            .transition("easeOutQuint")
                            .onComplete(endStep()));
}

// The old layer stays where it is until `finish` removes it. The blur filter is put on before the
// tween, which brings its horizontal blur from 300 down to 0.
void pageChanger::vibe_left() {
  platform::Sprite& n = newLayer();
  n.setX(kSlide);
  n.setFilters({platform::BlurFilter{300, 0, 1}});
  platform::addTween(
      n, TweenVars().to("x", 0).to("blurX", 0).time(1).transition("easeOutElastic").onComplete(endStep()));
}

void pageChanger::b_rotation_x() {
  platform::Sprite& n = newLayer();
  n.setY(kStageHeight / 2);
  n.setZ(0);
  // Turns through the last 100 degrees, from 260 to 360, which is the upright position again.
  n.setRotationX(260);
  n.setFilters({platform::BlurFilter{0, 60, 1}});
  platform::addTween(n, TweenVars()
                            .to("y", 0)
                            .to("rotationX", 360)
                            .to("blurY", 0)
                            .time(1)
                            .transition("easeOutQuint")
                            .onComplete(endStep()));
}

// The position is tweened while the angle advances by `minusX` on each frame. This tween has no
// end callback, because the transition ends with the tween that `rotationXFrame` starts after the
// turn.
void pageChanger::rotation_x() {
  platform::Sprite& n = newLayer();
  distX = START_X;
  n.setY(kStageHeight / 2);
  platform::addTween(n, TweenVars().to("x", 0).to("y", 0).time(1).transition("easeOutQuint"));
  frames_ = platform::EventLoop::current().onFrame(lifetime_.guard([this] { rotationXFrame(); }));
}

void pageChanger::rotationXFrame() {
  if (layers_.size() < 2) return;
  distX += minusX;
  platform::Sprite& n = newLayer();
  if (distX > 360) {
    // Dropped before the closing tween is added; otherwise the next frame would come here again
    // and add another. That tween takes z to 0 by way of 500.
    frames_.reset();
    platform::addTween(n, TweenVars()
                              .to("x", 0)
                              .to("y", 0)
                              .to("z", 0)
                              .to("alpha", 1)
                              .bezier("z", {500})
                              .time(0.5)
                              .transition("linear")
                              .onComplete(endStep()));
    return;
  }
  n.setRotationX(distX);
}

// Runs in two halves of 0.3 seconds: the old layer turns away to 79 degrees, then the new one,
// transparent until then, turns in from 270 to 360.
void pageChanger::rotation_y() {
  platform::Sprite& n = newLayer();
  n.setRotationY(270);
  n.setX(n.width());
  n.setAlpha(0);
  n.setZ(1000);
  auto second = lifetime_.guard([this, serial = serial_] {
    // Tested here as well as in `endStep`, since this step starts a tween: run late, it would move
    // the layer of a newer transition.
    if (serial != serial_ || layers_.size() < 2) return;
    platform::Sprite& layer = newLayer();
    layer.setAlpha(1);
    platform::addTween(layer, TweenVars()
                                  .to("x", 0)
                                  .to("z", 0)
                                  .to("rotationY", 360)
                                  .time(0.3)
                                  .transition("easeOutQuint")
                                  .onComplete(endStep()));
  });
  platform::addTween(oldLayer(), TweenVars()
                                     .to("x", n.width())
                                     .to("z", 1000)
                                     .to("rotationY", 79)
                                     .time(0.3)
                                     .transition("easeOutQuint")
                                     .onComplete(whenTweenEnds(second)));
}

// The same turn as `b_rotation_x`, without blur or vertical travel: y starts at its target of 0.
void pageChanger::rotation_x_bounce() {
  platform::Sprite& n = newLayer();
  n.setY(0);
  n.setZ(0);
  n.setRotationX(260);
  platform::addTween(
      n, TweenVars().to("y", 0).to("rotationX", 360).time(1.5).transition("easeOutBounce").onComplete(endStep()));
}

}  // namespace qwd
