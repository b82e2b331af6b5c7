#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 1), normal contract, on the clip `gachaPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class gacha final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
