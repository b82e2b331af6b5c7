#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 7), bestiary entry, on the clip `monsterDetail`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class monster_detail final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
