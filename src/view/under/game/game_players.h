#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 10), players in the tavern, on the clip `gamePlayersPage`. For now it is
// a placeholder with the steps of its page.
class game_players final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
