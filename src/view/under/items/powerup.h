#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 6), fusion, on the clip `powerupPage`. It answers
// the steps of its page and shows nothing of its own.
class powerup final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
