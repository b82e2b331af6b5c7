#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 3), player search, on the clip `friendSearch`. For now it is
// a placeholder with the steps of its page.
class friend_search final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
