#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("shop", 0), shop menu, on the clip `myShop`. It answers
// the steps of its page and shows nothing of its own.
class my_shop final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
