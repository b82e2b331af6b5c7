#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 4), credits, on the clip `creditPage`. It answers
// the steps of its page and shows nothing of its own.
class credit final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
