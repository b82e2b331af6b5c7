#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 8), sound switches, on the clip `soundPage`. It answers
// the steps of its page and shows nothing of its own.
class sound final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
