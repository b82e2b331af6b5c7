#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 8), sound switches, on the clip `soundPage`. For now it is
// a placeholder with the steps of its page.
class sound final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
