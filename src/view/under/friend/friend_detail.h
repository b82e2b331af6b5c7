#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 6), social-network friend invitation, on the clip `friendDetail`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class friend_detail final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
