#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 0), card menu, on the clip `myItems`. It answers
// the steps of its page and shows nothing of its own.
class my_items final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
