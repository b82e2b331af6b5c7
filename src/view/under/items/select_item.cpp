/*
 * Shows one owned card and carries out what the player does with it. openContents() reads the
 * parameters left by the previous page and load() fetches the card; show() then fills the labels
 * and wires the three buttons, so they answer only once the card has come. The first button leads
 * to choose() for a fusion or rank change, or to place() for a team, which leaves the page only
 * when its call succeeds. params_ goes along to whichever page comes next.
 */
#include "view/under/items/select_item.h"

#include <cmath>

#include "connector/Logger.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "utils/DialogOptions.h"
#include "utils/cardImgController.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "view/under/items/itemsKit.h"
#include "view/under/items/teamRules.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr const char* kTexts[] = {"name_id", "lv",  "attack", "defence", "hp",      "bsa",
                                  "ssa",     "bslv", "sslv",  "element", "style",   "stars"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},   {"mt0", ChildKind::Text},      {"mt1", ChildKind::Text},
                              {"mt2", ChildKind::Text},     {"name_id", ChildKind::Text},  {"lv", ChildKind::Text},
                              {"attack", ChildKind::Text},  {"defence", ChildKind::Text},  {"hp", ChildKind::Text},
                              {"bsa", ChildKind::Text},     {"ssa", ChildKind::Text},      {"bslv", ChildKind::Text},
                              {"sslv", ChildKind::Text},    {"element", ChildKind::Text},  {"style", ChildKind::Text},
                              {"stars", ChildKind::Text},   {"img", ChildKind::Container}, {"btn0", ChildKind::Clip},
                              {"btn1", ChildKind::Clip},    {"btn2", ChildKind::Clip}};
constexpr SymbolUse kUses[] = {{"selectItem", kPage}};

// Accepts a number or its text: "2" and 2 both give 2. A missing entry or a value that is not
// finite gives 0, which is also a real slot, the one place() treats as the leader's.
double numberParam(const platform::Record& params, std::string_view key) {
  const platform::Value& v = params.get(key);
  double n = v.isText() ? platform::textToNumber(v.asText()) : v.numberOr(0);
  return std::isfinite(n) ? n : 0;
}
}  // namespace

std::span<const SymbolUse> select_item::symbolUses() { return kUses; }

select_item::select_item(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {}

select_item::~select_item() = default;

void select_item::openContents() {
  params_ = TempStore::getParamsFromPrevPage();
  type_ = params_.get("select_item_type").textOr("");
  id_ = params_.get("select_item_id").textOr("");
  if (type_ == "evo") TempStore::appDataItems.evo = false;
  PageWiring::label(*clip_, "title", TITLE);
  for (const char* t : kTexts) PageWiring::label(*clip_, t, "");
  PageWiring::label(*clip_, "mt0", "選択する");
  PageWiring::label(*clip_, "mt1", "情報を見る");
  PageWiring::label(*clip_, "mt2", "戻る");
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  picture_ = std::make_unique<cardImgController>("thum_item");
  if (facade_) load();
}

void select_item::load() {
  // An id under select_item_obj takes precedence for the lookup, with id_ as the fallback; place()
  // works with id_ in either case.
  facade_->getCardOwnedObjectByID(params_.get("select_item_obj").textOr(id_))
      .then(scope_.guard([this](const CardOwnedObject& card) { show(card); }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("select_item", 1, "the card failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { load(); }));
            }))
      .done();
}

void select_item::show(const CardOwnedObject& card) {
  auto& c = *clip_;
  PageWiring::label(c, "name_id", card.name_id);
  PageWiring::label(c, "lv", "lv." + countText(card.level, Rounding::None));
  PageWiring::label(c, "attack", countText(card.attack, Rounding::None));
  PageWiring::label(c, "defence", countText(card.defence, Rounding::None));
  PageWiring::label(c, "hp", countText(card.hp, Rounding::None));
  PageWiring::label(c, "bsa", card.bsa_name);
  PageWiring::label(c, "ssa", card.ssa_name);
  PageWiring::label(c, "bslv", itemsKit::levelOfMax(card.bslv, card.bslvm), true);
  PageWiring::label(c, "sslv", itemsKit::levelOfMax(card.sslv, card.sslvm), true);
  PageWiring::label(c, "element", itemsKit::elementName(card.element));
  PageWiring::label(c, "style", itemsKit::jobName(card.style));
  PageWiring::label(c, "stars", card.stars);
  picture_->addCardImg(itemsKit::holderIn(*c.childAs<platform::DisplayObjectContainer>("img")), itemsKit::sourceOf(card))
      .otherwise([](const platform::Error&) {});
  // `card` is a reference meant for the length of the callback, while the button is pressed later,
  // so the handler shares ownership of a copy.
  auto cardCopy = std::make_shared<CardOwnedObject>(card);
  PageWiring::button(scope_, c, "btn0", [this, cardCopy] {
    if (type_ != "party") return choose();
    // The team rules are asked at the press, not when the card is shown. A refusal is displayed
    // and ends the handler before place() can send anything.
    if (auto why = teamRules::refusalInMyTeam(*cardCopy, numberParam(params_, "party_num"),
                                              numberParam(params_, "party_box_num"))) {
      comment_->commentWindow(std::string(*why), false, std::make_shared<DialogOptions>());
      return;
    }
    place();
  });
  PageWiring::button(scope_, c, "btn1", [this] {
    TempStore::setParamsForNextPage(params_);
    game_.autoPageChange(Pages::detail_item, Transition::left);
  });
  PageWiring::button(scope_, c, "btn2", [this] {
    TempStore::setParamsForNextPage(params_);
    game_.autoPageChange(Pages::select_list, Transition::right);
  });
  ready_ = true;
}

// "power" goes on to the fusion page and any other type to evolution; "party" does not get here,
// as the button's handler sends it to place().
void select_item::choose() {
  TempStore::setParamsForNextPage(params_);
  game_.autoPageChange(type_ == "power" ? Pages::powerup : Pages::evolution, Transition::left);
}

void select_item::place() {
  if (!Me::my) return;
  const double team = numberParam(params_, "party_num"), slot = numberParam(params_, "party_box_num");
  // The page changes only on success. leaderSet is raised for slot 0 in the same branch, so a
  // failed call leaves it untouched. A failure passes no retry callback, unlike load(), and does
  // not change the page.
  Me::my->setCardOwnedAsAMemberOfTheParty(id_, team, slot)
      .then(scope_.guard([this, slot] {
              if (slot == 0) TempStore::leaderSet = true;
              TempStore::setParamsForNextPage(params_);
              game_.autoPageChange(Pages::party_list, Transition::right);
            }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("select_item", 1, "placing the card failed: " + e.message());
              game_.loadingOut(nullptr);
            }))
      .done();
}

// The pointers are tested because they are empty until openContents() has run.
void select_item::closeContents() {
  if (picture_) picture_->deleteAllCardImg();
  if (comment_) comment_->closeCommentWindow();
  ready_ = false;
}

}  // namespace qwd
