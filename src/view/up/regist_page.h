#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 2), nickname registration, on the clip `registPage`. For now it is
// a placeholder with the steps of its page.
class regist_page final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
