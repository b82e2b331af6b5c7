#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 0), friends tab home, on the clip `myFriend`. It answers
// the steps of its page and shows nothing of its own.
class my_friend final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
