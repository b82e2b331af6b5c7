#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 10), promotion movie, on the clip `growupMc`. For now it is
// a placeholder with the steps of its page.
class growup final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
