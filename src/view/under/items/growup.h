#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 10), promotion movie, on the clip `growupMc`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class growup final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
