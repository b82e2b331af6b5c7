#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("shop", 2), card-box extension, on the clip `boxUpgrade`. For now it is
// a placeholder with the steps of its page.
class box_upgrade final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
