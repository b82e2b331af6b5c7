/*
 * Lists the trades of one item category and carries a chosen trade through to its result. The
 * category comes from the previous page or the sort popup, and a load replaces the trade list
 * before the rows are rebuilt from it. A tap on a row fetches the icons of the required items,
 * asks in a dialog, runs the trade, adds it to the player's counter and then shows the result,
 * each step starting when the one before has succeeded. The continuations are bound to the page's
 * scope and so end with the visit.
 */
#include "view/under/game/game_guild_items.h"

#include <algorithm>

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Image.h"
#include "models/statics/ItemType.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "utils/commentUtil.h"
#include "utils/convertBmp.h"
#include "utils/countText.h"
#include "utils/guild/TradeRules.h"
#include "utils/guild/guildObtainedList.h"
#include "utils/imgController.h"
#include "utils/soundUtil.h"
#include "utils/sortList.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"over", "out"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},       {"addArea", ChildKind::Container},
                              {"addArea.base"},                 {"scBar", ChildKind::Container},
                              {"prevBtn", ChildKind::Clip, kHover}, {"sortBtn", ChildKind::Clip, kHover},
                              {"nextP"},                        {"prevP"}};
constexpr ChildUse kRow[] = {{"name_id", ChildKind::Text}, {"discription", ChildKind::Text},
                             {"num", ChildKind::Text},     {"num_title", ChildKind::Text},
                             {"frame", ChildKind::Container}, {"frame.title", ChildKind::Text},
                             {"img", ChildKind::Container},   {"btn"}};
constexpr ChildUse kBadge[] = {{"num", ChildKind::Text}};
constexpr ChildUse kMark[] = {{"count", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"guildItemPage", kPage}, {"guild_item_btn", kRow}, {"guildItemNumMc", kBadge},
                               {"pageCounter", kMark}};

}  // namespace

std::span<const SymbolUse> game_guild_items::symbolUses() { return kUses; }

game_guild_items::game_guild_items(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {
  PageWiring::label(*clip_, "title", TITLE);
  // The dialog helper is made once with the page and outlives a visit, unlike the obtained list,
  // which dataLoading makes and closeContents drops.
  comment_ = std::make_unique<commentUtil>(game_.menuLayer(), &game_);
}

game_guild_items::~game_guild_items() = default;

// The category must be set here before dataLoading runs, since its request is made for this value.
void game_guild_items::openContents() {
  itemBoxType_ = TempStore::getParamsFromPrevPage().get("itemBoxType").textOr("");
  clip_->child("addArea")->setY(kAreaY);
}

void game_guild_items::dataLoading() {
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.autoPageChange(Pages::game_guild, Transition::right); });
  PageWiring::button(scope_, *clip_, "sortBtn", [this] { openCategoryPopup(); });
  // Hides nextP and prevP: the trades show on one page, so the paging never
  // shows or clears rows itself.
  paged_.startPaging(TradeRules::maxItemLength, kMarksY, nullptr, [this] { clearRows(); });
  obtained_ = std::make_unique<guildObtainedList>(scope_, game_.menuLayer());
  // The markers depend on the number of trades, so they and the rows wait for the reply.
  loadTrades([this] {
    paged_.paging()->buildMarkers(TradeRules::pageMarks(trades_.size()));
    paged_.paging()->colourMarkers(0);
    buildRows();
  });
}

// Replaces the trades on success and then runs the continuation. On a failure the old list stays,
// and the retry handed to loadingOut calls this method again with the same continuation. The
// category is read anew at each call, so a retry asks for the one chosen at that time.
void game_guild_items::loadTrades(std::function<void()> then) {
  facade_->getTradeObjects(itemBoxType_)
      .then(scope_.guard([this, then](const std::vector<TradeObject>& trades) {
        trades_ = trades;
        then();
      }))
      .otherwise(scope_.guard([this, then](const platform::Error& e) {
        platform::logLine("game_guild_items: the trades cannot be loaded: " + platform::printableText(e.message()));
        game_.loadingOut(scope_.guard([this, then] { loadTrades(then); }));
      }));
}

// Null until dataLoading has started the paging.
std::shared_ptr<platform::Sprite> game_guild_items::marks() const {
  return paged_.paging() ? paged_.paging()->markers() : nullptr;
}

// Picks the large or the small picture. An image of the trade itself wins, and the item's is not
// tried after it; otherwise the first item to get supplies one. The result is null when neither
// has an image, so callers must allow for that.
std::shared_ptr<platform::BitmapData> game_guild_items::pictureOf(const TradeObject& trade, bool detail) const {
  const auto& own = detail ? trade.detailImageOfItemsToGet : trade.iconImageOfItemsToGet;
  if (own) return own->getBmpData();
  if (trade.itemTypesToGet.empty()) return nullptr;
  const auto& kind = *trade.itemTypesToGet.front();
  const auto& image = detail ? kind.detailImage : kind.iconImage;
  return image ? image->getBmpData() : nullptr;
}

// Rebuilds the rows from trades_. The tap handlers keep an index and look the trade up when
// tapped, so the rows must be rebuilt whenever trades_ is replaced, as both continuations of
// loadTrades do.
void game_guild_items::buildRows() {
  clearRows();
  auto area = clip_->childAs<platform::DisplayObjectContainer>("addArea");
  const auto& library = platform::Library::instance();
  double rowHeight = 0;
  const size_t shown = std::min(trades_.size(), TradeRules::maxItemLength);
  for (size_t k = 0; k < shown; ++k) {
    const auto& trade = trades_[k];
    auto row = library.createAs<platform::DisplayObjectContainer>("guild_item_btn");
    row->setName("row" + std::to_string(k));
    rowHeight = row->height();
    row->setPosition(pagedList::ROW_START_X, rowHeight * static_cast<double>(k) + kRowsTop);
    auto name = row->childAs<platform::TextField>("name_id");
    // Name and description fall back to the first item separately, so a trade that lacks either
    // text must have at least one item to get.
    name->setText(NAME_PREFIX + (trade.name.empty() ? trade.itemTypesToGet.front()->name.str() : trade.name));
    name->setMouseEnabled(false);
    row->childAs<platform::TextField>("discription")
        ->setText(trade.description.empty() ? trade.itemTypesToGet.front()->description.str() : trade.description);
    auto frame = row->childAs<platform::DisplayObjectContainer>("frame");
    // An owned count makes sense for a single kind of item. A trade that gives several kinds hides
    // the count and its caption, and offers a button that lists the contents of one set instead.
    if (trade.itemTypesToGet.size() == 1) {
      const auto owned = facade_->getQuantitiesOwnedOfEachItemTypes(trade.itemTypesToGet);
      row->childAs<platform::TextField>("num")->setText(countText(owned.front(), Rounding::None));
      frame->setVisible(false);
    } else {
      row->child("num")->setVisible(false);
      row->child("num_title")->setVisible(false);
      frame->setVisible(true);
      auto caption = frame->childAs<platform::TextField>("title");
      caption->setText(DETAIL);
      caption->setMouseEnabled(false);
      paged_.rows().scope().on(*frame, platform::PointerEvent::CLICK,
                               [this, k](platform::Event&) { showObtained(trades_[k], 1); });
    }
    // The row's texts and picture let taps through to its button.
    for (const char* text : {"discription", "num", "num_title"}) row->child(text)->setMouseEnabled(false);
    auto img = row->childAs<platform::DisplayObjectContainer>("img");
    img->setMouseChildren(false);
    img->setMouseEnabled(false);
    if (auto picture = pictureOf(trade, false)) {
      auto bitmap = std::make_shared<platform::Bitmap>(picture, platform::Bitmap::PixelSnapping::Auto, true);
      // Shifting by half the size centres the picture on the origin of its holder: one of 80 by 80
      // goes to -40, -40.
      bitmap->setPosition(-picture->width() / 2, -picture->height() / 2);
      img->addChild(bitmap);
    }
    // A quantity of 1 gets no badge, while 3 gets one reading 3. The converter is kept along with
    // the row because its bitmap has to be deleted through it later.
    if (!trade.quantitiesToGet.empty() && trade.quantitiesToGet.front() > 1) {
      auto badge = library.createAs<platform::DisplayObjectContainer>("guildItemNumMc");
      badge->childAs<platform::TextField>("num")->setText(countText(trade.quantitiesToGet.front(), Rounding::None));
      auto converter = std::make_unique<convertBmp>();
      auto picture = converter->convertToBmp(badge);
      picture->setPosition(-picture->width() / 2, -picture->height() / 2);
      img->addChild(picture);
      badges_.push_back(std::move(converter));
    }
    auto btn = row->child("btn");
    btn->setButtonMode(true);
    paged_.rows().scope().on(*btn, platform::PointerEvent::CLICK, [this, k](platform::Event&) { openTradeDialog(k); });
    paged_.rows().add(*area, row);
  }
  paged_.layOut(area, 0, kViewHeight, rowHeight, kExtraHeight);
}

// The rows go first, so no row still shows a badge when the badge bitmaps are deleted.
void game_guild_items::clearRows() {
  paged_.clearRows();
  for (auto& converter : badges_) converter->deleteBmp();
  badges_.clear();
}

// Needs at least one item to get and one quantity; the first of each makes up the text.
std::string game_guild_items::itemTextOf(const TradeObject& trade) const {
  const auto& first = *trade.itemTypesToGet.front();
  return TradeRules::itemText(trade.name, first.name.str(), trade.quantitiesToGet.front());
}

// Gives the settings shared by the question and the result dialogs. Each call makes a new object,
// so a caller can change the height or add actions without touching another dialog. A quantity of
// 5 is passed on as 5, but a quantity of 1 becomes 0.
std::shared_ptr<DialogOptions> game_guild_items::tradeOptions(const TradeObject& trade) const {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->height = 150;
  options->img = pictureOf(trade, true);
  options->img_num = trade.quantitiesToGet.front() > 1 ? trade.quantitiesToGet.front() : 0;
  options->item_name = itemTextOf(trade);
  return options;
}

void game_guild_items::openTradeDialog(size_t index) {
  if (index >= trades_.size()) return;
  // The trade is copied because trades_ may be replaced by another category while the icons are
  // loading.
  const TradeObject trade = trades_[index];
  facade_->getIconBmpsOfEachItemType(trade.itemTypesRequired)
      .then(scope_.guard([this, trade](const std::vector<std::shared_ptr<platform::BitmapData>>& icons) {
        askTrade(trade, icons);
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("game_guild_items: the icons of a trade cannot be loaded: " +
                          platform::printableText(e.message()));
        // No retry is handed over here, unlike in loadTrades; the player taps the row again.
        game_.loadingOut();
      }));
}

// Builds the list of required items and opens the dialog that TradeRules::decide picks. The
// required items, their quantities, the owned counts and the icons are matched by index.
void game_guild_items::askTrade(const TradeObject& trade,
                                const std::vector<std::shared_ptr<platform::BitmapData>>& icons) {
  const double tradable = facade_->getNumberOfSetsTradable(trade.itemTypesRequired, trade.quantitiesRequired);
  const auto owned = facade_->getQuantitiesOwnedOfEachItemTypes(trade.itemTypesRequired);
  requiredRows_.clear();
  imgController images;
  for (size_t i = 0; i < trade.itemTypesRequired.size(); ++i) {
    DialogItemRow row;
    row.name = trade.itemTypesRequired[i]->name.str();
    // The last argument is the same for all rows: it tells whether one whole set can be paid for,
    // not whether this item alone suffices.
    row.needAndHave = TradeRules::requiredLine(trade.quantitiesRequired[i], owned[i], tradable >= 1);
    // A missing, null or empty icon leaves the row without a picture, but its text still appears.
    if (i < icons.size() && icons[i] && icons[i]->width() > 0) row.iconBmp = images.resize(*icons[i], kIconSize, kIconSize);
    requiredRows_.push_back(std::move(row));
  }
  // This is the counter that runCounter raises under the same key. It holds sets and not dialogs,
  // so a bulk trade counts in full towards the limit. With no player it is taken as 0.
  const double traded = Me::my ? Me::my->getCountByKey(Me::counterName_general, "trade/" + trade.staticID) : 0;
  const auto decision = TradeRules::decide(trade.availableCount, traded, tradable);
  auto options = tradeOptions(trade);
  switch (decision.ask) {
    case TradeRules::Ask::Limit:
      comment_->commentWindow(TradeRules::LIMIT_REACHED, false, options);
      return;
    case TradeRules::Ask::Short:
      options->itemList = requiredRows_;
      comment_->commentWindow(TradeRules::ITEMS_SHORT, false, options);
      return;
    case TradeRules::Ask::OneSet:
      options->itemList = requiredRows_;
      options->action = scope_.guard([this, trade](const std::vector<DialogArg>&) { runTrade(trade, 1); });
      comment_->commentWindow(TradeRules::ASK_TRADE, true, options);
      return;
    case TradeRules::Ask::ThreeButtons:
      options->itemList = requiredRows_;
      options->size = commentUtil::LITTLE;
      // The labels and the handlers are matched by position: one set, the bulk number of sets, and
      // closing the dialog. Each button has its own handler, so no common action is set.
      options->btn_num = 3;
      options->funcMenu = {TradeRules::TRADE_ONE, TradeRules::TRADE_FIVE, TradeRules::NO};
      options->func = {scope_.guard([this, trade](platform::Event&) { runTrade(trade, 1); }),
                       scope_.guard([this, trade](platform::Event&) { runTrade(trade, TradeRules::kSetsForBulk); }),
                       scope_.guard([this](platform::Event&) { comment_->closeCommentWindow(); })};
      comment_->commentWindow(TradeRules::ASK_TRADE, true, options);
      return;
  }
}

// Exchanges the items and goes on to the counter only after success. A failure offers the same
// trade with the same number of sets again.
void game_guild_items::runTrade(const TradeObject& trade, double sets) {
  if (!Me::my) return;
  facade_->doTrade(trade, sets).then(scope_.guard([this, trade, sets] { runCounter(trade, sets); }),
            scope_.guard([this, trade, sets](const platform::Error&) {
              game_.loadingOut(scope_.guard([this, trade, sets] { runTrade(trade, sets); }));
            }));
}

// Kept apart from runTrade so that a failed count is retried by itself: repeating the whole trade
// would exchange the items a second time.
void game_guild_items::runCounter(const TradeObject& trade, double sets) {
  // With no player a rejected promise stands in for the request, so this case takes the same retry
  // path as a failed call.
  const platform::Promise<void> call =
      Me::my ? Me::my->addToCounter(Me::counterName_general, platform::Record{{"trade/" + trade.staticID, sets}})
             : platform::Promise<void>::rejected(platform::Error("game_guild_items: no player signed in"));
  call.then(scope_.guard([this, trade, sets] { showResult(trade, sets); }),
            scope_.guard([this, trade, sets](const platform::Error&) {
              game_.loadingOut(scope_.guard([this, trade, sets] { runCounter(trade, sets); }));
            }));
}

void game_guild_items::showResult(const TradeObject& trade, double sets) {
  auto options = tradeOptions(trade);
  options->height = 50;
  // The text names one item, so the full list follows when there is more to tell. One set of a
  // single kind ends with the notice; one set of two kinds, or a bulk trade, opens the list as the
  // dialog's action.
  const bool listAfter = sets >= TradeRules::kSetsForBulk || trade.itemTypesToGet.size() > 1;
  if (listAfter)
    options->action = scope_.guard([this, trade, sets](const std::vector<DialogArg>&) { showObtained(trade, sets); });
  comment_->commentWindow(TradeRules::resultText(itemTextOf(trade), sets), false, options);
}

// Serves both the contents button of a row, with one set, and the end of a trade, with the sets
// just traded. It asks the facade what the trade gives and does not trade anything itself.
void game_guild_items::showObtained(const TradeObject& trade, double sets) {
  const Stock goods = facade_->getGivenObjectsAsStock(trade, sets);
  goods.getItemStockedObjects()
      .then(scope_.guard([this](const std::vector<ItemOwnedObject>& items) {
        if (obtained_) obtained_->open(items);
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("game_guild_items: the obtained list cannot be shown: " +
                          platform::printableText(e.message()));
        game_.loadingOut();
      }));
}

void game_guild_items::openCategoryPopup() {
  std::vector<sortList::Handler> handlers;
  // This starting value is passed on when the current category is not among the ordered ones;
  // otherwise the index of the match replaces it.
  int marked = 6;
  for (size_t i = 0; i < ItemType::effectsOrdered.size(); ++i) {
    const std::string category(ItemType::effectsOrdered[i]);
    if (category == itemBoxType_) marked = static_cast<int>(i);
    // The handlers are in the order of effectsOrdered, which is also what the marked index counts
    // in.
    handlers.push_back(scope_.guard([this, category](platform::Event&) { chooseCategory(category); }));
  }
  paged_.popup().addSortWindow("itemSortPage", std::move(handlers), marked, "trade");
}

// The category is set before the load because loadTrades reads it from the member. The popup is
// removed after the reply, once the new rows stand; if the load fails, it is not removed until a
// retry succeeds.
void game_guild_items::chooseCategory(const std::string& category) {
  itemBoxType_ = category;
  loadTrades([this] {
    soundUtil().setSound();
    buildRows();
    paged_.popup().deleteBtn();
    paged_.paging()->colourMarkers(0);
  });
}

void game_guild_items::closeContents() {
  paged_.close();
  // The list is closed before it is dropped, and may be null when dataLoading has not run. The
  // dialog helper is closed but kept for the next visit.
  if (obtained_) obtained_->close();
  obtained_.reset();
  if (comment_) comment_->closeCommentWindow();
}

}  // namespace qwd
