#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 10), players in the tavern, on the clip `gamePlayersPage`. It answers
// the steps of its page and shows nothing of its own.
class game_players final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
