#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 6), device transfer: code entry, on the clip `changeCodeInput`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class change_code_input final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
