#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 0), friends tab home, on the clip `myFriend`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class my_friend final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
