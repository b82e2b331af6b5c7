/*
 * Runs the page of a single owned card. `openContents` reads the parameters of the previous page
 * and `load` fetches the card; `setUp` keeps it in `card_`, which `fill` turns into texts and
 * `setButtons` into the actions that fit `type_`. A book or spent bonus points lead to `reload`,
 * while a favourite change edits `card_` and only redoes the buttons. Handlers of the page are
 * bound in `scope_`, those of the card's own buttons in `buttons_`. Most failed requests are
 * logged and offered again through `game_.loadingOut`.
 */
#include "view/under/items/detail_item.h"

#include <cmath>

#include "connector/Logger.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/statics/ItemType.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "utils/DialogOptions.h"
#include "utils/cardImgController.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/soundUtil.h"
#include "view/under/items/itemsKit.h"
#include "view/under/items/parameterController.h"
#include "view/under/items/teamRules.h"
#include "view/up/PageWiring.h"

namespace qwd {

using platform::DisplayObjectContainer;
using platform::Event;
using platform::PointerEvent;

namespace {
constexpr std::string_view kIconLabels[] = {"esa", "sh", "p", "n"};
constexpr std::string_view kButtonLabels[] = {"out", "over", "block"};
// The texts `openContents` blanks, so that nothing of the symbol's own wording shows before the
// card arrives.
constexpr const char* kTexts[] = {"name_id", "title", "rank",  "stars",   "element", "style", "cost",
                                  "lv",      "exp",   "at",    "def",     "hp",      "strength", "vitality",
                                  "agility", "intelligence", "luck", "piety", "trust", "bsa", "ssa",
                                  "bslv",    "sslv",  "bcommentBox.comment", "scommentBox.comment",
                                  "btnText0", "btnText1", "btnText2"};
constexpr ChildUse kPage[] = {
    {"name_id", ChildKind::Text},     {"title", ChildKind::Text},       {"title_name", ChildKind::Any},
    {"rank", ChildKind::Text},        {"stars", ChildKind::Text},       {"element", ChildKind::Text},
    {"style", ChildKind::Text},       {"cost", ChildKind::Text},        {"lv", ChildKind::Text},
    {"exp", ChildKind::Text},         {"at", ChildKind::Text},          {"def", ChildKind::Text},
    {"hp", ChildKind::Text},          {"strength", ChildKind::Text},    {"vitality", ChildKind::Text},
    {"agility", ChildKind::Text},     {"intelligence", ChildKind::Text}, {"luck", ChildKind::Text},
    {"piety", ChildKind::Text},       {"trust", ChildKind::Text},       {"bsa", ChildKind::Text},
    {"ssa", ChildKind::Text},         {"bslv", ChildKind::Text},        {"sslv", ChildKind::Text},
    {"bcommentBox.comment", ChildKind::Text}, {"scommentBox.comment", ChildKind::Text},
    {"cardTypeIcons", ChildKind::Clip, kIconLabels}, {"img", ChildKind::Container},
    {"prevBtn", ChildKind::Any},      {"prevBtn.btnText", ChildKind::Text},
    {"btn0", ChildKind::Clip, kButtonLabels}, {"btn1", ChildKind::Clip, kButtonLabels}, {"btn2", ChildKind::Clip, kButtonLabels},
    {"btnText0", ChildKind::Text},    {"btnText1", ChildKind::Text},    {"btnText2", ChildKind::Text}};
constexpr ChildUse kBig[] = {{"name_id", ChildKind::Text}, {"stars", ChildKind::Text}, {"bsa", ChildKind::Text},
                             {"ssa", ChildKind::Text},     {"num", ChildKind::Text},   {"back", ChildKind::Container}};
constexpr ChildUse kStory[] = {{"comment", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"detailItem", kPage}, {"card_list_btn", kBig}, {"detailCommentMc", kStory},
                               {"detailCloseBtn"}, {"blockLayer"}};

constexpr const char* kOrange = "#FF9900";

// Reads a parameter that may be a number or a text: "3" and 3 both give 3, and a missing or
// non-finite value gives 0.
double numberParam(const platform::Record& params, std::string_view key) {
  const platform::Value& v = params.get(key);
  double n = v.isText() ? platform::textToNumber(v.asText()) : v.numberOr(0);
  return std::isfinite(n) ? n : 0;
}

// The result may hold markup, so callers pass `true` as the last argument of `PageWiring::label`.
std::string coloured(const std::string& text, bool on, const char* colour) {
  return on ? "<font color='" + std::string(colour) + "'>" + text + "</font>" : text;
}
}  // namespace

std::span<const SymbolUse> detail_item::symbolUses() { return kUses; }

detail_item::detail_item(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {}

detail_item::~detail_item() = default;

void detail_item::openContents() {
  params_ = TempStore::getParamsFromPrevPage();
  // A page opened without a type acts as "member".
  type_ = params_.get("select_item_type").textOr("member");
  // `select_item_obj` wins over `select_item_id`; with neither, the ID is empty.
  shownID_ = params_.get("select_item_obj").textOr(params_.get("select_item_id").textOr(""));
  for (const char* t : kTexts) PageWiring::label(*clip_, t, "");
  for (const char* h : {"title_name", "btn1", "btn2", "btnText1", "btnText2"}) clip_->child(h)->setVisible(false);
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  // Bound before the card is asked for, so the player can leave while it loads or after it failed.
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { back(); });
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  // The later steps use `facade_` without testing it, because they need a loaded card and none is
  // loaded without a facade.
  if (facade_) load();
}

void detail_item::load() {
  facade_->getCardOwnedObjectByID(shownID_)
      .then(scope_.guard([this](const CardOwnedObject& card) { setUp(card, true); }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("detail_item", 1, "the card failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { load(); }));
            }))
      .done();
}

void detail_item::setUp(const CardOwnedObject& card, bool picture) {
  card_ = card;
  fill();
  if (picture) {
    // The old picture is taken off through the controller that added it, before that controller is
    // replaced.
    if (picture_) picture_->deleteAllCardImg();
    picture_ = std::make_unique<cardImgController>("detail_prof");
    auto img = clip_->childAs<DisplayObjectContainer>("img");
    // A picture that fails to load is ignored: texts and buttons work without it.
    picture_->addCardImg(itemsKit::holderIn(*img), itemsKit::sourceOf(card)).otherwise([](const platform::Error&) {});
    scope_.on(*img, PointerEvent::CLICK, [this](Event&) { enlarge(); });
  }
  setButtons();
  // Every set-up marks the card read, without the busy indicator.
  const std::string readID = params_.get("select_item_id").textOr(card.cardOwnedID);
  // Only a card found among the player's own is marked; for any other, or without a player, the
  // step is skipped.
  if (Me::my && Me::my->cardsOwned().findOneByID(readID)) {
    // Hidden for this request only. The `always` step below shows the indicator again after
    // success and failure alike, so the two calls must stay paired.
    game_.hideLoading();
    Me::my->markCardRead(readID)
        .then(scope_.guard([] {}), scope_.guard([this](const platform::Error& e) {
          Logger::log("detail_item", 1, "card/markRead failed: " + e.message());
          // No retry is passed here, unlike for the card itself: the next set-up marks the card
          // again.
          game_.loadingOut(nullptr);
        }))
        .always(scope_.guard([this] { game_.showLoading(); }))
        .done();
  }
  // Set without waiting for the read mark, since the page is usable by now.
  ready_ = true;
}

// Writes the whole page from `card_`, which must be set before the call. It can run again after
// each change, because every text, the title sign and the icon frame are set anew whatever they
// showed before.
void detail_item::fill() {
  const auto& c = *card_;
  auto& p = *clip_;
  const double nextExp = facade_->getExpDiffNeededToNext(c.cardOwnedID);
  // -1 stands for a card that can gain no further level: its level turns red and the experience
  // shows "----".
  const bool top = nextExp == -1;
  // From 100 trust points on, the six stats and the trust text turn orange: 99 shows a plain
  // "99/100", 100 a coloured "100/100".
  const bool trusted = c.trustPoint >= 100;
  PageWiring::label(p, "name_id", c.name_id);
  PageWiring::label(p, "title", c.titleName);
  p.child("title_name")->setVisible(c.title != "ESA" && c.title != "N" && c.title != "HN");
  PageWiring::label(p, "rank", c.rank);
  PageWiring::label(p, "stars", c.stars);
  PageWiring::label(p, "element", itemsKit::elementName(c.element));
  PageWiring::label(p, "style", itemsKit::jobName(c.style));
  PageWiring::label(p, "cost", countText(c.cost, Rounding::None));
  PageWiring::label(p, "lv", coloured(countText(c.level, Rounding::None), top, "#FF0000"), true);
  // What is still missing, not what is held: 500 needed with 120 gained shows 380.
  PageWiring::label(p, "exp", top ? "----" : countText(nextExp - c.expDiff, Rounding::None));
  PageWiring::label(p, "at", countText(c.attack, Rounding::None));
  PageWiring::label(p, "def", countText(c.defence, Rounding::None));
  PageWiring::label(p, "hp", countText(c.hp, Rounding::None));
  const std::pair<const char*, double> stats[] = {{"strength", c.strength}, {"vitality", c.vitality},
                                                  {"agility", c.agility},   {"intelligence", c.intelligence},
                                                  {"luck", c.luck},         {"piety", c.piety}};
  for (const auto& [k, v] : stats)
    PageWiring::label(p, k, coloured(countText(v, Rounding::None), trusted, kOrange), true);
  PageWiring::label(p, "trust", coloured(countText(c.trustPoint, Rounding::None) + "/100", trusted, kOrange), true);
  PageWiring::label(p, "bsa", " - " + c.bsa_name + " - ");
  PageWiring::label(p, "bcommentBox.comment", c.bsa_comment);
  PageWiring::label(p, "ssa", " - " + c.ssa_name + " - ");
  PageWiring::label(p, "scommentBox.comment", c.ssa_comment);
  PageWiring::label(p, "bslv", itemsKit::levelOfMax(c.bslv, c.bslvm), true);
  PageWiring::label(p, "sslv", itemsKit::levelOfMax(c.sslv, c.sslvm), true);
  auto icons = p.childAs<platform::MovieClip>("cardTypeIcons");
  icons->setMouseEnabled(false);
  // The first match wins: a support card titled "SH" shows the "sh" frame, not "p".
  icons->gotoAndStop(c.title == "ESA" ? "esa" : c.title == "SH" ? "sh" : c.support_chara ? "p" : "n");
}

void detail_item::setButtons() {
  // These handlers have a scope apart from `scope_`, so they can be bound anew after each change
  // while the back button and the picture keep theirs.
  buttons_.begin();
  const auto& c = *card_;
  auto& p = *clip_;
  // Switches a button and its text together; hiding also blanks the text, so no old label is left
  // behind.
  auto show = [&](int i, const std::string& label, bool on) {
    const std::string n = std::to_string(i);
    p.child("btn" + n)->setVisible(on);
    p.child("btnText" + n)->setVisible(on);
    PageWiring::label(p, "btnText" + n, on ? label : "");
  };
  // For these three types the page serves to pick a card: the first button selects, and neither
  // favourite nor release is offered.
  const bool choosing = type_ == "party" || type_ == "power" || type_ == "evo";
  // Hidden first, because only one branch below shows it again, and a former run may have left it
  // visible.
  show(1, "", false);
  if (choosing) {
    show(0, "選択する", true);
    PageWiring::button(buttons_, p, "btn0", [this] { choose(); });
  } else {
    show(0, c.favorite ? "お気に入りを解除" : "お気に入りに追加", true);
    PageWiring::button(buttons_, p, "btn0", [this] { toggleFavourite(); });
    if (!c.support_chara) {
      show(1, "契約解除", true);
      auto btn1 = p.childAs<platform::MovieClip>("btn1");
      // A favourite, or a card with a non-empty `belongsTo`, can't be released: the button stays
      // visible in its "block" frame but takes no taps and gets no handler.
      const bool blocked = c.favorite || !c.belongsTo.empty();
      btn1->gotoAndStop(blocked ? "block" : "out");
      btn1->setMouseEnabled(!blocked);
      if (!blocked) PageWiring::button(buttons_, p, "btn1", [this] { release(); });
    }
  }
  // Offered for every type while bonus points are left. Once they are spent, the set-up after
  // `reload(true)` hides it.
  show(2, "能力値画面", c.bonusPoint > 0);
  if (c.bonusPoint > 0) PageWiring::button(buttons_, p, "btn2", [this] { openBonus(); });
}

// The list for picking is the default. "member" returns to the card list, and "evo" to the
// evolution page only while `TempStore` holds evolution data. The parameters go along unchanged.
void detail_item::back() {
  PageAddress page = Pages::select_list;
  if (type_ == "member") page = Pages::item_list;
  if (type_ == "evo" && TempStore::appDataItems.evo) page = Pages::evolution;
  TempStore::setParamsForNextPage(params_);
  game_.autoPageChange(page, Transition::right);
}

// "power" and "evo" go straight on to their page with the parameters. "party" must first pass the
// team rules, and a refusal shows its reason and leaves the player here.
void detail_item::choose() {
  if (type_ != "party") {
    TempStore::setParamsForNextPage(params_);
    game_.autoPageChange(type_ == "power" ? Pages::powerup : Pages::evolution, Transition::left);
    return;
  }
  if (auto why = teamRules::refusalInMyTeam(*card_, numberParam(params_, "party_num"), numberParam(params_, "party_box_num"))) {
    comment_->commentWindow(std::string(*why), false, std::make_shared<DialogOptions>());
    return;
  }
  place();
}

// Expects the check in `choose` to have passed. A missing team or slot parameter counts as 0, as
// it did in that check.
void detail_item::place() {
  const double team = numberParam(params_, "party_num"), slot = numberParam(params_, "party_box_num");
  Me::my->setCardOwnedAsAMemberOfTheParty(params_.get("select_item_id").textOr(card_->cardOwnedID), team, slot)
      .then(scope_.guard([this] {
              // The parameters are handed on only after success, just before the page changes.
              TempStore::setParamsForNextPage(params_);
              game_.autoPageChange(Pages::party_list, Transition::right);
            }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("detail_item", 1, "placing the card failed: " + e.message());
              // Retries through `choose`, not `place`, so the team rules are checked again before
              // the card is sent.
              game_.loadingOut(scope_.guard([this] { choose(); }));
            }))
      .done();
}

void detail_item::toggleFavourite() {
  // Taken when the question is asked, so the question, the request and the new state all follow
  // from the same value.
  const bool fav = card_->favorite;
  auto options = std::make_shared<DialogOptions>();
  options->action = scope_.guard([this, fav](const std::vector<DialogArg>&) {
    soundUtil().setSound();
    auto call = fav ? Me::my->unmarkCardFav(card_->cardOwnedID) : Me::my->markCardFav(card_->cardOwnedID);
    call.then(scope_.guard([this, fav] {
              card_->favorite = !fav;
              // The flag also decides whether the release button is blocked, so all buttons are
              // redone, not just the label. The card isn't fetched again.
              setButtons();
            }),
              scope_.guard([this](const platform::Error& e) {
                Logger::log("detail_item", 1, "the favourite mark failed: " + e.message());
                game_.loadingOut(nullptr);
              }))
        .done();
  });
  comment_->commentWindow(fav ? ASK_UNFAV : ASK_FAV, true, options);
}

void detail_item::release() {
  // Stored before the question, so the parameters are in place when a successful sale leads back
  // to the previous page.
  TempStore::setParamsForNextPage(params_);
  auto options = std::make_shared<DialogOptions>();
  options->action = scope_.guard([this](const std::vector<DialogArg>&) {
    // A list of one card, because the sale and its price total work on lists. The total is worked
    // out when the player confirms, not when the question opens.
    const std::vector<std::string> ids = {card_->cardOwnedID};
    sell(ids, facade_->getTotalOfCards(ids, "price"));
  });
  comment_->commentWindow(ASK_RELEASE, true, options);
}

// The retry captures `ids` and `total` by value, so it sends the same total without working it out
// again.
void detail_item::sell(const std::vector<std::string>& ids, double total) {
  Me::my->sellCards(ids, total)
      .then(scope_.guard([this] { game_.goBackPrev(); }),
            scope_.guard([this, ids, total](const platform::Error& e) {
              Logger::log("detail_item", 1, "card/sell failed: " + e.message());
              // The same sale again, as on the sale page.
              game_.loadingOut(scope_.guard([this, ids, total] { sell(ids, total); }));
            }))
      .done();
}

void detail_item::openBonus() {
  // The box stays in `box_` until another one replaces it or the page closes. Its callback reloads
  // the card with the full set-up, so new stats and the remaining points show at once.
  box_ = std::make_unique<parameterController>(scope_, facade_, clip_, game_, "upmenu", *card_,
                                               scope_.guard([this] { reload(true); }));
  box_->setItempbox();
}

// Fetches the card by the ID in `card_`, so one must be loaded. With `picture` the whole set-up
// runs, read mark included; without it only texts and buttons change and the picture stays
// untouched.
void detail_item::reload(bool picture) {
  facade_->getCardOwnedObjectByID(card_->cardOwnedID)
      .then(scope_.guard([this, picture](const CardOwnedObject& card) {
              if (picture) return setUp(card, true);
              card_ = card;
              fill();
              setButtons();
            }),
            scope_.guard([this, picture](const platform::Error& e) {
              Logger::log("detail_item", 1, "the card failed: " + e.message());
              game_.loadingOut(scope_.guard([this, picture] { reload(picture); }));
            }))
      .done();
}

// Returns whether the page takes the effect: only "Books" with a complete item and a loaded card.
// True means the growth has been requested, not that it has succeeded, since `books` finishes
// later.
bool detail_item::itemEffect(const ItemEffectCall& call) {
  if (call.method != "Books" || !call.item || !call.item->itemType || !card_) return false;
  soundUtil().setSoundByName("potion_se");
  books(std::string(*call.item->itemType->argument1));
  return true;
}

// On success the card is reloaded without its picture. The retry captures `kind` by value, because
// the caller's string is gone by then.
void detail_item::books(const std::string& kind) {
  facade_->growUpWithBook(card_->cardOwnedID, kind)
      .then(scope_.guard([this] { reload(false); }),
            scope_.guard([this, kind](const platform::Error& e) {
              // The book is spent already: the growth is asked again.
              Logger::log("detail_item", 1, "the book's growth failed: " + e.message());
              game_.loadingOut(scope_.guard([this, kind] { books(kind); }));
            }))
      .done();
}

void detail_item::enlarge() {
  // `big_` doubles as the mark that the large view is open, so a repeated tap builds no second
  // one.
  if (big_ || !card_) return;
  soundUtil().setSound();
  auto& lib = platform::Library::instance();
  cover_ = lib.create("blockLayer");
  cover_->setName("blockLayer");
  // Added before the large card, so it covers the page but lies under the card, its close button
  // and the story.
  clip_->addChild(cover_);
  big_ = lib.createAs<DisplayObjectContainer>("card_list_btn");
  big_->setName("card_list_btn");
  // Centred on x 320 and 30 above y 480: a card of 400 by 600 lands at (120, 150).
  big_->setPosition(320 - big_->width() / 2, 480 - 30 - big_->height() / 2);
  clip_->addChild(big_);
  PageWiring::label(*big_, "name_id", card_->name_id + " " + card_->titleName);
  PageWiring::label(*big_, "stars", card_->stars);
  // Blanked because this view has nothing to show in them.
  for (const char* t : {"bsa", "ssa", "num"}) PageWiring::label(*big_, t, "");
  auto close = lib.create("detailCloseBtn");
  close->setName("cbtn");
  // Measured before the button joins the card, so the button can't affect the width: at 400 it
  // sits at x 310.
  close->setPosition(big_->width() - 90, 10);
  big_->addChild(close);
  scope_.on(*close, PointerEvent::CLICK, [this](Event&) { shrink(); });
  // A controller of its own, so closing the large view leaves the page's picture alone.
  bigPicture_ = std::make_unique<cardImgController>("detail_prof_big");
  bigPicture_->addCardImg(itemsKit::holderIn(*big_->childAs<DisplayObjectContainer>("back")), itemsKit::sourceOf(*card_))
      .otherwise([](const platform::Error&) {});
  auto story = lib.createAs<platform::MovieClip>("detailCommentMc");
  story->gotoAndStop("left");
  // Starts at y 1000 and slides up to 785 within a second.
  story->setY(1000);
  PageWiring::label(*story, "comment", card_->detail_text, true);
  clip_->addChild(story);
  story_ = story;
  scope_.tween(*story, platform::TweenVars().to("y", 785).time(1).transition("easeOutQuint"));
  // Moves the lower menu out while the view is open; `shrink` brings it back.
  game_.outUnderMenu();
}

void detail_item::shrink() {
  soundUtil().setSound();
  // Done while the large card still exists, since the picture hangs inside it.
  if (bigPicture_) bigPicture_->deleteAllCardImg();
  bigPicture_.reset();
  for (auto* o : {static_cast<platform::DisplayObject*>(big_.get()), story_.get(), cover_.get()})
    if (o) o->removeFromParent();
  // With `big_` empty again, the next tap on the picture can open the view.
  big_.reset();
  story_.reset();
  cover_.reset();
  game_.inUnderMenu();
}

// Takes down whatever is open, in any state: the tests allow for a card that never arrived, and
// the large view is removed here too if the page closes while it is up.
void detail_item::closeContents() {
  buttons_.end();
  if (picture_) picture_->deleteAllCardImg();
  if (bigPicture_) bigPicture_->deleteAllCardImg();
  if (comment_) comment_->closeCommentWindow();
  for (auto* o : {static_cast<platform::DisplayObject*>(big_.get()), story_.get(), cover_.get()})
    if (o) o->removeFromParent();
  big_.reset();
  story_.reset();
  cover_.reset();
  // The box is told to discard itself before it is destroyed.
  if (box_) box_->discard();
  box_.reset();
  ready_ = false;
}

}  // namespace qwd
