#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 15), training ranking, on the clip `gameRankingPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class game_ranking final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  bool hasDataLoading() const override { return true; }
  void dataLoading() override {}
  void closeContents() override {}
};

}  // namespace qwd
