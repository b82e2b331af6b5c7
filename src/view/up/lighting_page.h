#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 3), screen brightness advice, on the clip `lightingPage`. It answers
// the steps of its page and shows nothing of its own.
class lighting_page final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
