#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 12), friend-response reply, on the clip `gameDetailResponse`. It answers
// the steps of its page and shows nothing of its own.
class game_detail_response final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
