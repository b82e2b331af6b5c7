#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 6), device transfer: code entry, on the clip `changeCodeInput`. It answers
// the steps of its page and shows nothing of its own.
class change_code_input final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
