#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("shop", 0), shop menu, on the clip `myShop`. For now it is
// a placeholder with the steps of its page.
class my_shop final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
