#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 6), social-network friend invitation, on the clip `friendDetail`. It answers
// the steps of its page and shows nothing of its own.
class friend_detail final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
