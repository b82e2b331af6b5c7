/*
 * Supplies the shared player list with friends and decides what a tap on one leads to. Opening
 * fixes the page size and the mode; the base page then fetches, sorts and draws, and calls back
 * here for the page size, the button frame, taps and the outcome of the load. The mode comes from
 * a flag in the shared store, which the mail list sets before it comes here.
 */
#include "view/under/friend/friends_list.h"

#include <cmath>
#include <vector>

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "utils/countText.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"main_title", ChildKind::Text},     {"max_member", ChildKind::Text},
                              {"prevBtn", ChildKind::Clip, kHover}, {"sortBtn", ChildKind::Clip, kHover},
                              {"addArea", ChildKind::Container},    {"addArea.base"},
                              {"scBar", ChildKind::Container},      {"nextP", ChildKind::Clip, kHover},
                              {"prevP", ChildKind::Clip, kHover}};
// The base page draws its rows from symbols of its own, so they are declared together with this
// page's clip.
std::vector<SymbolUse> uses() {
  std::vector<SymbolUse> out{{"friendsList", kPage}};
  for (const auto& u : playerListPage::rowUses()) out.push_back(u);
  return out;
}
}  // namespace

std::span<const SymbolUse> friends_list::symbolUses() {
  // Static, because the returned span only points into the vector.
  static const std::vector<SymbolUse> all = uses();
  return all;
}

std::string friends_list::countText(size_t friends, double pageSize) {
  return std::to_string(friends) + "/" + qwd::countText(pageSize, Rounding::None);
}

friends_list::friends_list(Clip clip, dataController* facade, PageShell& game)
    : playerListPage(std::move(clip), facade, game, SORT_CONFIG_CTX, true) {}

void friends_list::openContents() {
  PageWiring::label(*clip_, "max_member", "");
  shownSize_ = Me::my ? Me::my->friendListMax() : 0;
  if (!std::isfinite(shownSize_) || shownSize_ < 0) shownSize_ = 0;
  // A missing player or a NaN, infinite or negative maximum ends as 0, which perPage() hands on as
  // one page of every row. A maximum of 30.5 gives pages of 30, while the count text still gets
  // 30.5.
  pageSize_ = std::isfinite(shownSize_) && shownSize_ > 0 ? static_cast<size_t>(shownSize_) : 0;
  recipientMode_ = TempStore::appDataFriend.send;
  PageWiring::label(*clip_, "main_title", recipientMode_ ? TITLE_RECIPIENT : TITLE);
}

platform::Promise<std::vector<PartyObject>> friends_list::fetch() { return facade_->getPartyObjectsOfFriends(); }

void friends_list::rowTapped(const PartyObject& row) {
  if (recipientMode_) {
    TempStore::appDataFriend.selectedFriend = row;
    game_.autoPageChange(Pages::send_mail, Transition::left);
  } else {
    TempStore::appDataFriend.select_item_obj = row;
    game_.autoPageChange(Pages::friend_detail_prof, Transition::left);
  }
}

void friends_list::loadFailed() {
  // Unlike the base version this passes no retry, and the page is left at once.
  game_.loadingOut(nullptr);
  game_.goBackPrev();
}

void friends_list::loaded() { PageWiring::label(*clip_, "max_member", countText(list().size(), shownSize_)); }

}  // namespace qwd
