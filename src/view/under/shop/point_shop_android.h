#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("shop", 1), magic-stone shop over in-app billing, on the clip `pointShopAndroid`. For now it is
// a placeholder with the steps of its page.
class point_shop_android final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
