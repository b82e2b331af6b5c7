/*
 * Lists the cards open to one card operation as a paged grid and turns taps into parameters for
 * the next page. openContents picks the rules for the requested type, load fetches the cards, and
 * built sorts them, restores an earlier selection and starts the paging, which calls showPage for
 * a slice of them. The tiles are rebuilt with each slice, while `cards_` and `selection_` outlast
 * them; tiles refer to cards by index, the selection by id. Tapping in a single-pick type,
 * confirming and going back each store parameters in TempStore before asking for the page change.
 */
#include "view/under/items/select_list.h"

#include <algorithm>
#include <cmath>

#include "connector/Logger.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "utils/DialogOptions.h"
#include "utils/cardImgController.h"
#include "utils/countText.h"
#include "utils/commentUtil.h"
#include "utils/scrollBar.h"
#include "utils/sortList.h"
#include "utils/soundUtil.h"
#include "view/under/items/cardSort.h"
#include "view/under/items/itemsKit.h"
#include "view/up/PageWiring.h"

namespace qwd {

using platform::DisplayObjectContainer;
using platform::Event;
using platform::MovieClip;
using platform::PointerEvent;

namespace {
constexpr std::string_view kIconLabels[] = {"in", "out"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},           {"icon0", ChildKind::Clip, kIconLabels},
                              {"icon1", ChildKind::Clip, kIconLabels}, {"icon2", ChildKind::Clip, kIconLabels},
                              {"icon3", ChildKind::Clip, kIconLabels}, {"addArea", ChildKind::Container},
                              {"addArea.base", ChildKind::Any},     {"scBar", ChildKind::Container},
                              {"max_member", ChildKind::Text},      {"max_title", ChildKind::Text},
                              {"prevBtn", ChildKind::Any},          {"prevBtn.btnText", ChildKind::Text},
                              {"sortBtn", ChildKind::Any},          {"sortBtn.btnText", ChildKind::Text},
                              {"nextP", ChildKind::Any},            {"prevP", ChildKind::Any}};
constexpr ChildUse kTile[] = {{"thum", ChildKind::Container}, {"thum.img", ChildKind::Container},
                              {"lv", ChildKind::Text},        {"title", ChildKind::Text},
                              {"state", ChildKind::Text}};
constexpr ChildUse kBar[] = {{"btn", ChildKind::Any}, {"btnText", ChildKind::Text}};
constexpr ChildUse kMark[] = {{"num", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"selectList", kPage}, {"select_item_btn", kTile}, {"btnBar", kBar},
                               {"selectedNum", kMark}, {"maxFlag"},               {"favoriteFlag"},
                               {"newFlag"}};

// Accepts the number as text or as a number, so "2" and 2 both give 2; NaN and infinity become 0,
// which keeps them out of the party rules.
double numberParam(const platform::Record& params, std::string_view key) {
  const platform::Value& v = params.get(key);
  double n = v.isText() ? platform::textToNumber(v.asText()) : v.numberOr(0);
  return std::isfinite(n) ? n : 0;
}

std::vector<std::string> idList(const platform::Value& v) {
  std::vector<std::string> out;
  if (!v.isList()) return out;
  for (const auto& e : v.asList())
    if (e.isText()) out.push_back(e.asText());
  return out;
}
}  // namespace

std::span<const SymbolUse> select_list::symbolUses() { return kUses; }

select_list::select_list(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game), sound_(std::make_unique<soundUtil>()) {}

select_list::~select_list() = default;

// built() reads the earlier selection under this key and confirm() writes the new one under it.
// The strings are static, so the returned reference stays valid.
const std::string& select_list::listKey() const {
  static const std::string power = "power_selected_list", sell = "sell_selected_list", none;
  return type_ == "power_list_select" ? power : (type_ == "sell" ? sell : none);
}

void select_list::openContents() {
  params_ = TempStore::getParamsFromPrevPage();
  type_ = params_.get("select_item_type").textOr("");
  mode_ = pickerRules::mode(type_);
  if (!mode_) {
    // Callers send one of the five types; any other shows the plain list.
    type_ = "power";
    // The other methods use `mode_` without testing it, so this second lookup has to succeed;
    // `type_` changes with it because load() and stateOf() go by the type.
    mode_ = pickerRules::mode(type_);
  }
  partyNum_ = numberParam(params_, "party_num");
  partyBoxNum_ = numberParam(params_, "party_box_num");
  target_ = params_.get("select_item_id").textOr("");
  PageWiring::label(*clip_, "title", "");
  // The count is of the cards this operation lists, not of the whole box.
  PageWiring::label(*clip_, "max_title", COUNT_TITLE);
  PageWiring::label(*clip_, "max_member", "");
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  PageWiring::label(*clip_, "sortBtn.btnText", "並び替え");
  for (size_t i = 0; i < 4; ++i) {
    auto icon = clip_->childAs<MovieClip>("icon" + std::to_string(i));
    icon->setMouseEnabled(false);
    icon->setMouseChildren(false);
    icon->gotoAndStop(mode_->legend[i] ? "in" : "out");
  }
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  paged_.startPaging(kPageSize, 810, [this](size_t start, size_t end) { showPage(start, end); },
                     [this] { removeTiles(); });
  if (facade_) load();
}

void select_list::load() {
  facade_->getMemberDataArray(type_)
      .then(scope_.guard([this](const std::vector<CardOwnedObject>& cards) {
              cards_ = cards;
              built();
            }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("select_list", 1, "the cards failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { load(); }));
            }))
      .done();
}

void select_list::built() {
  key_ = cardSort::memoryOf(std::string(mode_->sortContext)).load();
  // Sorted before the paging loads, because showPage cuts its slice from this order and the tiles
  // remember positions in it.
  cardSort::sort(cards_, key_);
  PageWiring::label(*clip_, "title", std::string(mode_->title));
  const double box = Me::my ? Me::my->cardBoxMax() : 0;
  PageWiring::label(*clip_, "max_member", std::to_string(cards_.size()) + "/" + countText(box, Rounding::None));
  // Restored before the paging loads so that the first renumber() marks these cards. With a, b, c
  // handed on and b no longer listed, the selection is a, c and c carries number 2.
  if (mode_->limit > 0) {
    // The handed list, in its order, of the cards still listed here.
    for (const auto& id : idList(params_.get(listKey())))
      if (std::any_of(cards_.begin(), cards_.end(), [&](const auto& c) { return c.cardOwnedID == id; }) &&
          selection_.size() < mode_->limit)
        selection_.push_back(id);
  }
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { back(); });
  PageWiring::button(scope_, *clip_, "sortBtn", [this] { openSort(); });
  paged_.paging()->wire();
  paged_.paging()->load(cards_.size());
}

pickerRules::State select_list::stateOf(const CardOwnedObject& card) const {
  pickerRules::Facts f;
  f.supporter = card.support_chara;
  f.favorite = card.favorite;
  f.belongsTo = card.belongsTo;
  f.rarity = card.title;
  f.isTarget = card.cardOwnedID == target_;
  // This runs for each tile of a page, so each of these questions is asked only for the type that
  // needs it. Without a player no card fits the cost.
  if (type_ == "party") f.costFits = Me::my && Me::my->canAddCardOwnedAsAMemberOfTheParty(card.cardOwnedID, partyNum_, partyBoxNum_);
  if (type_ == "evo") f.evolvable = facade_->canBeEvolvedPre(card.cardOwnedID);
  if (type_ == "power") f.allMax = facade_->isAllLevelMax(card.cardOwnedID);
  return pickerRules::state(type_, f, partyNum_, partyBoxNum_);
}

// Draws the cards from `start` up to but not including `end`. The tiles stay hidden until each
// picture has loaded or failed, and layTiles then places them all at once.
void select_list::showPage(size_t start, size_t end) {
  removeTiles();
  pageScope_.begin();
  pictures_ = std::make_unique<cardImgController>("thum_item");
  auto& lib = platform::Library::instance();
  auto area = clip_->childAs<DisplayObjectContainer>("addArea");
  layer_ = std::make_shared<platform::Sprite>();
  layer_->setName("tiles");
  area->addChild(layer_);
  std::vector<platform::Promise<void>> drawn;
  for (size_t i = start; i < end; ++i) {
    const auto& card = cards_[i];
    auto tile = lib.createAs<MovieClip>("select_item_btn");
    tile->setName("tile" + std::to_string(i - start));
    tile->setVisible(false);
    layer_->addChild(tile);
    // Holds the index into `cards_`, while the tile's name counts from the page start: on the
    // second page the card at index 185 is `tile5`.
    tiles_.emplace_back(i, tile);
    PageWiring::label(*tile, "lv", itemsKit::levelText(card.level));
    PageWiring::label(*tile, "title", card.cost > 0 ? "cost:" + countText(card.cost, Rounding::None) : "");
    if (card.favorite) itemsKit::flagOn(*tile, "favoriteFlag", 3, -17);
    if (card.new_flg) itemsKit::flagOn(*tile, "newFlag", 3, -17);
    const auto state = stateOf(card);
    auto thum = tile->childAs<DisplayObjectContainer>("thum");
    thum->setMouseChildren(false);
    tile->gotoAndStop(pickerRules::frame(state));
    PageWiring::label(*tile, "state", std::string(pickerRules::reason(state)));
    // A barred tile gets no click handler, so tapped() is reached only for cards in the Normal
    // state.
    if (state != pickerRules::State::Normal) {
      thum->setMouseEnabled(false);
    } else {
      pageScope_.on(*thum, PointerEvent::CLICK, [this, i](Event&) { tapped(i); });
    }
    // A result of -1 is taken to mean the top level; a tile already in the Max state goes without
    // the flag.
    if (state != pickerRules::State::Max && facade_->getExpDiffNeededToNext(card.cardOwnedID) == -1)
      itemsKit::flagOn(*tile, "maxFlag", 70, 77);
    // The failure is swallowed so that one missing picture cannot keep the whole page of tiles
    // hidden.
    drawn.push_back(pictures_->addCardImg(itemsKit::holderIn(*thum->childAs<DisplayObjectContainer>("img")),
                                          itemsKit::sourceOf(card))
                        .otherwise([](const platform::Error&) {}));
  }
  // removeTiles() takes the bar away as well, so the multi-select types get a new one with each
  // page, sliding up from 1200 to 710.
  if (mode_->limit > 0) {
    bar_ = lib.createAs<DisplayObjectContainer>("btnBar");
    bar_->setName("btnBar");
    bar_->setPosition(0, 1200);
    clip_->addChild(bar_);
    PageWiring::label(*bar_, "btnText", type_ == "sell" ? "契約解除へ" : "決定する");
    pageScope_.on(*bar_->child("btn"), PointerEvent::CLICK, [this](Event&) { confirm(); });
    pageScope_.tween(*bar_, platform::TweenVars().to("y", 710).time(1));
  }
  renumber();
  // Guarded by `pageScope_` rather than `scope_`, so the callback belongs to the tiles just drawn
  // and not to a later page.
  platform::all(drawn).then(pageScope_.guard([this] { layTiles(); })).done();
}

void select_list::layTiles() {
  ready_ = true;
  // An empty page counts as ready, but has no first tile to measure.
  if (tiles_.empty()) return;
  const double w = tiles_.front().second->width(), h = tiles_.front().second->height();
  // Three columns filled row by row: with tiles of 100 by 150, k = 4 is column 1, row 1, at x =
  // 125 + 25 = 150 and y = 175 + 225 = 400.
  for (size_t k = 0; k < tiles_.size(); ++k) {
    tiles_[k].second->setPosition((w + kGap) * static_cast<double>(k % 3) + kGap,
                                  (h + kGap) * static_cast<double>(k / 3) + kTop);
    tiles_[k].second->setVisible(true);
  }
  auto area = clip_->childAs<DisplayObjectContainer>("addArea");
  // The area outlives the page of tiles, so an offset left by scrolling is cleared.
  area->setY(0);
  const double lines = std::ceil(static_cast<double>(tiles_.size()) / 3);
  area->child("base")->setHeight(lines * (h + kGap));
  // The tiles show between the legend and the button bar.
  const double view = mode_->limit > 0 ? 480 : 580;
  if (!paged_.paging()->masksRows()) paged_.paging()->maskRows(area, kTop - 20, view);
  if (auto* stage = clip_->stage()) {
    scroll_ = std::make_unique<scrollBar>(clip_->childAs<DisplayObjectContainer>("scBar"), area, *stage);
    scroll_->setupItem(view, tiles_.size(), h + kGap, 3, 50);
  }
}

// Also runs before the first page is drawn, hence the null checks. Ending the scope comes first so
// that no handler or tween acts on tiles being taken down; `selection_` is left alone.
void select_list::removeTiles() {
  pageScope_.end();
  if (scroll_) scroll_->deleteBar();
  scroll_.reset();
  if (pictures_) pictures_->deleteAllCardImg();
  for (auto& [i, t] : tiles_) t->removeFromParent();
  tiles_.clear();
  if (layer_) layer_->removeFromParent();
  layer_.reset();
  if (bar_) bar_->removeFromParent();
  bar_.reset();
}

std::shared_ptr<MovieClip> select_list::tileOf(const std::string& cardOwnedID) const {
  for (const auto& [i, t] : tiles_)
    if (cards_[i].cardOwnedID == cardOwnedID) return t;
  return nullptr;
}

// Redraws the marks of the whole page, since taking one card out shifts those behind it: from a,
// b, c without a, b becomes 1 and c becomes 2. Cards chosen on other pages have no tile here but
// still count, so the numbers on a page may start above 1.
void select_list::renumber() {
  for (const auto& [i, tile] : tiles_) {
    auto thum = tile->childAs<DisplayObjectContainer>("thum");
    if (auto old = thum->getChildByName("selectedNum")) old->removeFromParent();
    const auto at = std::find(selection_.begin(), selection_.end(), cards_[i].cardOwnedID);
    if (at == selection_.end()) {
      // Only a tile showing `selected` goes back, so barred tiles keep the frame that matches
      // their state.
      if (tile->currentLabel() == "selected") tile->gotoAndStop("normal");
      continue;
    }
    tile->gotoAndStop("selected");
    auto mark = platform::Library::instance().createAs<DisplayObjectContainer>("selectedNum");
    mark->setName("selectedNum");
    mark->setMouseEnabled(false);
    mark->setMouseChildren(false);
    PageWiring::label(*mark, "num", std::to_string(at - selection_.begin() + 1));
    // Placed after its number is set and before it joins `thum`, since either step could change
    // the widths used here.
    mark->setPosition(thum->width() - 10 - mark->width(), -20);
    thum->addChild(mark);
  }
}

void select_list::tapped(size_t index) {
  const auto& card = cards_[index];
  if (mode_->limit == 0) {
    platform::Record next = params_;
    next.set("select_item_id", card.cardOwnedID);
    next.set("select_item_obj", card.cardOwnedID);
    TempStore::setParamsForNextPage(next);
    game_.autoPageChange(mode_->nextPage, mode_->nextTransition);
    return;
  }
  auto at = std::find(selection_.begin(), selection_.end(), card.cardOwnedID);
  // Tested before the limit, so a chosen card can still be taken out when the selection is full.
  if (at != selection_.end()) {
    sound_->setSound();
    selection_.erase(at);
  } else if (selection_.size() < mode_->limit) {
    sound_->setSound();
    selection_.push_back(card.cardOwnedID);
  } else {
    comment_->commentWindow(pickerRules::LIMIT_REACHED, false, std::make_shared<DialogOptions>());
    return;
  }
  renumber();
}

void select_list::confirm() {
  sound_->setSound();
  if (selection_.empty()) {
    comment_->commentWindow(pickerRules::NOTHING_CHOSEN, false, std::make_shared<DialogOptions>());
    return;
  }
  platform::Value::List ids;
  for (const auto& id : selection_) ids.emplace_back(id);
  // The ids go in selection order on a copy of the received parameters, so the other entries
  // travel on with them.
  platform::Record next = params_;
  next.set(listKey(), platform::Value(std::move(ids)));
  TempStore::setParamsForNextPage(next);
  game_.autoPageChange(mode_->nextPage, mode_->nextTransition);
}

// Returns the parameters as they were received; choices made on this page since then are not
// passed on.
void select_list::back() {
  TempStore::setParamsForNextPage(params_);
  game_.autoPageChange(mode_->backPage, Transition::right);
}

void select_list::openSort() {
  paged_.popup().addSortWindow("itemSortPage", cardSort::memoryOf(std::string(mode_->sortContext)), key_, "normal",
                               scope_, [this](const std::string& key) { choose(key); });
}

void select_list::choose(const std::string& key) {
  key_ = key;
  // Sorting moves the cards under the indices kept in `tiles_`, so the page must be redrawn
  // straight after. The selection holds ids and is not affected.
  cardSort::sort(cards_, key_);
  paged_.sorted();
}

void select_list::closeContents() {
  paged_.close();
  if (comment_) comment_->closeCommentWindow();
  ready_ = false;
}

}  // namespace qwd
