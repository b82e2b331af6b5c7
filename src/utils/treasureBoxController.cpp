/*
 * Drives the treasure icon and the loot window on one page clip. `setTreasureBox` puts up the
 * cover and the window at once, then asks `lootRows` for the rows; `buildRows` receives them
 * later, stacks them through `addRow` and adds the scroll bar. `closeTreasureBox` undoes all of
 * this and also runs before each opening and on destruction. The icon's movie and the window have
 * separate callback scopes, so closing the window leaves a running icon movie alone.
 */
#include "utils/treasureBoxController.h"

#include <algorithm>

#include "models/TempStore.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "utils/countText.h"

namespace qwd {

namespace {

constexpr std::string_view kIcon = "treasure";
constexpr std::string_view kWindow = "treasureBox";
constexpr std::string_view kRow = "getitem_list_btn";
constexpr std::string_view kCover = "blockLayer";
constexpr double kLayoutWidth = 640, kLayoutHeight = 960;
constexpr double kExtraHeight = 5;
// The names here must match those the code below passes to `child` and `childAs`.
constexpr ChildUse kWindowChildren[] = {{"exp", ChildKind::Text},
                                        {"closeBtn"},
                                        {"addArea", ChildKind::Container},
                                        {"addArea.base"},
                                        {"scBar", ChildKind::Container}};
constexpr ChildUse kRowChildren[] = {{"title", ChildKind::Text},
                                     {"num", ChildKind::Text},
                                     {"icon", ChildKind::Container},
                                     {"icon.items", ChildKind::Clip, lootRows::kIconFrames}};
}  // namespace

std::vector<SymbolUse> treasureBoxController::symbolUses() {
  return {{kIcon}, {kWindow, kWindowChildren}, {kRow, kRowChildren}, {kCover}};
}

// `stock_` and `library_` are references, so both objects must outlive the controller; a null
// `stock` selects the shared `TempStore::stock`. The facade and the shell are accepted but not
// kept.
treasureBoxController::treasureBoxController(platform::CallbackScope& scope, dataController*,
                                             std::shared_ptr<platform::DisplayObjectContainer> page, GameShell*,
                                             std::string kind, Stock* stock, ItemSource items,
                                             const platform::Library& library)
    : page_clip(std::move(page)),
      kind_(std::move(kind)),
      stock_(stock ? *stock : TempStore::stock),
      items_(std::move(items)),
      library_(library),
      scope_(scope) {}

treasureBoxController::~treasureBoxController() {
  iconScope_.end();
  iconEnd_.clear();
  // The page clip is shared and can outlive the controller, so the window and cover must be taken
  // off it here.
  closeTreasureBox();
}

// Looked up afresh on each call; null when the page has no such child or it is not a movie clip,
// which callers must check.
std::shared_ptr<platform::MovieClip> treasureBoxController::icon() const {
  return std::dynamic_pointer_cast<platform::MovieClip>(page_clip->findChild(std::string(kIcon)));
}

void treasureBoxController::checkItem() {
  if (auto clip = icon()) clip->setVisible(stock_.isStocked());
}

void treasureBoxController::startAnim(std::function<void()> then) {
  auto clip = icon();
  if (!stock_.isStocked() || !clip) {
    if (clip) clip->setVisible(false);
    if (then) then();
    return;
  }
  clip->setVisible(true);
  // A second call before the first movie ends replaces the first one's
  // continuation: one movie, one continuation.
  iconScope_.begin();
  iconScope_.on(iconEnd_, AnimationEvent::ANIMATION_COMPLETE, [this, then = std::move(then)](platform::Event&) {
    // `then` may drop this controller: nothing of it is touched after.
    auto call = then;
    // Ending the scope may destroy this closure along with its `then`, hence the copy in `call`.
    // It ends before the call, not after, so that a `startAnim` made from within `then` keeps its
    // new watch.
    iconScope_.end();
    if (call) call();
  });
  // The watch is in place before the clip starts to play, so the end of even a very short movie is
  // caught.
  iconEnd_.setMc(clip);
  clip->gotoAndPlay("start");
}

void treasureBoxController::setTreasureBox(platform::Event*) {
  closeTreasureBox();
  // Must follow the close above, which ends this same scope.
  windowScope_.begin();
  cover_ = library_.createAs<platform::DisplayObjectContainer>(kCover);
  // Added before the window, so the cover lies beneath it and above what the page already holds.
  page_clip->addChild(cover_);
  window_ = library_.createAs<platform::DisplayObjectContainer>(kWindow);
  // Centres the window in the layout: a width of 600 gives x = (640 - 600) / 2 = 20.
  window_->setPosition((kLayoutWidth - window_->width()) / 2, (kLayoutHeight - window_->height()) / 2);
  page_clip->addChild(window_);
  windowScope_.on(*window_->child("closeBtn"), platform::PointerEvent::CLICK,
                  [this](platform::Event& e) { closeTreasureBox(&e); });
  window_->childAs<platform::TextField>("exp")->setText(countText(TempStore::mission_exp, Rounding::None));
  rowArea_ = window_->childAs<platform::DisplayObjectContainer>("addArea");
  // Stays hidden until `buildRows` knows the rows and can size it; with no rows it is never shown.
  rowArea_->child("base")->setVisible(false);

  // Both handlers are guarded by the window's scope: rows that arrive after a close are dropped,
  // where `buildRows` would otherwise use a `rowArea_` already reset.
  lootRows::make(stock_, items_)
      .then(windowScope_.guard([this](const std::vector<lootRow>& rows) { buildRows(rows); }))
      .otherwise(windowScope_.guard([this](const platform::Error& e) {
        platform::logLine("treasureBoxController: the run loot's items cannot be shown: " +
                          platform::printableText(e.message()));
        buildRows(lootRows::build(stock_, {}));
      }));
}

void treasureBoxController::buildRows(const std::vector<lootRow>& rows) {
  for (const lootRow& content : rows) {
    auto row = addRow(content.title, content.count);
    auto iconHolder = row->childAs<platform::DisplayObjectContainer>("icon");
    auto frames = row->childAs<platform::MovieClip>("icon.items");
    lootRows::showFrame(*frames, content.label);
    // Card rows keep their labelled frame and their pointer input; the rest of the loop is for the
    // other kinds.
    if (content.kind == lootRow::Kind::Card) continue;
    // Money and the item kinds show their picture, if any, in place of a card frame.
    frames->setVisible(false);
    if (auto picture = lootRows::iconPicture(content, kIconSize)) iconHolder->addChild(picture);
    row->setMouseEnabled(false);
    row->setMouseChildren(false);
  }
  // `front()` below needs at least one row.
  if (rows_.empty()) return;

  const double rowHeight = rows_.front()->height();
  auto base = rowArea_->child("base");
  base->setVisible(true);
  base->setPosition(kRowsX, kRowsTop);
  // The backing grows with the rows up to `maxItemLength`: at a row height of 60, 3 rows give 180
  // and 14 rows give 600.
  base->setHeight(rowHeight * static_cast<double>(std::min<size_t>(rows_.size(), maxItemLength)));
  // A page that is off the stage still gets its rows, but no scroll bar, which needs the stage.
  if (auto* stage = page_clip->stage()) {
    scroll_ = std::make_unique<scrollBar>(window_->childAs<platform::DisplayObjectContainer>("scBar"), rowArea_,
                                          *stage, library_);
    scroll_->setupItem(kViewHeight, rows_.size(), rowHeight, 1, kExtraHeight);
  }
}

std::shared_ptr<platform::DisplayObjectContainer> treasureBoxController::addRow(const std::string& title,
                                                                               double count) {
  auto row = library_.createAs<platform::DisplayObjectContainer>(kRow);
  row->childAs<platform::TextField>("title")->setText(title);
  row->childAs<platform::TextField>("num")->setText(countText(count, Rounding::None));
  // `rows_` does not yet hold this row, so its size is the row's index: at a height of 60 the
  // third row stands at 2 * 60 + 85 = 205.
  row->setPosition(kRowsX, row->height() * static_cast<double>(rows_.size()) + kRowsTop);
  rowArea_->addChild(row);
  rows_.push_back(row);
  return row;
}

void treasureBoxController::closeTreasureBox(platform::Event*) {
  // `window_` is the mark of an open window, which makes repeated closes harmless.
  if (!window_) return;
  windowScope_.end();
  // The bar was built on the window's `scBar` and on the row area, so it goes before either is
  // released.
  if (scroll_) scroll_->deleteBar();
  scroll_.reset();
  for (auto& row : rows_) row->removeFromParent();
  rows_.clear();
  rowArea_.reset();
  window_->removeFromParent();
  window_.reset();
  if (cover_) cover_->removeFromParent();
  cover_.reset();
}

}  // namespace qwd
