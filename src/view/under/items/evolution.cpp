/*
 * Shows what a card would become at its next rank and carries the promotion out. Opening the page
 * blanks its texts and slots and then asks the facade for the target, its next rank and the
 * recipe's materials, all of which arrive together in `show`. That step sets the price, the ids to
 * be consumed and whether promotion is allowed, and `promote` later sends exactly those values.
 * The page parameters travel through TempStore, so the detail page and the promotion movie learn
 * from them which card is meant.
 */
#include "view/under/items/evolution.h"

#include "connector/Logger.h"
#include "models/TempStore.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "utils/DialogOptions.h"
#include "utils/cardImgController.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "view/under/items/itemsKit.h"
#include "view/up/PageWiring.h"

namespace qwd {

using platform::DisplayObjectContainer;
using platform::Value;

namespace {
// "have" marks a slot whose material is held; a slot that is unmet or beyond the recipe stays on
// "out".
constexpr std::string_view kSlotLabels[] = {"out", "have"};
constexpr std::string_view kButtonLabels[] = {"out", "over", "block"};
constexpr const char* kTexts[] = {"cost_money", "name_id", "lv", "attack", "defence", "hp", "stars", "rank", "cost",
                                  "bslv", "sslv", "evo_max_level", "evo_rank", "evo_cost", "evo_bslv", "evo_sslv", "why"};
constexpr ChildUse kPage[] = {
    {"cost_money", ChildKind::Text}, {"name_id", ChildKind::Text},      {"lv", ChildKind::Text},
    {"attack", ChildKind::Text},     {"defence", ChildKind::Text},      {"hp", ChildKind::Text},
    {"stars", ChildKind::Text},      {"rank", ChildKind::Text},         {"cost", ChildKind::Text},
    {"bslv", ChildKind::Text},       {"sslv", ChildKind::Text},         {"img", ChildKind::Container},
    {"thum0", ChildKind::Clip, kSlotLabels}, {"thum4", ChildKind::Clip, kSlotLabels}, {"thum0.img", ChildKind::Container},
    {"count0", ChildKind::Text},     {"count4", ChildKind::Text},       {"evo_thum", ChildKind::Container},
    {"evo_max_level", ChildKind::Text}, {"evo_rank", ChildKind::Text},  {"evo_cost", ChildKind::Text},
    {"evo_bslv", ChildKind::Text},   {"evo_sslv", ChildKind::Text},     {"why", ChildKind::Text},
    {"evoBtn", ChildKind::Clip, kButtonLabels}, {"evoBtn.btnText", ChildKind::Text}, {"prevBtn", ChildKind::Any},
    {"prevBtn.btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"evolutionPage", kPage}};

// A met material carries the player's own card and an unmet one just the catalogue card; both are
// read here as the common card type. The result refers into the pair, so it must not outlive it.
const CardObject& objectOf(const dataController::MaterialPair& m) {
  if (const auto* owned = std::get_if<CardOwnedObject>(&m.object)) return *owned;
  return std::get<CardObject>(m.object);
}
}  // namespace

std::span<const SymbolUse> evolution::symbolUses() { return kUses; }

evolution::evolution(Clip clip, dataController* facade, PageShell& game) : PageController(std::move(clip), facade, game) {}

evolution::~evolution() = default;

void evolution::openContents() {
  params_ = TempStore::getParamsFromPrevPage();
  id_ = params_.get("select_item_id").textOr("");
  for (const char* t : kTexts) PageWiring::label(*clip_, t, "");
  // Slots past the end of the recipe keep this blank state: with three materials, `thum3` and
  // `thum4` stay on "out" with no count.
  for (int i = 0; i < 5; ++i) {
    auto slot = clip_->childAs<platform::MovieClip>("thum" + std::to_string(i));
    slot->gotoAndStop("out");
    slot->setMouseChildren(false);
    PageWiring::label(*clip_, "count" + std::to_string(i), "");
  }
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  PageWiring::label(*clip_, "evoBtn.btnText", "昇格する");
  PageWiring::button(scope_, *clip_, "prevBtn", [this] {
    // The picker gets an empty selection list, so no earlier choice of materials travels back with
    // the parameters.
    params_.set("power_selected_list", Value::List{});
    TempStore::setParamsForNextPage(params_);
    game_.autoPageChange(Pages::select_list, Transition::right);
  });
  // Both helpers must exist before `load`, since `show` draws through `pictures_` and `promote`
  // reports through `comment_`.
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  pictures_ = std::make_unique<cardImgController>("thum_item");
  if (facade_) load();
}

void evolution::load() {
  facade_->getObjectsAboutEvolution(id_)
      .then(scope_.guard([this](const dataController::EvolutionBundle& b) { show(b); }),
            scope_.guard([this](const platform::Error& e) {
              // A failure hands `loadingOut` a callback that runs the same load again; `id_` is
              // unchanged, so the retry asks for the same card.
              Logger::log("evolution", 1, "the promotion failed to load: " + e.message());
              game_.loadingOut(scope_.guard([this] { load(); }));
            }))
      .done();
}

void evolution::show(const dataController::EvolutionBundle& b) {
  auto& p = *clip_;
  const auto& c = b.target;
  // The price counts the recipe's entries whether they are met or not: level 40 with three entries
  // gives 40 × 100 × 3 = 12000.
  price_ = priceOf(c.level, b.materials.size());
  PageWiring::label(p, "cost_money", countText(price_, Rounding::None));
  PageWiring::label(p, "name_id", c.name_id);
  PageWiring::label(p, "lv", countText(c.level, Rounding::None));
  PageWiring::label(p, "attack", countText(c.attack, Rounding::None));
  PageWiring::label(p, "defence", countText(c.defence, Rounding::None));
  PageWiring::label(p, "hp", countText(c.hp, Rounding::None));
  PageWiring::label(p, "stars", c.stars);
  PageWiring::label(p, "rank", c.rank);
  PageWiring::label(p, "cost", countText(c.cost, Rounding::None));
  PageWiring::label(p, "bslv", countText(c.bslv, Rounding::None) + "/" + countText(c.bslvm, Rounding::None));
  PageWiring::label(p, "sslv", countText(c.sslv, Rounding::None) + "/" + countText(c.sslvm, Rounding::None));
  pictures_->addCardImg(itemsKit::holderIn(*p.childAs<DisplayObjectContainer>("img")), itemsKit::sourceOf(c))
      .otherwise([](const platform::Error&) {});
  // The verdict is built up from scratch: it starts as allowed, and a single unmet material turns
  // it off for good. A recipe without entries therefore leaves it allowed, at price 0.
  consumed_.clear();
  can_ = true;
  bool unusableOwned = false;
  for (size_t i = 0; i < b.materials.size() && i < 5; ++i) {
    const auto& m = b.materials[i];
    const std::string n = std::to_string(i);
    auto slot = p.childAs<platform::MovieClip>("thum" + n);
    pictures_->addCardImg(itemsKit::holderIn(*slot->childAs<DisplayObjectContainer>("img")), itemsKit::sourceOf(objectOf(m)))
        .otherwise([](const platform::Error&) {});
    PageWiring::label(p, "count" + n, std::to_string(m.isMet() ? m.count : 0));
    // An unmet entry adds no id to `consumed_` and gets no click handler. The search through the
    // owned cards only decides whether the page explains the block: it looks for another copy with
    // the same `cardSID` that is barred as a material. If the player has no copy at all, `why`
    // stays empty.
    if (!m.isMet()) {
      can_ = false;
      // The player holds the material, but only as a favourite or a team member.
      if (Me::my)
        for (const auto& owned : Me::my->cardsOwned().array())
          if (owned->cardSID() == objectOf(m).cardSID && owned->cardOwnedID() != id_ &&
              dataController::unusableMaterial()(*owned))
            unusableOwned = true;
      continue;
    }
    // This relies on a met entry holding an owned card; std::get throws if the variant holds the
    // other type. The id is copied, so the click handler below doesn't depend on the bundle.
    const std::string materialID = std::get<CardOwnedObject>(m.object).cardOwnedID;
    consumed_.push_back(materialID);
    slot->gotoAndStop("have");
    // The slot has no hover frames: its frame says whether the material is held.
    scope_.on(*slot, platform::PointerEvent::CLICK, [this, materialID](platform::Event&) {
      TempStore::appDataItems.evo = true;
      // Only `select_item_obj` changes to the material. `select_item_id` still names the card
      // being promoted, which is what `openContents` reads when the player comes back.
      params_.set("select_item_obj", materialID);
      TempStore::setParamsForNextPage(params_);
      game_.autoPageChange(Pages::detail_item, Transition::left);
    });
  }
  PageWiring::label(p, "why", unusableOwned ? kUnusable : "");
  pictures_->addCardImg(itemsKit::holderIn(*p.childAs<DisplayObjectContainer>("evo_thum")), itemsKit::sourceOf(b.next))
      .otherwise([](const platform::Error&) {});
  PageWiring::label(p, "evo_max_level", countText(b.next.max_level, Rounding::None));
  PageWiring::label(p, "evo_rank", b.next.rank);
  PageWiring::label(p, "evo_cost", countText(b.next.cost, Rounding::None));
  // The card's present levels are set against the next rank's limits: a card at 3 of 5 whose next
  // rank allows 10 reads "3/5" among its own values and "3/10" here.
  PageWiring::label(p, "evo_bslv", countText(c.bslv, Rounding::None) + "/" + countText(b.next.bslvm, Rounding::None));
  PageWiring::label(p, "evo_sslv", countText(c.sslv, Rounding::None) + "/" + countText(b.next.sslvm, Rounding::None));
  auto evo = p.childAs<platform::MovieClip>("evoBtn");
  // When promotion is blocked the button shows "block", ignores the pointer and gets no handler,
  // so `promote` can't be reached from it.
  evo->gotoAndStop(can_ ? "out" : "block");
  evo->setMouseEnabled(can_);
  if (can_) PageWiring::button(scope_, p, "evoBtn", [this] { promote(); });
  ready_ = true;
}

void evolution::promote() {
  if (!Me::my) return;
  // Having exactly the price is enough: with a price of 12000, 12000 passes and 11999 opens the
  // dialog without sending a request.
  if (price_ > Me::my->money) {
    // `kNoMoney` ends inside an open font tag, so the amount comes out in red and the tag has to
    // be closed here.
    comment_->commentWindow(std::string(kNoMoney) + countText(price_, Rounding::None) + "</font>", false,
                            std::make_shared<DialogOptions>());
    return;
  }
  facade_->evolveCard(id_, consumed_, price_)
      .then(scope_.guard([this] {
              // Both keys are set to the promoted card because the movie page looks at
              // `select_item_obj` first, and that key may still name a material whose detail page
              // was visited.
              params_.set("select_item_id", id_);
              params_.set("select_item_obj", id_);
              game_.outUnderMenuWidthStopSound();
              TempStore::setParamsForNextPage(params_);
              game_.autoPageChange(Pages::growup);
            }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("evolution", 1, "the promotion failed: " + e.message());
              // The promotion again: the facade repeats the step that failed,
              // with the same request, and keeps the steps already done.
              game_.loadingOut(scope_.guard([this] { promote(); }));
            }))
      .done();
}

// The null checks cover a page that is closed without having been opened.
void evolution::closeContents() {
  if (pictures_) pictures_->deleteAllCardImg();
  if (comment_) comment_->closeCommentWindow();
  ready_ = false;
}

}  // namespace qwd
