#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 2), nickname registration, on the clip `registPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class regist_page final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
