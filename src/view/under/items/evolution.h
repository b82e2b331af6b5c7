#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 7), promotion, on the clip `evolutionPage`. For now it is
// a placeholder with the steps of its page.
class evolution final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
