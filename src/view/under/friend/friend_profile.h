#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 11), own greeting, on the clip `friendProfile`. For now it is
// a placeholder with the steps of its page.
class friend_profile final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
