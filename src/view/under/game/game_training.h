#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 14), training, on the clip `gameTrainingPage`. For now it is
// a placeholder with the steps of its page.
class game_training final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
