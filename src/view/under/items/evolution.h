#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 7), promotion, on the clip `evolutionPage`. It answers
// the steps of its page and shows nothing of its own.
class evolution final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
