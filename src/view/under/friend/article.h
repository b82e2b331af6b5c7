#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 9), one mail, on the clip `articlePage`. For now it is
// a placeholder with the steps of its page.
class article final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
