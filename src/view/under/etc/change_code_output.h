#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 9), device-change code, on the clip `changeCodeOutput`. It answers
// the steps of its page and shows nothing of its own.
class change_code_output final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
