#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 6), siege deck, on the clip `gameSiegePage`. It answers
// the steps of its page and shows nothing of its own.
class game_siege final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
