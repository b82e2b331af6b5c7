#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 4), logo movie, on the clip `logoPage`. For now it is
// a placeholder with the steps of its page.
class logo_page final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
