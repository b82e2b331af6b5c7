#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 9), another player's profile, on the clip `gameDetailProf`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class game_detail_prof final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
