#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("shop", 2), card-box extension, on the clip `boxUpgrade`. It answers
// the steps of its page and shows nothing of its own.
class box_upgrade final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
