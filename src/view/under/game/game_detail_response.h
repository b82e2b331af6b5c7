#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 12), friend-response reply, on the clip `gameDetailResponse`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class game_detail_response final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
