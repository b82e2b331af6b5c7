#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 8), area contract, on the clip `a_gachaPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class a_gacha final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
