#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 2), area map, on the clip `gameMapPage`. For now it is
// a placeholder with the steps of its page.
class game_map final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
