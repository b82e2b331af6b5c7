#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 2), special contract, on the clip `k_gachaPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class k_gacha final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
