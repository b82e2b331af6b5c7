#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 1), settings, on the clip `settingPage`. For now it is
// a placeholder with the steps of its page.
class setting final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
