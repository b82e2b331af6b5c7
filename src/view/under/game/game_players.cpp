/*
 * Fits playerListPage to the tavern: it sets the title, fetches the rows through the facade and
 * turns a tapped row into a move to the profile page. The tapped player travels through TempStore,
 * which is filled before the page change.
 */
#include "view/under/game/game_players.h"

#include <vector>

#include "models/TempStore.h"
#include "models/dataController.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},         {"prevBtn", ChildKind::Clip, kHover},
                              {"sortBtn", ChildKind::Clip, kHover}, {"addArea", ChildKind::Container},
                              {"addArea.base"},                   {"scBar", ChildKind::Container},
                              {"nextP", ChildKind::Clip, kHover}, {"prevP", ChildKind::Clip, kHover}};
// The row symbols are taken from playerListPage, so a change to its rows needs no edit here.
std::vector<SymbolUse> uses() {
  std::vector<SymbolUse> out{{"gamePlayersPage", kPage}};
  for (const auto& u : playerListPage::rowUses()) out.push_back(u);
  return out;
}
}  // namespace

std::span<const SymbolUse> game_players::symbolUses() {
  // Static, because the returned span points into this vector and must outlive the call.
  static const std::vector<SymbolUse> all = uses();
  return all;
}

game_players::game_players(Clip clip, dataController* facade, PageShell& game)
    : playerListPage(std::move(clip), facade, game, SORT_CONFIG_CTX, false) {
  PageWiring::label(*clip_, "title", TITLE);
}

void game_players::openContents() {}

platform::Promise<std::vector<PartyObject>> game_players::fetch() { return facade_->getPlayers(); }

void game_players::rowTapped(const PartyObject& row) {
  TempStore::setParamsForNextPage(platform::Record{{"select_item_id", row.user.username}});
  TempStore::selectedPlayer = row;
  game_.autoPageChange(Pages::game_detail_prof, Transition::left);
}

}  // namespace qwd
