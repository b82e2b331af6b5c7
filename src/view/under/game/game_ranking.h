#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 15), training ranking, on the clip `gameRankingPage`. For now it is
// a placeholder with the steps of its page.
class game_ranking final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
