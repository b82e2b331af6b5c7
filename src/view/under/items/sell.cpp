/*
 * Shows the cards chosen for release with the money they bring, and sells them once the player
 * confirms. openContents takes the ids from the page parameters, load fetches the cards, and show
 * fills the slots and sets `total_`. The sale button then leads through askSale to sale, which
 * sends `ids_` and `total_` together; neither changes after show, so a retry sends the same
 * request.
 */
#include "view/under/items/sell.h"

#include "connector/Logger.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "platform/display/MovieClip.h"
#include "utils/DialogOptions.h"
#include "utils/cardImgController.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "view/under/items/itemsKit.h"
#include "view/up/PageWiring.h"

namespace qwd {

using platform::DisplayObjectContainer;

namespace {
constexpr std::string_view kSlotLabels[] = {"selected", "normal"};
constexpr ChildUse kPage[] = {
    {"title", ChildKind::Text},       {"get_money", ChildKind::Text},   {"money_title", ChildKind::Text},
    {"sellBtn", ChildKind::Any},      {"sellBtn.btnText", ChildKind::Text}, {"prevBtn", ChildKind::Any},
    {"prevBtn.btnText", ChildKind::Text},
    {"item0", ChildKind::Clip, kSlotLabels}, {"item1", ChildKind::Clip, kSlotLabels}, {"item2", ChildKind::Clip, kSlotLabels},
    {"item3", ChildKind::Clip, kSlotLabels}, {"item4", ChildKind::Clip, kSlotLabels}, {"item5", ChildKind::Clip, kSlotLabels},
    {"item6", ChildKind::Clip, kSlotLabels}, {"item7", ChildKind::Clip, kSlotLabels}, {"item8", ChildKind::Clip, kSlotLabels},
    {"item9", ChildKind::Clip, kSlotLabels}, {"item0.lv", ChildKind::Text},   {"item0.title", ChildKind::Text},
    {"item0.thum.img", ChildKind::Container}};
constexpr SymbolUse kUses[] = {{"sellPage", kPage}};
}  // namespace

std::span<const SymbolUse> sell::symbolUses() { return kUses; }


sell::sell(Clip clip, dataController* facade, PageShell& game) : PageController(std::move(clip), facade, game) {}

sell::~sell() = default;

void sell::openContents() {
  params_ = TempStore::getParamsFromPrevPage();
  ids_.clear();
  const platform::Value& list = params_.get("sell_selected_list");
  // Entries that are not text and those past the tenth are dropped, so 12 text ids leave the first
  // 10; a value that is no list leaves `ids_` empty.
  if (list.isList())
    for (const auto& v : list.asList())
      if (v.isText() && ids_.size() < kSlots) ids_.push_back(v.asText());
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::label(*clip_, "money_title", "獲得セレタ");
  PageWiring::label(*clip_, "get_money", "");
  PageWiring::label(*clip_, "sellBtn.btnText", "契約解除する");
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  // Hidden until show() has set `total_`, so no sale can start without it.
  clip_->child("sellBtn")->setVisible(false);
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  pictures_ = std::make_unique<cardImgController>("thum_item");
  PageWiring::button(scope_, *clip_, "prevBtn", [this] {
    // The received parameters still hold `sell_selected_list`, from which the picker restores its
    // selection.
    TempStore::setParamsForNextPage(params_);
    game_.autoPageChange(Pages::select_list, Transition::right);
  });
  if (facade_) load();
}

void sell::load() {
  facade_->getCardOwnedObjectByIDs(ids_)
      .then(scope_.guard([this](const std::vector<CardOwnedObject>& cards) { show(cards); }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("sell", 1, "the cards failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { load(); }));
            }))
      .done();
}

void sell::show(const std::vector<CardOwnedObject>& cards) {
  // The sum is asked for by id, over the same list that is later sold.
  total_ = facade_->getTotalOfCards(ids_, "price");
  PageWiring::label(*clip_, "get_money", countText(total_, Rounding::None));
  // Runs over all ten slots so that the unused ones are blanked: with 3 cards, slots 3 to 9 show
  // `normal` and no text.
  for (size_t i = 0; i < kSlots; ++i) {
    auto slot = clip_->childAs<platform::MovieClip>("item" + std::to_string(i));
    slot->setMouseEnabled(false);
    slot->setMouseChildren(false);
    if (i >= cards.size()) {
      slot->gotoAndStop("normal");
      PageWiring::label(*slot, "lv", "");
      PageWiring::label(*slot, "title", "");
      continue;
    }
    slot->gotoAndStop("selected");
    PageWiring::label(*slot, "lv", "lv:" + countText(cards[i].level, Rounding::None));
    PageWiring::label(*slot, "title", "cost:" + countText(cards[i].cost, Rounding::None));
    // Not waited for: the page turns ready without the pictures, and a failed one just leaves its
    // slot without a picture.
    pictures_->addCardImg(itemsKit::holderIn(*slot->childAs<DisplayObjectContainer>("thum.img")), itemsKit::sourceOf(cards[i]))
        .otherwise([](const platform::Error&) {});
  }
  clip_->child("sellBtn")->setVisible(!ids_.empty());
  if (!ids_.empty()) PageWiring::button(scope_, *clip_, "sellBtn", [this] { askSale(); });
  ready_ = true;
}

void sell::askSale() {
  auto options = std::make_shared<DialogOptions>();
  // sale() is reached through this action and through its own retry, not from the button directly.
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { sale(); });
  comment_->commentWindow(ASK, true, options);
}

void sell::sale() {
  if (!Me::my) return;
  Me::my->sellCards(ids_, total_)
      .then(scope_.guard([this] {
              // A new record instead of `params_`, so the ids just sold are not handed on as a
              // selection.
              TempStore::setParamsForNextPage(
                  platform::Record{{"select_item_type", "sell"}, {"sell_selected_list", platform::Value::List{}}});
              game_.autoPageChange(Pages::my_items, Transition::right);
            }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("sell", 1, "card/sell failed: " + e.message());
              // The same sale again: a repeat of the request, which the server
              // answers as the first time when only its reply was lost.
              game_.loadingOut(scope_.guard([this] { sale(); }));
            }))
      .done();
}

void sell::closeContents() {
  if (pictures_) pictures_->deleteAllCardImg();
  if (comment_) comment_->closeCommentWindow();
  // The slots belong to the page's clip and outlast this visit, so their pictures are taken out
  // here; otherwise the next opening would add to them.
  for (size_t i = 0; i < kSlots; ++i) {
    auto slot = clip_->childAs<DisplayObjectContainer>("item" + std::to_string(i));
    slot->childAs<DisplayObjectContainer>("thum.img")->removeChildren();
  }
  ready_ = false;
}

}  // namespace qwd
