#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 5), draw results, on the clip `gachaResultPage`. For now it is
// a placeholder with the steps of its page.
class gacha_result final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
