#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 9), another player's profile, on the clip `gameDetailProf`. It answers
// the steps of its page and shows nothing of its own.
class game_detail_prof final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
