#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 5), draw results, on the clip `gachaResultPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class gacha_result final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
