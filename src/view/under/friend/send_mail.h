#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 10), writing a mail, on the clip `sendMail`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class send_mail final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
