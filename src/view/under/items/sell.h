#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 8), selling, on the clip `sellPage`. For now it is
// a placeholder with the steps of its page.
class sell final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
