#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 1), settings, on the clip `settingPage`. It answers
// the steps of its page and shows nothing of its own.
class setting final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
