/*
 * Scrolls a list by dragging and moves a bar beside it to match. `setupItem` sizes the bar and
 * listens for presses on the list; a press adds move and release handlers on the stage and a frame
 * handler on the list, which advances the physics and places the bar. After `deleteBar` the list
 * is let go and `setupItem` throws.
 */
#include "utils/scrollBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Error.h"
#include "platform/display/Event.h"
#include "platform/tween/TweenVars.h"

namespace qwd {

scrollBar::scrollBar(std::shared_ptr<platform::DisplayObjectContainer> track,
                     std::shared_ptr<platform::DisplayObjectContainer> list, platform::Stage& stage,
                     const platform::Library& library)
    : targetMc(std::move(track)), list_(std::move(list)), stage_(stage), library_(library) {
  if (!targetMc || !list_) throw platform::Error("scrollBar needs a track clip and a list clip");
  targetMc->setVisible(false);
}

scrollBar::~scrollBar() { deleteBar(); }

std::vector<SymbolUse> scrollBar::symbolUses() { return {{"scBar_centerImg"}}; }

void scrollBar::setupItem(double viewHeight, size_t itemCount, double rowHeight, int perRow, double extraHeight,
                          bool showBar) {
  // The negated comparisons refuse NaN as well as 0 and below.
  if (!(viewHeight > 0) || !(rowHeight > 0) || perRow < 1)
    throw platform::Error("a scrolling list needs a view height, a row height and items per row above 0");
  if (!list_) throw platform::Error("this scrolling list has been deleted");
  // A part-filled last row counts in full: 7 items at 3 per row of height 50 make 3 rows, 150 plus
  // the extra height.
  contentHeight_ = std::ceil(static_cast<double>(itemCount) / perRow) * rowHeight + extraHeight;
  physics_ = scrollPhysics(viewHeight);
  scrollMaxY_ = 0;
  if (scroll_bar) scroll_bar->removeFromParent();
  scroll_bar.reset();
  if (contentHeight_ > viewHeight && showBar) {
    targetMc->setVisible(true);
    // The bar takes the share of the track that the view takes of the content: a view of 200 over
    // content of 800 gives 50, which leaves 150 of travel.
    const double t = std::floor(viewHeight * (viewHeight / contentHeight_));
    scroll_bar = std::make_shared<platform::Sprite>();
    scroll_bar->graphics().beginFill(0xCCCCCC);
    scroll_bar->graphics().drawRect(1, 1, 19, t);
    scroll_bar->graphics().endFill();
    scroll_bar->setPosition(1, 0);
    auto grip = library_.create("scBar_centerImg");
    grip->setPosition(4, t / 2 - grip->height() / 2);
    scroll_bar->addChild(grip);
    targetMc->addChild(scroll_bar);
    scrollMaxY_ = viewHeight - t;
  } else {
    targetMc->setVisible(false);
  }
  list_->setY(0);
  running_ = true;
  press_ = list_->addEventListener(platform::PointerEvent::MOUSE_DOWN, [this](platform::Event& e) {
    onDown(e.as<platform::PointerEvent>().stageY());
  });
}

void scrollBar::onDown(double stageY) {
  // A tween may have moved the list outside the physics, so its current y is taken over before the
  // press.
  physics_.setY(list_->y());
  runFrames();
  // A further press while the finger is down adds no second pair of stage handlers.
  if (physics_.fingerDown()) return;
  physics_.press(stageY);
  // Heard on the stage, so that a drag goes on when the pointer leaves the list.
  stageMove_ = stage_.addEventListener(platform::PointerEvent::MOUSE_MOVE, [this](platform::Event& e) {
    runFrames();
    physics_.move(e.as<platform::PointerEvent>().stageY());
    if (physics_.fingerDown()) list_->setY(physics_.y());
  });
  stageUp_ = stage_.addEventListener(platform::PointerEvent::MOUSE_UP, [this](platform::Event&) {
    physics_.release();
    stageMove_.reset();
    stageUp_.reset();
  });
}

void scrollBar::runFrames() {
  if (frames_.active() || !list_) return;
  frames_ = list_->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
}

void scrollBar::onFrame() {
  if (!running_ || !list_) return;
  const double h = list_->height();
  const bool goesOn = physics_.step(h);
  // While the finger is down the move handler places the list, so the frame handler leaves it
  // alone.
  if (!physics_.fingerDown()) list_->setY(physics_.y());
  movBar(-physics_.thumbY(h, std::numeric_limits<double>::infinity()));
  if (!goesOn) frames_.reset();
}

void scrollBar::movBar(double p) {
  if (!scroll_bar) return;
  // `p` is the negated bar position: -30 puts the bar at 30, held within its travel.
  scroll_bar->setY(std::clamp(-p, 0.0, scrollMaxY_));
}

void scrollBar::movBarAuto(double offset) {
  if (list_) tweens_.tween(*list_, platform::TweenVars().to("y", -offset).time(0.3).transition("easeInOutCubic"));
}

void scrollBar::point_move(double offset) {
  if (list_)
    tweens_.tween(*list_, platform::TweenVars().to("y", -offset).delay(2).time(1).transition("easeOutQuint"));
}

// Ends only the listening for new presses; a drag or glide under way goes on.
void scrollBar::stopScroll() { press_.reset(); }

void scrollBar::stop() {
  // `onFrame` now returns at once, until `setupItem` sets the flag again.
  running_ = false;
  physics_.stop();
}

double scrollBar::percPosition() const {
  // Both terms are negative for a scrolled list taller than the view: y -150, view 200 and height
  // 500 give -150 / -300 = 0.5.
  return list_ ? list_->y() / (physics_.viewHeight() - list_->height()) : 0;
}

void scrollBar::deleteBar() {
  if (scroll_bar) scroll_bar->removeFromParent();
  scroll_bar.reset();
  // The handlers capture `this`, so their handles are dropped here, which the destructor relies
  // on.
  press_.reset();
  frames_.reset();
  stageMove_.reset();
  stageUp_.reset();
  tweens_.begin();
  list_.reset();
}

}  // namespace qwd
