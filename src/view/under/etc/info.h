#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 2), information, on the clip `infoPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class info final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
