#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 0), recruiting menu, on the clip `myGacha`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class my_gacha final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
