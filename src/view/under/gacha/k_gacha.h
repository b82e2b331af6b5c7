#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 2), special contract, on the clip `k_gachaPage`. For now it is
// a placeholder with the steps of its page.
class k_gacha final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
