#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 1), friend list, on the clip `friendsList`. For now it is
// a placeholder with the steps of its page.
class friends_list final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
