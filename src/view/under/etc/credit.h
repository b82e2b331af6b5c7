#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 4), credits, on the clip `creditPage`. For now it is
// a placeholder with the steps of its page.
class credit final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
