#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 11), friend-response list, on the clip `gameFriendResponse`. For now it is
// a placeholder with the steps of its page.
class game_friend_response final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
