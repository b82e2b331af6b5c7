#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 6), fusion, on the clip `powerupPage`. For now it is
// a placeholder with the steps of its page.
class powerup final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
