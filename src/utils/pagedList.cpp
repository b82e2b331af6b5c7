/*
 * Drives a paged list from one range object: a press or a load stops the running slide-in, has the
 * screen clear its rows, changes the range and hands the new bounds back to the screen's show
 * callback. Buttons and marker colours are then derived from that same range. Three callback
 * scopes keep lifetimes apart: the button wiring, the listeners of made arrows, which are replaced
 * with each rebuild, and the slide-in tweens. A scope that has been ended is begun again before
 * anything new is bound to it.
 */
#include "utils/pagedList.h"

#include "platform/core/Timer.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"

namespace qwd {

namespace {
constexpr ChildUse kMarker[] = {{"count", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"pageCounter", kMarker}, {"nextSBtn"}, {"prevSBtn"}};
}  // namespace

std::span<const SymbolUse> pagedList::symbolUses() { return kUses; }

pagedList::pagedList(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> page,
                     size_t perPage, double markersY, ShowRows show, ClearRows clear, std::optional<MadeArrows> arrows)
    : page_(std::move(page)),
      range_(0, perPage),
      markersY_(markersY),
      show_(std::move(show)),
      clear_(std::move(clear)),
      buttons_(scope),
      arrowBoxes_(arrows),
      arrowListeners_(scope),
      staggerScope_(scope) {
  // Ended from the start, so that showButtons can tell from `buttons_.ended()` that `wire` has not
  // run yet and leaves made arrows without listeners.
  buttons_.end();
  if (!arrowBoxes_) showButtons(false, false);
}

pagedList::~pagedList() { close(); }

void pagedList::wire(std::function<void()> onNext, std::function<void()> onPrev) {
  buttons_.begin();
  onNext_ = std::move(onNext);
  onPrev_ = std::move(onPrev);
  // Made arrows get their listeners in showButtons, each time they are rebuilt, once `buttons_`
  // has begun.
  if (arrowBoxes_) return;
  bind(*page_->child("nextP"), true);
  bind(*page_->child("prevP"), false);
}

void pagedList::press(bool forward) {
  // A custom handler replaces the whole of `move`, so the sound, the clearing and the range change
  // are then left to it.
  if (const auto& custom = forward ? onNext_ : onPrev_) return custom();
  move(forward);
}

void pagedList::bind(platform::DisplayObject& button, bool forward) {
  // Made arrows have a scope of their own, so replacing them drops their listeners without ending
  // `buttons_`, which showButtons reads as the sign that the list is wired.
  auto& scope = arrowBoxes_ ? arrowListeners_ : buttons_;
  // A made arrow is replaced inside its own press; the dispatch holds on to
  // the listener it runs.
  scope.on(button, platform::PointerEvent::MOUSE_DOWN, [this, forward](platform::Event&) { press(forward); });
  scope.on(button, platform::PointerEvent::ROLL_OVER, [this](platform::Event& e) { hover_.MouseOver(e); });
  scope.on(button, platform::PointerEvent::ROLL_OUT, [this](platform::Event& e) { hover_.MouseOut(e); });
}

std::shared_ptr<platform::DisplayObject> pagedList::makeArrow(const char* symbol, const platform::Rect& box) {
  auto arrow = platform::Library::instance().create(symbol);
  arrow->setName(symbol);
  arrow->setPosition(box.x, box.y);
  arrow->setWidth(box.width);
  arrow->setHeight(box.height);
  page_->addChild(arrow);
  return arrow;
}

void pagedList::removeArrows() {
  arrowListeners_.end();
  for (auto* arrow : {&nextArrow_, &prevArrow_}) {
    if (*arrow) (*arrow)->removeFromParent();
    arrow->reset();
  }
}

void pagedList::move(bool forward) {
  // Tested before anything else, so a press with no page to go to makes no sound and leaves the
  // shown rows alone.
  if (forward ? !range_.hasNext() : !range_.hasPrev()) return;
  sound_.setSound();
  // The slide-in stops before the rows are cleared, so no tick or tween works on a row the screen
  // is removing. The range changes only after the clearing, so the callback still sees the old
  // page in `range()`.
  stopStagger();
  if (clear_) clear_();
  if (forward) range_.next();
  else range_.prev();
  showButtons(range_.hasNext(), range_.hasPrev());
  colourMarkers(range_.shownMarker());
  if (show_) show_(range_.startNum(), range_.endNum());
}

void pagedList::load(size_t rows) {
  stopStagger();
  if (clear_) clear_();
  range_.reset(rows);
  // The marker count comes from the range just reset: 70 rows at 30 a page give 3 markers. The
  // colours are set last, through `refresh`, because they need the new strip.
  buildMarkers(range_.markers());
  if (show_) show_(range_.startNum(), range_.endNum());
  refresh();
}

void pagedList::toFirstPage() {
  stopStagger();
  if (clear_) clear_();
  // The row count is unchanged, so the number of markers still fits and only their colours need
  // setting.
  range_.first();
  if (show_) show_(range_.startNum(), range_.endNum());
  refresh();
}

void pagedList::refresh() {
  showButtons(range_.hasNext(), range_.hasPrev());
  colourMarkers(range_.shownMarker());
}

void pagedList::buildMarkers(size_t count) {
  if (strip_) strip_->removeFromParent();
  strip_ = std::make_shared<platform::Sprite>();
  strip_->setName("pageCounters");
  strip_->setMouseEnabled(false);
  strip_->setMouseChildren(false);
  double x = 0;
  for (size_t i = 0; i < count; ++i) {
    auto mark = platform::Library::instance().createAs<platform::DisplayObjectContainer>("pageCounter");
    mark->setName("pageCounter" + std::to_string(i));
    mark->childAs<platform::TextField>("count")->setText(std::to_string(i + 1));
    mark->setX(x);
    // Markers stand edge to edge, each moved on by the width of those before it; after the loop
    // `x` is the strip's full width.
    x += mark->width();
    strip_->addChild(mark);
  }
  // Half the strip's width is taken from the middle of the page, whose width counts as at most
  // 640, and as 640 when it measures 0. Three markers 20 wide on a 640 page start at 320 - 30 =
  // 290.
  strip_->setPosition((page_->width() > 0 ? std::min(page_->width(), 640.0) : 640.0) / 2 - x / 2, markersY_);
  page_->addChild(strip_);
}

void pagedList::colourMarkers(size_t shown) {
  // There is no strip before the first `load` or after `close`.
  if (!strip_) return;
  for (size_t i = 0; i < strip_->numChildren(); ++i) {
    auto mark = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(strip_->getChildAt(i));
    if (!mark) continue;
    auto text = mark->childAs<platform::TextField>("count");
    text->setTextColor(i == shown ? MARK_SHOWN : MARK_OTHER);
    text->setText(text->text());
  }
}

void pagedList::showButtons(bool next, bool prev) {
  if (!arrowBoxes_) {
    page_->child("nextP")->setVisible(next);
    page_->child("prevP")->setVisible(prev);
    return;
  }
  removeArrows();
  // removeArrows has just ended this scope, so it must begin again before the new arrows are
  // bound.
  arrowListeners_.begin();
  nextArrow_ = makeArrow("nextSBtn", arrowBoxes_->next);
  prevArrow_ = makeArrow("prevSBtn", arrowBoxes_->prev);
  nextArrow_->setVisible(next);
  prevArrow_->setVisible(prev);
  if (!buttons_.ended()) {
    bind(*nextArrow_, true);
    bind(*prevArrow_, false);
  }
}

void pagedList::stagger(std::vector<std::shared_ptr<platform::DisplayObject>> rows) {
  stopStagger();
  // An empty page still stops the old slide-in, but makes no timer.
  if (rows.empty()) return;
  sliding_ = std::move(rows);
  staggerScope_.begin();
  // One tick per row: the count is read as starting at 1, so tick 1 moves row 0, and the timer's
  // repeat limit equals the number of rows.
  delayTimer_ = std::make_unique<platform::Timer>(STAGGER_MS, static_cast<int>(sliding_.size()));
  delayTimer_->onTick([this](int count) {
    const auto i = static_cast<size_t>(count - 1);
    if (i < sliding_.size())
      staggerScope_.tween(*sliding_[i], platform::TweenVars().to("x", ROW_LAND_X).time(SLIDE_SECONDS));
  });
  delayTimer_->start();
}

// Turns false once the timer has finished, even if the last rows are still sliding.
bool pagedList::staggering() const { return delayTimer_ && delayTimer_->running(); }

void pagedList::stopStagger() {
  // The timer goes first so that no tick can add a tween, then the tweens end, and only then are
  // the rows they move released.
  delayTimer_.reset();
  staggerScope_.end();
  sliding_.clear();
}

void pagedList::maskRows(std::shared_ptr<platform::DisplayObjectContainer> area, double top, double height) {
  // The old mask is taken off the area it was set on, which may differ from the new `area`.
  if (masked_) masked_->setMask(nullptr);
  if (mask_) mask_->removeFromParent();
  auto shape = std::make_shared<platform::Shape>();
  shape->graphics().beginFill(0xFFFFFF);
  shape->graphics().drawRect(0, top, 640, height);
  shape->setName("rowMask");
  page_->addChild(shape);
  area->setMask(shape);
  masked_ = std::move(area);
  mask_ = std::move(shape);
}

// Also run by the destructor, so it must bear a second call: the pointers are reset and tested,
// and a repeat finds nothing left to remove.
void pagedList::close() {
  stopStagger();
  removeArrows();
  buttons_.end();
  if (masked_) masked_->setMask(nullptr);
  if (mask_) mask_->removeFromParent();
  masked_.reset();
  mask_.reset();
  if (strip_) strip_->removeFromParent();
  strip_.reset();
}

}  // namespace qwd
