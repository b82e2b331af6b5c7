#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 6), device transfer: code entry, on the clip `changeCodeInput`. For now it is
// a placeholder with the steps of its page.
class change_code_input final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
