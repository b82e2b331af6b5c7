#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 14), training, on the clip `gameTrainingPage`. It answers
// the steps of its page and shows nothing of its own.
class game_training final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
