#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 6), newcomer banners, on the clip `gachaNewPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class gacha_new final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
