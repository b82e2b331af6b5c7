#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 1), friend list, on the clip `friendsList`. It answers
// the steps of its page and shows nothing of its own.
class friends_list final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
