/*
 * Slides a strip sideways one page at a time. setupItem makes the two buttons and may jump to a
 * start page; button presses and swipes then both turn pages through movBar, which records the
 * page in paging_, dispatches the event and starts the slide. checkVisibleBtn reads the same
 * paging_ afterwards, so the buttons agree with the page whichever input turned it. deleteBar ends
 * the listeners and drops the buttons, and setupItem can build them again.
 */
#include "utils/slideBar.h"

#include <algorithm>

#include "cevent/SlideEvent.h"
#include "platform/core/Error.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"

namespace qwd {

slideBar::slideBar(std::shared_ptr<platform::DisplayObjectContainer> buttonLayer,
                   std::shared_ptr<platform::DisplayObjectContainer> strip, double width,
                   const platform::Library& library)
    : targetMc(std::move(buttonLayer)), screenMc(std::move(strip)), itemWidth(width), library_(library) {
  // Tests the members because the parameters are already moved from; the next line dereferences
  // the strip.
  if (!targetMc || !screenMc) throw platform::Error("slideBar needs a button layer and a strip");
  screenMc->setX(42.65);
}

slideBar::~slideBar() { deleteBar(); }

std::vector<SymbolUse> slideBar::symbolUses() { return {{"nextSBtn"}, {"prevSBtn"}}; }

void slideBar::setupItem(size_t pageCount, const platform::Value& appdata, const std::string& type) {
  // The cap keeps a huge size_t from overflowing the int page count.
  paging_ = slidePaging(static_cast<int>(std::min<size_t>(pageCount, 100000)));
  // On a repeated call the old listeners and clips go first, or two pairs of buttons would lie on
  // the layer.
  nextPress_.reset();
  prevPress_.reset();
  if (nextBtn_) nextBtn_->removeFromParent();
  if (prevBtn_) prevBtn_->removeFromParent();
  nextBtn_ = library_.createAs<platform::MovieClip>("nextSBtn");
  prevBtn_ = library_.createAs<platform::MovieClip>("prevSBtn");
  nextBtn_->setPosition(570, 480);
  prevBtn_->setPosition(10, 480);
  nextBtn_->setButtonMode(true);
  prevBtn_->setButtonMode(true);
  targetMc->addChild(nextBtn_);
  targetMc->addChild(prevBtn_);
  nextPress_ = nextBtn_->addEventListener(platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) { nextList(); });
  prevPress_ = prevBtn_->addEventListener(platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) { prevList(); });
  if (auto start = slidePaging::startPage(appdata, type, paging_.count())) {
    movBar(*start);
    checkVisibleBtn();
  }
}

// With 3 pages, 7 becomes 2 and -1 becomes 0; with no pages the result is 0. paging_ moves before
// the event goes out, so a listener that reads pcount() gets the new page.
void slideBar::movBar(int page) {
  page = std::clamp(page, 0, std::max(0, paging_.count() - 1));
  paging_.moveTo(page);
  platform::Value data;
  data.set("num", page);
  SlideEvent event(SLIDE_MOVE, false, false, data);
  dispatchEvent(event);
  auto strip = screenMc;
  // For a width of 500, page 2 puts the strip at 45 - 1000 = -955.
  tweens_.tween(*strip, platform::TweenVars()
                            .to("x", slidePaging::stripX(page, itemWidth))
                            .time(1)
                            .onComplete(tweens_.guard([this] { deleteTween(); })));
}

void slideBar::nextList() {
  sound_util.setSound();
  if (paging_.hasNext()) movBar(paging_.current() + 1);
  checkVisibleBtn();
}

void slideBar::prevList() {
  sound_util.setSound();
  if (paging_.hasPrev()) movBar(paging_.current() - 1);
  checkVisibleBtn();
}

// Of three pages, the first shows only next, the middle both and the last only prev; with one page
// or none both are hidden. The buttons are null before setupItem and after deleteBar.
void slideBar::checkVisibleBtn() {
  if (nextBtn_) nextBtn_->setVisible(paging_.hasNext());
  if (prevBtn_) prevBtn_->setVisible(paging_.hasPrev());
}

void slideBar::hideBtton() {
  if (nextBtn_) nextBtn_->setVisible(false);
  if (prevBtn_) prevBtn_->setVisible(false);
}

void slideBar::visibleBtn() {
  if (prevBtn_) prevBtn_->setVisible(true);
}

// Tracks the swipe on the parent of the pressed object. downTarget_ is weak, so a swipe does not
// keep that clip alive.
void slideBar::MouseDown(platform::PointerEvent& e) {
  auto* pressed = e.targetObject();
  auto* parent = pressed ? pressed->parent() : nullptr;
  if (!parent) return;
  auto target = parent->handle();
  downTarget_ = target;
  downAgain_.reset();
  moveStartX_ = e.stageX();
  mov_ = true;
  swipeMove_ = target->addEventListener(platform::PointerEvent::MOUSE_MOVE,
                                        [this](platform::Event& ev) { MouseMove(ev.as<platform::PointerEvent>()); });
  swipeUp_ = target->addEventListener(platform::PointerEvent::MOUSE_UP, [this](platform::Event&) { MouseUp(); });
  swipeOut_ = target->addEventListener(platform::PointerEvent::ROLL_OUT, [this](platform::Event&) { MouseUp(); });
}

// The first move clears mov_, so one press turns at most one page. From a press at 300, a first
// move to 285 gives 15, above the threshold of 10, and goes one page on; a first move to 295 gives
// 5 and uses up the press without a turn.
void slideBar::MouseMove(platform::PointerEvent& e) {
  if (!mov_) return;
  mov_ = false;
  const int turn = paging_.swipe(moveStartX_ - e.stageX());
  if (turn != 0) {
    sound_util.setSound();
    movBar(paging_.current() + turn);
  }
  checkVisibleBtn();
}

// Release and roll-out both end the swipe here. If the clip still exists, it listens for the next
// press itself through downAgain_.
void slideBar::MouseUp() {
  auto target = downTarget_.lock();
  swipeMove_.reset();
  swipeUp_.reset();
  swipeOut_.reset();
  if (!target) return;
  downAgain_ = target->addEventListener(platform::PointerEvent::MOUSE_DOWN,
                                        [this](platform::Event& ev) { MouseDown(ev.as<platform::PointerEvent>()); });
}

void slideBar::deleteTween() {
  if (screenMc) platform::removeTweens(*screenMc);
}

void slideBar::deleteBar() {
  nextPress_.reset();
  prevPress_.reset();
  downAgain_.reset();
  swipeMove_.reset();
  swipeUp_.reset();
  swipeOut_.reset();
  if (nextBtn_) nextBtn_->removeFromParent();
  if (prevBtn_) prevBtn_->removeFromParent();
  nextBtn_.reset();
  prevBtn_.reset();
  tweens_.begin();
}

}  // namespace qwd
