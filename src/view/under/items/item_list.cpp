/*
 * Lists the player's cards in pages of rows, sorted by a remembered order, and opens the detail
 * page of the one pressed. The sorted vector `cards_` is the single source for the rows: paging
 * asks for an index range, and the rows of that range are built hidden, filled and revealed
 * together once their pictures have settled. Choosing another order sorts the same vector again
 * and restarts the display from it. Paging is set up when the page opens, but rows appear only
 * after the cards have loaded.
 */
#include "view/under/items/item_list.h"

#include "connector/Logger.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "utils/cardImgController.h"
#include "utils/countText.h"
#include "utils/sortList.h"
#include "view/under/items/cardSort.h"
#include "view/under/items/itemsKit.h"
#include "view/up/PageWiring.h"

namespace qwd {

using platform::DisplayObjectContainer;
using platform::Event;
using platform::PointerEvent;

namespace {
// These frame names are also sort keys: `showRows` sends the clip to the frame named by `key_`, so
// a new order needs a frame of the same name.
constexpr std::string_view kParamsLabels[] = {"rareheight", "rarelow", "lvheight", "lvlow", "element", "style", "init"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},       {"addArea", ChildKind::Container},
                              {"addArea.base", ChildKind::Any}, {"scBar", ChildKind::Container},
                              {"max_member", ChildKind::Text},  {"max_title", ChildKind::Text},
                              {"nextP", ChildKind::Any},        {"prevP", ChildKind::Any},
                              {"prevBtn", ChildKind::Any},      {"prevBtn.btnText", ChildKind::Text},
                              {"sortBtn", ChildKind::Any},      {"sortBtn.btnText", ChildKind::Text}};
constexpr ChildUse kRow[] = {{"img", ChildKind::Container}, {"name_id", ChildKind::Text},
                             {"lv", ChildKind::Text},       {"element", ChildKind::Container},
                             {"params", ChildKind::Clip, kParamsLabels}, {"params.txt", ChildKind::Text},
                             {"btn", ChildKind::Any}};
constexpr SymbolUse kUses[] = {{"itemList", kPage}, {"item_list_btn", kRow}, {"maxFlag"},     {"favoriteFlag"},
                               {"newFlag"},          {"mark_fire"},   {"mark_water"},
                               {"mark_earth"},       {"mark_window"},         {"mark_light"},  {"mark_dark"},
                               {"mark_none"}};

// The caption before the value a row shows for the order.
std::string shownCaption(std::string_view key) {
  // "init", "lvheight" and "lvlow" have no case of their own and reach the last line, so they show
  // the level caption. The two rarity orders get none.
  if (key == "element") return "属性:";
  if (key == "rareheight" || key == "rarelow") return "";
  if (key == "style") return "職業:";
  return "lv.";
}
// The value in the player's words: the element's and the job's names.
std::string shownText(std::string_view key, const CardOwnedObject& card) {
  if (key == "element") return itemsKit::elementName(card.element);
  if (key == "style") return itemsKit::jobName(card.style);
  return cardSort::shownValue(key, card);
}
}  // namespace

std::span<const SymbolUse> item_list::symbolUses() { return kUses; }

item_list::item_list(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {}

item_list::~item_list() = default;

void item_list::openContents() {
  params_ = TempStore::getParamsFromPrevPage();
  pictures_ = std::make_unique<cardImgController>("solider_list");
  // A placeholder order until `load` reads the stored one.
  key_ = "init";
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  PageWiring::label(*clip_, "sortBtn.btnText", "並び替え");
  PageWiring::label(*clip_, "max_title", "所持数");
  PageWiring::label(*clip_, "max_member", "");
  // This only registers how rows are built and removed; nothing is built before the card count is
  // passed on in `load`.
  paged_.startPaging(kPageSize, 810, [this](size_t start, size_t end) { showRows(start, end); },
                     [this] { removeRows(); });
}

void item_list::dataLoading() {
  if (!facade_) return;
  load();
}

void item_list::load() {
  facade_->getMemberDataArray("list")
      .then(scope_.guard([this](const std::vector<CardOwnedObject>& cards) {
              cards_ = cards;
              // The stored order is read and applied before the paging gets the count, because
              // rows address the cards by their position after sorting.
              key_ = cardSort::memoryOf(kSortContext).load();
              cardSort::sort(cards_, key_);
              // With 45 cards and room for 100 the label reads "45/100"; without a player the
              // capacity shows as 0.
              const double box = Me::my ? Me::my->cardBoxMax() : 0;
              PageWiring::label(*clip_, "max_member",
                                std::to_string(cards_.size()) + "/" + countText(box, Rounding::None));
              // The buttons are wired only on success, so failed attempts leave none behind and a
              // retry doesn't wire them twice.
              paged_.paging()->wire();
              PageWiring::button(scope_, *clip_, "prevBtn", [this] {
                TempStore::setParamsForNextPage(params_);
                game_.autoPageChange(Pages::my_items, Transition::right);
              });
              PageWiring::button(scope_, *clip_, "sortBtn", [this] { openSort(); });
              paged_.paging()->load(cards_.size());
            }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("item_list", 1, "the cards failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { load(); }));
            }))
      .done();
}

// Builds the rows for the cards from `start` up to but not including `end`. With 45 cards, the
// second page covers 30 to 44. The old rows and pictures go first, while the controller that drew
// them is still there, and then a new controller takes over.
void item_list::showRows(size_t start, size_t end) {
  removeRows();
  pictures_ = std::make_unique<cardImgController>("solider_list");
  auto area = clip_->childAs<DisplayObjectContainer>("addArea");
  auto& lib = platform::Library::instance();
  std::vector<platform::Promise<void>> drawn;
  for (size_t i = start; i < end; ++i) {
    const auto& card = cards_[i];
    auto row = lib.createAs<DisplayObjectContainer>("item_list_btn");
    // Names count from the top of the page, so card 30 is "row0" on the second page.
    row->setName("row" + std::to_string(i - start));
    row->setVisible(false);
    paged_.rows().add(*area, row);
    PageWiring::label(*row, "name_id", card.name_id);
    PageWiring::label(*row, "lv", itemsKit::levelText(card.level));
    auto mark = lib.create(itemsKit::markOf(card.element));
    // The mark, the values and the picture ignore the pointer, so they don't take presses meant
    // for `btn`.
    mark->setMouseEnabled(false);
    mark->setWidth(50);
    mark->setHeight(50);
    auto markHolder = row->childAs<DisplayObjectContainer>("element");
    markHolder->setMouseEnabled(false);
    markHolder->addChild(mark);
    auto params = row->childAs<platform::MovieClip>("params");
    params->setMouseEnabled(false);
    params->setMouseChildren(false);
    params->setProp("txt_data", cardSort::shownValue(key_, card));
    // The caption is written after the jump, so that it lands in the field of the frame now
    // showing.
    params->gotoAndStop(key_);
    PageWiring::label(*params, "txt", shownCaption(key_) + shownText(key_, card));
    // The flag for a fully grown card belongs to the level orders only; a difference of -1 is
    // taken to mean there is no next level.
    const bool byLevel = key_ == "init" || key_ == "lvheight" || key_ == "lvlow";
    if (byLevel && facade_->getExpDiffNeededToNext(card.cardOwnedID) == -1) itemsKit::flagOn(*row, "maxFlag", 282, 82);
    // Both flags use the same spot, 60 left of the row's middle: a row 600 wide puts them at x =
    // 240. The width is read when the flag is placed.
    if (card.favorite) itemsKit::flagOn(*row, "favoriteFlag", row->width() / 2 - 60, 13);
    if (card.new_flg) itemsKit::flagOn(*row, "newFlag", row->width() / 2 - 60, 13);
    auto img = row->childAs<DisplayObjectContainer>("img");
    img->setMouseEnabled(false);
    img->setMouseChildren(false);
    // A failed picture is turned into a settled one, since otherwise a single failure would keep
    // `layRows` from running and the whole page hidden.
    drawn.push_back(pictures_->addCardImg(itemsKit::holderIn(*img), itemsKit::sourceOf(card))
                        .otherwise([](const platform::Error&) {}));
    // The handler keeps the position in `cards_`, not the row number, so it is valid only for the
    // order these rows were built in.
    paged_.rows().scope().on(*row->child("btn"), PointerEvent::MOUSE_DOWN, [this, i](Event&) { openCard(i); });
  }
  platform::all(drawn).then(paged_.rows().scope().guard([this] { layRows(); })).done();
}

// Stacks the rows by the height of the first, taking them all to be equally high: at 150 each, the
// third row sits at 150 × 2 + 200 = 500. An empty page counts as ready too, but returns before any
// masking or scrolling is set up.
void item_list::layRows() {
  ready_ = true;
  auto area = clip_->childAs<DisplayObjectContainer>("addArea");
  const auto& rows = paged_.rows().rows();
  const double rowHeight = rows.empty() ? 0 : rows.front()->height();
  for (size_t k = 0; k < rows.size(); ++k) {
    rows[k]->setPosition(pagedList::ROW_START_X, rowHeight * static_cast<double>(k) + kRowTop);
    rows[k]->setVisible(true);
  }
  if (rows.empty()) return;
  area->setY(0);
  pagedList& paging = *paged_.paging();
  // The mask is made for the first page with rows and reused by later ones.
  if (!paging.masksRows()) paging.maskRows(area, kRowTop, kViewHeight);
  paged_.layOut(area, 0, kViewHeight, rowHeight);
}

void item_list::removeRows() {
  paged_.clearRows();
  if (pictures_) pictures_->deleteAllCardImg();
}

void item_list::openSort() {
  paged_.popup().addSortWindow("itemSortPage", cardSort::memoryOf(kSortContext), key_, "normal", scope_,
                               [this](const std::string& key) { choose(key); });
}

// Sorts the cards already held, without asking the facade again. `key_` must change first, because
// the rows built afterwards take their frame and caption from it.
void item_list::choose(const std::string& key) {
  key_ = key;
  cardSort::sort(cards_, key_);
  paged_.sorted();
}

void item_list::openCard(size_t index) {
  // A position outside the current list is ignored.
  if (index >= cards_.size()) return;
  // The choice goes into a copy, so `params_` stays as received and the back button passes it on
  // without a selected card from here.
  platform::Record next = params_;
  next.set("select_item_id", cards_[index].cardOwnedID);
  next.set("select_item_obj", cards_[index].cardOwnedID);
  TempStore::setParamsForNextPage(next);
  game_.autoPageChange(Pages::detail_item, Transition::left);
}

void item_list::closeContents() {
  paged_.close();
  ready_ = false;
}

}  // namespace qwd
