#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 18), thieves' guild, on the clip `gameGuildPage`. It answers
// the steps of its page and shows nothing of its own.
class game_guild final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
