#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 1), normal contract, on the clip `gachaPage`. For now it is
// a placeholder with the steps of its page.
class gacha final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
