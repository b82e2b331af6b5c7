#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 3), player search, on the clip `friendSearch`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class friend_search final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
