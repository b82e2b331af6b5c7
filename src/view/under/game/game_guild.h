#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 18), thieves' guild, on the clip `gameGuildPage`. For now it is
// a placeholder with the steps of its page.
class game_guild final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
