#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 10), notification settings, on the clip `alertPage`. For now it is
// a placeholder with the steps of its page.
class alert final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
