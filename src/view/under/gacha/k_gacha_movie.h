#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 4), special draw movie, on the clip `k_gachaMoviePage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class k_gacha_movie final : public PageController {
 public:
  using PageController::PageController;
  bool hasDataLoading() const override { return true; }
  void dataLoading() override {}
  void closeContents() override {}
};

}  // namespace qwd
