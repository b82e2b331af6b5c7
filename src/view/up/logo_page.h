#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 4), logo movie, on the clip `logoPage`. It answers
// the steps of its page and shows nothing of its own.
class logo_page final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
