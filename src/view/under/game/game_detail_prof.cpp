/*
 * Shows another player's profile and offers the friend request. The player and the page parameters
 * come from TempStore on opening, are kept in the page, and are put back on both ways out, through
 * request and through handBack. The buttons are bound only once shown has filled the card, except
 * that without a player the way back is bound at once.
 */
#include "view/under/game/game_detail_prof.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "platform/core/Log.h"
#include "platform/display/HtmlText.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/friends/friendRequestRules.h"
#include "view/under/friend/profileCard.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr ChildUse kOwn[] = {
    {"page_title", ChildKind::Text}, {"prevBtn", ChildKind::Clip, kHover}, {"btn0", ChildKind::Clip, kHover}};
std::vector<SymbolUse> uses() {
  static const std::vector<ChildUse> page = profileCard::pageChildren(kOwn);
  std::vector<SymbolUse> out{{"gameDetailProf", page}};
  for (const auto& u : profileCard::symbolUses()) out.push_back(u);
  return out;
}
}  // namespace

// The returned span points into the vector, which therefore has to be static; it is built on the
// first call.
std::span<const SymbolUse> game_detail_prof::symbolUses() {
  static const std::vector<SymbolUse> all = uses();
  return all;
}

game_detail_prof::game_detail_prof(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  card_ = std::make_unique<profileCard>(scope_, clip_, game_, COMMENT_Y);
}

game_detail_prof::~game_detail_prof() = default;

void game_detail_prof::openContents() {
  PageWiring::label(*clip_, "page_title", LOADING_TITLE);
  PageWiring::label(*clip_, "title", LOADING_TITLE);
  params_ = TempStore::getParamsFromPrevPage();
  party_ = TempStore::selectedPlayer;
  // Without a player there is nothing to load: the loading titles stay, ready_ stays false and
  // only the way back works.
  if (!party_) {
    PageWiring::button(scope_, *clip_, "prevBtn", [this] { handBack(); });
    return;
  }
  facade_->addDetailImageToPartyObject(*party_)
      .then(scope_.guard([this](const PartyObject& party) { shown(party); }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        // Without the big picture the profile still shows.
        platform::logLine("game_detail_prof: the leader's picture cannot be loaded: " +
                          platform::printableText(e.message()));
        shown(*party_);
      }));
}

void game_detail_prof::shown(const PartyObject& party) {
  // Replaces the stored player by the one with the loaded picture, so both ways out hand on that
  // version.
  party_ = party;
  card_->fill(party, true);
  PageWiring::button(scope_, *clip_, "btn0", [this] { request(); });
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { handBack(); });
  card_->enableZoom();
  ready_ = true;
}

void game_detail_prof::request() {
  // Nobody signed in counts as level 0 with no name, and the rules decide on that. A refusal is
  // shown and the page stays.
  if (auto refused = friendRequestRules::check(*party_, Me::my ? Me::my->level : 0, Me::my ? Me::my->username() : "")) {
    auto options = std::make_shared<DialogOptions>();
    comment_->commentWindow(platform::HtmlText::escape(*refused), false, options);
    return;
  }
  TempStore::appDataFriend.selectedFriend = *party_;
  TempStore::appDataFriend.isRequest = true;
  // openContents reads these two again, so they are stored before the page changes.
  TempStore::setParamsForNextPage(params_);
  TempStore::selectedPlayer = party_;
  game_.autoPageChange(Pages::send_mail, Transition::left);
}

void game_detail_prof::handBack() {
  TempStore::setParamsForNextPage(params_);
  TempStore::selectedPlayer = party_;
  game_.goBackPrev();
}

void game_detail_prof::closeContents() {
  if (comment_) comment_->closeCommentWindow();
  if (card_) card_->close();
  ready_ = false;
}

}  // namespace qwd
