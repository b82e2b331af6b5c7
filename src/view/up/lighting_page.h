#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 3), screen brightness advice, on the clip `lightingPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class lighting_page final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
