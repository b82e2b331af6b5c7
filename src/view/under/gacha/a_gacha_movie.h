#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 9), area draw movie, on the clip `a_gachaMoviePage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class a_gacha_movie final : public PageController {
 public:
  using PageController::PageController;
  bool hasDataLoading() const override { return true; }
  void dataLoading() override {}
  void closeContents() override {}
};

}  // namespace qwd
