#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 5), draw results, on the clip `gachaResultPage`. It answers
// the steps of its page and shows nothing of its own.
class gacha_result final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
