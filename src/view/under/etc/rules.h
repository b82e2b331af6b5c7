#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 3), legal pages, on the clip `rulesPage`. It answers
// the steps of its page and shows nothing of its own.
class rules final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
