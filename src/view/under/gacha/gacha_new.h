#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 6), newcomer banners, on the clip `gachaNewPage`. It answers
// the steps of its page and shows nothing of its own.
class gacha_new final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
