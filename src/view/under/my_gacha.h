#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 0), recruiting menu, on the clip `myGacha`. For now it is
// a placeholder with the steps of its page.
class my_gacha final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
