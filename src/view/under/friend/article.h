#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 9), one mail, on the clip `articlePage`. It answers
// the steps of its page and shows nothing of its own.
class article final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
