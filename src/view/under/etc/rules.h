#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 3), legal pages, on the clip `rulesPage`. For now it is
// a placeholder with the steps of its page.
class rules final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
