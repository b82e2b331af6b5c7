#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 4), LINE invitation, on the clip `inviteLine`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class invite_line final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
