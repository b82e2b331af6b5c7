#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 2), area map, on the clip `gameMapPage`. It answers
// the steps of its page and shows nothing of its own.
class game_map final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
