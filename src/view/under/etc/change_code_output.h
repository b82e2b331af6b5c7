#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 9), device-change code, on the clip `changeCodeOutput`. For now it is
// a placeholder with the steps of its page.
class change_code_output final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
