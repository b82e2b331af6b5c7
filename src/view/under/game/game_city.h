#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 1), town gate scene, on the clip `gameCityPage`. For now it is
// a placeholder with the steps of its page.
class game_city final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
