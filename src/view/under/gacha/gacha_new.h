#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 6), newcomer banners, on the clip `gachaNewPage`. For now it is
// a placeholder with the steps of its page.
class gacha_new final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
