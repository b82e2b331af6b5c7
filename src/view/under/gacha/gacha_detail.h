#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 7), newcomer card picture, on the clip `gachaNewDetail`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class gacha_detail final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
