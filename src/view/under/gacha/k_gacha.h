#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 2), special contract, on the clip `k_gachaPage`. It answers
// the steps of its page and shows nothing of its own.
class k_gacha final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
