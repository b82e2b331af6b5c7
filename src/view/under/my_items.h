#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 0), card menu, on the clip `myItems`. For now it is
// a placeholder with the steps of its page.
class my_items final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
