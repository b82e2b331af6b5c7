#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("shop", 2), card-box extension, on the clip `boxUpgrade`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class box_upgrade final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
