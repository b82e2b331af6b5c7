#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 2), invitation menu, on the clip `friendInvite`. It answers
// the steps of its page and shows nothing of its own.
class friend_invite final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
