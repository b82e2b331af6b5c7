#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("shop", 1), magic-stone shop over in-app billing, on the clip `pointShopAndroid`. It answers
// the steps of its page and shows nothing of its own.
class point_shop_android final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
