#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 11), own greeting, on the clip `friendProfile`. It answers
// the steps of its page and shows nothing of its own.
class friend_profile final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
