#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 0), "etc" menu, on the clip `myEtc`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class my_etc final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
