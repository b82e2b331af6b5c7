#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 1), town gate scene, on the clip `gameCityPage`. It answers
// the steps of its page and shows nothing of its own.
class game_city final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
