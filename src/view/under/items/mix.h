#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 9), fusion movie, on the clip `mixPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class mix final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
