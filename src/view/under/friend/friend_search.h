#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 3), player search, on the clip `friendSearch`. It answers
// the steps of its page and shows nothing of its own.
class friend_search final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
