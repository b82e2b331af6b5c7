#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 6), social-network friend invitation, on the clip `friendDetail`. For now it is
// a placeholder with the steps of its page.
class friend_detail final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
