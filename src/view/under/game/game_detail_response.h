#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 12), friend-response reply, on the clip `gameDetailResponse`. For now it is
// a placeholder with the steps of its page.
class game_detail_response final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
