#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 0), friends tab home, on the clip `myFriend`. For now it is
// a placeholder with the steps of its page.
class my_friend final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
