#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 8), area contract, on the clip `a_gachaPage`. For now it is
// a placeholder with the steps of its page.
class a_gacha final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
