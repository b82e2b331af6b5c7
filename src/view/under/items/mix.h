#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 9), fusion movie, on the clip `mixPage`. It answers
// the steps of its page and shows nothing of its own.
class mix final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
