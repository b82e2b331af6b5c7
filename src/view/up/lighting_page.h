#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 3), screen brightness advice, on the clip `lightingPage`. For now it is
// a placeholder with the steps of its page.
class lighting_page final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
