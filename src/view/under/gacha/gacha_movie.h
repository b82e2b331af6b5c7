#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 3), normal draw movie, on the clip `gachaMoviePage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class gacha_movie final : public PageController {
 public:
  using PageController::PageController;
  bool hasDataLoading() const override { return true; }
  void dataLoading() override {}
  void closeContents() override {}
};

}  // namespace qwd
