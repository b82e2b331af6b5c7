#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 8), selling, on the clip `sellPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class sell final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
