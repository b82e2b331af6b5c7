/*
 * Runs the item box: a sliding panel of item lists, from which an item is used or sold. Opening it
 * loads the lists and buildLists makes the rows; a press on a cell goes to choose, which asks in a
 * dialog. A confirmed use goes through confirmUse, the closing slide, consume and applyUse in that
 * order, so the item is spent after the panel has shut and takes effect after it is spent.
 * useRunning_ covers that whole path and consumeStarted_ its part from consume on. A sale goes
 * through askSale and sell with the panel open.
 */
#include "view/up/item_page.h"

#include <cmath>

#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/ItemType.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/scrollBar.h"
#include "utils/soundUtil.h"

namespace qwd {

namespace {

// The two frames of a cell: buildLists picks on when the current page admits the item and off when
// it does not.
constexpr std::string_view kCellFrames[] = {"on", "off"};
constexpr ChildUse kPanel[] = {{"slideBtn", ChildKind::Clip},  {"slideBtn.btnText", ChildKind::Text},
                               {"addArea", ChildKind::Container}, {"addArea.base", ChildKind::Any},
                               {"scBar", ChildKind::Container}, {"cp", ChildKind::Text},
                               {"money", ChildKind::Text}};
constexpr ChildUse kRowTitle[] = {{"name_id", ChildKind::Text}};
constexpr ChildUse kTabButton[] = {{"name_id", ChildKind::Text}};
constexpr ChildUse kCell[] = {
    {"quantity", ChildKind::Text}, {"name_id", ChildKind::Text}, {"img", ChildKind::Container},
    {"item", ChildKind::Clip, kCellFrames}};
constexpr SymbolUse kUses[] = {
    {"itemBoxPage"},           {"itemBoxMc", kPanel},   {"itemBox_list_btn"},
    {"itemBoxThumTitleMc", kRowTitle}, {"itemBoxBtnThum", kTabButton},
    {"itemBoxThumMc", kCell},  {"nextSBtn"},            {"prevSBtn"},
};

// The list window of the panel: the chosen row shows, the others and the
// cells of the other pages are clipped.
constexpr double kMaskTop = 30, kMaskHeight = 225, kMaskWidth = 600;
constexpr double kViewHeight = 150;
// The title is placed relative to its row, so its negative y puts it above the row's origin.
constexpr double kTabY = 265, kRowTop = 103, kTitleX = 231, kTitleY = -61, kCellX = 35, kCellY = 26;

// The path may be dotted, as in slideBtn.btnText, to reach a nested child.
std::shared_ptr<platform::TextField> text(const platform::DisplayObjectContainer& c, std::string_view path) {
  return c.childAs<platform::TextField>(path);
}

}  // namespace

std::span<const SymbolUse> item_page::symbolUses() { return kUses; }

item_page::item_page(std::shared_ptr<platform::MovieClip> clip, dataController*, PageShell& game,
                     itemEffectController::CurrentPage currentPage)
    : clip_(std::move(clip)),
      game_(game),
      dispatcher_(std::move(currentPage), game),
      comment_(std::make_unique<commentUtil>(clip_, &game)),
      sound_(std::make_shared<soundUtil>()) {
  const auto& lib = platform::Library::instance();
  panel_ = lib.createAs<platform::MovieClip>("itemBoxMc");
  panel_->setName("itemBoxMc");
  panel_->setPosition(CLOSED, kPanelY);
  clip_->addChild(panel_);
  // The bar stays hidden because the rows move by the tab buttons, not by dragging.
  panel_->child("scBar")->setVisible(false);

  auto mask = std::make_shared<platform::Shape>();
  mask->graphics().beginFill(0xFFFFFF);
  // Leaves y 30 to 255 of the panel visible. The tab buttons at y 265 lie below that and are
  // children of the panel itself, outside the masked area.
  mask->graphics().drawRect(0, kMaskTop, kMaskWidth, kMaskHeight);
  mask->graphics().endFill();
  panel_->addChild(mask);
  panel_->child("addArea")->setMask(mask);
  listMask_ = mask;

  blockLayer_ = std::make_shared<platform::Sprite>();
  blockLayer_->setName("blockLayer");
  // Alpha 0 keeps the layer invisible, while its filled area of 640 by 960 still catches presses.
  blockLayer_->graphics().beginFill(0x000000, 0);
  blockLayer_->graphics().drawRect(0, 0, 640, 960);
  blockLayer_->graphics().endFill();
  blockLayer_->setMouseEnabled(true);

  // Kept in its own subscription rather than in listScope_, so rebuilding the lists does not
  // affect the tab.
  tabPress_ = panel_->child("slideBtn")->addEventListener(platform::PointerEvent::MOUSE_DOWN,
                                                         scope_.guard([this](platform::Event&) { slideItemBox(); }));
}

item_page::~item_page() {
  scope_.end();
  // The blocking layer hangs in the shell's menu layer, not under clip_, so it must be taken off
  // explicitly.
  removeBlock();
}

// Read anew on each call and possibly null; loadLists, confirmUse and sell test for that.
dataController* item_page::facade() const { return dataController::instance; }

void item_page::setLabel() { text(*panel_, "slideBtn.btnText")->setText(LABEL); }

// --- Slides ------------------------------------------------------------------

void item_page::slideTo(double x) {
  platform::removeTweens(*panel_);
  // Whichever slide ends last (a battle page may hide the panel while it
  // closes) starts the use that waits for the panel to be shut.
  auto vars = platform::TweenVars().to("x", x).time(kSlideSeconds).transition("linear").onComplete(
      scope_.guard([this] {
        if (useRunning_ && !consumeStarted_) {
          // Set before consume runs, so that a slide which ends while the request is still
          // pending, say after hideMenu, does not spend the item a second time.
          consumeStarted_ = true;
          consume();
        }
      }));
  scope_.tween(*panel_, vars);
}

// Does nothing while a use is running. Otherwise the current x decides: a panel caught in
// mid-closing is still left of OPEN, so a press opens it again.
void item_page::slideItemBox() {
  if (useRunning_) return;
  sound_->setSound();
  if (panel_->x() < OPEN) {
    loadLists();
    slideTo(OPEN);
    addBlock();
    return;
  }
  closePanel(false);
}

// Pass true to leave the blocking layer up after the panel closes, as confirmUse does until the
// effect is due.
void item_page::closePanel(bool keepBlocking) {
  slideTo(CLOSED);
  // The paging buttons are children of clip_, not of the panel, so they do not slide away with it.
  // They are null until buildLists has run.
  if (next_) next_->setVisible(false);
  if (prev_) prev_->setVisible(false);
  if (!keepBlocking) removeBlock();
}

void item_page::hideMenu() {
  slideTo(HIDDEN);
  if (next_) next_->setVisible(false);
  if (prev_) prev_->setVisible(false);
  // During a use the layer must stay; applyUse removes it.
  if (!useRunning_) removeBlock();
}

// Brings the panel to CLOSED, not to OPEN: from there slideItemBox can open it. It loads no lists.
void item_page::openMenu() {
  slideTo(CLOSED);
  if (next_) next_->setVisible(false);
  if (prev_) prev_->setVisible(false);
  if (!useRunning_) removeBlock();
}

void item_page::addBlock() {
  // Taken off first, so the layer is added afresh even if it was already in place.
  removeBlock();
  game_.menuLayer()->addChild(blockLayer_);
}

// Does nothing when the layer has no parent, so the many closing paths can call it without
// checking.
void item_page::removeBlock() {
  if (blockLayer_ && blockLayer_->parent()) blockLayer_->removeFromParent();
}

// Moves the strip of the current tab sideways; page 2 ends at x -2 * kPageWidth. The mask clips
// the cells of the other pages.
void item_page::movBar(double page) {
  if (tab_ >= strips_.size()) return;
  scope_.tween(*strips_[tab_], platform::TweenVars().to("x", -kPageWidth * page).time(1));
}

// --- The lists -----------------------------------------------------------------

void item_page::loadLists() {
  // The chosen item belongs to the lists about to be replaced, so the choice is dropped even if
  // the new load fails.
  clearChoice();
  dataController* f = facade();
  if (!f) return;
  std::vector<std::string> types;
  // The types are asked for in the order of kTabs, and buildLists relies on this when it pairs
  // list t with tab t.
  for (const Tab& t : kTabs) types.emplace_back(t.type);
  f->getMyItems(types).then(
      scope_.guard([this](const std::vector<std::vector<ItemOwnedObject>>& lists) { buildLists(lists); }),
      scope_.guard([](const platform::Error& e) {
        // The lists shown stay as they were.
        platform::logLine(std::string("item box: the lists could not be made: ") + e.what());
      }));
}

void item_page::clearRows() {
  // The listeners of tabs, cells and paging buttons have a scope of their own, because scope_
  // carries slides and pending requests that must outlast a rebuild.
  listScope_.begin();
  // The bar is taken down before its object is dropped and before the rows it moves are removed.
  if (scroll_) scroll_->deleteBar();
  scroll_.reset();
  for (const auto& row : rows_) row->removeFromParent();
  for (const auto& b : tabButtons_) b->removeFromParent();
  rows_.clear();
  strips_.clear();
  tabButtons_.clear();
  cells_.clear();
  if (next_) next_->removeFromParent();
  if (prev_) prev_->removeFromParent();
  next_.reset();
  prev_.reset();
}

// Replaces everything from the previous load. lists_, rows_, strips_, tabButtons_ and cells_ are
// all indexed by tab, so each pass of the loop must add one element to the last four.
void item_page::buildLists(std::vector<std::vector<ItemOwnedObject>> lists) {
  clearRows();
  // Pads a short answer with empty lists, so lists_[t] exists for every tab.
  lists.resize(kTabs.size());
  lists_ = std::move(lists);
  const auto& lib = platform::Library::instance();
  auto area = panel_->childAs<platform::DisplayObjectContainer>("addArea");

  double rowsHeight = 0;
  for (size_t t = 0; t < kTabs.size(); ++t) {
    auto row = lib.createAs<platform::DisplayObjectContainer>("itemBox_list_btn");
    // With a row height of 45, the rows stand at y 103, 153 and so on, 50 apart.
    row->setY((row->height() + 5) * static_cast<double>(t) + kRowTop);
    rowsHeight += row->height() + 5;
    auto title = lib.createAs<platform::DisplayObjectContainer>("itemBoxThumTitleMc");
    title->setName("itemBoxThumTitleMc");
    title->setPosition(kTitleX, kTitleY);
    text(*title, "name_id")->setText(kTabs[t].label);
    row->addChild(title);
    auto strip = std::make_shared<platform::Sprite>();
    row->addChild(strip);
    area->addChild(row);
    rows_.push_back(row);
    strips_.push_back(strip);

    auto button = lib.createAs<platform::MovieClip>("itemBoxBtnThum");
    button->setPosition((button->width() + 5) * static_cast<double>(t) + 40, kTabY);
    text(*button, "name_id")->setText(kTabs[t].label);
    // Keeps the label from taking the press meant for the button.
    text(*button, "name_id")->setMouseEnabled(false);
    button->gotoAndStop("out");
    panel_->addChild(button);
    tabButtons_.push_back(button);
    listScope_.on(*button, platform::PointerEvent::MOUSE_DOWN,
                           [this, t](platform::Event&) { chooseTab(t, true); });

    std::vector<std::shared_ptr<platform::MovieClip>> cells;
    for (size_t i = 0; i < lists_[t].size(); ++i) {
      const ItemOwnedObject& item = lists_[t][i];
      auto cell = lib.createAs<platform::MovieClip>("itemBoxThumMc");
      cell->setPosition(kCellPitch * static_cast<double>(i) + kCellX, kCellY);
      text(*cell, "quantity")->setText(countText(item.quantity, Rounding::Floor));
      text(*cell, "name_id")->setText(item.name_id);
      // An item without a picture still gets its cell, just with no icon.
      if (item.img) {
        auto icon = std::make_shared<platform::Bitmap>(item.img);
        icon->setSmoothing(true);
        cell->childAs<platform::DisplayObjectContainer>("img")->addChild(icon);
      }
      auto target = cell->childAs<platform::MovieClip>("item");
      // The frame reflects the page as it was when the lists were built. choose asks again at the
      // press, and also looks at isAvailableForUse.
      target->gotoAndStop(dispatcher_.checkUsedPlace(item) == 0 ? "off" : "on");
      listScope_.on(*target, platform::PointerEvent::MOUSE_DOWN, [this, t, i](platform::Event&) {
        // Looks the item up by index at the press, with a bounds check, instead of keeping a
        // reference into lists_, which a reload replaces.
        if (t < lists_.size() && i < lists_[t].size()) choose(lists_[t][i]);
      });
      strip->addChild(cell);
      cells.push_back(cell);
    }
    cells_.push_back(std::move(cells));
  }
  // Makes base as tall as all the rows together, gaps included.
  area->child("base")->setHeight(rowsHeight);

  // The scroller needs the stage; without one scroll_ stays null and chooseTab skips the
  // scrolling.
  if (auto* stage = clip_->stage()) {
    scroll_ = std::make_unique<scrollBar>(panel_->childAs<platform::DisplayObjectContainer>("scBar"), area, *stage);
    scroll_->setupItem(kViewHeight, kTabs.size(), kRowOffset, 1, 0, false);
    // The rows move only when a tab button is chosen.
    scroll_->stopScroll();
  }

  next_ = lib.createAs<platform::MovieClip>("nextSBtn");
  next_->setName("nextSBtn");
  next_->setPosition(530, 330);
  prev_ = lib.createAs<platform::MovieClip>("prevSBtn");
  prev_->setName("prevSBtn");
  prev_->setPosition(20, 330);
  clip_->addChild(next_);
  clip_->addChild(prev_);
  listScope_.on(*next_, platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    sound_->setSound();
    // Checks the limit itself rather than relying on showPaging having hidden the button.
    if (page_ >= maxPage_) return;
    page_ += 1;
    movBar(page_);
    showPaging();
  });
  listScope_.on(*prev_, platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    sound_->setSound();
    if (page_ <= 0) return;
    page_ -= 1;
    movBar(page_);
    showPaging();
  });
  tab_ = 0;
  // Passing false selects the first tab without a sound and without moving the scroller just
  // built.
  chooseTab(0, false);
  showCounts();
}

// Selects a tab and shows its first page. withSound also governs the scrolling: a press passes
// true, the initial selection false.
void item_page::chooseTab(size_t tab, bool withSound) {
  if (tab >= strips_.size()) return;
  for (const auto& b : tabButtons_) b->gotoAndStop("out");
  if (tab_ < strips_.size()) {
    // Stops the old strip in mid-move and puts it back at 0, so that returning to that tab starts
    // at its first page.
    platform::removeTweens(*strips_[tab_]);
    strips_[tab_]->setX(0);
  }
  tab_ = tab;
  if (withSound) sound_->setSound();
  if (scroll_ && withSound) scroll_->movBarAuto(kRowOffset * static_cast<double>(tab));
  tabButtons_[tab]->gotoAndStop("over");
  page_ = 0;
  const size_t n = lists_[tab].size();
  // The index of the last page, from 0. If kPerPage were 5, five items would give floor(4 / 5) = 0
  // and six floor(5 / 5) = 1. An empty list is handled apart because n - 1 would wrap around for
  // an unsigned 0.
  maxPage_ = n == 0 ? 0 : std::floor(static_cast<double>(n - 1) / kPerPage);
  strips_[tab]->setX(0);
  showPaging();
}

// A button shows just when there is a page in its direction, so a list of one page shows neither.
void item_page::showPaging() {
  if (next_) next_->setVisible(page_ < maxPage_);
  if (prev_) prev_->setVisible(page_ > 0);
}

void item_page::showCounts() {
  // Without a player the two texts keep what they last showed.
  if (!Me::my) return;
  text(*panel_, "cp")->setText(countText(Me::my->numOfCrystals(), Rounding::Floor));
  text(*panel_, "money")->setText(countText(Me::my->money, Rounding::Floor));
}

std::shared_ptr<platform::MovieClip> item_page::cell(size_t tab, size_t index) const {
  // Gives null for an index outside the lists built, which covers the time before the first load
  // and after clearRows.
  if (tab >= cells_.size() || index >= cells_[tab].size()) return nullptr;
  return cells_[tab][index];
}

std::shared_ptr<platform::MovieClip> item_page::tabButton(size_t tab) const {
  return tab < tabButtons_.size() ? tabButtons_[tab] : nullptr;
}

// --- Choosing, using and selling -----------------------------------------------

void item_page::clearChoice() {
  useItem_.reset();
  useNum_ = 0;
  saleItem_.reset();
}

// Remembers the item and asks what to do with it, with one of four dialogs depending on whether it
// can be used, sold, both or neither. Use needs the item's own flag and the page's consent; sale
// needs a page that allows it and a price above 0. A priced item on a page with the field dungeons
// is therefore never offered for sale.
void item_page::choose(const ItemOwnedObject& item) {
  if (useRunning_) return;
  sound_->setSound();
  const double num = dispatcher_.checkUsedPlace(item);
  const bool usable = item.isAvailableForUse && num != 0;
  const bool sellable = dispatcher_.checkSellPlace(item) && item.price > 0;
  // A copy, so the choice does not depend on lists_ staying unchanged while the dialog is open.
  useItem_ = item;
  useNum_ = num;
  if (sellable) saleItem_ = item;

  auto options = std::make_shared<DialogOptions>();
  options->size = commentUtil::BIG;
  options->height = 150;
  options->img = item.detail_img;
  options->item_name = item.name_id;
  auto cancel = scope_.guard([this](const std::vector<DialogArg>&) { clearChoice(); });
  if (sellable && usable) {
    options->btn_num = 3;
    // funcMenu and func are matched by position, so labels and handlers must keep the same order.
    options->funcMenu = {YES, SELL, NO};
    options->func = {scope_.guard([this](platform::Event&) { confirmUse(); }),
                     scope_.guard([this](platform::Event&) { askSale(); }),
                     scope_.guard([this](platform::Event&) {
                       clearChoice();
                       comment_->closeCommentWindow();
                     })};
    comment_->commentWindow(USE_QUESTION + item.detail, true, options);
  } else if (sellable) {
    options->action = scope_.guard([this](const std::vector<DialogArg>&) { askSale(); });
    options->no_action = cancel;
    comment_->commentWindow(SELL_QUESTION + item.detail, true, options);
  } else if (usable) {
    options->action = scope_.guard([this](const std::vector<DialogArg>&) { confirmUse(); });
    options->no_action = cancel;
    comment_->commentWindow(USE_QUESTION + item.detail, true, options);
  } else {
    // With nothing to offer, the dialog just describes the item, and its one button clears the
    // choice.
    options->action = cancel;
    comment_->commentWindow(DESCRIPTION + item.detail + NOT_HERE, false, options);
  }
}

// Makes the last checks while the item is still unspent: first the card limit, then the page's own
// refusal. Either one clears the choice and shows its reason, and the panel stays open.
void item_page::confirmUse() {
  if (!useItem_ || useRunning_) return;
  // Applies when the page names a card, which happens on the card detail page. With no facade the
  // test is skipped.
  if (auto card = dispatcher_.getCardOwnedID(); card && facade() &&
                                                !facade()->isTheItemAvailableForTheCard(*card, useItem_->itemTypeSID)) {
    clearChoice();
    auto options = std::make_shared<DialogOptions>();
    options->size = commentUtil::BIG;
    options->height = 150;
    comment_->commentWindow(CARD_LIMIT, false, options);
    return;
  }
  if (const std::string why = dispatcher_.refusal(*useItem_); !why.empty()) {
    clearChoice();
    auto options = std::make_shared<DialogOptions>();
    options->size = commentUtil::BIG;
    options->height = 150;
    comment_->commentWindow(why, false, options);
    return;
  }
  comment_->closeCommentWindow();
  // From here until the effect has run, the blocking layer stays and the
  // tab does nothing.
  useRunning_ = true;
  // useRunning_ must be set before this call, because the end of the closing slide reads it to
  // decide whether to start consume.
  closePanel(true);
}

void item_page::consume() {
  // With nothing chosen, the use ends here: both flags and the blocking layer are cleared, or the
  // tab would stay dead.
  if (!useItem_) {
    useRunning_ = false;
    consumeStarted_ = false;
    removeBlock();
    return;
  }
  // The stone's use is the top menu bar's refill, which spends the stone.
  if (useItem_->itemTypeSID == ItemType::CREDIT) {
    applyUse();
    return;
  }
  // Having no player becomes a rejected promise, so it takes the same path as a failed request.
  platform::Promise<void> call = Me::my ? Me::my->consumeItem(useItem_->itemTypeSID, 1)
                                        : platform::Promise<void>::rejected(platform::Error("nobody is signed in"));
  call.then(scope_.guard([this] { applyUse(); }),
            scope_.guard([this](const platform::Error&) {
              // useItem_ and both flags are left as they are, so the callback can call consume
              // again for the same item.
              game_.loadingOut(scope_.guard([this] { consume(); }));
            }));
}

// Needs useItem_ to be set. The item is copied first because clearChoice empties it.
void item_page::applyUse() {
  const ItemOwnedObject item = *useItem_;
  clearChoice();
  useRunning_ = false;
  consumeStarted_ = false;
  removeBlock();
  // Comes last, so that whatever the effect sets off finds the item box idle and the screen
  // unblocked.
  dispatcher_.setItem(item);
}

// Replaces the first question with a second one that names the price. saleItem_ is kept until the
// sale succeeds or is declined.
void item_page::askSale() {
  if (!saleItem_) return;
  comment_->closeCommentWindow();
  auto options = std::make_shared<DialogOptions>();
  options->size = commentUtil::BIG;
  options->height = 150;
  options->img = saleItem_->detail_img;
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { sell(); });
  options->no_action = scope_.guard([this](const std::vector<DialogArg>&) { clearChoice(); });
  comment_->commentWindow(PRICE + countText(saleItem_->price, Rounding::Floor) + SURE + saleItem_->name_id + SELL_END,
                          true, options);
}

void item_page::sell() {
  dataController* f = facade();
  if (!saleItem_ || !f) return;
  f->sellItems(*saleItem_).then(scope_.guard([this] {
    clearChoice();
    comment_->closeCommentWindow();
    removeBlock();
    // Loading again brings in the new quantities, and buildLists then refreshes the money and
    // crystal texts.
    loadLists();
  }),
                                scope_.guard([this](const platform::Error&) {
                                  // saleItem_ is still set after a failure, so the callback can
                                  // repeat the same sale.
                                  game_.loadingOut(scope_.guard([this] { sell(); }));
                                }));
}

void item_page::closeContents() {
  clearRows();
  // Drops the tab's listener, which the constructor alone sets up, so the tab no longer responds
  // after this.
  tabPress_ = {};
  removeBlock();
}

}  // namespace qwd
