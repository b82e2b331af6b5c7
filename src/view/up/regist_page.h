#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 2), nickname registration, on the clip `registPage`. It answers
// the steps of its page and shows nothing of its own.
class regist_page final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
