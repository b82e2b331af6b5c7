#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 5), tutorial, on the clip `tutorialPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class tutorial_page final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
