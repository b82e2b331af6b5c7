#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 4), exploration page, on the clip `gameDungeonsPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class game_dungeons final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
  std::string_view field() const override { return "dungeons"; }
};

}  // namespace qwd
