#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 4), chosen-card summary, on the clip `selectItem`. It answers
// the steps of its page and shows nothing of its own.
class select_item final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
