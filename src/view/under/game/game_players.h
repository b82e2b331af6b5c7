#pragma once

#include <span>

#include "view/under/friend/playerListPage.h"

namespace qwd {

// Page ("game", 10), the players in the tavern, on the clip
// `gamePlayersPage`: the players the server puts in the tavern of the
// player's place, 30 a page, in one of seven orders kept under
// "game_players" ("init": the latest sign-in first). A row opens the
// player's profile; back leads to the tavern. A failed load offers the
// retry dialog. The game tab's screen memory is left as it is.
class game_players final : public playerListPage {
 public:
  static constexpr const char* TITLE = "酒場";
  static constexpr const char* SORT_CONFIG_CTX = "game_players";
  static constexpr size_t maxItemLength = 30;

  game_players(Clip clip, dataController* facade, PageShell& game);

  void openContents() override;

  static std::span<const SymbolUse> symbolUses();

 protected:
  platform::Promise<std::vector<PartyObject>> fetch() override;
  size_t perPage() const override { return maxItemLength; }
  void rowTapped(const PartyObject& row) override;
  void back() override { game_.autoPageChange(Pages::game_bar, Transition::right); }
};

}  // namespace qwd
