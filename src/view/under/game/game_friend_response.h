#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 11), friend-response list, on the clip `gameFriendResponse`. It answers
// the steps of its page and shows nothing of its own.
class game_friend_response final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
