#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("shop", 0), shop menu, on the clip `myShop`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class my_shop final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
