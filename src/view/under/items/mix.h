#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 9), fusion movie, on the clip `mixPage`. For now it is
// a placeholder with the steps of its page.
class mix final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
