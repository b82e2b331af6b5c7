#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 5), invitation by mail, on the clip `inviteOtherAndroid`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class invite_other_android final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
