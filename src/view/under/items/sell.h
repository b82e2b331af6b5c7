#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 8), selling, on the clip `sellPage`. It answers
// the steps of its page and shows nothing of its own.
class sell final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
