#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 1), normal contract, on the clip `gachaPage`. It answers
// the steps of its page and shows nothing of its own.
class gacha final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
