#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 8), sound switches, on the clip `soundPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class sound final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
