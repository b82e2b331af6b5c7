#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 2), invitation menu, on the clip `friendInvite`. For now it is
// a placeholder with the steps of its page.
class friend_invite final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
