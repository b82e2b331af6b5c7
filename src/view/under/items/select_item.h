#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 4), chosen-card summary, on the clip `selectItem`. For now it is
// a placeholder with the steps of its page.
class select_item final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
