#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 6), siege deck, on the clip `gameSiegePage`. For now it is
// a placeholder with the steps of its page.
class game_siege final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
