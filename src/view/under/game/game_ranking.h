#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 15), training ranking, on the clip `gameRankingPage`. It answers
// the steps of its page and shows nothing of its own.
class game_ranking final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
