#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 5), character gallery, on the clip `storyPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class story final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
