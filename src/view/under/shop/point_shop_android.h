#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("shop", 1), magic-stone shop over in-app billing, on the clip `pointShopAndroid`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class point_shop_android final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
